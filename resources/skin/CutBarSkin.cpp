// Placeholder until the cutbar branch lands.
#include "CutBarSkin.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const bool registered = (CutBarSkin::registerImages(SkinRegistry::instance()), true);

QImage arrow(bool left)
{
    return SkinCanvas::stateStrip(19, 19, [left](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        const qreal d = left ? 1.5 : -1.5;
        p.setPen(QPen(SkinPalette::arrowGlyph(state), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QVector<QPointF> { c + QPointF(d, -3.5), c + QPointF(-d, 0), c + QPointF(d, 3.5) });
    });
}

} // namespace

void CutBarSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/CutToolDlg/btn_left.png"), arrowLeft);
    registry.add(QStringLiteral("image/CutToolDlg/btn_right.png"), arrowRight);
    registry.add(QStringLiteral("image/Common_bg/btn_common3.png"), smallButton);
}

QImage CutBarSkin::arrowLeft()
{
    return arrow(true);
}

QImage CutBarSkin::arrowRight()
{
    return arrow(false);
}

QImage CutBarSkin::smallButton()
{
    return SkinCanvas::stateStrip(19, 19, [](QPainter& p, const QRectF& cell, int state) {
        const QColor faces[]
            = { QColor(78, 78, 78), QColor(96, 96, 96), SkinPalette::accent(), QColor(60, 60, 60) };
        p.setPen(QPen(SkinPalette::fieldBorder(), 1));
        p.setBrush(faces[state]);
        p.drawPath(SkinCanvas::roundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3));
    });
}
