// The frameless window bases: resize zones, bounded resize steps, dragging, maximise and restore,
// title-bar buttons. Mouse events carry exact global positions; the windows are real top-levels.

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

#include "KitATestSupport.h"
#include "OpaqueSkinFrame.h"
#include "QFrameResizer.h"
#include "QImageButton.h"
#include "QImageDialog.h"
#include "QImageWidget.h"
#include "QNinePointsImageDialog.h"
#include "QSkinImage.h"
#include "QVariableSizeWidget.h"
#include "TestWait.h"
#include "WindowTranslucency.h"

using namespace KitATest;

// Checks how the frameless windows and their resize helper turn mouse positions into zones, new
// rectangles, moves and maximised states. The helper is first tested on its own with plain
// rectangles, then the real windows receive global mouse positions and their geometry, cursor,
// mask and buttons are compared. Qt Test runs initTestCase once before the tests, and a slot
// ending in _data supplies the rows for the slot of the same name. The skin files saved at the
// start are shared by the later tests, while a forced translucency answer is global state that a
// scope guard must undo.
class tst_WindowBases : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the saved skin that most window tests load; it stays valid because m_dir lives as
    // long as the test object and removes its files only when destroyed.
    QString m_skin;
    QString m_strip;

    // Takes the width from the whole virtual desktop, while availableHeight() uses the primary
    // screen's available area. The expected maximised rectangles and the step limits are built
    // from these two, so both must keep matching what the windows use.
    int screenWidth() const { return QGuiApplication::primaryScreen()->virtualGeometry().width(); }
    int availableHeight() const { return QGuiApplication::primaryScreen()->availableGeometry().height(); }

