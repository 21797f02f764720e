#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>

class QPainter;

// Draws part of a ratio-2 skin image into a rectangle: the source rectangle is in logical pixels and
// addresses twice as many image pixels; the piece is scaled smoothly, never tiled.
class QImagaeRatioDraw : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static void drawImage(QPainter& painter, const QRect& target, const QRect& source, const QImage& image);
    static void drawPixmap(
        QPainter& painter, const QRect& target, const QRect& source, const QPixmap& pixmap);
};
