/*
 * Paints the player panel: its background, the audio and no-file pictures, the transport and sound
 * buttons, and the sound track with its fill. Each button hands a small glyph painter to
 * transport(), which draws the pad for every state, picks the colour and then calls the glyph with
 * the cell's centre. Glyph code therefore works in offsets from that centre and never sees the
 * state. The painters enter the registry by name during static initialisation.
 */
#include "PlayerSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <functional>

namespace {

const int kCell = 20;
const int kTrackWidth = 82;
const int kTrackHeight = 4;

const bool registered = (PlayerSkin::registerImages(SkinRegistry::instance()), true);

// A transport button: a faint round pad and a light glyph, accented while hovered.
QImage transport(const std::function<void(QPainter&, const QPointF&, const QColor&)>& glyph)
{
    return SkinCanvas::stateStrip(kCell, kCell, [&](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::arrowFace(state));
        p.drawEllipse(c, 9, 9);
        // Hover replaces the palette's glyph colour with a lightened accent; arrowGlyph decides
        // the other states. The painter still holds the pad's pen and brush here, so each glyph
        // must set its own.
        const QColor color = state == 1 ? SkinPalette::accent().lighter(125) : SkinPalette::arrowGlyph(state);
        glyph(p, c, color);
    });
}

// Puts the point at tip and the flat back one width behind it, so callers place the point, not the
// middle. For example, play() passes a tip 4.5 right of the centre and a width of 8, which puts
// the back 3.5 left of it. The 0.8 pen adds 0.4 around the outline and rounds the corners.
void triangle(QPainter& p, const QPointF& tip, qreal width, qreal height, bool right, const QColor& color)
{
    const qreal back = right ? tip.x() - width : tip.x() + width;
    QPolygonF shape;
    shape << tip << QPointF(back, tip.y() - height / 2) << QPointF(back, tip.y() + height / 2);
    p.setPen(QPen(color, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPolygon(shape);
}

void bar(QPainter& p, qreal x, const QPointF& c, qreal height, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, c.y() - height / 2, 1.8, height), 0.6, 0.6);
}

// Here c is the middle of the cone's wide mouth, and the body extends 6 to its left, which leaves
// the right side free for the waves or the cross.
void speaker(QPainter& p, const QPointF& c, const QColor& color)
{
    QPolygonF body;
    body << QPointF(c.x() - 6, c.y() - 2) << QPointF(c.x() - 3.5, c.y() - 2) << QPointF(c.x(), c.y() - 5.5)
         << QPointF(c.x(), c.y() + 5.5) << QPointF(c.x() - 3.5, c.y() + 2) << QPointF(c.x() - 6, c.y() + 2);
    p.setPen(QPen(color, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPolygon(body);
}

QImage track(const QColor& face, bool sunken)
{
    SkinCanvas canvas(kTrackWidth, kTrackHeight);
    QPainter& p = canvas.painter();
    const QRectF area = canvas.rect();
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(SkinCanvas::roundedRect(area, kTrackHeight / 2.0));
    if (sunken) {
        // A 0.5 pen on a line inset by 0.25 stays inside the face. The radius drops by the same
        // 0.25, from 2 to 1.75, to keep the two curves parallel.
        p.setPen(QPen(SkinPalette::fieldBorder(), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(
            SkinCanvas::roundedRect(area.adjusted(0.25, 0.25, -0.25, -0.25), kTrackHeight / 2.0 - 0.25));
    }
    return canvas.image();
}

} // namespace

void PlayerSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/PlayDlg/bg_play.png"), background);
    registry.add(QStringLiteral("image/PlayDlg/bg_audio.png"), audioPicture);
    registry.add(QStringLiteral("image/bg_noFile.png"), noFilePicture);
    registry.add(QStringLiteral("image/PlayDlg/btn_play.png"), play);
    registry.add(QStringLiteral("image/PlayDlg/btn_pause.png"), pause);
    registry.add(QStringLiteral("image/PlayDlg/btn_stop.png"), stop);
    registry.add(QStringLiteral("image/PlayDlg/btn_previous_frame.png"), previousFrame);
    registry.add(QStringLiteral("image/PlayDlg/btn_next_frame.png"), nextFrame);
    registry.add(QStringLiteral("image/PlayDlg/btn_previous_key_frame.png"), previousKeyFrame);
    registry.add(QStringLiteral("image/PlayDlg/btn_next_key_frame.png"), nextKeyFrame);
    registry.add(QStringLiteral("image/PlayDlg/btn_sound_open.png"), soundOpen);
    registry.add(QStringLiteral("image/PlayDlg/btn_sound_close.png"), soundClose);
    registry.add(QStringLiteral("image/PlayDlg/play_sound_trake_slider.png"), soundTrack);
    registry.add(QStringLiteral("image/PlayDlg/play_sound_trake_rate.png"), soundFill);
}

QImage PlayerSkin::background()
{
    // Stretched by the thirds nine-grid: a flat body whose top edge catches a faint highlight.
    SkinCanvas canvas(60, 60);
    QPainter& p = canvas.painter();
    p.fillRect(canvas.rect(), SkinPalette::titleBand());
    // Both edge lines lie in the outer thirds, 20 of 60, whose height a nine-grid keeps, so
    // stretching the panel does not thicken them.
    p.fillRect(QRectF(0, 0, 60, 0.5), SkinPalette::highlight());
    p.fillRect(QRectF(0, 59.5, 60, 0.5), SkinPalette::separator());
    return canvas.image();
}

QImage PlayerSkin::audioPicture()
{
    // A dim pair of quavers behind the level bars.
    SkinCanvas canvas(96, 96);
    QPainter& p = canvas.painter();
    const QColor ink(255, 255, 255, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(30, 70), 10, 8);
    p.drawEllipse(QPointF(68, 62), 10, 8);
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // A 5-wide stem centred on 37.5 spans 35 to 40, flush with the right side of its note head at
    // 30 + 10. The second stem meets its head at 78 in the same way.
    p.drawLine(QPointF(37.5, 70), QPointF(37.5, 22));
    p.drawLine(QPointF(75.5, 62), QPointF(75.5, 14));
    p.setPen(Qt::NoPen);
    QPainterPath beam;
    beam.moveTo(35, 20);
    beam.lineTo(78, 11);
    beam.lineTo(78, 21);
    beam.lineTo(35, 30);
    beam.closeSubpath();
    p.drawPath(beam);
    return canvas.image();
}

QImage PlayerSkin::noFilePicture()
{
    // A film frame with an arrow dropping into it: where files go.
    SkinCanvas canvas(120, 90);
    QPainter& p = canvas.painter();
    const QColor ink(255, 255, 255, 46);
    const QRectF frame(14, 28, 92, 58);
    p.setPen(QPen(ink, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SkinCanvas::roundedRect(frame, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The holes step by 14 from 22, so the last one ends at 99. Both rows keep 5 from the frame's
    // edges: 28 to 33 at the top and 81 to 86 at the bottom.
    for (int i = 0; i < 6; ++i) {
        p.drawRoundedRect(QRectF(22 + i * 14, 33, 7, 5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(22 + i * 14, 76, 7, 5), 1.2, 1.2);
    }
    p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(60, 4), QPointF(60, 58));
    p.drawLine(QPointF(48, 46), QPointF(60, 58));
    p.drawLine(QPointF(72, 46), QPointF(60, 58));
    return canvas.image();
}

QImage PlayerSkin::play()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        triangle(p, c + QPointF(4.5, 0), 8, 9.5, true, color);
    });
}

QImage PlayerSkin::pause()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The bars cover -4 to -1.2 and 1.2 to 4, an even gap of 2.4 about the centre.
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4.5, 2.8, 9), 0.7, 0.7);
        p.drawRoundedRect(QRectF(c.x() + 1.2, c.y() - 4.5, 2.8, 9), 0.7, 0.7);
    });
}

