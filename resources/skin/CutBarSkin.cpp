/*
 * Draws the pictures of the cut bar and its segment rows and registers each under its image path
 * while the program loads. The public functions are thin: most pass sizes, a direction or a glyph
 * to a shared helper, which paints either one picture on a SkinCanvas or a strip with a cell for
 * each button state. In the strips state 1 is hover, 2 pressed and 3 disabled, and anything else
 * is the normal look. Several pictures are laid over or beside one another on screen, so their
 * sizes, rims and insets depend on each other and have to change together.
 */
#include "CutBarSkin.h"

#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPen>

#include <functional>

namespace {

// The button and arrow sizes are for one state cell, while the track sizes are for the whole
// picture.
const int kToolWidth = 31;
const int kToolHeight = 23;
const int kTrackLength = 40;
const int kTrackHeight = 8;
const int kRowTrackHeight = 5;
// Two arrow cells of 12 px add up to the 24 px height of timeField, which also places its divider
// by this width.
const int kArrowWidth = 16;
const int kArrowHeight = 12;

// Runs during static initialisation; the sizes above are compile-time constants, so they already
// hold their values by then.
const bool registered = (CutBarSkin::registerImages(SkinRegistry::instance()), true);

// A dark tool button: a faint pad that lights up under the mouse, as the editors' arrows do, with a
// glyph in the arrow colours.
QImage toolButton(
    int width, int height, const std::function<void(QPainter&, const QPointF&, const QColor&)>& glyph)
{
    // The glyph is captured by reference, so this callback must not be kept beyond the toolButton
    // call.
    return SkinCanvas::stateStrip(width, height, [&](QPainter& p, const QRectF& cell, int state) {
        const QRectF pad = cell.adjusted(1, 1, -1, -1);
        p.setPen(QPen(state == 3 ? QColor(255, 255, 255, 8) : SkinPalette::fieldBorder(), 1));
        // Normal and disabled share this faint face; a disabled button differs by its weaker rim
        // and its glyph colour.
        p.setBrush(state == 1 ? QColor(255, 255, 255, 34)
                : state == 2  ? QColor(0, 0, 0, 70)
                              : QColor(255, 255, 255, 14));
        p.drawPath(SkinCanvas::roundedRect(pad.adjusted(0.5, 0.5, -0.5, -0.5), 4));
        // Only hover takes the bright glyph; the other states get their colour from the palette by
        // state number.
        const QColor colour = state == 1 ? SkinPalette::glyphLight() : SkinPalette::arrowGlyph(state);
        glyph(p, cell.center(), colour);
    });
}

// A rounded bar, three-part so its ends stay round when the middle is stretched.
QImage bar(int length, int height, const QColor& face, bool sunken)
{
    SkinCanvas canvas(length, height);
    QPainter& p = canvas.painter();
    const QRectF area = canvas.rect();
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // A radius of half the height makes each end a half circle: 4 px on the 8 px track, well
    // inside the outer third of a 40 px bar.
    p.drawPath(SkinCanvas::roundedRect(area, height / 2.0));
    if (sunken) {
        p.setPen(QPen(SkinPalette::fieldBorder(), 0.5));
        p.setBrush(Qt::NoBrush);
        // The 0.5 px rim is centred 0.25 px inside the edge so that none of it is clipped, and the
        // radius shrinks by the same 0.25 to stay concentric with the face.
        p.drawPath(SkinCanvas::roundedRect(area.adjusted(0.25, 0.25, -0.25, -0.25), height / 2.0 - 0.25));
    }
    return canvas.image();
}

// The track between the resting thumbs: square ends, so it joins the rounded ends under the thumbs
// without a notch; its rim runs along the top and bottom only.
QImage flatTrack(int length, int height)
{
    SkinCanvas canvas(length, height);
    QPainter& p = canvas.painter();
    p.fillRect(canvas.rect(), SkinPalette::trackFace());
    p.setPen(QPen(SkinPalette::fieldBorder(), 0.5));
    // The rim covers the outer 0.5 px, the same as the sunken rim in bar(), so the two line up
    // where the pictures meet.
    p.drawLine(QPointF(0, 0.25), QPointF(length, 0.25));
    p.drawLine(QPointF(0, height - 0.25), QPointF(length, height - 0.25));
    return canvas.image();
}

// A cut thumb: a light grip hanging under the track, its inner edge a bright marker of the cut.
QImage cutThumb(bool start)
{
    const int width = 11;
    const int height = 22;
    return SkinCanvas::stateStrip(width, height, [start](QPainter& p, const QRectF& cell, int state) {
        // The marker sits on the side that faces the selection: the right of the start thumb, the
        // left of the end thumb. In an 11 px cell its centre is 9.5 or 1.5 px from the left.
        const qreal markerX = start ? cell.right() - 1.5 : cell.left() + 1.5;
        // The grip starts 6.5 px down, leaving the space above it to the marker alone; with its 1
        // px rim it fills the full 11 px width of the cell.
        const QRectF grip(cell.left() + 0.5, cell.top() + 6.5, width - 1, height - 7);
        // The shadow goes first so that the grip covers all but its edge.
        SkinCanvas::drawShadow(p, grip.adjusted(1, 1, -1, -1), 2.5, 1, 60);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        p.setBrush(SkinPalette::thumbFace(state));
        p.drawPath(SkinCanvas::roundedRect(grip, 3));
        // Grip lines.
        p.setPen(QPen(SkinPalette::buttonBorder(state).darker(120), 1));
        // The grip lines move 1 px away from the marker, so they look centred on the part of the
        // grip that stays free.
        const qreal cx = cell.center().x() + (start ? -1 : 1);
        for (int i = 0; i < 3; ++i)
            p.drawLine(
                QPointF(cx - 2, cell.top() + 13.5 + 2.5 * i), QPointF(cx + 2, cell.top() + 13.5 + 2.5 * i));
        // Drawn last, so the marker lies over the grip's rim and runs unbroken from the top of the
        // cell to the bottom.
        p.setPen(QPen(state == 3 ? SkinPalette::titleButtonDisabled()
                                 : SkinPalette::accent().lighter(state == 1 ? 130 : 110),
            2));
        p.drawLine(QPointF(markerX, cell.top() + 0.5), QPointF(markerX, cell.bottom() - 1));
    });
}

// Here half is half the width across the pointing direction and height is the full depth along it.
// With 3 and 3 an up chevron runs from (-3, 1.5) over (0, -1.5) to (3, 1.5), so it is 6 wide, 3
// deep and centred on the given point.
void drawChevron(
    QPainter& p, const QPointF& centre, qreal half, qreal height, int direction, const QColor& color)
{
    // direction: 0 up, 1 down, 2 left, 3 right.
    QPainterPath path;
    const qreal h = height / 2;
    switch (direction) {
    case 0:
        path.moveTo(centre + QPointF(-half, h));
        path.lineTo(centre + QPointF(0, -h));
        path.lineTo(centre + QPointF(half, h));
        break;
    case 1:
        path.moveTo(centre + QPointF(-half, -h));
        path.lineTo(centre + QPointF(0, h));
        path.lineTo(centre + QPointF(half, -h));
        break;
    case 2:
        path.moveTo(centre + QPointF(h, -half));
        path.lineTo(centre + QPointF(-h, 0));
        path.lineTo(centre + QPointF(h, half));
        break;
    // Right is also the fallback for a direction outside 0 to 3.
    default:
        path.moveTo(centre + QPointF(-h, -half));
        path.lineTo(centre + QPointF(h, 0));
        path.lineTo(centre + QPointF(-h, half));
        break;
    }
    p.setPen(SkinChrome::glyphPen(color, 1.5));
    // Qt closes an open path when it fills it, so a brush left over from the button face would
    // turn the chevron into a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QImage editorArrow(bool up)
{
    return SkinCanvas::stateStrip(
        kArrowWidth, kArrowHeight, [up](QPainter& p, const QRectF& cell, int state) {
            p.setPen(Qt::NoPen);
            p.setBrush(SkinPalette::arrowFace(state));
            // The larger gap is on the outer side: above the up arrow, below the down arrow. Where
            // the two cells meet, each face stays only 0.5 px away, which leaves 1 px between
            // them.
            p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1.5, up ? 2 : 0.5, -2, up ? -0.5 : -2), 2));
            // The offset follows the uneven insets. The up face spans 2 to 11.5, so its middle is
            // 6.75, which is the cell's 6 plus 0.75; sideways 1.5 to 14 gives 7.75, hence -0.25.
            drawChevron(p, cell.center() + QPointF(-0.25, up ? 0.75 : -0.75), 3, 3, up ? 0 : 1,
                SkinPalette::arrowGlyph(state));
        });
}

