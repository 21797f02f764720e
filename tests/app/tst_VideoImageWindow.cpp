// The video window: fitting the surface to the picture's aspect ratio, and its mouse signals.

#include "QYWVideoShowWidget.h"
#include "TestWait.h"
#include "VideoImageWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest/QTest>

// QSignalSpy keeps the arguments of a signal as QVariants, and a QVariant can hold a QMouseEvent*
// only once the type is declared here and registered at run time, which initTestCase does before
// the first spy is made.
Q_DECLARE_METATYPE(QMouseEvent*)

class tst_VideoImageWindow : public QObject
{
    Q_OBJECT

private:
    // Sends the move straight to the widget, so its signals have been emitted by the time this
    // returns. The event lives on this stack frame: a pointer a spy recorded is dangling
    // afterwards, which is why the tests count those signals and don't look into their arguments.
    static void move(QWidget& w, const QPoint& at)
    {
        QMouseEvent event(
            QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }

private slots:
    void initTestCase() { qRegisterMetaType<QMouseEvent*>(); }

    void fitting_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("surface");
        // The width limits: 800 * 1080 / 1920 = 450 high, and (600 - 450) / 2 = 75 is left above
        // and below.
        QTest::newRow("wide picture, letterboxed")
            << QSize(800, 600) << QSize(1920, 1080) << QRect(0, 75, 800, 450);
        // The height limits: 600 * 720 / 1280 = 337.5, cut to 337, and (800 - 337) / 2 = 231.5,
        // cut to 231. Both divisions round down.
        QTest::newRow("portrait picture, pillarboxed")
            << QSize(800, 600) << QSize(720, 1280) << QRect(231, 0, 337, 600);
        QTest::newRow("same ratio fills") << QSize(800, 600) << QSize(640, 480) << QRect(0, 0, 800, 600);
        QTest::newRow("equal ratios take the height")
            << QSize(400, 200) << QSize(2, 1) << QRect(0, 0, 400, 200);
        // 300 * 16 / 9 = 533.3 gives a width of 533, and (615 - 533) / 2 = 41.
        QTest::newRow("display aspect 16:9") << QSize(615, 300) << QSize(16, 9) << QRect(41, 0, 533, 300);
        // 51 * 4 / 3 = 68 exactly, but the 33 columns left over don't halve: x is 16 and the spare
        // column falls on the right.
        QTest::newRow("odd remainder") << QSize(101, 51) << QSize(4, 3) << QRect(16, 0, 68, 51);
        // A window of no size gives no ratio: the surface takes the picture's own size.
        QTest::newRow("empty window") << QSize(0, 0) << QSize(320, 240) << QRect(-160, -120, 320, 240);
    }

