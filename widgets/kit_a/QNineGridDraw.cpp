/*
 * Paints a skin image over a target in up to nine pieces, so that its corners keep their size
 * while the rest stretches. Source rectangles are in logical units, half the image's pixels, and
 * QImagaeRatioDraw draws each piece. drawThirds() hands the work to QBaseImageDraw instead.
 */
#include "QNineGridDraw.h"

#include "QBaseImageDraw.h"
#include "QImagaeRatioDraw.h"

#include <QPainter>

void QNineGridDraw::drawCorners(
    QPainter& painter, const QSize& target, const QImage& image, const rectSize corners[4])
{
    if (image.isNull())
        return;
    const int W = target.width();
    const int H = target.height();
    const int iw = image.width() / 2;
    const int ih = image.height() / 2;
    const int a = corners[0].width, b = corners[0].height;
    const int c = corners[1].width, d = corners[1].height;
    const int e = corners[2].width, f = corners[2].height;
    const int g = corners[3].width, h = corners[3].height;
    auto piece
        = [&](const QRect& to, const QRect& from) { QImagaeRatioDraw::drawImage(painter, to, from, image); };

    piece(QRect(0, 0, a, b), QRect(0, 0, a, b));
    piece(QRect(W - c, 0, c, d), QRect(iw - c, 0, c, d));
    // An edge takes its thickness from one corner (the top edge from the right one), so
    // neighbouring corners should agree. With a 240-pixel image (120 logical), corners of 40 and a
    // target of 380, 40 source units stretch to 300; a target of 80 or less skips the strip.
    if (W - a - c > 0)
        piece(QRect(a, 0, W - a - c, d), QRect(a, 0, iw - a - c, d));
    piece(QRect(0, H - f, e, f), QRect(0, ih - f, e, f));
    piece(QRect(W - g, H - h, g, h), QRect(iw - g, ih - h, g, h));
    if (W - e - g > 0)
        piece(QRect(e, H - h, W - e - g, h), QRect(e, ih - h, iw - e - g, h));
    if (H - b - f > 0)
        piece(QRect(0, b, a, H - b - f), QRect(0, b, a, ih - b - f));
    if (H - d - h > 0)
        piece(QRect(W - c, d, c, H - d - h), QRect(iw - c, d, c, ih - d - h));
    if (W - a - c > 0 && H - b - f > 0)
        piece(QRect(a, b, W - a - c, H - b - f), QRect(a, b, iw - a - c, ih - b - f));
}

void QNineGridDraw::drawThirds(QPainter& painter, const QSize& target, const QImage& image)
{
    QBaseImageDraw::drawBtnImageBg(&painter, QRect(QPoint(0, 0), target), image, true);
}

rectSize QNineGridDraw::thirdOf(const QImage& image)
{
    rectSize size;
    // Halved to logical units, then cut in three: 240 pixels give 40. Rounding down keeps two
    // corners within the logical size.
    size.width = image.width() / 6;
    size.height = image.height() / 6;
    return size;
}