QImage stripArrow(bool previous)
{
    // The cell size and the 1 px inset match numberButton, so arrows and numbers line up in one
    // strip.
    return SkinCanvas::stateStrip(19, 19, [previous](QPainter& p, const QRectF& cell, int state) {
        p.setPen(Qt::NoPen);
        p.setBrush(SkinPalette::arrowFace(state));
        p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1, 1, -1, -1), 3));
        drawChevron(p, cell.center(), 4, 4, previous ? 2 : 3, SkinPalette::arrowGlyph(state));
    });
}

// A bracket that marks a cut edge, with a small arrow pointing into it from the play position.
void cutEdgeGlyph(QPainter& p, const QPointF& c, const QColor& colour, bool start)
{
    // One sign mirrors the whole glyph. For the start edge side is -1: the bracket's spine is at
    // -4 with its feet reaching to -1, and the arrow runs from +6 to a tip at +1.5, pointing left.
    const qreal side = start ? -1 : 1;
    const qreal x = c.x() + side * 4;
    p.setPen(SkinChrome::glyphPen(colour, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath bracket;
    bracket.moveTo(x - side * 3, c.y() - 6);
    bracket.lineTo(x, c.y() - 6);
    bracket.lineTo(x, c.y() + 6);
    bracket.lineTo(x - side * 3, c.y() + 6);
    p.drawPath(bracket);
    QPainterPath arrow;
    arrow.moveTo(c.x() - side * 6, c.y() - 3.5);
    arrow.lineTo(c.x() - side * 1.5, c.y());
    arrow.lineTo(c.x() - side * 6, c.y() + 3.5);
    arrow.closeSubpath();
    // The arrow is filled without an outline, otherwise the bracket's 1.6 px pen would thicken it
    // and close the gap to the bracket.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(arrow);
}

} // namespace

// The folder is part of the key: trake_cut1.png and trake_cut2.png occur under both CutToolDlg and
// CutListDlg, with 8 px bars for the first and 5 px bars for the second. The drawing functions are
// passed on here, not called.
void CutBarSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/CutToolDlg/bg_cutTool.png"), panel);
    registry.add(QStringLiteral("image/CutToolDlg/btn_start_time.png"), setStartButton);
    registry.add(QStringLiteral("image/CutToolDlg/btn_end_time.png"), setEndButton);
    registry.add(QStringLiteral("image/CutToolDlg/btn_play_section.png"), playSection);
    registry.add(QStringLiteral("image/CutToolDlg/btn_pause_section.png"), pauseSection);
    registry.add(QStringLiteral("image/CutToolDlg/btn_stop_section.png"), stopSection);
    registry.add(QStringLiteral("image/CutToolDlg/trake_cut1.png"), track);
    registry.add(QStringLiteral("image/CutToolDlg/trake_cut2.png"), selection);
    registry.add(QStringLiteral("image/CutToolDlg/trake_cut_btn_bg.png"), thumbBackground);
    registry.add(QStringLiteral("image/CutToolDlg/btn_silder_left.png"), startThumb);
    registry.add(QStringLiteral("image/CutToolDlg/btn_silder_right.png"), endThumb);
    registry.add(QStringLiteral("image/CutToolDlg/btn_silder_proess.png"), playThumb);
    registry.add(QStringLiteral("image/CutToolDlg/btn_left.png"), previousArrow);
    registry.add(QStringLiteral("image/CutToolDlg/btn_right.png"), nextArrow);
    registry.add(QStringLiteral("image/Common_bg/btn_common1.png"), captionButton);
    registry.add(QStringLiteral("image/Common_bg/btn_common3.png"), numberButton);
    registry.add(QStringLiteral("image/Common_bg/spin_rect.png"), timeField);
    registry.add(QStringLiteral("image/Common_bg/btn_up.png"), timeUp);
    registry.add(QStringLiteral("image/Common_bg/btn_down.png"), timeDown);
    registry.add(QStringLiteral("image/CutListDlg/Video_icon.png"), rowIcon);
    registry.add(QStringLiteral("image/CutListDlg/btn_delete.png"), rowDelete);
    registry.add(QStringLiteral("image/CutListDlg/btn_edit.png"), rowEdit);
    registry.add(QStringLiteral("image/CutListDlg/trake_cut1.png"), rowTrack);
    registry.add(QStringLiteral("image/CutListDlg/trake_cut2.png"), rowSelection);
}

