/*
 * Draws the check box and radio button marks and offers four of them to the skin registry by image
 * path. Registration happens as the program loads, through a file-level constant; each drawing
 * function then paints its picture on a canvas of its own, sharing only the mark size, the palette
 * and the small colour helpers. The disabled radio marks get no path here and are reached by
 * calling their functions.
 */
#include "CheckSkin.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kMark = 14;

// The comma expression drops the void result and yields true, so initialising this constant is
// what runs the registration.
const bool registered = (CheckSkin::registerImages(SkinRegistry::instance()), true);

// The rim of an empty box is lighter than a text field's, so the box reads on the dark panels.
QColor boxRim()
{
    return QColor(118, 118, 118);
}

// A disabled mark sits back into the panel.
QColor disabledRim()
{
    return QColor(78, 78, 78);
}

QColor disabledDot()
{
    return QColor(96, 96, 96);
}

} // namespace

void CheckSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VEditSource/btn_check_on.png"), checkOn);
    registry.add(QStringLiteral("VEditSource/btn_check_off.png"), checkOff);
    registry.add(QStringLiteral("VEditSource/Edit_selections_yes.png"), radioOn);
    registry.add(QStringLiteral("VEditSource/Edit_selections_no.png"), radioOff);
}

QImage CheckSkin::checkOff()
{
    SkinCanvas canvas(kMark, kMark);
    QPainter& p = canvas.painter();
    p.setPen(QPen(boxRim(), 1));
    p.setBrush(SkinPalette::fieldFace());
    // A 1 px pen straddles its path, so the half-pixel inset puts the rim on whole pixels: a path
    // from 1.5 to 12.5 paints 1 to 13.
    p.drawPath(SkinCanvas::roundedRect(QRectF(1.5, 1.5, kMark - 3, kMark - 3), 2.5));
    return canvas.image();
}

QImage CheckSkin::checkOn()
{
    SkinCanvas canvas(kMark, kMark);
    QPainter& p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::accent());
    // Without a pen the fill itself spans 1 to 13, and radius 3 is the empty box's 2.5 plus half
    // its pen, so the outline does not move when the box is toggled.
    p.drawPath(SkinCanvas::roundedRect(QRectF(1, 1, kMark - 2, kMark - 2), 3));
    QPainterPath check;
    check.moveTo(4, 7.2);
    check.lineTo(6.2, 9.4);
    check.lineTo(10.2, 4.8);
    p.setPen(QPen(SkinPalette::glyphLight(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
    return canvas.image();
}

QImage CheckSkin::radioOff()
{
    SkinCanvas canvas(kMark, kMark);
    QPainter& p = canvas.painter();
    p.setPen(QPen(boxRim(), 1));
    p.setBrush(SkinPalette::fieldFace());
    p.drawEllipse(QRectF(1.5, 1.5, kMark - 3, kMark - 3));
    return canvas.image();
}

QImage CheckSkin::radioOn()
{
    SkinCanvas canvas(kMark, kMark);
    QPainter& p = canvas.painter();
    p.setPen(QPen(SkinPalette::accent(), 1.5));
    p.setBrush(SkinPalette::fieldFace());
    // The wider pen needs a deeper inset: 1.75 less half of 1.5 puts the outer edge at 1, as in
    // radioOff.
    p.drawEllipse(QRectF(1.75, 1.75, kMark - 3.5, kMark - 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::accent());
    // Centre 7 and radius 3 span 4 to 10, which leaves 1.5 px of field colour between the dot and
    // the ring.
    p.drawEllipse(QPointF(kMark / 2.0, kMark / 2.0), 3, 3);
    return canvas.image();
}

QImage CheckSkin::radioOffDisabled()
{
    SkinCanvas canvas(kMark, kMark);
    QPainter& p = canvas.painter();
    p.setPen(QPen(disabledRim(), 1));
    p.setBrush(SkinPalette::body());
    p.drawEllipse(QRectF(1.5, 1.5, kMark - 3, kMark - 3));
    return canvas.image();
}

QImage CheckSkin::radioOnDisabled()
{
    SkinCanvas canvas(kMark, kMark);
    QPainter& p = canvas.painter();
    p.setPen(QPen(disabledRim(), 1.5));
    p.setBrush(SkinPalette::body());
    p.drawEllipse(QRectF(1.75, 1.75, kMark - 3.5, kMark - 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(disabledDot());
    p.drawEllipse(QPointF(kMark / 2.0, kMark / 2.0), 3, 3);
    return canvas.image();
}
