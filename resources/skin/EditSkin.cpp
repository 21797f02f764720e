#include "EditSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kFieldHeight = 22;
const int kArrowWidth = 16;
const int kArrowHeight = 11;
// The combos' arrow is a small glyph: the edit window places it at fixed points inside fields 22 to 25 px
// high (8 px down a 22 px field), which centre an arrow of this height.
const int kComboArrowWidth = 8;
const int kComboArrowHeight = 6;

const bool registered = (EditSkin::registerImages(SkinRegistry::instance()), true);

// A sunken field: dark face, dark rim and a faint light edge under it, as the message box's bands have.
void drawField(QPainter& p, const QRectF& area)
{
    const qreal radius = 3;
    p.setPen(QPen(SkinPalette::highlight(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SkinCanvas::roundedRect(area.adjusted(0.5, 1.0, -0.5, -0.5), radius));
    p.setPen(QPen(SkinPalette::fieldBorder(), 1));
    p.setBrush(SkinPalette::fieldFace());
    p.drawPath(SkinCanvas::roundedRect(area.adjusted(0.5, 0.5, -0.5, -1.0), radius));
}

void drawChevron(QPainter& p, const QPointF& centre, qreal half, qreal height, bool up, const QColor& color)
{
    const qreal dir = up ? -1 : 1;
    QPainterPath path;
    path.moveTo(centre + QPointF(-half, -dir * height / 2));
    path.lineTo(centre + QPointF(0, dir * height / 2));
    path.lineTo(centre + QPointF(half, -dir * height / 2));
    p.setPen(SkinChrome::glyphPen(color, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QImage arrow(bool up)
{
    return SkinCanvas::stateStrip(
        kArrowWidth, kArrowHeight, [up](QPainter& p, const QRectF& cell, int state) {
            p.setPen(Qt::NoPen);
            p.setBrush(SkinPalette::arrowFace(state));
            p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1, up ? 1.5 : 0.5, -1.5, up ? -0.5 : -1.5), 2));
            const QPointF centre = cell.center() + QPointF(-0.25, up ? 0.5 : -0.5);
            drawChevron(p, centre, 3, 3, up, SkinPalette::arrowGlyph(state));
        });
}

} // namespace

void EditSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VEditSource/edit_background.png"), editBackground);
    registry.add(QStringLiteral("VEditSource/spinBox_bg.png"), spinBackground);
    registry.add(QStringLiteral("VEditSource/spinBox_up.png"), spinUp);
    registry.add(QStringLiteral("VEditSource/spinBox_down.png"), spinDown);
    registry.add(QStringLiteral("VEditSource/cbb_trigonometric.png"), comboArrow);
}

QImage EditSkin::editBackground()
{
    SkinCanvas canvas(36, kFieldHeight);
    drawField(canvas.painter(), canvas.rect());
    return canvas.image();
}

QImage EditSkin::spinBackground()
{
    const int width = 60;
    SkinCanvas canvas(width, kFieldHeight);
    QPainter& p = canvas.painter();
    drawField(p, canvas.rect());
    // The arrow column: a divider before it and a faint line between the two arrows.
    const qreal x = width - kArrowWidth - 0.5;
    p.setPen(QPen(SkinPalette::fieldBorder(), 1));
    p.drawLine(QPointF(x, 3), QPointF(x, kFieldHeight - 4));
    p.setPen(QPen(SkinPalette::highlight(), 1));
    p.drawLine(QPointF(x + 1, 3), QPointF(x + 1, kFieldHeight - 4));
    return canvas.image();
}

QImage EditSkin::spinUp()
{
    return arrow(true);
}

QImage EditSkin::spinDown()
{
    return arrow(false);
}

QImage EditSkin::comboArrow()
{
    return SkinCanvas::stateStrip(
        kComboArrowWidth, kComboArrowHeight, [](QPainter& p, const QRectF& cell, int state) {
            drawChevron(p, cell.center(), 3, 3, false, SkinPalette::arrowGlyph(state));
        });
}
