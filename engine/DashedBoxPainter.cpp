/*
 * Paints a selection box in two passes: the handles and centre mark are copied from the matching
 * spots of the sprite, then the dotted edges are drawn over them. paint() works in logical units
 * for both the box and the sprite, and drawPiece turns the sprite side into image pixels at the
 * last moment. A null sprite skips the first pass only.
 */
#include "DashedBoxPainter.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Copies the logical sprite region (sx, sy, w, h) to (x, y) at its natural size.
void drawPiece(QPainter& painter, int x, int y, const QImage& sprite, int sx, int sy, int w, int h)
{
    // The target stays in logical units while the source is in image pixels: at ratio 2 a 6 x 6
    // piece at (10, 0) is read from (20, 0) as 12 x 12.
    const qreal ratio = sprite.devicePixelRatio();
    painter.drawImage(QRectF(x, y, w, h), sprite, QRectF(sx * ratio, sy * ratio, w * ratio, h * ratio));
}

} // namespace

void DashedBoxPainter::paint(QPainter& painter, const QSize& box, const QImage& sprite, bool showCentre)
{
    const int W = box.width();
    const int H = box.height();
    // Start of the middle handles: a box 106 wide gives mx = 50, so that handle covers 50 to 55.
    const int mx = (W - kHandle) / 2;
    const int my = (H - kHandle) / 2;
    if (!sprite.isNull()) {
        const qreal ratio = sprite.devicePixelRatio();
        // QImage sizes are in image pixels, so a 120 pixel wide sprite at ratio 2 counts as 60
        // here.
        const int iw = int(std::lround(sprite.width() / ratio));
        const int ih = int(std::lround(sprite.height() / ratio));
        const int ix = (iw - kHandle) / 2;
        const int iy = (ih - kHandle) / 2;
        drawPiece(painter, 0, 0, sprite, 0, 0, kHandle, kHandle);
        drawPiece(painter, mx, 0, sprite, ix, 0, kHandle, kHandle);
        drawPiece(painter, W - kHandle, 0, sprite, iw - kHandle, 0, kHandle, kHandle);
        drawPiece(painter, 0, my, sprite, 0, iy, kHandle, kHandle);
        if (showCentre) {
            drawPiece(painter, (W - kCentreMark) / 2, (H - kCentreMark) / 2, sprite, (iw - kCentreMark) / 2,
                (ih - kCentreMark) / 2, kCentreMark, kCentreMark);
        }
        drawPiece(painter, W - kHandle, my, sprite, iw - kHandle, iy, kHandle, kHandle);
        drawPiece(painter, 0, H - kHandle, sprite, 0, ih - kHandle, kHandle, kHandle);
        drawPiece(painter, mx, H - kHandle, sprite, ix, ih - kHandle, kHandle, kHandle);
        drawPiece(painter, W - kHandle, H - kHandle, sprite, iw - kHandle, ih - kHandle, kHandle, kHandle);
    }

    painter.setPen(QPen(QBrush(Qt::white), 2.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    // Edges run between the handles; the right and bottom ones on the box's far border.
    painter.drawLine(kHandle, 0, mx, 0);
    painter.drawLine(mx + kHandle, 0, W - kHandle, 0);
    painter.drawLine(W, 0, W, my);
    painter.drawLine(W, my, W, H - kHandle);
    painter.drawLine(0, kHandle, 0, my);
    painter.drawLine(0, my + kHandle, 0, H - kHandle);
    painter.drawLine(0, H, mx, H);
    painter.drawLine(mx + kHandle, H, W - kHandle, H);
}
