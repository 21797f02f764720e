#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>
#include <QRectF>

class QPainter;

// Drawing helpers for skin images. Skin images are authored at device-pixel ratio 2:
// callers pass rectangles in logical pixels and the helpers address image pixels at twice that.
class QBaseImageDraw
{
public:
    QBaseImageDraw() { }

    // Draws the logical source rectangle of the image into the target rectangle.
    static void drawImage(QPainter* painter, const QRect& target, const QRect& source, const QImage& image);
    static void drawPixmap(
        QPainter* painter, const QRect& target, const QRect& source, const QPixmap& pixmap);

    // Draws the whole image over the target, plain-stretched or as a nine-grid whose corners are a
    // third of the smaller of image and target.
    static void drawBtnImageBg(QPainter* painter, const QRect& target, const QImage& image, bool nineGrid);

    static QPainterPath GetRoundedRectanglePath(const QRectF& rect, double radius);
};