private slots:
    // Runs once before the other slots, so the fixtures exist by the time a test loads them.
    void initTestCase()
    {
        m_skin = save(nineGridFixture(QSize(300, 240), 100, 80), m_dir, "skin.png");
        m_strip = save(stripFixture(QSize(128, 32)), m_dir, "strip.png");
    }

    // Rows probe both sides of each tested band limit. Grab is the distance from the cursor inward
    // to the grabbed edge, with 0 on the edge pixel itself; a coordinate that the zone doesn't use
    // is 0. For x 496 against right edge 499 it is 3, still Right, and x 495 gives 4, which is
    // None.
    void zones_data()
    {
        QTest::addColumn<int>("bands");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QPoint>("grab");
        const int main = QFrameResizer::MainWindowBands;
        const int dialog = QFrameResizer::DialogBands;
        // Window 400 x 300 at (100, 50): right edge 499, bottom edge 349.
        QTest::newRow("main top-left")
            << main << QPoint(102, 52) << int(QFrameResizer::TopLeft) << QPoint(2, 2);
        // Top edge is y 50, so y 56 is 6 pixels in and still in the band, while 57 is 7 pixels in
        // and outside. The main window's top band is thus deeper than its side bands, which end at
        // 3.
        QTest::newRow("main top 6") << main << QPoint(300, 56) << int(QFrameResizer::Top) << QPoint(0, 6);
        QTest::newRow("main top 7 is none")
            << main << QPoint(300, 57) << int(QFrameResizer::None) << QPoint();
        // Both this row and the next lie 6 pixels above the bottom edge (349 - 343). At 3 pixels
        // from the left the side band wins, and at 4 the point counts as the bottom-left corner,
        // so the order in which zones are tested matters here.
        QTest::newRow("main left above corner")
            << main << QPoint(103, 343) << int(QFrameResizer::Left) << QPoint(3, 0);
        QTest::newRow("main bottom-left")
            << main << QPoint(104, 343) << int(QFrameResizer::BottomLeft) << QPoint(4, 6);
        QTest::newRow("main right") << main << QPoint(496, 200) << int(QFrameResizer::Right) << QPoint(3, 0);
        QTest::newRow("main right 4 is none")
            << main << QPoint(495, 200) << int(QFrameResizer::None) << QPoint();
        QTest::newRow("main bottom-right")
            << main << QPoint(497, 347) << int(QFrameResizer::BottomRight) << QPoint(2, 2);
        QTest::newRow("main outside") << main << QPoint(99, 52) << int(QFrameResizer::None) << QPoint();
        // Dialog bands reach 4 pixels in on the left: 104 - 100 = 4 is Left and 105 is None. The
        // main window's side bands stop one pixel earlier.
        QTest::newRow("dialog left") << dialog << QPoint(104, 200) << int(QFrameResizer::Left)
                                     << QPoint(4, 0);
        QTest::newRow("dialog 5 is none")
            << dialog << QPoint(105, 200) << int(QFrameResizer::None) << QPoint();
        QTest::newRow("dialog top") << dialog << QPoint(300, 54) << int(QFrameResizer::Top) << QPoint(0, 4);
        QTest::newRow("dialog top-left")
            << dialog << QPoint(104, 54) << int(QFrameResizer::TopLeft) << QPoint(4, 4);
        // The cursor is 4 pixels from the right edge (499 - 495) and on the bottom edge itself, so
        // the grab is (4, 0) and the corner still wins over the plain bottom zone.
        QTest::newRow("dialog bottom-right")
            << dialog << QPoint(495, 349) << int(QFrameResizer::BottomRight) << QPoint(4, 0);
        QTest::newRow("dialog bottom")
            << dialog << QPoint(300, 346) << int(QFrameResizer::Bottom) << QPoint(0, 3);
    }

    // The grab distance is read after hitTest(), which records it. It is compared only when a zone
    // was hit, so the empty point in the None rows is a filler and not an expected value.
    void zones()
    {
        QFETCH(int, bands);
        QFETCH(QPoint, cursor);
        QFETCH(int, zone);
        QFETCH(QPoint, grab);
        QFrameResizer resizer { QFrameResizer::Bands(bands) };
        QCOMPARE(resizer.hitTest(QRect(100, 50, 400, 300), cursor, true), zone);
        if (zone != QFrameResizer::None)
            QCOMPARE(resizer.grabDistance(), grab);
    }

    // With horizontal resizing off, a corner doesn't fall back to its vertical part: (102, 52) is
    // only 2 pixels below the top edge and still gives None. Top and bottom hits away from the
    // corners keep working.
    void horizontalOffLeavesTopAndBottom_data()
    {
        QTest::addColumn<int>("bands");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<int>("zone");
        QTest::newRow("main corner") << int(QFrameResizer::MainWindowBands) << QPoint(102, 52)
                                     << int(QFrameResizer::None);
        QTest::newRow("main side") << int(QFrameResizer::MainWindowBands) << QPoint(496, 200)
                                   << int(QFrameResizer::None);
        QTest::newRow("main top") << int(QFrameResizer::MainWindowBands) << QPoint(300, 52)
                                  << int(QFrameResizer::Top);
        QTest::newRow("dialog bottom")
            << int(QFrameResizer::DialogBands) << QPoint(300, 348) << int(QFrameResizer::Bottom);
        QTest::newRow("dialog left") << int(QFrameResizer::DialogBands) << QPoint(101, 200)
                                     << int(QFrameResizer::None);
    }

    // Same rectangle as in zones(), but the last argument of hitTest() is false, which switches
    // off the left, right and corner zones.
    void horizontalOffLeavesTopAndBottom()
    {
        QFETCH(int, bands);
        QFETCH(QPoint, cursor);
        QFETCH(int, zone);
        QFrameResizer resizer { QFrameResizer::Bands(bands) };
        QCOMPARE(resizer.hitTest(QRect(100, 50, 400, 300), cursor, false), zone);
    }

    // Positive sizes are absolute. Zero or negative ones are offsets that stepBounds() adds to the
    // desktop width or available height, since those are known only at run time. The limits
    // differ: a size must exceed the minimum by 2, the width may reach the desktop width less 4,
    // and the height may equal the available height.
    void stepBounds_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("size"); // width or height the step would give
        QTest::addColumn<bool>("taken");
        // Minimum 200 x 150; desktop and available height from the test screen.
        QTest::newRow("left: minimum + 1") << int(QFrameResizer::Left) << 201 << false;
        QTest::newRow("left: minimum + 2") << int(QFrameResizer::Left) << 202 << true;
        QTest::newRow("right: desktop - 4") << int(QFrameResizer::Right) << -4 << true;
        QTest::newRow("right: desktop - 3") << int(QFrameResizer::Right) << -3 << false;
        QTest::newRow("top: minimum + 1") << int(QFrameResizer::Top) << 151 << false;
        QTest::newRow("bottom: minimum + 2") << int(QFrameResizer::Bottom) << 152 << true;
        QTest::newRow("bottom: available") << int(QFrameResizer::Bottom) << 0 << true;
        QTest::newRow("bottom: available + 1") << int(QFrameResizer::Bottom) << 1 << false;
    }

    // Works back from the wanted size to the cursor position that would produce it, then checks
    // whether the step is taken or the old size is kept.
    void stepBounds()
    {
        QFETCH(int, zone);
        QFETCH(int, size);
        QFETCH(bool, taken);
        const int DW = screenWidth();
        const int AH = availableHeight();
        const bool horizontal = zone == QFrameResizer::Left || zone == QFrameResizer::Right;
        // Resolves the offset rows: on a desktop 1920 wide, -4 becomes a width of 1916. A real
        // size under test is at least 151, so the sign alone tells the two kinds apart.
        if (size <= 0)
            size += horizontal ? DW : AH;
        const QRect start(0, 0, 400, 300);
        // Grab each edge on its own pixel: grab distance 0.
        QPoint grabPoint;
        QPoint cursor;
        switch (zone) {
        // The right edge stays at 399 while the left edge follows the cursor. For size 202 the
        // cursor is 399 - 202 + 1 = 198, and the width from 198 to 399 inclusive is 202.
        case QFrameResizer::Left:
            grabPoint = QPoint(0, 150);
            cursor = QPoint(start.right() - size + 1, 150);
            break;
        // The left edge stays at 0, so a cursor at size - 1 gives exactly that width, as QRect's
        // right edge is inclusive.
        case QFrameResizer::Right:
            grabPoint = QPoint(399, 150);
            cursor = QPoint(size - 1, 150);
            break;
        // As for the left edge, with the bottom fixed at 299: size 151 puts the cursor at 299 -
        // 151 + 1 = 149.
        case QFrameResizer::Top:
            grabPoint = QPoint(200, 0);
            cursor = QPoint(200, start.bottom() - size + 1);
            break;
        default:
            grabPoint = QPoint(200, 299);
            cursor = QPoint(200, size - 1);
            break;
        }
        QFrameResizer resizer { QFrameResizer::DialogBands };
        // Must come before step(), because the hit sets the zone and grab distance that the step
        // works from.
        QCOMPARE(resizer.hitTest(start, grabPoint, true), zone);
        // Starts as true so that the check after the first step proves that step() wrote false to
        // it.
        bool acted = true;
        resizer.step(start, cursor, QSize(200, 150), DW, AH, &acted);
        QVERIFY(!acted); // the first of two moves does nothing
        const QRect result = resizer.step(start, cursor, QSize(200, 150), DW, AH, &acted);
        // Acted reports that this move was the one evaluated, not that the size changed: it is
        // true in the refused rows too.
        QVERIFY(acted);
        const int got = horizontal ? result.width() : result.height();
        const int old = horizontal ? start.width() : start.height();
        QCOMPARE(got, taken ? size : old);
    }

    void cornerAppliesEachPartOnItsOwn()
    {
        // Bottom-right corner: the width would fall under the minimum, the height is fine.
        QFrameResizer resizer { QFrameResizer::MainWindowBands };
        const QRect start(100, 50, 400, 300);
        QCOMPARE(resizer.hitTest(start, QPoint(499, 349), true), int(QFrameResizer::BottomRight));
        // Uses up the move that does nothing, which is why empty limits are enough here; the
        // second call gets the real ones.
        resizer.step(start, QPoint(), QSize(), 0, 0);
        // The cursor would give a width of 250 - 100 + 1 = 151, below the minimum of 200, and a
        // height of 399 - 50 + 1 = 350. The width is refused and stays 400, while the height is
        // taken.
        const QRect result = resizer.step(start, QPoint(250, 399), QSize(200, 150), 4000, 4000);
        QCOMPARE(result.width(), 400);
        QCOMPARE(result.height(), 350);
    }

    void mainWindowResizesOncePerTwoMoves()
    {
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(m_skin, true));
        w.setGeometry(100, 50, 400, 300);
        w.show();
        // A move without a button sets the zone and the cursor shape. The press then lands on the
        // edge pixel itself, so the grab distance is 0.
        move(&w, QPoint(499, 200)); // hover the right edge
        QCOMPARE(w.zone(), int(QFrameResizer::Right));
        QCOMPARE(w.cursor().shape(), Qt::SizeHorCursor);
        press(&w, QPoint(499, 200));
        move(&w, QPoint(520, 200), Qt::LeftButton);
        // The first drag move is skipped, so the width is unchanged. The second gives 530 - 100 +
        // 1 = 431, measured from the window's fixed left edge and not added up from the moves.
        QCOMPARE(w.width(), 400);
        move(&w, QPoint(530, 200), Qt::LeftButton);
        QCOMPARE(w.width(), 431);
        release(&w, QPoint(530, 200));
        // Releasing must clear both the zone and the cursor shape, or the window would go on
        // looking as if it were being resized.
        QCOMPARE(w.zone(), int(QFrameResizer::None));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    // Cut to its frame (no compositing manager), the main window keeps its bands inside the frame the user
    // sees, and a step keeps the grabbed edge of that frame under the cursor.
    void mainWindowCutToItsFrameResizesFromTheFrame()
    {
        WindowTranslucency::setAnswer(false);
        // Drops the forced answer on every way out. A failing QCOMPARE returns from the slot at
        // once, so a plain call at the end could be skipped and the answer would leak into later
        // tests.
        const auto answered = qScopeGuard([] { WindowTranslucency::setAnswer(std::nullopt); });
        const QString path = QSkinImage::resource(QStringLiteral("/image/backgroud.png"));
        const QMargins margin = OpaqueSkinFrame::margins(QSkinImage::load(path));
        // Without a margin on these two sides the frame's edge would be the window's edge, and the
        // checks below couldn't tell one from the other.
        QVERIFY(margin.right() > 0 && margin.bottom() > 0);
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(path, true));
        w.setMinimumSize(200, 150);
        w.setGeometry(100, 50, 400, 300);
        w.show();
        QCOMPARE(w.mask(), QRegion(w.rect().marginsRemoved(margin)));
        // 3 pixels inside the frame's right edge, in the middle of the side: the right band.
        const int frameRight = 499 - margin.right();
        move(&w, QPoint(frameRight - 3, 200));
        QCOMPARE(w.zone(), int(QFrameResizer::Right));
        QCOMPARE(w.cursor().shape(), Qt::SizeHorCursor);
        press(&w, QPoint(frameRight - 3, 200));
        move(&w, QPoint(frameRight + 17, 200), Qt::LeftButton);
        move(&w, QPoint(frameRight + 27, 200), Qt::LeftButton);
        release(&w, QPoint(frameRight + 27, 200));
        // The press was 3 pixels inside the frame's edge, so that distance is kept: a cursor at
        // frameRight + 27 puts the edge at frameRight + 30. The move to + 17 was the skipped one.
        QCOMPARE(w.geometry().right() - margin.right(), frameRight + 30);
        // Inside the frame's bottom edge, clear of the corners.
        const int frameBottom = w.geometry().bottom() - margin.bottom();
        move(&w, QPoint(300, frameBottom - 6));
        QCOMPARE(w.zone(), int(QFrameResizer::Bottom));
        move(&w, QPoint(300, frameBottom - 7));
        QCOMPARE(w.zone(), int(QFrameResizer::None));
    }

    // Maximised, a window cut to its frame fills the screen's area with its frame, the cut margin beyond the
    // edges (else the desktop showed in a strip round the screen); restored, it comes back whole.
    void maximisedFrameFillsTheScreen()
    {
        const QString path = QSkinImage::resource(QStringLiteral("/image/backgroud.png"));
        const QMargins margin = OpaqueSkinFrame::margins(QSkinImage::load(path));
        QVERIFY(!margin.isNull());
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(path, true));
        w.setGeometry(100, 50, 400, 300);
        w.show();
        // The test rests on the window being cut to its frame, so this is checked before the
        // maximised geometry is compared.
        QVERIFY(WindowTranslucency::drawsOpaque(w));
        w.OnBtnMax();
        // The window itself is larger than the area by the margin on each side; only with the
        // margin taken off does it equal the screen rectangle.
        QCOMPARE(w.geometry().marginsRemoved(margin), QRect(0, 0, screenWidth(), availableHeight()));
        QCOMPARE(w.mask(), QRegion(w.rect().marginsRemoved(margin)));
        w.OnBtnMax();
        QCOMPARE(w.geometry(), QRect(100, 50, 400, 300));
    }

    void mainWindowDragsByTopBand_data()
    {
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<bool>("moves");
        QTest::newRow("75 drags") << 75 << true;
        QTest::newRow("76 does not") << 76 << false;
    }

    // The press at x 300 is clear of the side bands and both offsets are below the top resize
    // band, so only the drag can act. A single move is enough, unlike resizing: the cursor goes by
    // (20, 10) and the window from (100, 50) to (120, 60).
    void mainWindowDragsByTopBand()
    {
        QFETCH(int, offsetY);
        QFETCH(bool, moves);
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(m_skin, true));
        w.setGeometry(100, 50, 400, 300);
        w.show();
        press(&w, QPoint(300, 50 + offsetY));
        move(&w, QPoint(320, 60 + offsetY), Qt::LeftButton);
        release(&w, QPoint(320, 60 + offsetY));
        QCOMPARE(w.geometry().topLeft(), moves ? QPoint(120, 60) : QPoint(100, 50));
    }

    void mainWindowDoubleClick_data()
    {
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("75") << 75 << true;
        QTest::newRow("76") << 76 << false;
    }

    // The double-click band has the same limit as the drag band: offset 75 toggles and 76 doesn't.
    void mainWindowDoubleClick()
    {
        QFETCH(int, offsetY);
        QFETCH(bool, toggles);
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(m_skin, true));
        w.setGeometry(100, 50, 400, 300);
        w.show();
        doubleClick(&w, QPoint(300, 50 + offsetY));
        QCOMPARE(w.isMaxSize(), toggles);
        if (toggles)
            QCOMPARE(w.geometry(), QRect(0, 0, screenWidth(), availableHeight()));
    }

    // The signal belongs to restoring alone: the count is 0 after maximising and 1 after the
    // second OnBtnMax().
    void restoreEmitsOnce()
    {
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(m_skin, true));
        w.setGeometry(100, 50, 400, 300);
        w.show();
        QSignalSpy restored(&w, &QVariableSizeWidget::emitRestoreDlg);
        w.OnBtnMax();
        QCOMPARE(restored.count(), 0);
        QVERIFY(w.isMaxSize());
        // Maximised: no zone and no drag.
        move(&w, QPoint(1, 1));
        QCOMPARE(w.zone(), int(QFrameResizer::None));
        // This point would start a drag in a normal window, as it lies within the top 75 pixels;
        // while maximised the window must stay at (0, 0).
        press(&w, QPoint(100, 20));
        move(&w, QPoint(150, 40), Qt::LeftButton);
        release(&w, QPoint(150, 40));
        QCOMPARE(w.geometry().topLeft(), QPoint(0, 0));
        w.OnBtnMax();
        QCOMPARE(restored.count(), 1);
        QCOMPARE(w.geometry(), QRect(100, 50, 400, 300));
    }

    // No event loop runs between the call and the checks, so the window must be hidden by the time
    // startCloseAnimation() returns, with its minimum size at 0 x 0.
    void closeAnimationClosesAtOnce()
    {
        QVariableSizeWidget w;
        QVERIFY(w.setBackgroundImage(m_skin, true));
        w.show();
        w.startCloseAnimation();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.minimumSize(), QSize(0, 0));
    }

    // The dialog's drag band is deeper than the main window's: offset 99 drags and 100 doesn't.
    // The disabled row uses 20, well inside the band, so only setMoveEnabled(false) can stop it.
    void dialogDragBand_data()
    {
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<bool>("moveEnabled");
        QTest::addColumn<bool>("moves");
        QTest::newRow("99") << 99 << true << true;
        QTest::newRow("100") << 100 << true << false;
        QTest::newRow("move disabled") << 20 << false << false;
    }

    void dialogDragBand()
    {
        QFETCH(int, offsetY);
        QFETCH(bool, moveEnabled);
        QFETCH(bool, moves);
        QNinePointsImageDialog dlg;
        QVERIFY(dlg.setBackgroundImage(m_skin, true));
        dlg.setGeometry(100, 50, 400, 300);
        dlg.setMoveEnabled(moveEnabled);
        dlg.show();
        press(&dlg, QPoint(300, 50 + offsetY));
        move(&dlg, QPoint(310, 55 + offsetY), Qt::LeftButton);
        release(&dlg, QPoint(310, 55 + offsetY));
        QCOMPARE(dlg.geometry().topLeft(), moves ? QPoint(110, 55) : QPoint(100, 50));
    }

    // Passing false to setBackgroundImage() turns resizing off. The hover is 1 pixel inside the
    // left edge, which would be Left in a resizable dialog, and here it gives no zone and keeps
    // the arrow cursor.
    void dialogFixedSkinNeitherResizesNorMaximises()
    {
        QNinePointsImageDialog dlg;
        QVERIFY(dlg.setBackgroundImage(m_skin, false));
        dlg.move(100, 50);
        dlg.show();
        move(&dlg, QPoint(101, 200));
        QCOMPARE(dlg.zone(), int(QFrameResizer::None));
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
        doubleClick(&dlg, QPoint(200, 60));
        QVERIFY(!dlg.isMaxSize());
    }

    void dialogResizesAndMaximises()
    {
        QNinePointsImageDialog dlg;
        QVERIFY(dlg.setBackgroundImage(m_skin, true));
        dlg.setGeometry(100, 50, 400, 300);
        dlg.show();
        move(&dlg, QPoint(300, 348));
        QCOMPARE(dlg.zone(), int(QFrameResizer::Bottom));
        QCOMPARE(dlg.cursor().shape(), Qt::SizeVerCursor);
        press(&dlg, QPoint(300, 348));
        move(&dlg, QPoint(300, 360), Qt::LeftButton);
        move(&dlg, QPoint(300, 370), Qt::LeftButton);
        release(&dlg, QPoint(300, 370));
        // Grabbed 1 pixel above the bottom edge (349 - 348), so a cursor at 370 puts the edge at
        // 371 and the height is 371 - 50 + 1 = 322.
        QCOMPARE(dlg.height(), 322);
        // A double click anywhere toggles; nothing is emitted (the dialog has no signal).
        doubleClick(&dlg, QPoint(300, 250));
        QVERIFY(dlg.isMaxSize());
        QCOMPARE(dlg.geometry(), QRect(0, 0, screenWidth(), availableHeight()));
        doubleClick(&dlg, QPoint(300, 250));
        QVERIFY(!dlg.isMaxSize());
        // Restoring returns to the geometry just before maximising, with the resized height of 322
        // and not the first 300.
        QCOMPARE(dlg.geometry(), QRect(100, 50, 400, 322));
    }

    void titleButtons()
    {
        QNinePointsImageDialog dlg;
        dlg.addCloseBtn(m_strip, true);
        // A second call must not leave a second button behind, which the child count below
        // confirms.
        dlg.addCloseBtn(m_strip, true);
        QCOMPARE(dlg.findChildren<QImageButton*>().size(), 1);
        QCOMPARE(dlg.findChildren<QImageButton*>().first(), dlg.closeButton());
        dlg.addMinBtn(m_strip, true);
        // The flag decides whether the button is shown. The minimise and maximise buttons are
        // disabled whatever it says, and the hidden one still takes its place at x 52.
        dlg.addMaxBtn(m_strip, false);
        QCOMPARE(dlg.closeButton()->pos(), QPoint(12, 9));
        QCOMPARE(dlg.minButton()->pos(), QPoint(32, 9));
        QCOMPARE(dlg.maxButton()->pos(), QPoint(52, 9));
        QCOMPARE(dlg.closeButton()->size(), QSize(16, 16));
        QVERIFY(dlg.closeButton()->isEnabled());
        QVERIFY(!dlg.minButton()->isEnabled());
        QVERIFY(!dlg.maxButton()->isEnabled());
        // Uses isHidden() because the dialog isn't shown yet: isVisible() would be false for its
        // children anyway and prove nothing.
        QVERIFY(dlg.maxButton()->isHidden());
        // Visible but not clickable.
        dlg.show();
        QSignalSpy clicked(dlg.minButton(), &QAbstractButton::clicked);
        QTest::mouseClick(dlg.minButton(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
    }

    // The band runs from offset 1 to 49, so unlike in the other windows the topmost pixel row is
    // left out.
    void imageDialogDragBand_data()
    {
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<bool>("moves");
        QTest::newRow("0: the top edge") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("49") << 49 << true;
        QTest::newRow("50") << 50 << false;
    }

    void imageDialogDragBand()
    {
        QFETCH(int, offsetY);
        QFETCH(bool, moves);
        QImageDialog dlg;
        QVERIFY(dlg.SetImageBackgroud(m_skin));
        QCOMPARE(dlg.size(), QSize(300, 240));
        // Equal minimum and maximum sizes mean the dialog is fixed at the size of its image.
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
        dlg.move(100, 50);
        dlg.show();
        // Read back after show(), so the offsets stay right even if the platform placed the window
        // elsewhere than (100, 50).
        const QPoint origin = dlg.geometry().topLeft();
        press(&dlg, origin + QPoint(150, offsetY));
        move(&dlg, origin + QPoint(170, offsetY + 10), Qt::LeftButton);
        release(&dlg, origin + QPoint(170, offsetY + 10));
        QCOMPARE(dlg.geometry().topLeft(), moves ? origin + QPoint(20, 10) : origin);
        // The image is drawn once, unscaled, at its logical size.
        QVERIFY(near(render(&dlg).pixelColor(50, 40), regionColour(0, 0)));
    }

    void imageWidgetGrab()
    {
        QWidget parent;
        parent.setGeometry(100, 50, 400, 300);
        auto* panel = new QImageWidget(&parent);
        panel->setGeometry(10, 10, 50, 50);
        parent.show();
        // A global position: with the parent's origin at (100, 50) it is (130, 90). The panel's
        // pos(), though relative to its parent, must end up with these same numbers.
        const QPoint target = parent.mapToGlobal(QPoint(0, 0)) + QPoint(30, 40);
        press(panel, panel->mapToGlobal(QPoint(5, 5)));
        move(panel, target, Qt::LeftButton);
        QCOMPARE(panel->pos(), QPoint(10, 10)); // grab off: nothing moves
        release(panel, target);
        panel->SetGrabEnable(true);
        QVERIFY(panel->GetGrabEnable());
        press(panel, panel->mapToGlobal(QPoint(5, 5)));
        move(panel, target, Qt::LeftButton);
        // The top-left corner lands on the cursor's global position, with no press offset.
        QCOMPARE(panel->pos(), target);
        release(panel, target);
        // The button is still reported as held, but the release ended the grab, so the panel stays
        // where it was.
        move(panel, target + QPoint(20, 20), Qt::LeftButton);
        QCOMPARE(panel->pos(), target);
    }

    // Without a compositing manager the skin's shadow margin is cut off and the frame drawn opaque and
    // square: the dialog's (translucent) and the main window's (which paints its whole ground, and would
    // show the shadow drawn on it, with a compositing manager too). With one, the translucent dialog stays
    // whole with its rounded corners over the shadow.
    void windowWithoutTranslucencyIsOpaqueAndSquare_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("shows");
        for (const bool shows : { false, true }) {
            const char* answer = shows ? ", compositing manager" : ", no compositing manager";
            QTest::newRow(qPrintable(QStringLiteral("dialog") + answer))
                << false << "/image/Common_bg/bg_2.png" << shows;
            QTest::newRow(qPrintable(QStringLiteral("main window") + answer))
                << true << "/image/backgroud.png" << shows;
        }
    }
    void windowWithoutTranslucencyIsOpaqueAndSquare()
    {
        QFETCH(bool, mainWindow);
        QFETCH(QString, skin);
        QFETCH(bool, shows);
        const QString path = QSkinImage::resource(skin);
        const QImage image = QSkinImage::load(path);
        const QMargins margin = OpaqueSkinFrame::margins(image);
        QVERIFY2(!margin.isNull(), "the skin has a shadow margin");
        // The frame's corners: the skin's edge colour where the rounded skin leaves them to the shadow.
        const QColor edge = OpaqueSkinFrame::edgeColour(image);
        WindowTranslucency::setAnswer(shows);
        const auto answered = qScopeGuard([] { WindowTranslucency::setAnswer(std::nullopt); });
        std::unique_ptr<QWidget> window;
        if (mainWindow) {
            auto* w = new QVariableSizeWidget;
            window.reset(w);
            QVERIFY(w->setBackgroundImage(path, true));
        } else {
            auto* dlg = new QNinePointsImageDialog;
            window.reset(dlg);
            // The translucent attribute and the window flags are set before the skin is loaded and
            // the window shown.
            dlg->setAttribute(Qt::WA_TranslucentBackground);
            dlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            QVERIFY(dlg->setBackgroundImage(path, false));
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), TestWait::kMs));
        const QRect frame = window->rect().marginsRemoved(margin);
        // The main window is cut whatever the answer is; the dialog only when there is no
        // compositing manager. An empty region from mask() means that no mask is set.
        const bool cut = !shows || mainWindow;
        QCOMPARE(window->mask(), cut ? QRegion(frame) : QRegion());
        const QImage drawn = window->grab().toImage();
        for (const QPoint& corner :
            { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() }) {
            // In a cut window the corner pixels must be fully opaque and within 8 of the skin's
            // edge colour. In the whole dialog they must keep some transparency, since the rounded
            // skin leaves them to the shadow.
            const QColor c = QColor::fromRgba(drawn.pixel(corner));
            if (cut)
                QVERIFY2(
                    c.alpha() == 255 && near(c, edge, 8), qPrintable(describe(c) + " " + describe(edge)));
            else
                QVERIFY2(c.alpha() < 255, qPrintable(describe(c)));
        }
        if (!mainWindow)
            return;
        // At every size.
        window->resize(window->size() + QSize(40, 30));
        QCOMPARE(window->mask(), QRegion(window->rect().marginsRemoved(margin)));
    }

    void dialogTitleBand()
    {
        // The default band: left-aligned from x 10 in the top 25 pixels, its width fixed at the first
        // paint.
        QNinePointsImageDialog dlg;
        QVERIFY(dlg.setBackgroundImage(m_skin, true));
        dlg.resize(400, 300);
        dlg.setTextColor(QColor(255, 255, 255));
        dlg.setTitle(QStringLiteral("Title"));
        // The band gets its width during painting, so the dialog must be rendered before
        // titleRect() is read. The second render, at width 600, shows that the width of 400 is
        // kept.
        render(&dlg);
        QCOMPARE(dlg.titleRect(), QRect(10, 0, 400, 25));
        dlg.resize(600, 300);
        render(&dlg);
        QCOMPARE(dlg.titleRect(), QRect(10, 0, 400, 25));
    }
};

// Creates the QApplication that widgets and the screen queries need before any slot runs.
QTEST_MAIN(tst_WindowBases)
#include "tst_WindowBases.moc"