QImage CutBarSkin::panel()
{
    // The bar starts at the panel's size (the height the main window gives it) and is stretched by thirds;
    // the top edge carries the separator from the player above.
    const int width = 796;
    const int height = 110;
    SkinCanvas canvas(width, height);
    QPainter& p = canvas.painter();
    p.fillRect(canvas.rect(), SkinPalette::bottomBand());
    // Both lines lie in the top third, which keeps its height when the panel is stretched, so they
    // stay 1 px thick.
    p.fillRect(QRectF(0, 0, width, 1), SkinPalette::separator());
    p.fillRect(QRectF(0, 1, width, 1), SkinPalette::highlight());
    return canvas.image();
}

QImage CutBarSkin::setStartButton()
{
    return toolButton(kToolWidth, kToolHeight,
        [](QPainter& p, const QPointF& c, const QColor& colour) { cutEdgeGlyph(p, c, colour, true); });
}

QImage CutBarSkin::setEndButton()
{
    return toolButton(kToolWidth, kToolHeight,
        [](QPainter& p, const QPointF& c, const QColor& colour) { cutEdgeGlyph(p, c, colour, false); });
}

QImage CutBarSkin::playSection()
{
    return toolButton(kToolWidth, kToolHeight, [](QPainter& p, const QPointF& c, const QColor& colour) {
        QPainterPath triangle;
        // The triangle reaches 3.5 px left and 5.5 px right of the centre; its bulk is at the
        // left, so centring its bounding box would make it look shifted.
        triangle.moveTo(c + QPointF(-3.5, -5.5));
        triangle.lineTo(c + QPointF(5.5, 0));
        triangle.lineTo(c + QPointF(-3.5, 5.5));
        triangle.closeSubpath();
        // The outline has the fill's own colour and only makes the triangle slightly larger.
        p.setPen(SkinChrome::glyphPen(colour, 1));
        p.setBrush(colour);
        p.drawPath(triangle);
    });
}

