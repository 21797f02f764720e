/*
 * Paints the message box's background, buttons and icons, and registers the painters by name
 * during static initialisation. Each icon is built in layers on a 48 x 48 canvas, the coloured
 * shape first and the mark over it, so the order of the draw calls matters. Success, error and
 * help share one disc helper, while the warning draws its own triangle.
 */
#include "MessageBoxSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kMargin = 4;
const int kTitleBand = 22;
// Counted inside the 4-pixel margin, this band ends 54 pixels from the edge, within the 58-pixel
// nine-grid corner. A height above 54 would reach into the stretched part.
const int kBottomBand = 50;
const int kIconSize = 48;

const bool registered = (MessageBoxSkin::registerImages(SkinRegistry::instance()), true);

// Fills a circle of radius 20 about (24, 24) and leaves both pen and brush empty. Callers must set
// a pen next; the cleared brush keeps an open path such as the tick from being filled.
void drawDisc(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(4, 4, 40, 40));
    p.setBrush(Qt::NoBrush);
}

} // namespace

void MessageBoxSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("pic/bg_msg.png"), background);
    registry.add(QStringLiteral("pic/btn_common.png"), commonButton);
    registry.add(QStringLiteral("pic/btn_close.png"), closeButton);
    registry.add(QStringLiteral("pic/warning.png"), warningIcon);
    registry.add(QStringLiteral("pic/Success.png"), successIcon);
    registry.add(QStringLiteral("pic/error.png"), errorIcon);
    registry.add(QStringLiteral("pic/help.png"), helpIcon);
}

QImage MessageBoxSkin::background()
{
    return SkinChrome::windowFrame(180, 180, kMargin, 5, kTitleBand, kBottomBand);
}

QImage MessageBoxSkin::commonButton()
{
    return SkinChrome::pushButton(80, 28);
}

QImage MessageBoxSkin::closeButton()
{
    return SkinCanvas::stateStrip(14, 14, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::closeFace(state));
        p.drawEllipse(c, 6.5, 6.5);
        p.setPen(SkinChrome::glyphPen(SkinPalette::closeGlyph(state), 1.4));
        p.drawLine(c + QPointF(-2.6, -2.6), c + QPointF(2.6, 2.6));
        p.drawLine(c + QPointF(2.6, -2.6), c + QPointF(-2.6, 2.6));
    });
}

QImage MessageBoxSkin::warningIcon()
{
    SkinCanvas canvas(kIconSize, kIconSize);
    QPainter& p = canvas.painter();
    QPainterPath triangle;
    triangle.moveTo(24, 7);
    triangle.lineTo(42, 39);
    triangle.lineTo(6, 39);
    triangle.closeSubpath();
    // A wide pen of the fill colour rounds the corners.
    p.setPen(SkinChrome::glyphPen(SkinPalette::warning(), 6));
    p.setBrush(SkinPalette::warning());
    p.drawPath(triangle);
    p.setPen(SkinChrome::glyphPen(SkinPalette::glyphDark(), 4));
    p.drawLine(QPointF(24, 18), QPointF(24, 27));
    // The dot is filled without a pen, as the 4-wide one would add 2 to its radius.
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::glyphDark());
    p.drawEllipse(QPointF(24, 34), 2.4, 2.4);
    return canvas.image();
}

QImage MessageBoxSkin::successIcon()
{
    SkinCanvas canvas(kIconSize, kIconSize);
    QPainter& p = canvas.painter();
    drawDisc(p, SkinPalette::success());
    QPainterPath check;
    check.moveTo(15, 24.5);
    check.lineTo(21.5, 31);
    check.lineTo(33.5, 18);
    p.setPen(SkinChrome::glyphPen(SkinPalette::glyphLight(), 4));
    p.drawPath(check);
    return canvas.image();
}

QImage MessageBoxSkin::errorIcon()
{
    SkinCanvas canvas(kIconSize, kIconSize);
    QPainter& p = canvas.painter();
    drawDisc(p, SkinPalette::error());
    p.setPen(SkinChrome::glyphPen(SkinPalette::glyphLight(), 4));
    p.drawLine(QPointF(17.5, 17.5), QPointF(30.5, 30.5));
    p.drawLine(QPointF(30.5, 17.5), QPointF(17.5, 30.5));
    return canvas.image();
}

QImage MessageBoxSkin::helpIcon()
{
    SkinCanvas canvas(kIconSize, kIconSize);
    QPainter& p = canvas.painter();
    drawDisc(p, SkinPalette::help());
    QPainterPath mark;
    const QRectF arc(18, 13, 12, 12);
    // Start on the arc itself, since arcTo would otherwise draw a line to it from the path's
    // origin. Angles run anticlockwise from three o'clock, so 160 - 220 = -60 ends the hook at the
    // lower right, about (27, 24.2).
    mark.arcMoveTo(arc, 160);
    mark.arcTo(arc, 160, -220);
    // The control point lies straight above the end point, so the curve arrives vertically over
    // the dot.
    mark.quadTo(QPointF(24, 26.5), QPointF(24, 29));
    p.setPen(SkinChrome::glyphPen(SkinPalette::glyphLight(), 4));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::glyphLight());
    p.drawEllipse(QPointF(24, 35), 2.4, 2.4);
    return canvas.image();
}
