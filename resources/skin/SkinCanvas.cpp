/*
 * Paints in logical pixels on an image with twice as many device pixels each way. A caller draws
 * through painter() and calls image() last, as stateStrip does for its four cells.
 */
#include "SkinCanvas.h"

#include <QColor>

SkinCanvas::SkinCanvas(int logicalWidth, int logicalHeight)
    : m_width(logicalWidth)
    , m_height(logicalHeight)
    , m_image(logicalWidth * 2, logicalHeight * 2, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage has uninitialised pixels, so it must be cleared before anything translucent is
    // drawn.
    m_image.fill(Qt::transparent);
    m_painter.reset(new QPainter(&m_image));
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->scale(2.0, 2.0);
}

SkinCanvas::~SkinCanvas() = default;

QImage SkinCanvas::image()
{
    // The painter must end before the image is handed out. It is null afterwards, so painter()
    // must not be used again.
    m_painter.reset();
    return m_image;
}

QImage SkinCanvas::stateStrip(int cellWidth, int cellHeight, const CellFunction& drawCell)
{
    SkinCanvas canvas(cellWidth * 4, cellHeight);
    QPainter& p = canvas.painter();
    for (int state = 0; state < 4; ++state) {
        const QRectF cell(state * cellWidth, 0, cellWidth, cellHeight);
        // Keeps one cell's clip, pen and brush from reaching the next.
        p.save();
        p.setClipRect(cell);
        drawCell(p, cell, state);
        p.restore();
    }
    return canvas.image();
}

QPainterPath SkinCanvas::roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void SkinCanvas::drawShadow(QPainter& painter, const QRectF& body, qreal radius, int width, int alpha)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Concentric outlines, half a logical pixel apart, fading outwards.
    const int steps = width * 2;
    for (int i = steps; i >= 1; --i) {
        const qreal grow = i * 0.5;
        // Width 1 and alpha 70 give two rings: the outer has t = 0.5 and alpha 17, the inner t = 1
        // and alpha 70.
        const qreal t = 1.0 - qreal(i - 1) / steps;
        QColor c(0, 0, 0, int(alpha * t * t));
        painter.setPen(QPen(c, 0.5));
        painter.drawPath(
            roundedRect(body.adjusted(-grow + 0.25, -grow + 0.25, grow - 0.25, grow - 0.25), radius + grow));
    }
    painter.restore();
}