QImage CutBarSkin::pauseSection()
{
    return toolButton(kToolWidth, kToolHeight, [](QPainter& p, const QPointF& c, const QColor& colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The bars span -4.5 to -1.5 and 1.5 to 4.5, so they mirror each other about the centre,
        // and their 11 px height equals that of the play triangle.
        p.drawRoundedRect(QRectF(c.x() - 4.5, c.y() - 5.5, 3, 11), 1, 1);
        p.drawRoundedRect(QRectF(c.x() + 1.5, c.y() - 5.5, 3, 11), 1, 1);
    });
}

QImage CutBarSkin::stopSection()
{
    return toolButton(kToolWidth, kToolHeight, [](QPainter& p, const QPointF& c, const QColor& colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(c.x() - 5, c.y() - 5, 10, 10), 1.5, 1.5);
    });
}

QImage CutBarSkin::track()
{
    // Must keep the height and face colour of thumbBackground, which continues this track at both
    // ends.
    return flatTrack(kTrackLength, kTrackHeight);
}

QImage CutBarSkin::selection()
{
    // Same length and height as the track, but without a rim, so the accent colour covers the
    // track edge to edge.
    return bar(kTrackLength, kTrackHeight, SkinPalette::accent(), false);
}

QImage CutBarSkin::thumbBackground()
{
    // The track's rounded ends, under the resting thumbs.
    return bar(kTrackLength, kTrackHeight, SkinPalette::trackFace(), true);
}