QImage PlayerSkin::stop()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), 1.2, 1.2);
    });
}

QImage PlayerSkin::previousFrame()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        bar(p, c.x() - 4.8, c, 8, color);
        triangle(p, c + QPointF(-2.2, 0), 6.5, 8, false, color);
    });
}

QImage PlayerSkin::nextFrame()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        triangle(p, c + QPointF(2.2, 0), 6.5, 8, true, color);
        // bar() takes its left edge, so mirroring the -4.8 of previousFrame() gives 4.8 - 1.8 = 3.
        bar(p, c.x() + 3, c, 8, color);
    });
}

QImage PlayerSkin::previousKeyFrame()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        // The backs fall at 0 and 5, so the second point overlaps the first triangle by 0.5 and
        // the pair joins up.
        triangle(p, c + QPointF(-5.5, 0), 5.5, 7.5, false, color);
        triangle(p, c + QPointF(-0.5, 0), 5.5, 7.5, false, color);
    });
}

QImage PlayerSkin::nextKeyFrame()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        triangle(p, c + QPointF(0.5, 0), 5.5, 7.5, true, color);
        triangle(p, c + QPointF(5.5, 0), 5.5, 7.5, true, color);
    });
}

QImage PlayerSkin::soundOpen()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        const QPointF at = c + QPointF(-1, 0);
        speaker(p, at, color);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 1.1, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, so both waves run from -50 to 50 degrees
        // about three o'clock. Their centres lie 0.5 and 1 right of the speaker's mouth, with
        // radii of 3 and 5.5.
        p.drawArc(QRectF(at.x() - 2.5, at.y() - 3, 6, 6), -50 * 16, 100 * 16);
        p.drawArc(QRectF(at.x() - 4.5, at.y() - 5.5, 11, 11), -50 * 16, 100 * 16);
    });
}

QImage PlayerSkin::soundClose()
{
    return transport([](QPainter& p, const QPointF& c, const QColor& color) {
        // The cross reaches 7 right of the mouth; shifting everything left by 1.5 ends it 5.5 from
        // the centre, well inside the pad's radius of 9.
        const QPointF at = c + QPointF(-1.5, 0);
        speaker(p, at, color);
        p.setPen(SkinChrome::glyphPen(color, 1.2));
        p.drawLine(at + QPointF(2.5, -2.5), at + QPointF(7, 2.5));
        p.drawLine(at + QPointF(7, -2.5), at + QPointF(2.5, 2.5));
    });
}

QImage PlayerSkin::soundTrack()
{
    return track(SkinPalette::trackFace(), true);
}

QImage PlayerSkin::soundFill()
{
    // Same size and rounded ends as the track, so the two line up when overlaid, but without the
    // rim.
    return track(SkinPalette::accent(), false);
}
