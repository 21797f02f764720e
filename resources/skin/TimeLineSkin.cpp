#include "TimeLineSkin.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPainterPath>
#include <QPen>

namespace {

const int kCellWidth = 20;
const int kCellHeight = 30;

const bool registered = (TimeLineSkin::registerImages(SkinRegistry::instance()), true);

// Red like the play head's line; disabled grey like the other controls.
QColor headFace(int state)
{
    switch (state) {
    case 1:
        return SkinPalette::badge();
    case 2:
        return QColor(170, 30, 26);
    case 3:
        return SkinPalette::titleButtonDisabled();
    default:
        return QColor(200, 38, 32);
    }
}

} // namespace

void TimeLineSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/CutListDlg/btn_silder_proess.png"), playHead);
}

QImage TimeLineSkin::playHead()
{
    return SkinCanvas::stateStrip(kCellWidth, kCellHeight, [](QPainter& p, const QRectF& cell, int state) {
        // The point sits on the cell's middle column, where the time line centres its line.
        const qreal cx = cell.left() + kCellWidth / 2.0;
        const qreal top = cell.top() + 2;
        QPainterPath head = SkinCanvas::roundedRect(QRectF(cx - 7, top, 14, 16), 3);
        QPainterPath point;
        point.moveTo(cx - 7, top + 12);
        point.lineTo(cx + 7, top + 12);
        point.lineTo(cx, cell.bottom() - 1);
        point.closeSubpath();
        head = head.united(point);
        SkinCanvas::drawShadow(p, QRectF(cx - 7, top, 14, 16), 3, 1, 60);
        p.setPen(QPen(SkinPalette::windowBorder(), 0.75));
        p.setBrush(headFace(state));
        p.drawPath(head);
        // Two grip lines say the head can be dragged.
        p.setPen(QPen(state == 3 ? QColor(140, 140, 140) : QColor(255, 255, 255, 190), 1));
        p.drawLine(QPointF(cx - 2, top + 5), QPointF(cx - 2, top + 11));
        p.drawLine(QPointF(cx + 2, top + 5), QPointF(cx + 2, top + 11));
    });
}