QImage CutBarSkin::startThumb()
{
    return cutThumb(true);
}

QImage CutBarSkin::endThumb()
{
    return cutThumb(false);
}

QImage CutBarSkin::playThumb()
{
    // A needle through the track with a round head above it; the head is centred on the position.
    const int width = 11;
    const int height = 30;
    return SkinCanvas::stateStrip(width, height, [](QPainter& p, const QRectF& cell, int state) {
        const qreal cx = cell.center().x();
        const QColor face = state == 3 ? SkinPalette::titleButtonDisabled() : SkinPalette::glyphLight();
        // A wider translucent line under the needle leaves 0.75 px of dark on each side, which
        // keeps the needle visible on light and accent colours. Its round cap adds 1.5 px to an
        // end at 28.5 and so just reaches the cell's bottom at 30.
        p.setPen(QPen(QColor(0, 0, 0, 90), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx, cell.top() + 8), QPointF(cx, cell.bottom() - 1.5));
        p.setPen(QPen(face, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx, cell.top() + 8), QPointF(cx, cell.bottom() - 1.5));
        // The head ends at 9.5 while the needle starts at 8, so the head, painted later, hides the
        // needle's upper end.
        const QRectF head(cx - 4.5, cell.top() + 0.5, 9, 9);
        SkinCanvas::drawShadow(p, head.adjusted(1, 1, -1, -1), 3.5, 1, 70);
        p.setPen(QPen(state == 1 ? SkinPalette::accent().lighter(130) : SkinPalette::accent(), 1.5));
        p.setBrush(face);
        // Inset by half the 1.5 px pen, so the ring's outer edge falls exactly on the head
        // rectangle.
        p.drawEllipse(head.adjusted(0.75, 0.75, -0.75, -0.75));
    });
}

QImage CutBarSkin::previousArrow()
{
    return stripArrow(true);
}

QImage CutBarSkin::nextArrow()
{
    return stripArrow(false);
}

QImage CutBarSkin::captionButton()
{
    // The face is 32 px high in the middle of a 58 px cell; the bar places the cell, not the face.
    return SkinCanvas::stateStrip(77, 58, [](QPainter& p, const QRectF& cell, int state) {
        // 77 less 7 and 58 less 26 give a 70 x 32 face; the half pixels put the 1 px rim on whole
        // pixels, and the remaining margin leaves room for the shadow.
        const QRectF face = cell.adjusted(3.5, 13.5, -3.5, -12.5);
        SkinCanvas::drawShadow(p, face, 5, 2, state == 3 ? 20 : 60);
        p.setPen(QPen(SkinPalette::buttonBorder(state), 1));
        // The gradient's ends are taken from this cell's face, so the shading runs top to bottom
        // wherever the cell lies in the strip.
        QLinearGradient fill(face.topLeft(), face.bottomLeft());
        fill.setColorAt(0, SkinPalette::buttonFace(state).lighter(106));
        fill.setColorAt(1, SkinPalette::buttonFace(state).darker(106));
        p.setBrush(fill);
        p.drawPath(SkinCanvas::roundedRect(face, 5));
    });
}

