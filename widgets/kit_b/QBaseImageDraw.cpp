/*
 * Draws pieces of double-density skin images into logical rectangles, and builds rounded outlines.
 * Both single-piece helpers pass their source through imageRect, which converts logical to image
 * pixels, and drawBtnImageBg assembles its nine-grid from drawImage calls. Smooth scaling is
 * switched on in the caller's painter and stays on afterwards.
 */
#include "QBaseImageDraw.h"

#include <QPainter>

#include <algorithm>

namespace {

QRectF imageRect(const QRect& logical)
{
    // The logical rectangle (10, 5, 20, 8) addresses image pixels (20, 10, 40, 16).
    return QRectF(logical.left() * 2, logical.top() * 2, logical.width() * 2, logical.height() * 2);
}

} // namespace

void QBaseImageDraw::drawImage(
    QPainter* painter, const QRect& target, const QRect& source, const QImage& image)
{
    if (!painter)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(
        QRectF(target.left(), target.top(), target.width(), target.height()), image, imageRect(source));
}

void QBaseImageDraw::drawPixmap(
    QPainter* painter, const QRect& target, const QRect& source, const QPixmap& pixmap)
{
    if (!painter)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(
        QRectF(target.left(), target.top(), target.width(), target.height()), pixmap, imageRect(source));
}

void QBaseImageDraw::drawBtnImageBg(
    QPainter* painter, const QRect& target, const QImage& image, bool nineGrid)
{
    if (!painter || image.isNull())
        return;
    const int W = target.width();
    const int H = target.height();
    const int iw = image.width() / 2;
    const int ih = image.height() / 2;
    const int left = target.left();
    const int top = target.top();

    if (!nineGrid) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Clearing the lowest bit drops an odd last column or row, so 101 pixels are read as 100,
        // in step with the halved logical size.
        painter->drawImage(
            QRectF(left, top, W, H), image, QRectF(0, 0, image.width() & ~1, image.height() & ~1));
        return;
    }

    // Taking the smaller of image and target keeps opposite corners from overlapping: an image 90
    // wide on a target 60 wide gives corners of 20, and the middle 50 of the image shrinks into
    // the remaining 20.
    const int cw = std::min(iw, W) / 3;
    const int ch = std::min(ih, H) / 3;

    drawImage(painter, QRect(left, top, cw, ch), QRect(0, 0, cw, ch), image);
    drawImage(painter, QRect(left + W - cw, top, cw, ch), QRect(iw - cw, 0, cw, ch), image);
    if (W - 2 * cw != 0)
        drawImage(painter, QRect(left + cw, top, W - 2 * cw, ch), QRect(cw, 0, iw - 2 * cw, ch), image);
    drawImage(painter, QRect(left, top + H - ch, cw, ch), QRect(0, ih - ch, cw, ch), image);
    drawImage(painter, QRect(left + W - cw, top + H - ch, cw, ch), QRect(iw - cw, ih - ch, cw, ch), image);
    if (W - 2 * cw > 0)
        drawImage(painter, QRect(left + cw, top + H - ch, W - 2 * cw, ch),
            QRect(cw, ih - ch, iw - 2 * cw, ch), image);
    // With ch at most a third of H, nothing is left between the rows only when H is 0.
    if (H - 2 * ch == 0)
        return;
    drawImage(painter, QRect(left, top + ch, cw, H - 2 * ch), QRect(0, ch, cw, ih - 2 * ch), image);
    drawImage(
        painter, QRect(left + W - cw, top + ch, cw, H - 2 * ch), QRect(iw - cw, ch, cw, ih - 2 * ch), image);
    // Skipped when the image has no rows between its corners to stretch.
    if (ih - 2 * ch != 0)
        drawImage(painter, QRect(left + cw, top + ch, W - 2 * cw, H - 2 * ch),
            QRect(cw, ch, iw - 2 * cw, ih - 2 * ch), image);
}

// Runs counter-clockwise from the right end of the top edge back to the same point, each corner
// being a quadratic curve with the rectangle's corner as control point.
QPainterPath QBaseImageDraw::GetRoundedRectanglePath(const QRectF& rect, double radius)
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    // Caps the radius at half the shorter side, in whole numbers: a 30 x 21 rectangle allows 10 at
    // most, so the arcs never cross.
    const double r = std::min(radius, double(int(std::min(w, h)) / 2));

    QPainterPath path;
    path.moveTo(x + w - r, y);
    path.lineTo(x + r, y);
    path.quadTo(x, y, x, y + r);
    path.lineTo(x, y + h - r);
    path.quadTo(x, y + h, x + r, y + h);
    path.lineTo(x + w - r, y + h);
    path.quadTo(x + w, y + h, x + w, y + h - r);
    path.lineTo(x + w, y + r);
    path.quadTo(x + w, y, x + w - r, y);
    return path;
}
