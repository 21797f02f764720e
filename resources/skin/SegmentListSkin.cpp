/*
 * Draws the pictures of the segment list panel in code and registers their drawing functions under
 * resource paths. The registration runs during static initialisation and paints nothing; an image
 * comes into being when the registry's draw calls the stored function. The tool buttons hand a
 * glyph function to headerTool, which goes through SkinCanvas::stateStrip to paint pad and glyph
 * for four states. The height handle uses the strip without a pad, and the two progress bars are
 * single pictures from roundTrack. Nothing is kept between calls, so each call paints a new image.
 */
#include "SegmentListSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPainterPath>
#include <QPen>

#include <functional>

namespace {

// Logical pixels, which SkinCanvas doubles: a strip of four 30 x 30 cells becomes an image of 240
// x 60.
const int kTool = 30;
const int kMove = 26;
const int kTrackLength = 40;
const int kTrackHeight = 10;

// The comma expression calls registerImages for its effect and then yields true. The registry is
// created on first use, so this may run before or after the static initialisers of other sources.
const bool registered = (SegmentListSkin::registerImages(SkinRegistry::instance()), true);

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Glyph colour on the light header band: dark, the accent under the mouse, faint when disabled.
QColor glyphColour(int state)
{
    switch (state) {
    case 1:
        return SkinPalette::accent();
    case 2:
        // darker(130) divides the colour's HSV value by 1.3, so the accent's 217 falls to about
        // 167.
        return SkinPalette::accent().darker(130);
    case 3:
        return QColor(160, 160, 160);
    default:
        return QColor(70, 70, 70);
    }
}

// A header tool: a light rounded pad that shows under the mouse and sinks when pressed, as the cut bar's
// tools do on their dark panel.
QImage headerTool(int width, int height, const Glyph& glyph)
{
    // Capturing the glyph by reference is enough, because stateStrip makes its calls before it
    // returns.
    return SkinCanvas::stateStrip(width, height, [&](QPainter& p, const QRectF& cell, int state) {
        // The inset leaves a 27 x 27 pad in a 30 x 30 cell, so the outline stays clear of the clip
        // edge.
        const QRectF pad = cell.adjusted(1.5, 1.5, -1.5, -1.5);
        if (state == 1 || state == 2) {
            p.setPen(QPen(state == 2 ? QColor(150, 150, 150) : QColor(180, 180, 180), 0.75));
            p.setBrush(state == 2 ? QColor(0, 0, 0, 30) : QColor(255, 255, 255, 150));
            p.drawPath(SkinCanvas::roundedRect(pad, 5));
        }
        // Painted last so that it lies on the pad. A glyph must set its own pen and brush, since
        // under the mouse the pad's are still in force.
        glyph(p, cell, glyphColour(state));
    });
}

// Round caps reach half the width past each end point, 0.9 at the default, so glyph coordinates
// must leave room for them.
QPen pen(const QColor& colour, qreal width = 1.8)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawArrow(QPainter& p, const QRectF& cell, const QColor& c, bool up)
{
    const QPointF m = cell.center();
    // The sign mirrors the arrow, as y grows downwards. Down uses 1: the shaft runs from 6 above
    // the centre to a tip 6 below, and the wings start 1 below the centre. Up uses -1 and swaps
    // above and below.
    const qreal s = up ? -1 : 1;
    QPainterPath path;
    path.moveTo(m.x(), m.y() - 6 * s);
    path.lineTo(m.x(), m.y() + 6 * s);
    path.moveTo(m.x() - 5, m.y() + 1 * s);
    path.lineTo(m.x(), m.y() + 6 * s);
    path.lineTo(m.x() + 5, m.y() + 1 * s);
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Three rows of a list, or one band with segments on it.
void drawRows(QPainter& p, const QRectF& cell, const QColor& c)
{
    const QPointF m = cell.center();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Rows 3 high at a pitch of 5 leave gaps of 2. With the centre at 15 they cover 8.5 to 11.5,
    // 13.5 to 16.5 and 18.5 to 21.5.
    for (int i = -1; i <= 1; ++i)
        p.drawPath(SkinCanvas::roundedRect(QRectF(m.x() - 8, m.y() + i * 5 - 1.5, 16, 3), 1));
}

void drawBand(QPainter& p, const QRectF& cell, const QColor& c)
{
    const QPointF m = cell.center();
    p.setPen(pen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SkinCanvas::roundedRect(QRectF(m.x() - 9, m.y() - 4, 18, 8), 2));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The two segments keep 2 clear of the outline's path all round. They are 5 and 6 wide, with a
    // gap of 3 between them.
    p.drawRect(QRectF(m.x() - 7, m.y() - 2, 5, 4));
    p.drawRect(QRectF(m.x() + 1, m.y() - 2, 6, 4));
}

// A chevron, down to show the list, up to hide it.
QImage chevronButton(bool down)
{
    // These cells are 24 high, lower than the other tools, which leaves a pad of 27 x 21.
    return headerTool(kTool, 24, [down](QPainter& p, const QRectF& cell, const QColor& c) {
        const QPointF m = cell.center();
        // With 1 the middle point lies 3 below the centre and both ends 3 above it; -1 turns the
        // shape over.
        const qreal s = down ? 1 : -1;
        QPainterPath path;
        path.moveTo(m.x() - 6, m.y() - 3 * s);
        path.lineTo(m.x(), m.y() + 3 * s);
        path.lineTo(m.x() + 6, m.y() - 3 * s);
        p.setPen(pen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

QImage roundTrack(const QColor& face, bool rim)
{
    SkinCanvas canvas(kTrackLength, kTrackHeight);
    QPainter& p = canvas.painter();
    p.setPen(rim ? QPen(QColor(150, 150, 150), 0.5) : Qt::NoPen);
    p.setBrush(face);
    // The inset is half the rim's width, so the whole rim stays inside the canvas. The rimless bar
    // takes the same inset to keep the same shape. The radius of 5 is a little over half the
    // remaining height of 9.5; Qt limits it, so the ends still come out round.
    p.drawPath(SkinCanvas::roundedRect(canvas.rect().adjusted(0.25, 0.25, -0.25, -0.25), kTrackHeight / 2.0));
    return canvas.image();
}

} // namespace

// The paths are the lookup keys, so their spelling must match the requests exactly, odd names
// included.
void SegmentListSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/CutListDlg/btn_add.png"), addButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_moreline_edit.png"), editButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_moreline_delete.png"), deleteButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_up.png"), upButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_down.png"), downButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_moreline.png"), freeModeButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_oneline.png"), simpleModeButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_show.png"), showButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_hide.png"), hideButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_open.png"), openButton);
    registry.add(QStringLiteral("image/CutListDlg/btn_size.png"), sizeHandle);
    registry.add(QStringLiteral("image/CutListDlg/trake1.png"), progressTrack);
    registry.add(QStringLiteral("image/CutListDlg/trake2.png"), progressFill);
}

