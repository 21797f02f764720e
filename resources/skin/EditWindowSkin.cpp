/*
 * Paints the edit window's backgrounds, tabs, buttons and slider handles in code and offers them
 * to the skin registry under picture names. Registration runs during static initialisation and
 * hands over the drawing functions, not finished images. Most of the buttons go through
 * toolButton, which paints the pad for a state and then calls a small glyph function with a centre
 * point and a colour. The tabs, folder button and slider handles fill their own state strips,
 * while the push button and window frames come from SkinChrome. In the strips, state 0 is normal,
 * 1 hover, 2 pressed or selected and 3 disabled.
 */
#include "EditWindowSkin.h"

#include "DialogSkin.h"
#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <functional>

namespace {

// Widths are for one state cell, not for the whole strip. The height is built into toolButton, so
// it also applies to the 16-wide snapshot menu button.
const int kToolWidth = 21;
const int kWideWidth = 31;
const int kToolHeight = 23;

// Evaluated for its side effect: the comma expression registers the pictures while this file's
// statics are initialised, then yields true. The sizes above are constant expressions, so they
// already hold their values by then.
const bool registered = (EditWindowSkin::registerImages(SkinRegistry::instance()), true);

// The colour the tab bar marks its selected tab with, also its pressed text colour.
QColor selectedMark()
{
    // The slider handles' markers use this colour too, so a change here shows on both the tabs and
    // the trim range.
    return QColor(243, 228, 142);
}

using Glyph = std::function<void(QPainter&, const QPointF&, const QColor&)>;

// A dark tool button for the (74, 74, 74) strips: a faint rounded pad that lights up under the mouse and
// sinks when pressed, with a light glyph.
QImage toolButton(int width, const Glyph& glyph)
{
    // The lambda holds glyph and width by reference, so it must not be kept beyond this call.
    return SkinCanvas::stateStrip(width, kToolHeight, [&](QPainter& p, const QRectF& cell, int state) {
        // An inset of 1.5 centres the 1-wide outline on a pixel: it covers 1 to 2 and leaves one
        // clear pixel around the pad.
        const QRectF pad = cell.adjusted(1.5, 1.5, -1.5, -1.5);
        // The faces are translucent, so the strip beneath decides the final shade. Over (74, 74,
        // 74), normal comes out near 83, hover near 100 and pressed near 57.
        QColor face = state == 1 ? QColor(255, 255, 255, 36) : state == 2 ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 12);
        if (state == 3)
            face = QColor(255, 255, 255, 4);
        p.setPen(QPen(state == 3 ? QColor(0, 0, 0, 30) : QColor(0, 0, 0, 70), 1));
        p.setBrush(face);
        p.drawPath(SkinCanvas::roundedRect(pad, 4));
        if (state != 2) {
            // A faint top light keeps the pad raised.
            p.setPen(QPen(QColor(255, 255, 255, state == 3 ? 6 : 22), 1));
            p.drawLine(QPointF(pad.left() + 3, pad.top() + 1), QPointF(pad.right() - 3, pad.top() + 1));
        }
        QColor colour = state == 1 ? QColor(255, 255, 255) : state == 3 ? QColor(120, 120, 120) : QColor(226, 226, 226);
        // The pressed glyph moves down half a pixel with the sunken pad. Glyph functions must
        // therefore draw relative to the point they are given, or they will stay put when pressed.
        const QPointF centre = cell.center() + (state == 2 ? QPointF(0, 0.5) : QPointF());
        glyph(p, centre, colour);
    });
}

void triangle(QPainter& p, const QPointF& tip, qreal width, qreal height, bool right, const QColor& color)
{
    // The shape grows backwards from its tip: with the tip at x = 10 and a width of 7, a
    // right-pointing triangle has its back edge at 3, a left-pointing one at 17.
    const qreal back = right ? tip.x() - width : tip.x() + width;
    QPolygonF shape;
    shape << tip << QPointF(back, tip.y() - height / 2) << QPointF(back, tip.y() + height / 2);
    // The outline in the fill colour rounds the corners and adds about 0.4 on each side to the
    // nominal size.
    p.setPen(QPen(color, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPolygon(shape);
}

// Here x is the absolute left edge and c supplies only the vertical centre, unlike the other
// helpers, which take offsets from c or a tip point.
void bar(QPainter& p, qreal x, const QPointF& c, qreal height, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, c.y() - height / 2, 2, height), 0.6, 0.6);
}

