/*
 * Paints the images of the local web page in code and registers the functions that draw them under
 * the page's image paths. Registration happens during static initialisation and hands over
 * functions, not finished pictures. The hero picture is built up back to front on one canvas,
 * while the three small marks share a helper that supplies a 16 x 16 canvas.
 */
#include "AdPageSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

#include <functional>

namespace {

// The comma expression runs the registration for its effect and yields true. It runs as part of
// static initialisation, so registerImages() must not rely on other files' globals being ready.
const bool registered = (AdPageSkin::registerImages(SkinRegistry::instance()), true);

// One piece of film: a frame with sprocket holes along both edges and a light picture area.
void drawFilm(QPainter& p, const QRectF& r)
{
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(40, 40, 40));
    face.setColorAt(1, QColor(24, 24, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(SkinCanvas::roundedRect(r, 3));
    p.setBrush(QColor(230, 230, 230, 200));
    // One hole per 8 units of width: a strip 50 wide gets 6, the last from 43 to 47, clear of the
    // right edge.
    const int holes = int(r.width() / 8);
    for (int i = 0; i < holes; ++i) {
        const qreal x = r.left() + 3 + i * 8;
        p.drawPath(SkinCanvas::roundedRect(QRectF(x, r.top() + 2.5, 4, 3.5), 1));
        p.drawPath(SkinCanvas::roundedRect(QRectF(x, r.bottom() - 6, 4, 3.5), 1));
    }
    QLinearGradient picture(r.topLeft(), r.bottomRight());
    picture.setColorAt(0, SkinPalette::accent().lighter(150));
    picture.setColorAt(1, SkinPalette::accent().darker(120));
    p.setBrush(picture);
    // The holes reach 6 units in from the top and bottom edges; starting at 8 keeps the picture
    // clear of them.
    p.drawRect(QRectF(r.left() + 2, r.top() + 8, r.width() - 4, r.height() - 16));
}

QImage mark(const std::function<void(QPainter&)>& draw)
{
    SkinCanvas canvas(16, 16);
    draw(canvas.painter());
    return canvas.image();
}

} // namespace

void AdPageSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("AppAd/images/hero.png"), hero);
    registry.add(QStringLiteral("AppAd/images/cut.png"), cutMark);
    registry.add(QStringLiteral("AppAd/images/join.png"), joinMark);
    registry.add(QStringLiteral("AppAd/images/edit.png"), editMark);
}

QImage AdPageSkin::hero()
{
    SkinCanvas canvas(112, 112);
    QPainter& p = canvas.painter();
    // A soft light behind the strip, fading into the page.
    QRadialGradient glow(QPointF(56, 50), 56);
    glow.setColorAt(0, QColor(74, 144, 217, 110));
    // The same colour at zero alpha, so that the glow fades out without shifting its hue.
    glow.setColorAt(1, QColor(74, 144, 217, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, 112, 100));

    // The strip, cut in two: the right piece lifted and turned a little.
    drawFilm(p, QRectF(6, 30, 50, 36));
    p.save();
    // Moving the origin first makes the piece turn about its own top left corner; a negative angle
    // turns it anticlockwise, raising the right end. The restore() below brings back plain
    // coordinates for the rest.
    p.translate(62, 26);
    p.rotate(-12);
    drawFilm(p, QRectF(0, 0, 44, 36));
    p.restore();

    // The cut: a bright line through the gap.
    p.setPen(SkinChrome::glyphPen(QColor(255, 255, 255), 2.5));
    // x = 59 is midway between the left piece's edge at 56 and the right piece's corner at 62.
    p.drawLine(QPointF(59, 18), QPointF(59, 76));

    // The time line under it, with the kept range between two cut marks.
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::trackFace());
    p.drawPath(SkinCanvas::roundedRect(QRectF(8, 88, 96, 8), 4));
    QLinearGradient kept(0, 88, 0, 96);
    kept.setColorAt(0, SkinPalette::accent().lighter(125));
    kept.setColorAt(1, SkinPalette::accent().darker(110));
    p.setBrush(kept);
    p.drawPath(SkinCanvas::roundedRect(QRectF(30, 88, 44, 8), 4));
    p.setBrush(QColor(255, 255, 255));
    // Handles 4 wide at 28 and 72 are centred on 30 and 74, the ends of the kept range.
    for (qreal x : { 28.0, 72.0 }) {
        QPainterPath handle;
        handle.addRoundedRect(QRectF(x, 82, 4, 20), 1.5, 1.5);
        p.drawPath(handle);
    }
    return canvas.image();
}

QImage AdPageSkin::cutMark()
{
    return mark([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::trackFace().lighter(200));
        p.drawPath(SkinCanvas::roundedRect(QRectF(1, 6, 14, 4), 2));
        p.setBrush(SkinPalette::accent());
        p.drawPath(SkinCanvas::roundedRect(QRectF(4, 6, 8, 4), 2));
        p.setPen(SkinChrome::glyphPen(QColor(255, 255, 255), 1.6));
        // The cut lines stand at 4 and 12, exactly the ends of the accent range.
        p.drawLine(QPointF(4, 3), QPointF(4, 13));
        p.drawLine(QPointF(12, 3), QPointF(12, 13));
    });
}

QImage AdPageSkin::joinMark()
{
    return mark([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::accent());
        p.drawPath(SkinCanvas::roundedRect(QRectF(1, 4, 6, 8), 1.5));
        p.setBrush(SkinPalette::accent().lighter(140));
        p.drawPath(SkinCanvas::roundedRect(QRectF(9, 4, 6, 8), 1.5));
        p.setPen(SkinChrome::glyphPen(QColor(255, 255, 255), 1.6));
        // Runs from 6 to 10, so it bridges the gap between 7 and 9 and overlaps each piece by 1.
        p.drawLine(QPointF(6, 8), QPointF(10, 8));
    });
}

QImage AdPageSkin::editMark()
{
    return mark([](QPainter& p) {
        p.setPen(SkinChrome::glyphPen(QColor(200, 200, 200), 1.4));
        p.drawLine(QPointF(2, 5), QPointF(14, 5));
        p.drawLine(QPointF(2, 11), QPointF(14, 11));
        // Without this the knobs would get the slider lines' grey outline. They are drawn last to
        // cover the lines.
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::accent().lighter(120));
        p.drawEllipse(QPointF(10, 5), 2.5, 2.5);
        p.drawEllipse(QPointF(5, 11), 2.5, 2.5);
    });
}
