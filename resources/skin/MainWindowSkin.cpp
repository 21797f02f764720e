/*
 * Paints the main window's frame and title-band buttons in code and registers each painter under
 * an image name. Registration happens during static initialisation, through the constant below,
 * which exists for that call alone. The button painters run once per state cell and choose colours
 * by index: 0 is the resting look, 1 the one under the cursor, 2 a darker one and 3 the disabled
 * one.
 */
#include "MainWindowSkin.h"

#include "DialogSkin.h"
#include "SkinCanvas.h"
#include "SkinChrome.h"
#include "SkinPalette.h"
#include "SkinRegistry.h"

#include <QPen>

namespace {

// The title band ends where the window's panels start (its layout's top margin).
const int kMargin = 3;
// The 22 counts from the image's edge, so the margin comes off: windowFrame gets 22 - 3 = 19.
const int kTitleBand = 22 - kMargin;

const bool registered = (MainWindowSkin::registerImages(SkinRegistry::instance()), true);

} // namespace

void MainWindowSkin::registerImages(SkinRegistry& registry)
{
    registry.add(QStringLiteral("image/backgroud.png"), frame);
    registry.add(QStringLiteral("image/btn_meun.png"), menuButton);
    registry.add(QStringLiteral("image/btn_main_close.png"), closeButton);
    registry.add(QStringLiteral("image/btn_restore.png"), restoreButton);
}

QImage MainWindowSkin::frame()
{
    return SkinChrome::windowFrame(240, 150, kMargin, 6, kTitleBand, 0);
}

QImage MainWindowSkin::menuButton()
{
    // A flat three-bar glyph that brightens under the cursor, as the menu it opens is flat too.
    return SkinCanvas::stateStrip(16, 16, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        // States 1 and 2 alone get a pad, painted first so that the bars land on top of it.
        if (state == 1 || state == 2) {
            p.setPen(Qt::NoPen);
            p.setBrush(state == 1 ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 60));
            p.drawPath(SkinCanvas::roundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3));
        }
        QColor glyph(200, 200, 200);
        if (state == 1)
            glyph = QColor(245, 245, 245);
        else if (state == 2)
            glyph = QColor(170, 170, 170);
        else if (state == 3)
            glyph = QColor(100, 100, 100);
        p.setPen(SkinChrome::glyphPen(glyph, 1.5));
        // The bars sit at -3.5, 0 and 3.5 from the centre, each 9 wide.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(c + QPointF(-4.5, i * 3.5), c + QPointF(4.5, i * 3.5));
    });
}

QImage MainWindowSkin::closeButton()
{
    // The main window's close looks like every dialog's.
    return DialogSkin::closeButton();
}

QImage MainWindowSkin::restoreButton()
{
    return SkinCanvas::stateStrip(16, 16, [](QPainter& p, const QRectF& cell, int state) {
        const QPointF c = cell.center();
        QColor fill = SkinPalette::titleMaximise();
        if (state == 1)
            fill = fill.lighter(112);
        else if (state == 2)
            fill = fill.darker(125);
        else if (state == 3)
            fill = SkinPalette::titleButtonDisabled();
        // The outline is derived after the state has changed the fill, so it stays a darker rim of
        // whichever colour was chosen.
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        p.drawEllipse(c, 6, 6);
        if (state == 1 || state == 2) {
            // Two corners pointing inwards: back to the normal size.
            p.setPen(SkinChrome::glyphPen(SkinPalette::titleGlyph(), 1.3));
            // The two elbows sit 0.8 from the centre on either side, and their arms run outwards
            // to 3.
            p.drawLine(c + QPointF(-3, -0.8), c + QPointF(-0.8, -0.8));
            p.drawLine(c + QPointF(-0.8, -0.8), c + QPointF(-0.8, -3));
            p.drawLine(c + QPointF(3, 0.8), c + QPointF(0.8, 0.8));
            p.drawLine(c + QPointF(0.8, 0.8), c + QPointF(0.8, 3));
        }
    });
}
