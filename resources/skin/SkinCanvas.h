#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <memory>

// A transparent image authored at device-pixel ratio 2: the painter works in logical pixels and the
// image holds twice as many. Also builds the kit's four-state strips (normal, hover, pressed, disabled,
// side by side).
class SkinCanvas
{
public:
    SkinCanvas(int logicalWidth, int logicalHeight);
    ~SkinCanvas();

    QPainter& painter() { return *m_painter; }
    QRectF rect() const { return QRectF(0, 0, m_width, m_height); }
    // Ends painting and hands the image over.
    QImage image();

    using CellFunction = std::function<void(QPainter& painter, const QRectF& cell, int state)>;
    // Four cells of the given logical size side by side, each drawn by the function with its state
    // (0 normal, 1 hover, 2 pressed, 3 disabled); the painter is clipped to the cell.
    static QImage stateStrip(int cellWidth, int cellHeight, const CellFunction& drawCell);

    static QPainterPath roundedRect(const QRectF& rect, qreal radius);
    // A soft shadow that fades out over the given width around the rounded rectangle.
    static void drawShadow(QPainter& painter, const QRectF& body, qreal radius, int width, int alpha);

private:
    int m_width;
    int m_height;
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};
