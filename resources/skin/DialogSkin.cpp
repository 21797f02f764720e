/*
 * Draws the shared dialog pictures: the window background, a push button, the round title-bar
 * buttons, the count badge and the message icon. They are registered by path as the program loads.
 * The background and the push button come straight from SkinChrome; the three title-bar buttons
 * share one helper that paints the disc for each state and calls back for the glyph, so they
 * differ only in colour and sign. The badge and the icon are single pictures without states.
 */
#include "DialogSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kMargin = 4;
const int kTitleBand = 26;
const int kBottomBand = 44;

const bool registered = (DialogSkin::registerImages(SkinRegistry::instance()), true);

// A round title-bar button: coloured disc, darker rim, and its glyph on hover and press.
QImage titleButton(const QColor& face, const std::function<void(QPainter&, const QPointF&)>& glyph)
{
    // The face and glyph are captured by reference, so the callback is valid only during this
    // call.
    return SkinCanvas::stateStrip(16, 16, [&](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        QColor fill = face;
        if (state == 1)
            fill = face.lighter(112);
        else if (state == 2)
            fill = face.darker(125);
        else if (state == 3)
            fill = SkinPalette::titleButtonDisabled();
        // The rim is derived from the final fill, so it follows hover, press and disabled without
        // colours of its own. Radius 6 plus half the pen leaves 1.5 px free around the disc in its
        // 16 px cell.
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        p.drawEllipse(c, 6, 6);
        // In the normal and disabled states the disc stays blank.
        if (state == 1 || state == 2)
            glyph(p, c);
    });
}

} // namespace

void DialogSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/Common_bg/bg_2.png"), commonBackground);
    registry.add(QStringLiteral("image/Common_bg/btn_common2.png"), commonButton2);
    registry.add(QStringLiteral("image/Common_bg/btn_count.png"), countBadge);
    registry.add(QStringLiteral("image/btn_close.png"), closeButton);
    registry.add(QStringLiteral("image/btn_min.png"), minButton);
    registry.add(QStringLiteral("image/btn_max.png"), maxButton);
    registry.add(QStringLiteral("pic/msg_title_icon.png"), messageTitleIcon);
}

QImage DialogSkin::commonBackground()
{
    // The margin and band heights decide where the title and button areas are drawn, so a dialog's
    // layout has to agree with them.
    return SkinChrome::windowFrame(380, 170, kMargin, 6, kTitleBand, kBottomBand);
}

QImage DialogSkin::commonButton2()
{
    return SkinChrome::pushButton(75, 23);
}

QImage DialogSkin::closeButton()
{
    return titleButton(SkinPalette::titleClose(), [](QPainter& p, const QPointF& c) {
        p.setPen(SkinChrome::glyphPen(SkinPalette::titleGlyph(), 1.2));
        // The glyph callbacks draw lines only, which ignore the disc's brush that is still set.
        p.drawLine(c + QPointF(-2.5, -2.5), c + QPointF(2.5, 2.5));
        p.drawLine(c + QPointF(2.5, -2.5), c + QPointF(-2.5, 2.5));
    });
}

QImage DialogSkin::minButton()
{
    return titleButton(SkinPalette::titleMinimise(), [](QPainter& p, const QPointF& c) {
        p.setPen(SkinChrome::glyphPen(SkinPalette::titleGlyph(), 1.4));
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    });
}

QImage DialogSkin::maxButton()
{
    return titleButton(SkinPalette::titleMaximise(), [](QPainter& p, const QPointF& c) {
        // The horizontal stroke is the same as in minButton; the vertical one makes it a plus.
        p.setPen(SkinChrome::glyphPen(SkinPalette::titleGlyph(), 1.4));
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
        p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
    });
}

QImage DialogSkin::countBadge()
{
    SkinCanvas canvas(20, 20);
    QPainter& p = canvas.painter();
    p.setPen(QPen(SkinPalette::glyphLight(), 1));
    p.setBrush(SkinPalette::badge());
    // The 1 px inset keeps the light ring, which spans 0.5 to 19.5, inside the picture.
    p.drawEllipse(QRectF(1, 1, 18, 18));
    return canvas.image();
}

QImage DialogSkin::messageTitleIcon()
{
    // A film frame with a cut mark: the product's own small sign.
    SkinCanvas canvas(16, 16);
    QPainter& p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::accent());
    p.drawPath(SkinCanvas::roundedRect(QRectF(1, 2, 14, 12), 2.5));
    // The holes are painted in the title band's colour, not cut out, so they look punched through
    // only on that background.
    p.setBrush(SkinPalette::titleBand());
    for (int i = 0; i < 3; ++i) {
        // Three holes start at 2.5, 7 and 11.5, leaving 1.5 px to the sign's edge on both sides;
        // the middle one is centred on 8, in line with the cut mark.
        p.drawRect(QRectF(2.5 + i * 4.5, 3.2, 2, 1.6));
        p.drawRect(QRectF(2.5 + i * 4.5, 11.2, 2, 1.6));
    }
    p.setPen(SkinChrome::glyphPen(SkinPalette::glyphLight(), 1.4));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
    return canvas.image();
}
