/*
 * Exercises the frameless windows built on QBaseDrawWidget: how a background image sizes and
 * paints them, and how mouse input moves, resizes, maximises and restores them. The painting tests
 * never show the window; they grab it into an image and compare single pixels with colours chosen
 * to reveal the region they came from. The mouse tests first put the window at a known screen
 * rectangle, then send events straight to it and read back geometry, cursor and hit state.
 * Resizing is tested in a fixed order: a move without buttons picks the edge, a press grabs it,
 * moves with the button held drag it, and a release ends it.
 */
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include "QYWDialog.h"
#include "QYWMainWindow.h"
#include "QYWWidget.h"
#include "TestWait.h"

namespace {

// Builds a skin whose colours tell which nine-grid region a pixel came from: red corners, green
// edges, blue centre. The arguments are logical sizes and the image has twice as many pixels each
// way, because the window counts two image pixels as one logical pixel. regionImage(30, 30, 10) is
// 60 x 60 pixels, with columns 0 to 19 and 40 to 59 as its side regions.
QImage regionImage(int logicalW, int logicalH, int corner)
{
    QImage img(logicalW * 2, logicalH * 2, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const bool edgeX = x < corner * 2 || x >= img.width() - corner * 2;
            const bool edgeY = y < corner * 2 || y >= img.height() - corner * 2;
            QRgb c = qRgb(0, 0, 255);
            if (edgeX && edgeY)
                c = qRgb(255, 0, 0);
            else if (edgeX || edgeY)
                c = qRgb(0, 255, 0);
            img.setPixel(x, y, c);
        }
    }
    return img;
}

// Delivers the event synchronously, so its effect can be checked on the next line, and the real
// pointer stays where it is. The local position is worked out from the global one at the time of
// the call, so it stays right after an earlier event has moved the window. As in Qt, buttons is
// the state after the event: a press includes its own button, a release no longer does, and a move
// tells a drag from a hover by it.
void sendMouse(
    QWidget* w, QEvent::Type type, const QPoint& globalPos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, w->mapFromGlobal(globalPos), globalPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Has no window-manager frame, so pos() and geometry() describe the whole window and global test
// points follow directly from the rectangle it was given.
class Dialog : public QYWDialog
{
public:
    Dialog() { setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint); }
};

// Counts the double clicks that reach it. Qt hands a mouse event that a child ignores on to the
// parent, so the count shows whether the child let one through.
class RecordingParent : public QWidget
{
public:
    int doubleClicks = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

} // namespace

class tst_QBaseDrawWidget : public QObject
{
    Q_OBJECT

private:
    // Shows the window and insists on the exact rectangle, since the tests compute their global
    // points from it. A failed check here marks the test as failed but returns only from place();
    // the calling test runs on.
    void place(QWidget& w, const QRect& geometry)
    {
        w.setGeometry(geometry);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QCOMPARE(w.geometry(), geometry);
    }

private slots:
    void backgroundImageSizesTheWindow()
    {
        Dialog d;
        // 600 x 400 image pixels become a window of 300 x 200. With the second argument true that
        // size is also the minimum and the window stretches both ways; with false, as below, it
        // does not stretch.
        d.setBackgroundImage(QImage(600, 400, QImage::Format_ARGB32), true);
        QCOMPARE(d.size(), QSize(300, 200));
        QCOMPARE(d.minimumSize(), QSize(300, 200));
        QCOMPARE(d.stretchPolicy(), int(QBaseDrawWidget::StretchBoth));
        // Until corners are set by hand, each is a third of the logical size, truncated: 300 / 3 =
        // 100 and 200 / 3 = 66.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(d.gridCorner(i).width, 100);
            QCOMPARE(d.gridCorner(i).height, 66);
        }
        QCOMPARE(d.backgroundImage().devicePixelRatio(), 2.0);