QImage CutBarSkin::numberButton()
{
    return SkinCanvas::stateStrip(19, 19, [](QPainter& p, const QRectF& cell, int state) {
        // Pressed is tested first and is the one state in the accent colour; the others are greys,
        // brightest on hover and darkest when disabled.
        const QColor face = state == 2 ? SkinPalette::accent()
            : state == 1               ? QColor(96, 96, 96)
            : state == 3               ? QColor(52, 52, 52)
                                       : QColor(74, 74, 74);
        p.setPen(QPen(SkinPalette::fieldBorder(), 1));
        p.setBrush(face);
        p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1, 1, -1, -1), 3));
    });
}

QImage CutBarSkin::timeField()
{
    // Stretched by thirds: the arrow column at the right stays as drawn.
    const int width = 60;
    const int height = 24;
    SkinCanvas canvas(width, height);
    QPainter& p = canvas.painter();
    const QRectF area = canvas.rect();
    p.setPen(QPen(SkinPalette::highlight(), 1));
    p.setBrush(Qt::NoBrush);
    // The highlight is drawn half a pixel lower than the field. The field then covers all of it
    // except a thin light line along the bottom, which makes the field look sunken.
    p.drawPath(SkinCanvas::roundedRect(area.adjusted(0.5, 1.0, -0.5, -0.5), 3));
    p.setPen(QPen(SkinPalette::fieldBorder(), 1));
    p.setBrush(SkinPalette::fieldFace());
    p.drawPath(SkinCanvas::roundedRect(area.adjusted(0.5, 0.5, -0.5, -1.0), 3));
    // 60 - 16 - 0.5 = 43.5, so the dark line fills the pixel just left of the 16 px arrow column.
    // The groove and the column both fit in the right third, which begins at 40.
    const qreal x = width - kArrowWidth - 0.5;
    p.setPen(QPen(SkinPalette::fieldBorder(), 1));
    p.drawLine(QPointF(x, 3), QPointF(x, height - 4));
    p.setPen(QPen(SkinPalette::highlight(), 1));
    p.drawLine(QPointF(x + 1, 3), QPointF(x + 1, height - 4));
    return canvas.image();
}

QImage CutBarSkin::timeUp()
{
    return editorArrow(true);
}

QImage CutBarSkin::timeDown()
{
    return editorArrow(false);
}

QImage CutBarSkin::rowIcon()
{
    // A film frame with a play mark: what a row shows until its thumbnail exists.
    SkinCanvas canvas(55, 45);
    QPainter& p = canvas.painter();
    const QRectF frame = canvas.rect().adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(SkinPalette::fieldBorder(), 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(SkinCanvas::roundedRect(frame, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    for (int i = 0; i < 6; ++i) {
        // Six holes 8.5 px apart run from 4 to 51.5, leaving nearly equal margins in the 55 px
        // width; the lower row mirrors the upper one, 3 px from the edge.
        const qreal x = 4 + i * 8.5;
        p.drawRoundedRect(QRectF(x, 3, 5, 3.5), 1, 1);
        p.drawRoundedRect(QRectF(x, 45 - 6.5, 5, 3.5), 1, 1);
    }
    p.setBrush(QColor(62, 62, 62));
    p.drawRect(QRectF(2, 9, 51, 27));
    // This is also the centre of the whole icon, (27.5, 22.5), as the picture area leaves equal
    // margins on opposite sides.
    const QPointF c = QRectF(2, 9, 51, 27).center();
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 9, 9);
    QPainterPath triangle;
    triangle.moveTo(c + QPointF(-3, -5));
    triangle.lineTo(c + QPointF(5, 0));
    triangle.lineTo(c + QPointF(-3, 5));
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 170));
    p.drawPath(triangle);
    return canvas.image();
}