    void fitting()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, picture);
        QFETCH(QRect, surface);
        VideoImageWindow w;
        w.setWindowFlags(Qt::FramelessWindowHint);
        w.resize(window);
        // The window is never shown here, so no resize event reaches it. The surface is fitted by
        // this call alone, which therefore has to come after the resize.
        w.setVideoSize(picture.width(), picture.height());
        QCOMPARE(w.surface()->geometry(), surface);
        QCOMPARE(w.getVideoRect(), surface);
        QCOMPARE(
            VideoImageWindow::fitRect(picture.width(), picture.height(), window.width(), window.height()),
            surface);
    }

    void sizeBelowOneChangesNothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("no width") << 0 << 480;
        QTest::newRow("no height") << 640 << 0;
        QTest::newRow("negative") << -4 << 3;
    }

    void sizeBelowOneChangesNothing()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        VideoImageWindow w;
        w.resize(800, 600);
        w.setVideoSize(1920, 1080);
        w.setVideoSize(width, height);
        // Still the fit of 1920 x 1080 in 800 x 600, so the refused size moved nothing.
        QCOMPARE(w.surface()->geometry(), QRect(0, 75, 800, 450));
        // The stored size is kept: a later refit uses it.
        w.resize(400, 400);
        // Qt holds back the resize event of a hidden widget until it is shown; showing the window
        // is what triggers the refit.
        w.showNormal();
        // 400 * 1080 / 1920 = 225 high, and (400 - 225) / 2 = 87.5, cut to 87.
        QCOMPARE(w.surface()->geometry(), QRect(0, 87, 400, 225));
        w.close();
    }

    void setUpAsTheFormSays()
    {
        VideoImageWindow w;
        QCOMPARE(w.size(), QSize(692, 478));
        QCOMPARE(w.surface()->objectName(), QStringLiteral("m_ImageWidget"));
        QCOMPARE(w.surface()->parentWidget(), &w);
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.testAttribute(Qt::WA_MouseTracking));
        QVERIFY(w.surface()->testAttribute(Qt::WA_MouseTracking));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 0, 0));
        // The surface keeps repainting whatever a holder of its own type asks.
        w.surface()->setUpdatesEnabled(false);
        QVERIFY(w.surface()->updatesEnabled());
    }

    // In full screen each move tells whether the pointer is in the bottom 80 pixels.
    void fullScreenMovesReportTheBottomBand()
    {
        VideoImageWindow w;
        w.setVideoSize(1920, 1080);
        w.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        // The window system may grant full screen late, and the points below are computed from the
        // final height.
        QTRY_VERIFY_WITH_TIMEOUT(w.isFullScreen(), TestWait::kMs);
        QSignalSpy bottom(&w, SIGNAL(emitShowBtn(bool)));
        QSignalSpy moves(&w, SIGNAL(emitMouseMove(QMouseEvent*)));
        move(w, QPoint(10, w.height() - 10));
        // Exactly 80 pixels above the height is still outside the band: in a window 1080 high, y =
        // 1000 reports false and y = 1070 reports true.
        move(w, QPoint(10, w.height() - 80));
        move(w, QPoint(10, 10));
        QCOMPARE(bottom.count(), 3);
        QCOMPARE(bottom.at(0).first().toBool(), true);
        QCOMPARE(bottom.at(1).first().toBool(), false);
        QCOMPARE(bottom.at(2).first().toBool(), false);
        QCOMPARE(moves.count(), 3);
        // The surface was refitted to the full-screen window.
        QCOMPARE(w.surface()->geometry(), VideoImageWindow::fitRect(1920, 1080, w.width(), w.height()));
        w.showNormal();
        move(w, QPoint(10, 12));
        // Back in a normal window a move says nothing about the band, so the count stays at the
        // three full-screen moves.
        QCOMPARE(bottom.count(), 3);
    }

    void clickWithoutMovementTogglesPlayback()
    {
        VideoImageWindow w;
        w.setWindowFlags(Qt::FramelessWindowHint);
        w.resize(200, 150);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QSignalSpy toggles(&w, SIGNAL(emitPlayOrPause()));
        QSignalSpy downs(&w, SIGNAL(emitMouseDown(QMouseEvent*)));
        QSignalSpy ups(&w, SIGNAL(emitMouseUp(QMouseEvent*)));
        // The surface covers nothing yet (no picture size), so the window takes the press.
        w.surface()->setGeometry(0, 0, 1, 1);
        // QTest's press and release carry a point but leave the real pointer where it is, so the
        // test places the pointer itself before each of them.
        QCursor::setPos(w.mapToGlobal(QPoint(100, 75)));
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(toggles.count(), 1);
        // A press, then the pointer elsewhere at the release: no toggle.
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
        QCursor::setPos(w.mapToGlobal(QPoint(150, 100)));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
        // The release is still reported as a mouse up; it is just the toggle that the distance of
        // (50, 25) suppresses.
        QCOMPARE(ups.count(), 2);
        QCOMPARE(toggles.count(), 1);
        // A drag that comes back to where it started counts as a click.
        QCursor::setPos(w.mapToGlobal(QPoint(100, 75)));
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
        QCursor::setPos(w.mapToGlobal(QPoint(140, 90)));
        // The pointer is 40 pixels away in mid-drag, yet the toggle count rises to 2 below, since
        // the release happens where the press did.
        QTest::mouseMove(&w, QPoint(140, 90));
        QCursor::setPos(w.mapToGlobal(QPoint(100, 75)));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
        QCOMPARE(toggles.count(), 2);
    }
};

// Makes a main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_VideoImageWindow)
#include "tst_VideoImageWindow.moc"