void bracket(QPainter& p, const QPointF& c, qreal dx, bool left, const QColor& color)
{
    const qreal x = c.x() + dx;
    // The arms face inwards, so a left bracket opens to the right. The spine sits at dx and the
    // arms end 2 closer to the centre.
    const qreal arm = left ? 2 : -2;
    QPainterPath path;
    path.moveTo(x + arm, c.y() - 5);
    path.lineTo(x, c.y() - 5);
    path.lineTo(x, c.y() + 5);
    path.lineTo(x + arm, c.y() + 5);
    p.setPen(SkinChrome::glyphPen(color, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A start or end handle: the bright marker on the inner edge runs across the track; the grip hangs under.
QImage sliderHandle(bool start)
{
    const int width = 11;
    const int height = 22;
    return SkinCanvas::stateStrip(width, height, [start](QPainter& p, const QRectF& cell, int state) {
        // In the 22-high cell the grip spans 7.5 to 21.5, which leaves the space above it to the
        // marker alone.
        const QRectF grip(cell.left() + 0.5, cell.top() + 7.5, width - 1, height - 8);
        // The shadow has to come first, so that the grip covers all but its edge.
        SkinCanvas::drawShadow(p, grip.adjusted(1, 1, -1, -1), 2.5, 1, 60);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        p.setBrush(SkinPalette::thumbFace(state));
        p.drawPath(SkinCanvas::roundedRect(grip, 3));
        p.setPen(QPen(SkinPalette::buttonBorder(state).darker(115), 1));
        // The ridges shift one pixel away from the marker. On a start handle they run from 2.5 to
        // 6.5, clear of the marker, which begins at 8.5.
        const qreal cx = cell.center().x() + (start ? -1 : 1);
        for (int i = 0; i < 3; ++i) {
            const qreal y = cell.top() + 12.5 + 2.5 * i;
            p.drawLine(QPointF(cx - 2, y), QPointF(cx + 2, y));
        }
        // A factor of 100 leaves the colour unchanged, so normal and hover look alike; pressed
        // darkens it and disabled swaps it for grey.
        const QColor marker = state == 3 ? SkinPalette::titleButtonDisabled()
            : state == 1                 ? selectedMark()
                                         : selectedMark().darker(state == 2 ? 115 : 100);
        // Half the pen width from the edge, so the marker fills exactly the outer 2.5 pixels: 8.5
        // to 11 on a start handle, 0 to 2.5 on an end handle. It is drawn last because it crosses
        // the grip, and its flat caps keep it from running past its end points.
        const qreal markerX = start ? cell.right() - 1.25 : cell.left() + 1.25;
        p.setPen(QPen(marker, 2.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(markerX, cell.top() + 0.5), QPointF(markerX, cell.bottom() - 1));
    });
}

} // namespace

// The strings are the keys the pictures are registered under, so odd spellings such as
// btn_silder_proess.png are part of the key; correcting one would register a different name.
void EditWindowSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("VEditSource/btn_common.png"), commonButton);
    registry.add(QStringLiteral("VEditSource/tab_btn_bg_image.png"), tabButton);
    registry.add(QStringLiteral("VEditSource/bg_3.png"), dialogBackground);
    registry.add(QStringLiteral("VEditSource/background.png"), windowBackground);
    registry.add(QStringLiteral("VEditSource/btn_previous.png"), previousFile);
    registry.add(QStringLiteral("VEditSource/btn_next.png"), nextFile);
    // The title-bar buttons look as in every other dialog of the application.
    registry.add(QStringLiteral("VEditSource/btn_close.png"), DialogSkin::closeButton);
    registry.add(QStringLiteral("VEditSource/btn_min.png"), DialogSkin::minButton);
    registry.add(QStringLiteral("VEditSource/btn_max.png"), DialogSkin::maxButton);
    registry.add(QStringLiteral("VEditSource/btn_family.png"), folderButton);
    // These two pictures do not follow from their names: the start key gets a bar with a
    // left-pointing triangle, the end key its mirror image.
    registry.add(QStringLiteral("VEditSource/btn_trimstartset.png"), previousFrame);
    registry.add(QStringLiteral("VEditSource/btn_trimendset.png"), nextFrame);
    // The Trim tab names the pause button with a capital P, the player bar without.
    registry.add(QStringLiteral("VEditSource/btn_Pause.png"), pause);
    registry.add(QStringLiteral("VEditSource/btn_pause.png"), pause);
    registry.add(QStringLiteral("VEditSource/btn_trimplay.png"), playSection);
    registry.add(QStringLiteral("VEditSource/btn_stop.png"), stop);
    registry.add(QStringLiteral("VEditSource/btn_play.png"), play);
    registry.add(QStringLiteral("VEditSource/btn_snapshot.png"), snapshot);
    registry.add(QStringLiteral("VEditSource/btn_snapshot_menu.png"), snapshotMenu);
    registry.add(QStringLiteral("VEditSource/btn_trim.png"), trim);
    registry.add(QStringLiteral("VEditSource/btn_reset.png"), reset);
    registry.add(QStringLiteral("VEditSource/btn_silder_start.png"), sliderStart);
    registry.add(QStringLiteral("VEditSource/btn_silder_end.png"), sliderEnd);
    registry.add(QStringLiteral("VEditSource/btn_silder_proess.png"), sliderPlay);
}

QImage EditWindowSkin::commonButton()
{
    return SkinChrome::pushButton(64, 28);
}

QImage EditWindowSkin::tabButton()
{
    // The tab's face takes the top 17 pixels, where the bar draws the text; the selected tab's mark
    // hangs under it.
    return SkinCanvas::stateStrip(90, 25, [](QPainter& p, const QRectF& cell, int state) {
        // The outline's centre line runs from 0.5 to 17.5, which leaves 7.5 pixels of the 25-high
        // cell below the face for the mark.
        const QRectF tab(cell.left() + 1.5, cell.top() + 0.5, cell.width() - 3, 17);
        QColor face(255, 255, 255, 14);
        if (state == 1)
            face = QColor(255, 255, 255, 34);
        else if (state == 2)
            face = QColor(0, 0, 0, 70);
        else if (state == 3)
            face = QColor(255, 255, 255, 6);
        p.setPen(QPen(state == 2 ? QColor(0, 0, 0, 110) : QColor(0, 0, 0, 60), 1));
        p.setBrush(face);
        p.drawPath(SkinCanvas::roundedRect(tab, 4));
        if (state == 2) {
            p.setPen(Qt::NoPen);
            p.setBrush(selectedMark());
            // The mark lies at 20.5 to 22.5, three pixels under the face and inside the cell. With
            // a face 87 wide it is 71 long, 8 short of the face at either end.
            p.drawRoundedRect(QRectF(tab.left() + 8, tab.bottom() + 3, tab.width() - 16, 2), 1, 1);
        } else {
            p.setPen(QPen(QColor(255, 255, 255, state == 3 ? 8 : 24), 1));
            p.drawLine(QPointF(tab.left() + 4, tab.top() + 1), QPointF(tab.right() - 4, tab.top() + 1));
        }
    });
}

QImage EditWindowSkin::dialogBackground()
{
    return SkinChrome::windowFrame(150, 150, 4, 6, 36, 0);
}

QImage EditWindowSkin::windowBackground()
{
    // The window's own size, so the nine-grid only stretches when it is larger: the title-bar buttons
    // and the tab bar over the top band, OK and Cancel in the bottom band.
    return SkinChrome::windowFrame(826, 546, 4, 6, 47, 50);
}

QImage EditWindowSkin::previousFile()
{
    return toolButton(kWideWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        // The pair spans -6 to 6.5: the first triangle ends at 0 and the second starts at 0.5, a
        // gap that their outlines close.
        triangle(p, c + QPointF(-6, 0), 6, 9, false, color);
        triangle(p, c + QPointF(0.5, 0), 6, 9, false, color);
    });
}