QImage SegmentListSkin::addButton()
{
    return headerTool(kTool, kTool, [](QPainter& p, const QRectF& cell, const QColor& c) {
        const QPointF m = cell.center();
        p.setPen(pen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 9, 9);
        p.setPen(pen(c, 2));
        // Each arm reaches 4.5 plus a cap of 1, well inside the ring of radius 9.
        p.drawLine(QPointF(m.x() - 4.5, m.y()), QPointF(m.x() + 4.5, m.y()));
        p.drawLine(QPointF(m.x(), m.y() - 4.5), QPointF(m.x(), m.y() + 4.5));
    });
}

QImage SegmentListSkin::editButton()
{
    return headerTool(kTool, kTool, [](QPainter& p, const QRectF& cell, const QColor& c) {
        const QPointF m = cell.center();
        // A pencil, leaning right.
        QPainterPath body;
        // Starts at the tip, lower left of the centre. Both long edges run at 45 degrees, 9 across
        // and 9 up, so moving one point alone bends the pencil.
        body.moveTo(m.x() - 6, m.y() + 6);
        body.lineTo(m.x() - 5, m.y() + 2);
        body.lineTo(m.x() + 4, m.y() - 7);
        body.lineTo(m.x() + 7, m.y() - 4);
        body.lineTo(m.x() - 2, m.y() + 5);
        body.closeSubpath();
        p.setPen(pen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
        // Both ends lie on the long edges, 2 across and 2 down from the upper end, which marks off
        // a cap parallel to it.
        p.drawLine(QPointF(m.x() + 2, m.y() - 5), QPointF(m.x() + 5, m.y() - 2));
    });
}

QImage SegmentListSkin::deleteButton()
{
    return headerTool(kTool, kTool, [](QPainter& p, const QRectF& cell, const QColor& c) {
        const QPointF m = cell.center();
        // A bin with its lid.
        p.setPen(pen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(m.x() - 7, m.y() - 5), QPointF(m.x() + 7, m.y() - 5));
        p.drawLine(QPointF(m.x() - 2, m.y() - 7.5), QPointF(m.x() + 2, m.y() - 7.5));
        QPainterPath bin;
        // The path stays open at the top, where the lid line at the same height closes it. The
        // sides taper from 11 wide to 9.
        bin.moveTo(m.x() - 5.5, m.y() - 5);
        bin.lineTo(m.x() - 4.5, m.y() + 7);
        bin.lineTo(m.x() + 4.5, m.y() + 7);
        bin.lineTo(m.x() + 5.5, m.y() - 5);
        p.drawPath(bin);
        p.drawLine(QPointF(m.x() - 1.5, m.y() - 2), QPointF(m.x() - 1.5, m.y() + 4));
        p.drawLine(QPointF(m.x() + 1.5, m.y() - 2), QPointF(m.x() + 1.5, m.y() + 4));
    });
}

QImage SegmentListSkin::upButton()
{
    // The lambda supplies the direction, because a Glyph takes three arguments and drawArrow four.
    return headerTool(
        kMove, kMove, [](QPainter& p, const QRectF& cell, const QColor& c) { drawArrow(p, cell, c, true); });
}

QImage SegmentListSkin::downButton()
{
    return headerTool(
        kMove, kMove, [](QPainter& p, const QRectF& cell, const QColor& c) { drawArrow(p, cell, c, false); });
}

QImage SegmentListSkin::freeModeButton()
{
    // drawRows already has the signature of a Glyph, so it needs no lambda.
    return headerTool(kTool, kTool, drawRows);
}

QImage SegmentListSkin::simpleModeButton()
{
    return headerTool(kTool, kTool, drawBand);
}

QImage SegmentListSkin::showButton()
{
    return chevronButton(false);
}

QImage SegmentListSkin::hideButton()
{
    return chevronButton(true);
}

QImage SegmentListSkin::openButton()
{
    return headerTool(kTool, kTool, [](QPainter& p, const QRectF& cell, const QColor& c) {
        const QPointF m = cell.center();
        // A folder.
        QPainterPath folder;
        // Runs clockwise from the lower left corner, and closing the path adds the bottom edge.
        // The tab stands 2 above the rest of the top.
        folder.moveTo(m.x() - 9, m.y() + 6);
        folder.lineTo(m.x() - 9, m.y() - 6);
        folder.lineTo(m.x() - 3, m.y() - 6);
        folder.lineTo(m.x() - 1, m.y() - 4);
        folder.lineTo(m.x() + 9, m.y() - 4);
        folder.lineTo(m.x() + 9, m.y() + 6);
        folder.closeSubpath();
        p.setPen(pen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(folder);
        p.drawLine(QPointF(m.x() - 9, m.y() - 1), QPointF(m.x() + 9, m.y() - 1));
    });
}

QImage SegmentListSkin::sizeHandle()
{
    // 25 high: centred in the 45-pixel band it starts 10 below the panel's top, where the panel counts its
    // presses from.
    return SkinCanvas::stateStrip(40, 25, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF m = cell.center();
        // Pressed is mapped to the hover colour, so the handle keeps the plain accent during a
        // press where the tools turn darker. Disabled and normal pass through unchanged.
        p.setPen(QPen(glyphColour(state == 3 ? 3 : state == 0 ? 0 : 1), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(m.x() - 10, m.y() - 2), QPointF(m.x() + 10, m.y() - 2));
        p.drawLine(QPointF(m.x() - 10, m.y() + 2), QPointF(m.x() + 10, m.y() + 2));
    });
}

QImage SegmentListSkin::progressTrack()
{
    return roundTrack(QColor(190, 190, 190), true);
}

// Same size and inset as progressTrack, so the two shapes coincide when one is laid over the
// other.
QImage SegmentListSkin::progressFill()
{
    return roundTrack(SkinPalette::accent(), false);
}
