/*
 * Both calls forward to QBaseImageDraw with the painter passed by address and the rest unchanged,
 * so the scaling rules are kept there.
 */
#include "QImagaeRatioDraw.h"

#include "QBaseImageDraw.h"

void QImagaeRatioDraw::drawImage(
    QPainter& painter, const QRect& target, const QRect& source, const QImage& image)
{
    QBaseImageDraw::drawImage(&painter, target, source, image);
}

void QImagaeRatioDraw::drawPixmap(
    QPainter& painter, const QRect& target, const QRect& source, const QPixmap& pixmap)
{
    QBaseImageDraw::drawPixmap(&painter, target, source, pixmap);
}