QImage EditWindowSkin::nextFile()
{
    return toolButton(kWideWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        // Mirror image of previousFile, spanning -6.5 to 6. Offsets changed in one function need
        // the opposite sign in the other.
        triangle(p, c + QPointF(-0.5, 0), 6, 9, true, color);
        triangle(p, c + QPointF(6, 0), 6, 9, true, color);
    });
}

QImage EditWindowSkin::folderButton()
{
    return SkinCanvas::stateStrip(24, 22, [](QPainter& p, const QRectF& cell, int state) {
        // The face is that of a field rather than a tool pad, so this button does not go through
        // toolButton and sets its own glyph colours for each state.
        SkinChrome::fieldFace(p, cell, state);
        const QPointF c = cell.center();
        const QColor colour = state == 3 ? QColor(110, 110, 110) : state == 1 ? QColor(255, 255, 255) : QColor(214, 214, 214);
        QPainterPath folder;
        // The outline starts at the bottom left; the step from -4.5 down to -3 forms the folder's
        // tab, and the line drawn afterwards at -1 marks the front flap.
        folder.moveTo(c.x() - 6.5, c.y() + 4.5);
        folder.lineTo(c.x() - 6.5, c.y() - 4.5);
        folder.lineTo(c.x() - 2.5, c.y() - 4.5);
        folder.lineTo(c.x() - 1, c.y() - 3);
        folder.lineTo(c.x() + 6.5, c.y() - 3);
        folder.lineTo(c.x() + 6.5, c.y() + 4.5);
        folder.closeSubpath();
        p.setPen(SkinChrome::glyphPen(colour, 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(folder);
        p.drawLine(QPointF(c.x() - 6.5, c.y() - 1), QPointF(c.x() + 6.5, c.y() - 1));
    });
}

QImage EditWindowSkin::previousFrame()
{
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        // The bar covers -5 to -3 and the triangle -2.5 to 4.5, so the tip stops just short of the
        // bar.
        bar(p, c.x() - 5, c, 9, color);
        triangle(p, c + QPointF(-2.5, 0), 7, 9, false, color);
    });
}

