/*
 * Paints the parts that several skins share, with colours from SkinPalette. windowFrame and
 * pushButton return finished images, while fieldFace paints into the caller's painter and leaves
 * its pen and brush changed.
 */
#include "SkinChrome.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"

#include <QPainter>

QImage SkinChrome::windowFrame(int width, int height, int margin, qreal radius, int titleBand, int bottomBand)
{
    SkinCanvas canvas(width, height);
    QPainter& p = canvas.painter();
    // The margin is the shadow's room: at width 300 and margin 10 the frame runs from x = 10 to
    // 290.
    const QRectF frame(margin, margin, width - 2 * margin, height - 2 * margin);

    SkinCanvas::drawShadow(p, frame, radius, margin, 110);

    p.save();
    // The bands are square rectangles; this clip gives them the frame's rounded corners.
    p.setClipPath(SkinCanvas::roundedRect(frame, radius));
    p.fillRect(frame, SkinPalette::body());
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), titleBand), SkinPalette::titleBand());
    // Lies just below the title band, on the body, whereas the lower separator covers the first
    // row of its own band.
    p.fillRect(QRectF(frame.left(), frame.top() + titleBand, frame.width(), 1), SkinPalette::separator());
    const qreal bandTop = frame.bottom() - bottomBand;
    p.fillRect(QRectF(frame.left(), bandTop, frame.width(), bottomBand), SkinPalette::bottomBand());
    p.fillRect(QRectF(frame.left(), bandTop, frame.width(), 1), SkinPalette::separator());
    // A faint light edge under the dark lines keeps the bands from looking cut out.
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 0.5), SkinPalette::highlight());
    p.fillRect(QRectF(frame.left(), bandTop + 1, frame.width(), 0.5), SkinPalette::highlight());
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SkinPalette::windowBorder(), 1));
    // Half a pixel in, with the radius cut to match, the border's outer edge follows the frame
    // exactly.
    p.drawPath(SkinCanvas::roundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    return canvas.image();
}

QImage SkinChrome::pushButton(int cellWidth, int cellHeight)
{
    return SkinCanvas::stateStrip(cellWidth, cellHeight, [](QPainter& p, const QRectF& cell, int state) {
        const QRectF face = cell.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        p.setBrush(SkinPalette::buttonFace(state));
        p.drawPath(SkinCanvas::roundedRect(face, 4));
    });
}

QPen SkinChrome::glyphPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void SkinChrome::fieldFace(QPainter& p, const QRectF& cell, int state)
{
    QColor face = SkinPalette::fieldFace();
    // Both calls scale the HSV value: the face's 38 becomes about 47 on hover and 33 when pressed.
    if (state == 1)
        face = face.lighter(125);
    else if (state == 2)
        face = face.darker(115);
    else if (state == 3)
        face = SkinPalette::body();
    p.setPen(QPen(state == 1 ? SkinPalette::fieldFocus() : SkinPalette::fieldBorder(), 1));
    p.setBrush(face);
    p.drawPath(SkinCanvas::roundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3));
}