QImage CutBarSkin::rowDelete()
{
    return SkinCanvas::stateStrip(24, 24, [](QPainter& p, const QRectF& cell, int state) {
        p.setPen(Qt::NoPen);
        // Hover and press take the close button's colours as a warning; a disabled button gets
        // alpha 0, so its pad vanishes and only the glyph remains.
        p.setBrush(state == 1 ? SkinPalette::closeFace(1)
                : state == 2  ? SkinPalette::closeFace(2)
                              : QColor(0, 0, 0, state == 3 ? 0 : 45));
        p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1, 1, -1, -1), 4));
        // Unlike in rowEdit, the pressed state also takes the light glyph, because the pad is
        // coloured in both states.
        const QColor colour
            = state == 1 || state == 2 ? SkinPalette::glyphLight() : SkinPalette::arrowGlyph(state);
        const QPointF c = cell.center();
        // A waste bin: lid, handle and a body with two ribs.
        p.setPen(SkinChrome::glyphPen(colour, 1.3));
        // The bin's body is left open at the top; with the pad's brush still set, drawPath would
        // fill it.
        p.setBrush(Qt::NoBrush);
        p.drawLine(c + QPointF(-5.5, -4.5), c + QPointF(5.5, -4.5));
        p.drawLine(c + QPointF(-1.5, -6.5), c + QPointF(1.5, -6.5));
        QPainterPath body;
        body.moveTo(c + QPointF(-4, -2.5));
        body.lineTo(c + QPointF(-3.2, 6));
        body.lineTo(c + QPointF(3.2, 6));
        body.lineTo(c + QPointF(4, -2.5));
        p.drawPath(body);
        p.drawLine(c + QPointF(-1.2, -0.5), c + QPointF(-1.2, 4));
        p.drawLine(c + QPointF(1.2, -0.5), c + QPointF(1.2, 4));
    });
}

QImage CutBarSkin::rowEdit()
{
    return SkinCanvas::stateStrip(24, 24, [](QPainter& p, const QRectF& cell, int state) {
        p.setPen(Qt::NoPen);
        // The hover and pressed faces are the same as in toolButton, but the resting pad is dark
        // and the disabled one fully transparent.
        p.setBrush(state == 1 ? QColor(255, 255, 255, 34)
                : state == 2  ? QColor(0, 0, 0, 70)
                              : QColor(0, 0, 0, state == 3 ? 0 : 45));
        p.drawPath(SkinCanvas::roundedRect(cell.adjusted(1, 1, -1, -1), 4));
        const QColor colour = state == 1 ? SkinPalette::glyphLight() : SkinPalette::arrowGlyph(state);
        const QPointF c = cell.center();
        // A pencil, tip at the lower left.
        p.setPen(SkinChrome::glyphPen(colour, 1.3));
        p.setBrush(Qt::NoBrush);
        QPainterPath pencil;
        // The long sides run at 45 degrees, from (-4.8, 2.2) to (3, -5.6) and from (5.6, -3) to
        // (-2.2, 4.8); moving one corner alone would bend the shaft.
        pencil.moveTo(c + QPointF(-5.5, 5.5));
        pencil.lineTo(c + QPointF(-4.8, 2.2));
        pencil.lineTo(c + QPointF(3, -5.6));
        pencil.lineTo(c + QPointF(5.6, -3));
        pencil.lineTo(c + QPointF(-2.2, 4.8));
        pencil.closeSubpath();
        p.drawPath(pencil);
        // Both ends lie on the long sides, 1.8 px along each axis from the blunt end, so the line
        // crosses the shaft squarely and sets off its cap.
        p.drawLine(c + QPointF(1.2, -3.8), c + QPointF(3.8, -1.2));
    });
}

QImage CutBarSkin::rowTrack()
{
    // One picture holds face, rim and round ends, whereas the cut bar splits them between track
    // and thumbBackground.
    return bar(kTrackLength, kRowTrackHeight, SkinPalette::trackFace(), true);
}

QImage CutBarSkin::rowSelection()
{
    // Has to match rowTrack in height to cover it when laid on top.
    return bar(kTrackLength, kRowTrackHeight, SkinPalette::accent(), false);
}