QImage EditWindowSkin::nextFrame()
{
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        triangle(p, c + QPointF(2.5, 0), 7, 9, true, color);
        // As bar takes its left edge, mirroring the -5 of previousFrame gives 3, not 5: the bar
        // then covers 3 to 5.
        bar(p, c.x() + 3, c, 9, color);
    });
}

QImage EditWindowSkin::pause()
{
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Drawn directly because bar is fixed at a width of 2. The two bars cover -4 to -1.2 and
        // 1.2 to 4, symmetric about the centre.
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4.5, 2.8, 9), 0.7, 0.7);
        p.drawRoundedRect(QRectF(c.x() + 1.2, c.y() - 4.5, 2.8, 9), 0.7, 0.7);
    });
}

QImage EditWindowSkin::playSection()
{
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        bracket(p, c, -6.5, true, color);
        bracket(p, c, 6.5, false, color);
        // The triangle covers -2.5 to 3 and the bracket arms end at -4.5 and 4.5, so a wider
        // triangle would soon touch them.
        triangle(p, c + QPointF(3, 0), 5.5, 7, true, color);
    });
}

QImage EditWindowSkin::stop()
{
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), 1.2, 1.2);
    });
}

QImage EditWindowSkin::play()
{
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        // The shape runs from -3.5 to 4.5, half a pixel right of centre, which partly offsets a
        // triangle's weight lying towards its back edge.
        triangle(p, c + QPointF(4.5, 0), 8, 9.5, true, color);
    });
}

QImage EditWindowSkin::trim()
{
    // Scissors: two rings and crossing blades.
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        p.setPen(SkinChrome::glyphPen(color, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c + QPointF(-3.5, 3.5), 2.2, 2.2);
        p.drawEllipse(c + QPointF(3.5, 3.5), 2.2, 2.2);
        // Each blade starts at the rim of one ring and ends above the other; the two cross
        // slightly above the centre, at about y = -0.7.
        p.drawLine(c + QPointF(-2, 2), c + QPointF(3.5, -5.5));
        p.drawLine(c + QPointF(2, 2), c + QPointF(-3.5, -5.5));
    });
}

