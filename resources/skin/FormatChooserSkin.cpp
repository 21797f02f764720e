/*
 * Draws the pictures of the output-format chooser in code and registers them by resource path.
 * What goes to the SkinRegistry is a drawing function for each path, not a finished picture.
 * Strips built here come from SkinCanvas::stateStrip, which gives a lambda the cell to paint and
 * its state; the lambdas treat 1 as hover, 2 as pressed or selected and 3 as the last cell, and
 * anything else keeps the normal look. The scroll arrows are separate single pictures, with the
 * hover look chosen by an argument.
 */
#include "FormatChooserSkin.h"

#include "CheckSkin.h"
#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>
#include <QtMath>

namespace {

// The comma expression runs the registration while statics are being initialised, so no other code
// has to call it. Nothing reached from registerImages may depend on a namespace-level object that
// is constructed later.
const bool registered = (FormatChooserSkin::registerImages(SkinRegistry::instance()), true);

// The tile grid's fill, which the tabs and tiles sit on.
QColor gridFace()
{
    return QColor(51, 51, 51);
}

// The tabs' pressed-text colour, reused for the marker of the checked tab.
QColor tabMarker()
{
    return QColor(243, 228, 142);
}

void drawChevron(
    QPainter& p, const QPointF& c, qreal halfWidth, qreal halfHeight, bool up, const QColor& color)
{
    // Qt's y axis grows downwards, so dir = 1 puts the tip below the centre and -1 above it. A
    // down arrow with half sizes 3 and 1.6 runs from (-3, -1.6) through (0, 1.6) to (3, -1.6)
    // around c.
    QPainterPath path;
    const qreal dir = up ? -1 : 1;
    path.moveTo(c + QPointF(-halfWidth, -dir * halfHeight));
    path.lineTo(c + QPointF(0, dir * halfHeight));
    path.lineTo(c + QPointF(halfWidth, -dir * halfHeight));
    p.setPen(SkinChrome::glyphPen(color, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

void FormatChooserSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/Common_bg/bg_4.png"), windowBackground);
    registry.add(QStringLiteral("image/Common_bg/btn_common.png"), commonButton);
    registry.add(QStringLiteral("image/Common_bg/Edit_selections_yes.png"), CheckSkin::radioOn);
    registry.add(QStringLiteral("image/Common_bg/Edit_selections_no.png"), CheckSkin::radioOff);
    registry.add(
        QStringLiteral("image/Common_bg/Edit_selections_yes_disable.png"), CheckSkin::radioOnDisabled);
    registry.add(
        QStringLiteral("image/Common_bg/Edit_selections_no_disable.png"), CheckSkin::radioOffDisabled);
    registry.add(QStringLiteral("image/Common_bg/bg_combobox1.png"), comboField);
    registry.add(QStringLiteral("image/Format_Dlg/tab_btn_bg_image.png"), tabButton);
    registry.add(QStringLiteral("image/Format_Dlg/btn_quality.png"), qualityArrow);
    registry.add(QStringLiteral("image/Format_Dlg/format_item.png"), tileFrames);
    registry.add(QStringLiteral("image/Format_Dlg/btn_settings.png"), settingsButton);
    // scrollArrow takes arguments, so each path gets a small lambda that fixes the direction and
    // the hover flag.
    registry.add(QStringLiteral("image/ScrollBar/btn_up.png"), [] { return scrollArrow(true, false); });
    registry.add(QStringLiteral("image/ScrollBar/btn_up2.png"), [] { return scrollArrow(true, true); });
    registry.add(QStringLiteral("image/ScrollBar/btn_down.png"), [] { return scrollArrow(false, false); });
    registry.add(QStringLiteral("image/ScrollBar/btn_down2.png"), [] { return scrollArrow(false, true); });
}

QImage FormatChooserSkin::windowBackground()
{
    return SkinChrome::windowFrame(180, 180, 4, 6, 32, 55);
}

QImage FormatChooserSkin::commonButton()
{
    return SkinChrome::pushButton(64, 28);
}

QImage FormatChooserSkin::comboField()
{
    return SkinCanvas::stateStrip(
        90, 21, [](QPainter& p, const QRectF& cell, int state) { SkinChrome::fieldFace(p, cell, state); });
}

QImage FormatChooserSkin::qualityArrow()
{
    return SkinCanvas::stateStrip(9, 7, [](QPainter& p, const QRectF& cell, int state) {
        drawChevron(p, cell.center(), 3, 1.6, false, SkinPalette::arrowGlyph(state));
    });
}

QImage FormatChooserSkin::tabButton()
{
    return SkinCanvas::stateStrip(90, 25, [](QPainter& p, const QRectF& cell, int state) {
        QColor face = SkinPalette::body();
        // State 0 keeps the body colour. The last state takes the grid's own fill, so only the
        // border sets that tab off from the grid.
        if (state == 1)
            face = face.lighter(125);
        else if (state == 2)
            face = SkinPalette::titleBand();
        else if (state == 3)
            face = gridFace();
        // The half-pixel offsets centre the 1-pixel border on a pixel row. The outline ends at 0.5
        // + 16 = 16.5 and its stroke at 17, which keeps the face within the cell's top 17 pixels.
        const QRectF tab(cell.left() + 2.5, cell.top() + 0.5, cell.width() - 5, 16);
        p.setPen(QPen(state == 2 ? tabMarker().darker(160) : SkinPalette::separator(), 1));
        p.setBrush(face);
        p.drawPath(SkinCanvas::roundedRect(tab, 4));
        if (state != 2)
            return;
        // The checked tab points at the grid it shows.
        QPainterPath marker;
        const qreal x = cell.center().x();
        // With the tab's bottom at 16.5 the marker's base lies at 18 and its tip at 22.5, inside
        // the 25-pixel cell. Moving the tab down moves the marker too and uses up that room.
        marker.moveTo(x - 5, tab.bottom() + 1.5);
        marker.lineTo(x + 5, tab.bottom() + 1.5);
        marker.lineTo(x, tab.bottom() + 6);
        marker.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(tabMarker());
        p.drawPath(marker);
    });
}

QImage FormatChooserSkin::tileFrames()
{
    return SkinCanvas::stateStrip(98, 76, [](QPainter& p, const QRectF& cell, int state) {
        // The inset leaves space for the thickest border: a 1.5-pixel pen reaches 0.75 beyond the
        // outline, so it stays 0.75 inside the cell and can't spill into the neighbouring state.
        const QRectF frame = cell.adjusted(1.5, 1.5, -1.5, -1.5);
        QColor face = gridFace().lighter(112);
        QColor border = SkinPalette::separator();
        if (state == 1) {
            face = gridFace().lighter(135);
            border = SkinPalette::fieldFocus();
        } else if (state == 2) {
            face = QColor(52, 72, 96);
            border = SkinPalette::accent();
        } else if (state == 3) {
            face = gridFace();
        }
        p.setPen(QPen(border, state == 2 ? 1.5 : 1));
        p.setBrush(face);
        p.drawPath(SkinCanvas::roundedRect(frame, 5));
    });
}

QImage FormatChooserSkin::settingsButton()
{
    return SkinCanvas::stateStrip(18, 18, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        p.setPen(Qt::NoPen);
        // Pressed shares the normal pad here; only the glyph colour, which also depends on the
        // state, can tell them apart.
        p.setBrush(
            state == 3 ? SkinPalette::body() : SkinPalette::fieldFace().lighter(state == 1 ? 160 : 120));
        p.drawEllipse(c, 8, 8);
        const QColor glyph = SkinPalette::arrowGlyph(state);
        // A cog: eight teeth around a ring.
        p.setPen(QPen(glyph, 2, Qt::SolidLine, Qt::FlatCap));
        // Teeth stand 45 degrees apart and run from radius 3.5 to 5.8. The ring's 1.6-pixel stroke
        // covers radii 2.6 to 4.2, so each tooth starts inside it without a gap, and the pad still
        // shows through the middle.
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            const QPointF d(qCos(a), qSin(a));
            p.drawLine(c + d * 3.5, c + d * 5.8);
        }
        p.setPen(QPen(glyph, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 3.4, 3.4);
    });
}

QImage FormatChooserSkin::scrollArrow(bool up, bool hover)
{
    SkinCanvas canvas(8, 9);
    QPainter& p = canvas.painter();
    // The bool is turned into the state index arrowGlyph expects, 1 for hover and 0 for normal.
    drawChevron(p, canvas.rect().center(), 2.6, 1.4, up, SkinPalette::arrowGlyph(hover ? 1 : 0));
    return canvas.image();
}
