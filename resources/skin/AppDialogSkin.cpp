/*
 * Draws the dialog images in code and registers each drawing function under the path it stands in
 * for. Single pictures are painted on a canvas of their own, while buttons and combo box parts are
 * strips with one cell per state, drawn by a function that gets the cell and its state number. The
 * check boxes and the window frame are passed on to shared skin classes. The import and web page
 * bars share their drawing functions and differ in height alone.
 */
#include "AppDialogSkin.h"

#include "CheckSkin.h"
#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QLinearGradient>
#include <QPen>

#include <functional>

namespace {

// Both kinds of bar use this width; just the height is passed to progressBar().
const int kBarWidth = 380;
const int kBarHeight = 8;
// The web page dialog's bar: a thin line over the bottom of its view, as wide as the view.
const int kWebBarHeight = 4;

// Runs during static initialisation, for the effect of the call; the value true is just what the
// comma expression leaves.
const bool registered = (AppDialogSkin::registerImages(SkinRegistry::instance()), true);

// The tab column of the Preferences dialog is painted in this grey; the checked tab takes the page's.
QColor tabColumn()
{
    return QColor(62, 62, 62);
}

QColor pageFace()
{
    return QColor(51, 51, 51);
}

// The drawing function gets the whole canvas as its rectangle, so it has to do its own insetting.
QImage progressBar(int height, const std::function<void(QPainter&, const QRectF&)>& fill)
{
    SkinCanvas canvas(kBarWidth, height);
    QPainter& p = canvas.painter();
    fill(p, canvas.rect());
    return canvas.image();
}

} // namespace

void AppDialogSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/Common_bg/bg_3.png"), preferencesBackground);
    registry.add(QStringLiteral("image/btn_prefer.png"), preferencesTab);
    registry.add(QStringLiteral("image/Common_bg/btn_check_on1.png"), checkOn);
    registry.add(QStringLiteral("image/Common_bg/btn_check_off1.png"), checkOff);
    registry.add(QStringLiteral("image/Common_bg/no_title_logo.png"), logo);
    registry.add(QStringLiteral("image/Common_bg/bg_combobox2.png"), comboBackground);
    registry.add(QStringLiteral("image/Common_bg/btn_arrow.png"), comboArrow);
    registry.add(QStringLiteral("image/PlayDlg/loading_trake.png"), loadingTrack);
    registry.add(QStringLiteral("image/PlayDlg/loading_trake2.png"), loadingFill);
    registry.add(QStringLiteral("image/AdDlg/loading_trake.png"), webLoadingTrack);
    registry.add(QStringLiteral("image/AdDlg/loading_trake2.png"), webLoadingFill);
}

QImage AppDialogSkin::preferencesBackground()
{
    // At the dialog's fixed size; its button band as high as the other dialogs'.
    return SkinChrome::windowFrame(433, 302, 4, 6, 22, 44);
}

QImage AppDialogSkin::preferencesTab()
{
    return SkinCanvas::stateStrip(87, 21, [](QPainter& p, const QRectF& cell, int state) {
        // State 3 paints nothing into its cell.
        if (state == 3)
            return;
        if (state == 1) {
            p.fillRect(cell, tabColumn().lighter(118));
            return;
        }
        if (state == 2) {
            // The chosen tab takes the page's face, so it reads as joined to the page, with an accent edge.
            p.fillRect(cell, pageFace());
            p.fillRect(QRectF(cell.left(), cell.top(), 3, cell.height()), SkinPalette::accent());
            return;
        }
        p.fillRect(cell, tabColumn());
        // The dividing line is inset by 6 on each side: 75 wide in a cell of 87. States 1 and 2
        // return before it, so a tab in those states has no line under it.
        p.fillRect(
            QRectF(cell.left() + 6, cell.bottom() - 1, cell.width() - 12, 1), SkinPalette::separator());
    });
}

QImage AppDialogSkin::checkOn()
{
    return CheckSkin::checkOn();
}

QImage AppDialogSkin::checkOff()
{
    return CheckSkin::checkOff();
}

