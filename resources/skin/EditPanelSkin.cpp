#include "EditPanelSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPainterPath>

#include <cmath>

namespace {

const bool registered = (EditPanelSkin::registerImages(SkinRegistry::instance()), true);

const int kTile = 56;
// The thumbnails leave a clear margin of 2 logical pixels; the frame hugs the picture inside it.
const qreal kTileMargin = 2;
const qreal kTileRadius = 4.7;
const int kButtonWidth = 60;
const int kButtonHeight = 26;

void drawTileFrame(QPainter& p, const QRectF& cell, int state)
{
    const QRectF picture = cell.adjusted(kTileMargin, kTileMargin, -kTileMargin, -kTileMargin);
    p.setBrush(Qt::NoBrush);
    switch (state) {
    case 0:
        // A hairline keeps dark thumbnails apart from the panel.
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawPath(SkinCanvas::roundedRect(picture.adjusted(0.5, 0.5, -0.5, -0.5), kTileRadius));
        break;
    case 1:
        p.setPen(QPen(QColor(255, 255, 255, 60), 3));
        p.drawPath(SkinCanvas::roundedRect(picture.adjusted(1.5, 1.5, -1.5, -1.5), kTileRadius - 1));
        p.setPen(QPen(QColor(236, 236, 236), 1.5));
        p.drawPath(SkinCanvas::roundedRect(picture.adjusted(0.75, 0.75, -0.75, -0.75), kTileRadius));
        break;
    case 2: {
        // Selected: the accent ring with a check badge in the corner.
        p.setPen(QPen(SkinPalette::accent(), 2.5));
        p.drawPath(SkinCanvas::roundedRect(picture.adjusted(1.25, 1.25, -1.25, -1.25), kTileRadius - 0.5));
        const QPointF badge(picture.right() - 7.5, picture.bottom() - 7.5);
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::accent());
        p.drawEllipse(badge, 6, 6);
        QPainterPath tick;
        tick.moveTo(badge + QPointF(-3, 0.2));
        tick.lineTo(badge + QPointF(-0.9, 2.3));
        tick.lineTo(badge + QPointF(3, -1.8));
        p.setPen(SkinChrome::glyphPen(QColor(255, 255, 255), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    default:
        // Unavailable: the picture dimmed.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40, 150));
        p.drawPath(SkinCanvas::roundedRect(picture, kTileRadius));
        break;
    }
}

// The dark face of an icon button on the panel.
void buttonFace(QPainter& p, const QRectF& cell, int state)
{
    const QRectF body = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor faces[] = { QColor(88, 88, 88), QColor(104, 104, 104), QColor(62, 62, 62), QColor(70, 70, 70) };
    const QColor rims[] = { QColor(44, 44, 44), QColor(40, 40, 40), SkinPalette::accent(), QColor(58, 58, 58) };
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, faces[state].lighter(state == 2 ? 100 : 112));
    g.setColorAt(1, faces[state]);
    p.setPen(QPen(rims[state], 1));
    p.setBrush(g);
    p.drawPath(SkinCanvas::roundedRect(body, 3));
}

QColor glyphColor(int state)
{
    return state == 3 ? QColor(140, 140, 140) : QColor(242, 242, 242);
}

// A three-quarter arc with an arrow head; clockwise or anticlockwise, around a small picture card.
void rotateGlyph(QPainter& p, const QRectF& cell, int state, bool clockwise)
{
    const QPointF c = cell.center();
    const QColor color = glyphColor(state);
    // The card being turned.
    p.setPen(QPen(color, 1.2));
    p.setBrush(QColor(color.red(), color.green(), color.blue(), 50));
    p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 3, 8, 6), 1, 1);
    // The arc.
    const qreal r = 8.5;
    const QRectF arc(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.setPen(SkinChrome::glyphPen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    const qreal start = clockwise ? 200 : -20; // degrees, Qt counts anticlockwise from 3 o'clock
    const qreal span = clockwise ? -250 : 250;
    QPainterPath path;
    path.arcMoveTo(arc, start);
    path.arcTo(arc, start, span);
    p.drawPath(path);
    // The head at the arc's end, pointing along it.
    const qreal end = (start + span) * M_PI / 180.0;
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    const qreal dir = clockwise ? -1 : 1;
    const QPointF along(-std::sin(end) * dir, -std::cos(end) * dir); // tangent in the travel direction
    const QPointF normal(-along.y(), along.x());
    QPainterPath head;
    head.moveTo(tip + along * 3.2);
    head.lineTo(tip - along * 1.6 + normal * 3.0);
    head.lineTo(tip - along * 1.6 - normal * 3.0);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

// Two triangles mirrored about a dashed axis.
void flipGlyph(QPainter& p, const QRectF& cell, int state, bool horizontal)
{
    p.save();
    p.translate(cell.center());
    if (!horizontal)
        p.rotate(90);
    const QColor color = glyphColor(state);
    QPen axis(color, 1.1, Qt::DashLine);
    axis.setDashPattern({ 1.6, 1.6 });
    p.setPen(axis);
    p.drawLine(QPointF(0, -9), QPointF(0, 9));
    QPainterPath left;
    left.moveTo(-2.5, -6.5);
    left.lineTo(-2.5, 6.5);
    left.lineTo(-10, 6.5);
    left.closeSubpath();
    p.setPen(QPen(color, 1.2));
    p.setBrush(color);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(2.5, -6.5);
    right.lineTo(2.5, 6.5);
    right.lineTo(10, 6.5);
    right.closeSubpath();
    p.setBrush(QColor(color.red(), color.green(), color.blue(), 40));
    p.drawPath(right);
    p.restore();
}

QImage buttonStrip(const std::function<void(QPainter&, const QRectF&, int)>& glyph)
{
    return SkinCanvas::stateStrip(kButtonWidth, kButtonHeight, [&glyph](QPainter& p, const QRectF& cell, int state) {
        buttonFace(p, cell, state);
        glyph(p, cell, state);
    });
}

// The empty watermark picture: a dashed well with a plus; the thumbnail covers it once an image is set.
// The card and the plus are laid out for a 65-pixel well and grow with the well.
void drawAddImage(QPainter& p, const QRectF& cell, int state)
{
    const qreal k = cell.width() / 65.0;
    const QRectF well = cell.adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor faces[] = { QColor(62, 62, 62), QColor(76, 76, 76), QColor(56, 56, 56), QColor(58, 58, 58) };
    p.setBrush(faces[state]);
    QPen dash(state == 2 ? SkinPalette::accent() : QColor(150, 150, 150), 1.2, Qt::DashLine);
    p.setPen(dash);
    p.drawPath(SkinCanvas::roundedRect(well, 4));
    const QColor color = glyphColor(state);
    const QPointF c = cell.center() - QPointF(0, 6 * k);
    // A small landscape card with a plus below it.
    p.setPen(QPen(color, 1.3 * k));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(c.x() - 11 * k, c.y() - 8 * k, 22 * k, 16 * k), 2 * k, 2 * k);
    QPainterPath hill;
    hill.moveTo(c.x() - 10 * k, c.y() + 7 * k);
    hill.lineTo(c.x() - 3 * k, c.y() - 1 * k);
    hill.lineTo(c.x() + 2 * k, c.y() + 4 * k);
    hill.lineTo(c.x() + 5 * k, c.y() + 1 * k);
    hill.lineTo(c.x() + 10 * k, c.y() + 7 * k);
    p.setBrush(QColor(color.red(), color.green(), color.blue(), 90));
    p.setPen(Qt::NoPen);
    p.drawPath(hill);
    p.setBrush(color);
    p.drawEllipse(QPointF(c.x() + 5 * k, c.y() - 4 * k), 1.8 * k, 1.8 * k);
    // The plus on whole pixels with square ends, so its arms stay equal and sharp at every size.
    const QPointF plus(qRound(cell.center().x()), qRound(cell.center().y() + 16 * k));
    const qreal arm = qRound(5 * k);
    QPen pen = SkinChrome::glyphPen(color, 2);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(plus - QPointF(arm, 0), plus + QPointF(arm, 0));
    p.drawLine(plus - QPointF(0, arm), plus + QPointF(0, arm));
}

// A round cross badge that sits over the thumbnail's corner.
void drawDeleteImage(QPainter& p, const QRectF& cell, int state)
{
    const QColor faces[] = { QColor(40, 40, 40, 220), QColor(200, 60, 60), QColor(160, 40, 40), QColor(70, 70, 70, 200) };
    const QPointF c = cell.center();
    const qreal r = cell.width() / 2 - 1;
    p.setPen(QPen(QColor(230, 230, 230, 200), 1));
    p.setBrush(faces[state]);
    p.drawEllipse(c, r, r);
    p.setPen(SkinChrome::glyphPen(glyphColor(state), 1.6));
    const qreal k = r * 0.42;
    p.drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
    p.drawLine(c + QPointF(-k, k), c + QPointF(k, -k));
}

// A serif "T" over a short underline on the field face, the size of the folder button beside it.
void textFontGlyph(QPainter& p, const QRectF& cell, int state)
{
    SkinChrome::fieldFace(p, cell, state);
    const QPointF c = cell.center();
    const QColor colour = state == 3 ? QColor(110, 110, 110) : state == 1 ? QColor(255, 255, 255) : QColor(214, 214, 214);
    p.setPen(SkinChrome::glyphPen(colour, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(c.x() - 5, c.y() - 5.5), QPointF(c.x() + 5, c.y() - 5.5));
    p.drawLine(QPointF(c.x(), c.y() - 5.5), QPointF(c.x(), c.y() + 3.5));
    p.drawLine(QPointF(c.x() - 2, c.y() + 3.5), QPointF(c.x() + 2, c.y() + 3.5));
    // Disabled, the underline dims with the letter instead of keeping the accent.
    p.setPen(SkinChrome::glyphPen(state == 3 ? QColor(70, 84, 102) : SkinPalette::accent(), 1.3));
    p.drawLine(QPointF(c.x() - 6, c.y() + 6.5), QPointF(c.x() + 6, c.y() + 6.5));
}

} // namespace

void EditPanelSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VEditSource/normal.png"), tileFrame);
    registry.add(QStringLiteral("VEditSource/adjust/rotate_L_90.png"), rotateLeft);
    registry.add(QStringLiteral("VEditSource/adjust/rotate_R_90.png"), rotateRight);
    registry.add(QStringLiteral("VEditSource/adjust/flip_H.png"), flipHorizontal);
    registry.add(QStringLiteral("VEditSource/adjust/flip_V.png"), flipVertical);
    registry.add(QStringLiteral("VEditSource/add_watermark_image.png"), addWatermarkImage);
    registry.add(QStringLiteral("VEditSource/add_cover_image.png"), addCoverImage);
    registry.add(QStringLiteral("VEditSource/delete_watermark_image.png"), deleteWatermarkImage);
    registry.add(QStringLiteral("VEditSource/btn_text_font.png"), textFontButton);
}

QImage EditPanelSkin::addWatermarkImage()
{
    return SkinCanvas::stateStrip(kWatermarkWell, kWatermarkWell, drawAddImage);
}

QImage EditPanelSkin::addCoverImage()
{
    // Drawn at the cover's own size, so that the button never stretches it.
    return SkinCanvas::stateStrip(kCoverWell, kCoverWell, drawAddImage);
}

QImage EditPanelSkin::deleteWatermarkImage()
{
    return SkinCanvas::stateStrip(18, 18, drawDeleteImage);
}

QImage EditPanelSkin::tileFrame()
{
    return SkinCanvas::stateStrip(kTile, kTile, drawTileFrame);
}

QImage EditPanelSkin::rotateLeft()
{
    return buttonStrip([](QPainter& p, const QRectF& cell, int state) { rotateGlyph(p, cell, state, false); });
}

QImage EditPanelSkin::rotateRight()
{
    return buttonStrip([](QPainter& p, const QRectF& cell, int state) { rotateGlyph(p, cell, state, true); });
}

QImage EditPanelSkin::flipHorizontal()
{
    return buttonStrip([](QPainter& p, const QRectF& cell, int state) { flipGlyph(p, cell, state, true); });
}

QImage EditPanelSkin::flipVertical()
{
    return buttonStrip([](QPainter& p, const QRectF& cell, int state) { flipGlyph(p, cell, state, false); });
}

QImage EditPanelSkin::textFontButton()
{
    return SkinCanvas::stateStrip(24, 22, textFontGlyph);
}
