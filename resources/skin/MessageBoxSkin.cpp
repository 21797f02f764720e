#include "MessageBoxSkin.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kMargin = 4;
const int kTitleBand = 22;
const int kBottomBand = 50;
const int kIconSize = 48;

const bool registered = (MessageBoxSkin::registerImages(SkinRegistry::instance()), true);

QPen glyphPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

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
    const int size = 180;
    SkinCanvas canvas(size, size);
    QPainter& p = canvas.painter();
    const QRectF frame(kMargin, kMargin, size - 2 * kMargin, size - 2 * kMargin);
    const qreal radius = 5;

    SkinCanvas::drawShadow(p, frame, radius, kMargin, 110);

    p.save();
    p.setClipPath(SkinCanvas::roundedRect(frame, radius));
    p.fillRect(frame, SkinPalette::body());
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), kTitleBand), SkinPalette::titleBand());
    p.fillRect(QRectF(frame.left(), frame.top() + kTitleBand, frame.width(), 1), SkinPalette::separator());
    const qreal bandTop = frame.bottom() - kBottomBand;
    p.fillRect(QRectF(frame.left(), bandTop, frame.width(), kBottomBand), SkinPalette::bottomBand());
    p.fillRect(QRectF(frame.left(), bandTop, frame.width(), 1), SkinPalette::separator());
    // A faint light edge under the dark lines keeps the bands from looking cut out.
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 0.5), SkinPalette::highlight());
    p.fillRect(QRectF(frame.left(), bandTop + 1, frame.width(), 0.5), SkinPalette::highlight());
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SkinPalette::windowBorder(), 1));
    p.drawPath(SkinCanvas::roundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    return canvas.image();
}

QImage MessageBoxSkin::commonButton()
{
    return SkinCanvas::stateStrip(80, 28, [](QPainter& p, const QRectF& cell, int state) {
        const QRectF face = cell.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        p.setBrush(SkinPalette::buttonFace(state));
        p.drawPath(SkinCanvas::roundedRect(face, 4));
    });
}

QImage MessageBoxSkin::closeButton()
{
    return SkinCanvas::stateStrip(14, 14, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::closeFace(state));
        p.drawEllipse(c, 6.5, 6.5);
        p.setPen(glyphPen(SkinPalette::closeGlyph(state), 1.4));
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
    p.setPen(glyphPen(SkinPalette::warning(), 6));
    p.setBrush(SkinPalette::warning());
    p.drawPath(triangle);
    p.setPen(glyphPen(SkinPalette::glyphDark(), 4));
    p.drawLine(QPointF(24, 18), QPointF(24, 27));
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
    p.setPen(glyphPen(SkinPalette::glyphLight(), 4));
    p.drawPath(check);
    return canvas.image();
}

QImage MessageBoxSkin::errorIcon()
{
    SkinCanvas canvas(kIconSize, kIconSize);
    QPainter& p = canvas.painter();
    drawDisc(p, SkinPalette::error());
    p.setPen(glyphPen(SkinPalette::glyphLight(), 4));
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
    mark.arcMoveTo(arc, 160);
    mark.arcTo(arc, 160, -220);
    mark.quadTo(QPointF(24, 26.5), QPointF(24, 29));
    p.setPen(glyphPen(SkinPalette::glyphLight(), 4));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::glyphLight());
    p.drawEllipse(QPointF(24, 35), 2.4, 2.4);
    return canvas.image();
}
