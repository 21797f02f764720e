#include "DialogSkin.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kMargin = 4;
const int kTitleBand = 26;
const int kBottomBand = 44;

const bool registered = (DialogSkin::registerImages(SkinRegistry::instance()), true);

QPen glyphPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A round title-bar button: coloured disc, darker rim, and its glyph on hover and press.
QImage titleButton(const QColor& face, const std::function<void(QPainter&, const QPointF&)>& glyph)
{
    return SkinCanvas::stateStrip(16, 16, [&](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        QColor fill = face;
        if (state == 1)
            fill = face.lighter(112);
        else if (state == 2)
            fill = face.darker(125);
        else if (state == 3)
            fill = SkinPalette::titleButtonDisabled();
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        p.drawEllipse(c, 6, 6);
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
    const int w = 380;
    const int h = 170;
    SkinCanvas canvas(w, h);
    QPainter& p = canvas.painter();
    const QRectF frame(kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin);
    const qreal radius = 6;

    SkinCanvas::drawShadow(p, frame, radius, kMargin, 110);

    p.save();
    p.setClipPath(SkinCanvas::roundedRect(frame, radius));
    p.fillRect(frame, SkinPalette::body());
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), kTitleBand), SkinPalette::titleBand());
    p.fillRect(QRectF(frame.left(), frame.top() + kTitleBand, frame.width(), 1), SkinPalette::separator());
    const qreal bandTop = frame.bottom() - kBottomBand;
    p.fillRect(QRectF(frame.left(), bandTop, frame.width(), kBottomBand), SkinPalette::bottomBand());
    p.fillRect(QRectF(frame.left(), bandTop, frame.width(), 1), SkinPalette::separator());
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 0.5), SkinPalette::highlight());
    p.fillRect(QRectF(frame.left(), bandTop + 1, frame.width(), 0.5), SkinPalette::highlight());
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SkinPalette::windowBorder(), 1));
    p.drawPath(SkinCanvas::roundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    return canvas.image();
}

QImage DialogSkin::commonButton2()
{
    return SkinCanvas::stateStrip(75, 23, [](QPainter& p, const QRectF& cell, int state) {
        const QRectF face = cell.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        p.setBrush(SkinPalette::buttonFace(state));
        p.drawPath(SkinCanvas::roundedRect(face, 4));
    });
}

QImage DialogSkin::closeButton()
{
    return titleButton(SkinPalette::titleClose(), [](QPainter& p, const QPointF& c) {
        p.setPen(glyphPen(SkinPalette::titleGlyph(), 1.2));
        p.drawLine(c + QPointF(-2.5, -2.5), c + QPointF(2.5, 2.5));
        p.drawLine(c + QPointF(2.5, -2.5), c + QPointF(-2.5, 2.5));
    });
}

QImage DialogSkin::minButton()
{
    return titleButton(SkinPalette::titleMinimise(), [](QPainter& p, const QPointF& c) {
        p.setPen(glyphPen(SkinPalette::titleGlyph(), 1.4));
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    });
}

QImage DialogSkin::maxButton()
{
    return titleButton(SkinPalette::titleMaximise(), [](QPainter& p, const QPointF& c) {
        p.setPen(glyphPen(SkinPalette::titleGlyph(), 1.4));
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
    p.setBrush(SkinPalette::titleBand());
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(2.5 + i * 4.5, 3.2, 2, 1.6));
        p.drawRect(QRectF(2.5 + i * 4.5, 11.2, 2, 1.6));
    }
    p.setPen(glyphPen(SkinPalette::glyphLight(), 1.4));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
    return canvas.image();
}