QImage EditWindowSkin::snapshot()
{
    // A camera.
    return toolButton(kWideWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        QPainterPath body = SkinCanvas::roundedRect(QRectF(c.x() - 7.5, c.y() - 3.5, 15, 9.5), 2);
        // The viewfinder hump reaches 1 pixel into the body, so the union is one closed silhouette
        // without a seam.
        body = body.united(SkinCanvas::roundedRect(QRectF(c.x() - 3, c.y() - 6, 6, 3.5), 1));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(body);
        // The lens is an opaque dark disc, not a hole, so it keeps this shade in every state. The
        // smaller disc on top leaves a dark ring 1.6 wide.
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(c + QPointF(0, 1.3), 3.2, 3.2);
        p.setBrush(color);
        p.drawEllipse(c + QPointF(0, 1.3), 1.6, 1.6);
    });
}

QImage EditWindowSkin::snapshotMenu()
{
    return toolButton(16, [](QPainter& p, const QPointF& c, const QColor& color) {
        QPainterPath path;
        path.moveTo(c + QPointF(-3, -1.5));
        path.lineTo(c + QPointF(0, 1.5));
        path.lineTo(c + QPointF(3, -1.5));
        p.setPen(SkinChrome::glyphPen(color, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

QImage EditWindowSkin::reset()
{
    // A circular arrow going back, on a button as wide as the other transport buttons.
    return toolButton(kToolWidth, [](QPainter& p, const QPointF& c, const QColor& color) {
        const QRectF ring(c.x() - 5, c.y() - 5, 10, 10);
        p.setPen(SkinChrome::glyphPen(color, 1.4));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, anticlockwise from 3 o'clock. The arc starts
        // at 120 degrees, passes the left, bottom and right, and stops at 40, leaving an 80-degree
        // gap at the top.
        p.drawArc(ring, 120 * 16, 280 * 16);
        // Despite its name this is the point where the arc starts: at 120 degrees on a radius of
        // 5, x is -2.5 and y is -4.33. It is worked out by hand, so a new radius or start angle
        // needs a new value here.
        const QPointF end = c + QPointF(-2.5, -4.33);
        QPolygonF head;
        head << end + QPointF(-3.2, -0.4) << end + QPointF(1.2, -2.6) << end + QPointF(0.6, 2.2);
        p.setPen(QPen(color, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPolygon(head);
    });
}

QImage EditWindowSkin::sliderStart()
{
    return sliderHandle(true);
}

QImage EditWindowSkin::sliderEnd()
{
    return sliderHandle(false);
}

QImage EditWindowSkin::sliderPlay()
{
    return SkinCanvas::stateStrip(11, 16, [](QPainter& p, const QRectF& cell, int state) {
        const qreal cx = cell.center().x();
        const qreal top = cell.top() + 0.5;
        QPainterPath head = SkinCanvas::roundedRect(QRectF(cx - 5, top, 10, 9), 2.5);
        QPainterPath point;
        point.moveTo(cx - 5, top + 6);
        point.lineTo(cx + 5, top + 6);
        point.lineTo(cx, cell.bottom() - 1);
        point.closeSubpath();
        // Box and point overlap between 6.5 and 9.5. Merging them before stroking matters, since
        // two separate outlines would draw lines across the inside of the handle.
        head = head.united(point);
        // Only the box casts a shadow; the point below it has none.
        SkinCanvas::drawShadow(p, QRectF(cx - 5, top, 10, 9), 2.5, 1, 60);
        p.setPen(QPen(SkinPalette::windowBorder(), 0.75));
        // White is left for hover; the other three states replace it.
        QColor face = QColor(255, 255, 255);
        if (state == 0)
            face = QColor(232, 232, 232);
        else if (state == 2)
            face = QColor(200, 200, 200);
        else if (state == 3)
            face = QColor(130, 130, 130);
        p.setBrush(face);
        p.drawPath(head);
        p.setPen(QPen(state == 3 ? QColor(100, 100, 100) : SkinPalette::accent(), 1));
        // The line shares its x with the handle's tip, so both indicate the same position.
        p.drawLine(QPointF(cx, top + 2.5), QPointF(cx, top + 7.5));
    });
}