QImage AppDialogSkin::logo()
{
    // The message title icon's film frame with a cut mark, large: the product's sign.
    SkinCanvas canvas(64, 64);
    QPainter& p = canvas.painter();
    QLinearGradient face(0, 4, 0, 60);
    face.setColorAt(0, SkinPalette::accent().lighter(118));
    face.setColorAt(1, SkinPalette::accent().darker(118));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(SkinCanvas::roundedRect(QRectF(2, 8, 60, 48), 9));
    p.setBrush(SkinPalette::titleBand());
    // Holes 5 wide at steps of 9.2: the last runs from 53 to 58, inside the frame's right edge at
    // 62. The rows, at 12 to 17 and 47 to 52, leave room for the picture area from 21 to 43.
    for (int i = 0; i < 6; ++i) {
        p.drawPath(SkinCanvas::roundedRect(QRectF(7 + i * 9.2, 12, 5, 5), 1.2));
        p.drawPath(SkinCanvas::roundedRect(QRectF(7 + i * 9.2, 47, 5, 5), 1.2));
    }
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(SkinCanvas::roundedRect(QRectF(8, 21, 48, 22), 3));
    p.setPen(SkinChrome::glyphPen(SkinPalette::glyphLight(), 4));
    p.drawLine(QPointF(32, 19), QPointF(32, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(SkinPalette::glyphLight());
    // The flat side is at the top and the point at (32, 25), on the cut line; it is filled without
    // a pen to keep its corners sharp.
    QPainterPath up;
    up.moveTo(26, 19);
    up.lineTo(38, 19);
    up.lineTo(32, 25);
    up.closeSubpath();
    p.drawPath(up);
    return canvas.image();
}

QImage AppDialogSkin::comboBackground()
{
    return SkinCanvas::stateStrip(159, 24, [](QPainter& p, const QRectF& cell, int state) {
        SkinChrome::fieldFace(p, cell, state);
        // The arrow column, divided off like the spin box's.
        const qreal x = cell.right() - 17.5;
        p.setPen(QPen(SkinPalette::fieldBorder(), 1));
        p.drawLine(QPointF(x, cell.top() + 4), QPointF(x, cell.bottom() - 4));
        p.setPen(QPen(SkinPalette::highlight(), 1));
        p.drawLine(QPointF(x + 1, cell.top() + 4), QPointF(x + 1, cell.bottom() - 4));
    });
}

QImage AppDialogSkin::comboArrow()
{
    return SkinCanvas::stateStrip(10, 10, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        QPainterPath chevron;
        // Drawn around the cell's centre, 7 wide and 3.5 high, which leaves a margin for the round
        // pen within the 10 x 10 cell.
        chevron.moveTo(c + QPointF(-3.5, -1.75));
        chevron.lineTo(c + QPointF(0, 1.75));
        chevron.lineTo(c + QPointF(3.5, -1.75));
        QColor glyph = SkinPalette::glyphLight();
        // State 1 is not listed because it keeps the full light colour; 0 is slightly transparent,
        // 2 darker and 3 as faint as a separator.
        if (state == 0)
            glyph.setAlpha(210);
        else if (state == 2)
            glyph = glyph.darker(125);
        else if (state == 3)
            glyph = SkinPalette::separator();
        p.setPen(SkinChrome::glyphPen(glyph, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chevron);
    });
}

namespace {

void drawTrack(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(SkinPalette::fieldBorder(), 1));
    p.setBrush(SkinPalette::trackFace());
    // The inset of 0.5 keeps the 1-wide outline whole inside the image instead of half cut off.
    // The radius is half of the inset height, so the ends are full half circles: a bar 8 high
    // gives a shape 7 high with radius 3.5.
    p.drawPath(SkinCanvas::roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2.0 - 0.5));
}

void drawFill(QPainter& p, const QRectF& r)
{
    // The gradient starts at 0, not at r.top(), so r has to begin at the canvas's top edge.
    QLinearGradient face(0, 0, 0, r.height());
    face.setColorAt(0, SkinPalette::accent().lighter(125));
    face.setColorAt(1, SkinPalette::accent().darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // The same inset and radius as the track's, so that the fill lies exactly over it at either
    // bar height.
    p.drawPath(SkinCanvas::roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2.0 - 0.5));
}

} // namespace

QImage AppDialogSkin::loadingTrack()
{
    return progressBar(kBarHeight, drawTrack);
}

QImage AppDialogSkin::loadingFill()
{
    return progressBar(kBarHeight, drawFill);
}

QImage AppDialogSkin::webLoadingTrack()
{
    return progressBar(kWebBarHeight, drawTrack);
}

QImage AppDialogSkin::webLoadingFill()
{
    return progressBar(kWebBarHeight, drawFill);
}
