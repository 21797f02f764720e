/*
 * Draws the images of the value slider and the position bar, and registers them during static
 * initialisation for the registry to paint on request. Tracks and fills come from bar and differ
 * in height, colour and rim; the thumb is a four-state strip.
 */
#include "SliderSkin.h"

#include "SkinCanvas.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

const int kLength = 40;
const int kThumb = 14;

const bool registered = (SliderSkin::registerImages(SkinRegistry::instance()), true);

QImage bar(int height, const QColor& face, bool sunken)
{
    SkinCanvas canvas(kLength, height);
    QPainter& p = canvas.painter();
    const QRectF area = canvas.rect();
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // Half the height as radius makes the ends semicircles: 2 for the bars 4 high, 3 for those 6
    // high.
    p.drawPath(SkinCanvas::roundedRect(area, height / 2.0));
    if (sunken) {
        // A thin dark rim keeps the track apart from panels of a similar grey.
        p.setPen(QPen(SkinPalette::fieldBorder(), 0.5));
        p.setBrush(Qt::NoBrush);
        // Inset by half the pen's width, with the radius cut by the same amount, the rim ends
        // exactly at the edge of the face.
        p.drawPath(SkinCanvas::roundedRect(area.adjusted(0.25, 0.25, -0.25, -0.25), height / 2.0 - 0.25));
    }
    return canvas.image();
}

} // namespace

void SliderSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VEditSource/slider_bottom.png"), sliderTrack);
    registry.add(QStringLiteral("VEditSource/slider_top.png"), sliderFill);
    registry.add(QStringLiteral("VEditSource/slider_image.png"), sliderThumb);
    registry.add(QStringLiteral("VEditSource/slider_play_bottom.png"), playTrack);
    registry.add(QStringLiteral("VEditSource/slider_play_top.png"), playFill);
}

QImage SliderSkin::sliderTrack()
{
    return bar(4, SkinPalette::trackFace(), true);
}

// Must keep the height of sliderTrack, or the fill would not cover the track evenly.
QImage SliderSkin::sliderFill()
{
    return bar(4, SkinPalette::accent(), false);
}

QImage SliderSkin::playTrack()
{
    return bar(6, SkinPalette::trackFace(), true);
}

QImage SliderSkin::playFill()
{
    return bar(6, SkinPalette::accent(), false);
}

QImage SliderSkin::sliderThumb()
{
    return SkinCanvas::stateStrip(kThumb, kThumb, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        SkinCanvas::drawShadow(p, QRectF(c.x() - 5, c.y() - 5, 10, 10), 5, 1, 70);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        p.setBrush(SkinPalette::thumbFace(state));
        // Radius 5.5 and half the border make a disc 12 across, which leaves 1 free on each side
        // of the 14 x 14 cell.
        p.drawEllipse(c, 5.5, 5.5);
    });
}