        Dialog fixed;
        fixed.setBackgroundImage(QImage(100, 60, QImage::Format_ARGB32), false);
        QCOMPARE(fixed.size(), QSize(50, 30));
        QCOMPARE(fixed.stretchPolicy(), int(QBaseDrawWidget::StretchNone));

        // A missing or undecodable file changes nothing.
        fixed.setBackgroundImage(QStringLiteral("/nonexistent/skin.png"), true);
        QCOMPARE(fixed.size(), QSize(50, 30));
    }

    void paintsNineGrid()
    {
        Dialog d;
        d.setBackgroundImage(regionImage(30, 30, 10), false);
        const rectSize c { 10, 10 };
        d.setGridViewInfo(c, c, c, c);
        d.resize(100, 80);
        // grab() renders a window that was never shown. Its pixels match window coordinates one to
        // one as long as the screen's scale factor is 1.
        const QImage out = d.grab().toImage();
        auto at = [&](int x, int y) { return QColor(out.pixel(x, y)); };
        QCOMPARE(at(5, 5), QColor(Qt::red));
        QCOMPARE(at(94, 74), QColor(Qt::red));
        QCOMPARE(at(50, 5), QColor(Qt::green));
        QCOMPARE(at(5, 40), QColor(Qt::green));
        // Two pixels past the 10-pixel left column. It is blue only if that column kept its width;
        // in a plain stretch the column would reach to about x 33 and this pixel would be green.
        QCOMPARE(at(12, 40), QColor(Qt::blue));
        QCOMPARE(at(50, 40), QColor(Qt::blue));
    }

    void zeroCornersStretchTheWholeImage()
    {
        Dialog d;
        d.setBackgroundImage(regionImage(30, 30, 10), false);
        d.setGridViewInfo(rectSize(), rectSize(), rectSize(), rectSize());
        d.resize(100, 80);
        const QImage out = d.grab().toImage();
        // x 12 of 100 maps to x 3.6 of 30: the image's left edge region.
        QCOMPARE(QColor(out.pixel(12, 40)), QColor(Qt::green));
        // (50, 40) in a 100 x 80 window maps to (15, 15) of 30 x 30, the middle of the image.
        QCOMPARE(QColor(out.pixel(50, 40)), QColor(Qt::blue));
    }

    void cornersLargerThanTheWindowDrawNoNegativePieces()
    {
        Dialog d;
        d.setBackgroundImage(regionImage(30, 30, 10), false);
        const rectSize c { 10, 10 };
        d.setGridViewInfo(c, c, c, c);
        // Two corners of 10 need 20 pixels but only 15 are there, so the middle column and row
        // would come out 5 pixels negative. Opposite corners overlap, which does not show because
        // both are red.
        d.resize(15, 15);
        const QImage out = d.grab().toImage();
        // Only the four corners fit; no edge or centre piece (of negative size) may paint over them.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                QCOMPARE(QColor(out.pixel(x, y)), QColor(Qt::red));
    }

    void plainColourWithoutImage()
    {
        Dialog d;
        // Keeps Qt from filling the background itself, so the colour read below has to come from
        // the widget's own painting.
        d.setAttribute(Qt::WA_TranslucentBackground);
        d.setBackgrounColor(QColor(10, 200, 30));
        d.resize(40, 30);
        const QImage out = d.grab().toImage();
        QCOMPARE(QColor(out.pixel(20, 15)), QColor(10, 200, 30));
    }

    // pressY counts from the window's top edge. The band is 40 rows high, rows 0 to 39, so 39 is
    // the last row that drags and 40 the first that does not.
    void dragBand_data()
    {
        QTest::addColumn<int>("pressY");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("35 below the top drags") << 35 << int(Qt::LeftButton) << true;
        QTest::newRow("39 drags") << 39 << int(Qt::LeftButton) << true;
        QTest::newRow("40 does not") << 40 << int(Qt::LeftButton) << false;
        QTest::newRow("right button never drags") << 10 << int(Qt::RightButton) << false;
    }

    void dragBand()
    {
        QFETCH(int, pressY);
        QFETCH(int, button);
        QFETCH(bool, moves);
        Dialog d;
        // Rules out an edge resize, so a changed position can only come from dragging the band.
        d.setStretchPolicy(QBaseDrawWidget::StretchNone);
        place(d, QRect(100, 100, 300, 200));
        QCOMPARE(d.moveTopHeight(), 40);
        const Qt::MouseButton b = Qt::MouseButton(button);
        const QPoint press(150, 100 + pressY);
        sendMouse(&d, QEvent::MouseButtonPress, press, b, b);
        sendMouse(&d, QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, b);
        // The window follows the pointer's offset from the press: (100, 100) + (30, 20) = (130,
        // 120).
        QCOMPARE(d.pos(), moves ? QPoint(130, 120) : QPoint(100, 100));
        sendMouse(&d, QEvent::MouseButtonRelease, press + QPoint(30, 20), b, Qt::NoButton);
        // The release must end the drag. If it were still on, this move would carry the window to
        // (160, 140).
        sendMouse(&d, QEvent::MouseMove, press + QPoint(60, 40), Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.pos(), moves ? QPoint(130, 120) : QPoint(100, 100));
    }

    // The states run clockwise from the left edge: 1 left, 2 top-left, 3 top, 4 top-right, 5
    // right, 6 bottom-right, 7 bottom, 8 bottom-left, and 0 for no edge. A cursor of -1 stands for
    // the plain arrow. The band includes its last pixel: on the left x 100 to 104 hits and 105
    // misses, on the right 395 to 399 hits and 394 misses.
    void edgeHitTest_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QPoint>("global");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("cursor");
        // Window at (100, 100) sized 300 x 200: right 399, bottom 299; edge band 4.
        const int both = QBaseDrawWidget::StretchBoth;
        QTest::newRow("left") << both << QPoint(101, 200) << 1 << int(Qt::SplitHCursor);
        QTest::newRow("left band end") << both << QPoint(104, 200) << 1 << int(Qt::SplitHCursor);
        QTest::newRow("inside") << both << QPoint(105, 200) << 0 << -1;
        QTest::newRow("top-left") << both << QPoint(100, 100) << 2 << int(Qt::SizeFDiagCursor);
        QTest::newRow("top") << both << QPoint(250, 104) << 3 << int(Qt::SplitVCursor);
        QTest::newRow("below top band") << both << QPoint(250, 105) << 0 << -1;
        QTest::newRow("top-right") << both << QPoint(399, 100) << 4 << int(Qt::SizeBDiagCursor);
        QTest::newRow("right") << both << QPoint(395, 200) << 5 << int(Qt::SplitHCursor);
        QTest::newRow("before right band") << both << QPoint(394, 200) << 0 << -1;
        QTest::newRow("bottom-right") << both << QPoint(399, 299) << 6 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom") << both << QPoint(250, 295) << 7 << int(Qt::SplitVCursor);
        QTest::newRow("bottom-left") << both << QPoint(100, 299) << 8 << int(Qt::SizeBDiagCursor);
        // When only one axis may stretch, a corner counts as the edge of that axis, and the edges
        // of the other axis do not react.
        const int horizontal = QBaseDrawWidget::StretchHorizontal;
        QTest::newRow("horizontal only: corner is left")
            << horizontal << QPoint(100, 100) << 1 << int(Qt::SplitHCursor);
        QTest::newRow("horizontal only: top is nothing") << horizontal << QPoint(250, 100) << 0 << -1;
        const int vertical = QBaseDrawWidget::StretchVertical;
        QTest::newRow("vertical only: corner is top")
            << vertical << QPoint(100, 100) << 3 << int(Qt::SplitVCursor);
    }

    void edgeHitTest()
    {
        QFETCH(int, policy);
        QFETCH(QPoint, global);
        QFETCH(int, state);
        QFETCH(int, cursor);
        Dialog d;
        d.setStretchPolicy(QBaseDrawWidget::enumStretchPolicy(policy));
        place(d, QRect(100, 100, 300, 200));
        // A single move without buttons on a fresh window is enough to set both the state and the
        // cursor.
        sendMouse(&d, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.cursorAndState(), state);
        if (cursor < 0)
            QCOMPARE(d.cursor().shape(), Qt::ArrowCursor);
        else
            QCOMPARE(int(d.cursor().shape()), cursor);
    }

    void cornerDragMovesBothEdges()
    {
        Dialog d;
        d.setStretchWidth(6);
        place(d, QRect(100, 100, 300, 200));
        // 3 right of the left edge and 3 below the top: the top-left corner.
        const QPoint grab(103, 103);
        sendMouse(&d, QEvent::MouseMove, grab, Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.cursorAndState(), 2);
        QCOMPARE(d.cursor().shape(), Qt::SizeFDiagCursor);
        sendMouse(&d, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        // The pointer goes from (103, 103) to (83, 93), a change of (-20, -10), so the top-left
        // corner goes from (100, 100) to (80, 90).
        sendMouse(&d, QEvent::MouseMove, QPoint(83, 93), Qt::NoButton, Qt::LeftButton);
        // Right and bottom stay; the pointer stays 3 pixels inside the corner.
        QCOMPARE(d.geometry(), QRect(QPoint(80, 90), QPoint(399, 299)));
        sendMouse(&d, QEvent::MouseButtonRelease, QPoint(83, 93), Qt::LeftButton, Qt::NoButton);
    }

    void leftEdgeStopsAtLimits()
    {
        Dialog d;
        d.setMinimumSize(250, 150);
        place(d, QRect(100, 100, 300, 200));
        const int sw = QGuiApplication::primaryScreen()->geometry().width();
        sendMouse(&d, QEvent::MouseMove, QPoint(101, 200), Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.cursorAndState(), 1);
        // The edge is grabbed 1 pixel inside the window, so the left edge asked for is the
        // pointer's x minus 1: pointer 151 asks for 150, pointer 149 for 148. The limits are
        // compared with right minus left, which is one less than the width because QRect's right()
        // is left + width - 1.
        sendMouse(&d, QEvent::MouseButtonPress, QPoint(101, 200), Qt::LeftButton, Qt::LeftButton);
        // right - new left = 399 - 150 = 249, not greater than the minimum width 250: refused.
        sendMouse(&d, QEvent::MouseMove, QPoint(151, 200), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(d.geometry().left(), 100);
        // 399 - 148 = 251: taken.
        sendMouse(&d, QEvent::MouseMove, QPoint(149, 200), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(d.geometry().left(), 148);
        QCOMPARE(d.geometry().right(), 399);
        // Reaching the screen width minus 4 is refused.
        sendMouse(&d, QEvent::MouseMove, QPoint(399 - (sw - 4) + 1, 200), Qt::NoButton, Qt::LeftButton);
        // A refused move leaves the last accepted edge in place; it is not clamped to the limit.
        QCOMPARE(d.geometry().left(), 148);
        // On a screen 1920 wide the limit is 1916. The move before asked for left -1517, a
        // distance of 1916, and was refused; this one asks for -1516, a distance of 1915, and is
        // taken.
        sendMouse(&d, QEvent::MouseMove, QPoint(399 - (sw - 5) + 1, 200), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(d.geometry().left(), 399 - (sw - 5));
        sendMouse(&d, QEvent::MouseButtonRelease, QPoint(120, 200), Qt::LeftButton, Qt::NoButton);
    }

    void maximiseAndExactRestore()
    {
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        const int sw = QGuiApplication::primaryScreen()->geometry().width();
        Dialog d;
        // This margin is pushed off the screen on every side when the window is maximised, hence
        // the origin (-4, -4) and the 8 extra pixels in width and height. The width follows the
        // full screen, the height the available area.
        d.setTransparentW(4);
        place(d, QRect(110, 90, 300, 200));
        sendMouse(&d, QEvent::MouseButtonDblClick, QPoint(200, 100), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(d.isMaxSize());
        QCOMPARE(d.geometry(), QRect(-4, -4, sw + 8, avail.height() + 8));
        sendMouse(&d, QEvent::MouseButtonRelease, QPoint(200, 100), Qt::LeftButton, Qt::NoButton);
        // While maximised, dragging does not move the window.
        sendMouse(&d, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
        sendMouse(&d, QEvent::MouseMove, QPoint(250, 60), Qt::NoButton, Qt::LeftButton);
        sendMouse(&d, QEvent::MouseButtonRelease, QPoint(250, 60), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(d.geometry(), QRect(-4, -4, sw + 8, avail.height() + 8));
        // The maximised window starts at y -4, so y 10 is 14 below its top. The second double
        // click has to bring back the rectangle from before the first, not a default one.
        sendMouse(&d, QEvent::MouseButtonDblClick, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!d.isMaxSize());
        QCOMPARE(d.geometry(), QRect(110, 90, 300, 200));
    }

    void fixedDialogIgnoresDoubleClick()
    {
        Dialog d;
        d.setStretchPolicy(QBaseDrawWidget::StretchNone);
        place(d, QRect(100, 100, 300, 200));
        // Ten pixels below the top, the same offset that maximises a stretchable window in
        // maximiseAndExactRestore.
        sendMouse(&d, QEvent::MouseButtonDblClick, QPoint(200, 110), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!d.isMaxSize());
        QCOMPARE(d.geometry(), QRect(100, 100, 300, 200));
    }

    void childrenResetTheCursor()
    {
        Dialog d;
        QPushButton* button = new QPushButton(&d);
        button->setGeometry(0, 50, 20, 20);
        // Both children are made before place() shows the window, because a child added to a
        // visible parent stays hidden. On screen the button covers y 150 to 169 and this widget y
        // 200 to 219, both at x 100 to 119, over the left edge band.
        QWidget* central = new QWidget(&d);
        central->setObjectName("centralWidget");
        central->setGeometry(0, 100, 20, 20);
        place(d, QRect(100, 100, 300, 200));
        // Over a plain edge first, so a cursor is set.
        sendMouse(&d, QEvent::MouseMove, QPoint(101, 130), Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.cursor().shape(), Qt::SplitHCursor);
        // Over the button on the left edge: the window's cursor is reset.
        sendMouse(&d, QEvent::MouseMove, QPoint(101, 160), Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.cursor().shape(), Qt::ArrowCursor);
        // Over "centralWidget" the edge cursor appears.
        sendMouse(&d, QEvent::MouseMove, QPoint(101, 210), Qt::NoButton, Qt::NoButton);
        QCOMPARE(d.cursor().shape(), Qt::SplitHCursor);
    }

    void embeddedFrameStaysPut()
    {
        RecordingParent parent;
        parent.resize(400, 300);
        QYWWidget* frame = new QYWWidget(&parent);
        frame->setGeometry(50, 50, 200, 100);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent, TestWait::kMs));
        QCOMPARE(frame->stretchPolicy(), int(QBaseDrawWidget::StretchNone));
        // Lies both within 4 pixels of the left edge and within the top 40 rows, so on a top-level
        // window it could resize or move. It is mapped from the frame because the parent's place
        // on the screen is left to the window manager.
        const QPoint g = frame->mapToGlobal(QPoint(2, 5));
        sendMouse(frame, QEvent::MouseButtonPress, g, Qt::LeftButton, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseMove, g + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseButtonRelease, g + QPoint(40, 40), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(frame->geometry(), QRect(50, 50, 200, 100));
        sendMouse(frame, QEvent::MouseButtonDblClick, g, Qt::LeftButton, Qt::LeftButton);
        // The frame must consume the double click even though it does nothing with it; otherwise
        // Qt would pass it on to the parent.
        QCOMPARE(parent.doubleClicks, 0);
        QCOMPARE(frame->geometry(), QRect(50, 50, 200, 100));
    }

    void titleIsDrawnElided()
    {
        Dialog d;
        d.setAttribute(Qt::WA_TranslucentBackground);
        d.setBackgrounColor(Qt::black);
        QPalette pal = d.palette();
        // White text on a black ground lets the grey level alone tell text pixels from background.
        pal.setColor(QPalette::WindowText, Qt::white);
        d.setPalette(pal);
        d.resize(60, 40);
        // Only the top, y 8, is given. With zero width and height the title still gets a band 20
        // rows high.
        d.setTitleRect(QRect(0, 8, 0, 0));
        d.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        d.setDlgTitle(QStringLiteral("A very long title that cannot fit"));
        const QImage out = d.grab().toImage();
        // Text appears in the band from y 8 to 27 and nowhere below it.
        int lit = 0, below = 0;
        // below also counts lit pixels above the band, so text leaking out on either side fails
        // the test.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (qGray(out.pixel(x, y)) > 128)
                    (y >= 8 && y < 28 ? lit : below)++;
        QVERIFY(lit > 0);
        QCOMPARE(below, 0);
        // Shortening affects only what is painted; the stored title stays whole.
        QCOMPARE(d.getDlgTitle(), QStringLiteral("A very long title that cannot fit"));
    }

    void logoIsCentredAtItsLogicalSize()
    {
        Dialog d;
        d.setAttribute(Qt::WA_TranslucentBackground);
        d.setBackgrounColor(Qt::black);
        d.resize(100, 60);
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(Qt::yellow);
        d.setLogoImage(logo);
        QCOMPARE(d.logoRect().size(), QSize(20, 10));
        // -1 asks for centring on that axis, and the zero size leaves the logo at its logical 20 x
        // 10: x = (100 - 20) / 2 = 40, y = (60 - 10) / 2 = 25.
        d.setLogoRect(QRect(-1, -1, 0, 0));
        const QImage out = d.grab().toImage();
        QCOMPARE(d.logoRect(), QRect(40, 25, 20, 10));
        QCOMPARE(QColor(out.pixel(50, 30)), QColor(Qt::yellow));
        QCOMPARE(QColor(out.pixel(38, 30)), QColor(Qt::black));
    }

    void centerDlgOnTheServedWidget()
    {
        QWidget host;
        host.setGeometry(200, 150, 400, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, TestWait::kMs));
        QBaseDrawWidget helper(&host, QBaseDrawWidget::Embedded);
        QDialog dialog;
        dialog.resize(100, 50);
        helper.CenterDlg(dialog);
        // Half the space left over is added to the host's origin: (400 - 100) / 2 = 150 and (300 -
        // 50) / 2 = 125.
        QCOMPARE(dialog.pos(), QPoint(200 + 150, 150 + 125));
        // Now the host is smaller than the dialog and centring would give (-25, -5). The dialog
        // goes to (50, 50) instead, so its top stays within reach.
        host.setGeometry(0, 0, 50, 40);
        helper.CenterDlg(dialog);
        QCOMPARE(dialog.pos(), QPoint(50, 50));
    }

    void mainWindowIsTopLevelKind()
    {
        QYWMainWindow w;
        QCOMPARE(w.stretchPolicy(), int(QBaseDrawWidget::StretchBoth));
        QVERIFY(w.testAttribute(Qt::WA_Hover));
        // Qt does not deliver button-less moves to a widget without mouse tracking, so the edge
        // cursors depend on this attribute.
        QVERIFY(w.testAttribute(Qt::WA_MouseTracking));
    }
};

QTEST_MAIN(tst_QBaseDrawWidget)
#include "tst_QBaseDrawWidget.moc"
