/*
 * Checks the window that shows the video: how it fits a picture of a given size into itself, how
 * frames from another thread reach its OpenGL surface, and which signals mouse input raises. A fit
 * starts in setVideoElementSize, which stores the picture size, places the surface and emits the
 * rectangle; showNormal and the double click fit again from the stored size, so it has to be set
 * first. The colour test pushes one-colour pictures and reads the surface's centre back, for YUV
 * against a conversion computed here. The fit arithmetic is also called on its own, without a
 * window.
 */
#include "MediaPictureFit.h"
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "TestWait.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

// The mouse signals carry the event itself; the spies need the pointer type.
Q_DECLARE_METATYPE(QMouseEvent*)

namespace {

// A packed picture of one colour (B, G, R, A bytes), rows padded by padding bytes.
std::vector<unsigned char> packedPicture(int width, int height, QColor color, int padding)
{
    const int lineSize = width * 4 + padding;
    // The 0x7F filler stays in the padding, so rows read with a wrong length would mix grey into
    // the picture. For 64 x 48 with 16 bytes of padding a row takes 64 x 4 + 16 = 272 bytes.
    std::vector<unsigned char> data(size_t(lineSize) * size_t(height), 0x7F);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = data.data() + row * lineSize + x * 4;
            p[0] = (unsigned char)color.blue();
            p[1] = (unsigned char)color.green();
            p[2] = (unsigned char)color.red();
            p[3] = 255;
        }
    }
    return data;
}

// BT.601 limited range, the surface's conversion, computed here on its own.
QColor bt601(int y, int u, int v)
{
    // Example with the values used below, y 150, u 60, v 190: luma is 0.612, cb -0.265 and cr
    // 0.245. Red comes to 1.003 and is clamped to 255, green to 0.516 or 132, blue to 0.078 or 20.
    const double luma = 1.164 * (y / 255.0 - 0.0625);
    const double cb = u / 255.0 - 0.5;
    const double cr = v / 255.0 - 0.5;
    auto channel = [](double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return QColor(
        channel(luma + 1.596 * cr), channel(luma - 0.392 * cb - 0.813 * cr), channel(luma + 2.017 * cb));
}

// Allows 3 steps per channel for rounding on the graphics side; alpha is not compared.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

class tst_QMediaElementWindow : public QObject
{
    Q_OBJECT

private:
    QColor surfaceCentre(QMediaElementWindow& window)
    {
        // grabFramebuffer renders the surface and reads it back in device pixels, so the centre is
        // taken from the image's own size, not the widget's.
        const QImage image = window.videoElement()->grabFramebuffer();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QMouseEvent*>();
    }

    void formBeforeTheFirstFit()
    {
        QMediaElementWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("QMediaElementWindow"));
        QCOMPARE(window.size(), QSize(791, 521));
        QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(window.videoElement()->objectName(), QStringLiteral("m_videoElement"));
        QCOMPARE(window.getVideoElementRect(), QRect(40, 29, 711, 471));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.hasMouseTracking());
        QVERIFY(window.videoElement()->hasMouseTracking());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(window.videoWidth(), 0);
        QCOMPARE(window.videoHeight(), 0);
    }

    // The window's own fits: the rectangle lands on the surface and in the signal.
    void fitInWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRect>("expected");
        // Bound by width: 351 x 1080 / 1920 = 197.4 gives height 197, and (288 - 197) / 2 = 45.5
        // gives top 45. Fractions are dropped.
        QTest::newRow("landscape in 351x288") << QSize(351, 288) << QSize(1920, 1080) << QRect(0, 45, 351, 197);
        // Bound by height: 288 x 1080 / 1920 = 162, and (351 - 162) / 2 = 94.5 gives left 94.
        QTest::newRow("portrait in 351x288") << QSize(351, 288) << QSize(1080, 1920) << QRect(94, 0, 162, 288);
        QTest::newRow("same ratio") << QSize(640, 360) << QSize(1280, 720) << QRect(0, 0, 640, 360);
        // The scaled height is far below one pixel and becomes 0, so the rectangle is an empty
        // line at half the window's height.
        QTest::newRow("65535x1") << QSize(351, 288) << QSize(65535, 1) << QRect(0, 144, 351, 0);
        QTest::newRow("1x65535") << QSize(351, 288) << QSize(1, 65535) << QRect(175, 0, 0, 288);
    }

    void fitInWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, video);
        QFETCH(QRect, expected);
        QMediaElementWindow w;
        w.resize(window);
        QSignalSpy spy(&w, &QMediaElementWindow::emitVideoElementSizeChange);
        w.setVideoElementSize(video.width(), video.height());
        QCOMPARE(w.getVideoElementRect(), expected);
        QCOMPARE(w.videoElement()->geometry(), expected);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toRect(), expected);
        QCOMPARE(w.videoWidth(), video.width());
        QCOMPARE(w.videoHeight(), video.height());
    }

    // Non-positive sizes leave the surface, the stored size and the signal alone.
    void nonPositiveSizesIgnored_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("0x1080") << 0 << 1080;
        QTest::newRow("1920x0") << 1920 << 0;
        QTest::newRow("0x0") << 0 << 0;
        QTest::newRow("-1920x1080") << -1920 << 1080;
        QTest::newRow("1920x-1") << 1920 << -1;
    }

    void nonPositiveSizesIgnored()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QMediaElementWindow w;
        w.resize(351, 288);
        // A valid fit comes first, so a bad size that slips through would change known values. The
        // spy is made after it and counts just the bad call.
        w.setVideoElementSize(1920, 1080);
        QSignalSpy spy(&w, &QMediaElementWindow::emitVideoElementSizeChange);
        w.setVideoElementSize(width, height);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(w.getVideoElementRect(), QRect(0, 45, 351, 197));
        QCOMPARE(w.videoWidth(), 1920);
        QCOMPARE(w.videoHeight(), 1080);
    }

    // Products of a picture side and a window side above 2^31 still fit; a window without area keeps the
    // picture's size.
    void fitArithmetic_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRect>("expected");
        // 40000 x 65535 = 2,621,400,000 is above 2^31 = 2,147,483,648, so the product would
        // overflow a 32-bit int.
        QTest::newRow("65535x1 in 40000x40000") << QSize(40000, 40000) << QSize(65535, 1) << QRect(0, 20000, 40000, 0);
        QTest::newRow("65535 square in 40000x40000")
            << QSize(40000, 40000) << QSize(65535, 65535) << QRect(0, 0, 40000, 40000);
        // Height 65535 x 40000 / 30000 = 87380, then top (100000 - 87380) / 2 = 6310.
        QTest::newRow("tall picture, width-bound product")
            << QSize(40000, 100000) << QSize(30000, 65535) << QRect(0, 6310, 40000, 87380);
        // The picture keeps its 64 x 32 and is centred on the origin, hence the negative corner:
        // (0 - 64) / 2 = -32 and (0 - 32) / 2 = -16.
        QTest::newRow("window without area") << QSize(0, 0) << QSize(64, 32) << QRect(-32, -16, 64, 32);
        // With no height to fill, the width scales to 0 as well; the left side is 100 / 2 = 50.
        QTest::newRow("window without height") << QSize(100, 0) << QSize(64, 32) << QRect(50, 0, 0, 0);
    }

    void fitArithmetic()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, video);
        QFETCH(QRect, expected);
        QCOMPARE(MediaPictureFit::fit(video.width(), video.height(), window.width(), window.height()), expected);
    }

    void showNormalRefitsWithTheStoredSize()
    {
        QMediaElementWindow w;
        w.resize(351, 288);
        w.setVideoElementSize(1080, 1920);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        w.resize(640, 360);
        // Made after the resize, so the one signal counted comes from showNormal.
        QSignalSpy spy(&w, &QMediaElementWindow::emitVideoElementSizeChange);
        w.showNormal();
        QCOMPARE(spy.count(), 1);
        // Uses the window's size as it is now, since a window manager may not grant exactly 640 x
        // 360.
        QCOMPARE(w.getVideoElementRect(), MediaPictureFit::fit(1080, 1920, w.width(), w.height()));
    }

    // Frames pushed from another thread reach the surface unchanged: packed with padded rows and planar YUV.
    void framesFromAnotherThreadShow()
    {
        QMediaElementWindow w;
        w.resize(320, 240);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        w.setVideoElementSize(64, 48);
        w.setVideoElementUpdatesEnabled(false);
        QVERIFY(w.videoElement()->isValid());

        const std::vector<unsigned char> packed = packedPicture(64, 48, QColor(200, 40, 90), 16);
        std::thread([&] { w.showImage(const_cast<unsigned char*>(packed.data()), 64, 48, 64 * 4 + 16); }).join();
        // The picture may be drawn later, in this thread's event loop, so the check is repeated
        // until it holds or time runs out.
        QTRY_VERIFY2_WITH_TIMEOUT(near(surfaceCentre(w), QColor(200, 40, 90)), qPrintable(surfaceCentre(w).name()), TestWait::kMs);

        w.resetOpenGl();
        // Row lengths exceed the visible 64 and 32 samples by 16 and 8. Chroma has half the rows
        // as well, 48 / 2 = 24.
        const int lineSizes[3] = { 80, 40, 40 };
        std::vector<unsigned char> y(80 * 48, 150), u(40 * 24, 60), v(40 * 24, 190);
        std::thread([&] {
            unsigned char* planes[3] = { y.data(), u.data(), v.data() };
            int lines[3] = { lineSizes[0], lineSizes[1], lineSizes[2] };
            w.showYUVImage(planes, 64, 48, lines);
        }).join();
        // Differs clearly from the packed colour, so a leftover of the first picture can't pass.
        const QColor expected = bt601(150, 60, 190);
        QTRY_VERIFY2_WITH_TIMEOUT(near(surfaceCentre(w), expected), qPrintable(surfaceCentre(w).name() + " " + expected.name()), TestWait::kMs);
        w.updateRepaint();
        QVERIFY(near(surfaceCentre(w), expected));
    }

    void otherOperations()
    {
        QMediaElementWindow w;
        w.resize(320, 240);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        w.setHiddenVideoElement(true);
        QVERIFY(w.videoElement()->isHidden());
        w.setHiddenVideoElement(false);
        QVERIFY(!w.videoElement()->isHidden());
        QCOMPARE(w.getVideoElementWid(), w.videoElement()->winId());
        w.refresh();
        // The window paints itself black around the picture.
        w.setVideoElementSize(100, 10);
        const QImage shot = w.grab().toImage();
        // The picture fits as 320 x 32 at top (240 - 32) / 2 = 104, so pixel (5, 5) belongs to the
        // window's own background.
        QCOMPARE(shot.pixelColor(5, 5), QColor(0, 0, 0));
    }

    // A click without moving toggles playback; a move reports the event itself.
    void mouseSignals()
    {
        QMediaElementWindow w;
        w.resize(320, 240);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QSignalSpy press(&w, &QMediaElementWindow::emitMousePressEvent);
        QSignalSpy release(&w, &QMediaElementWindow::emitMouseReleaseEvent);
        QSignalSpy playOrPause(&w, &QMediaElementWindow::emitPlayOrPause);
        QSignalSpy showBtn(&w, &QMediaElementWindow::emitShowBtn);
        QPoint seen;
        connect(&w, &QMediaElementWindow::emitMouseMoveEvent, this, [&](QMouseEvent* e) { seen = e->pos(); });
        QTest::mouseMove(&w, QPoint(10, 12));
        QTRY_COMPARE_WITH_TIMEOUT(seen, QPoint(10, 12), TestWait::kMs);
        QCOMPARE(showBtn.count(), 0); // not full screen
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 12));
        QCOMPARE(press.count(), 1);
        QCOMPARE(release.count(), 1);
        QCOMPARE(playOrPause.count(), 1);

        // The cursor moved between press and release: a drag, not a click.
        const QPoint start = QCursor::pos();
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &down);
        QCursor::setPos(start + QPoint(7, 3));
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), start + QPoint(7, 3), TestWait::kMs);
        // Built after the wait for the cursor to arrive, because this constructor takes the
        // event's global position from QCursor::pos().
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(27, 23), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &up);
        QCOMPARE(release.count(), 2);
        // The release is reported, but play or pause is not raised again: the count stays at the 1
        // from the click.
        QCOMPARE(playOrPause.count(), 1);
    }

    // A double click toggles full screen and refits with the stored size; in full screen a move reports
    // whether the mouse is in the bottom band of 80 pixels.
    void doubleClickAndFullScreen()
    {
        QMediaElementWindow w;
        w.resize(320, 240);
        w.setVideoElementSize(1920, 1080);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QSignalSpy fullScreen(&w, &QMediaElementWindow::emitFullScreen);
        QSignalSpy sizeChange(&w, &QMediaElementWindow::emitVideoElementSizeChange);
        QSignalSpy showBtn(&w, &QMediaElementWindow::emitShowBtn);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &twice);
        QVERIFY(w.isFullScreen());
        QCOMPARE(fullScreen.count(), 1);
        QCOMPARE(sizeChange.count(), 1);

        // Read after the switch, because the band is measured from the full-screen height.
        const int h = w.height();
        // pos() rounds to whole pixels. With a height of 1080, 1000.6 becomes 1001, inside the
        // band, while the 1000.4 of the next event becomes 1000 = 1080 - 80, just outside.
        QMouseEvent low(QEvent::MouseMove, QPointF(5, h - 79.4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &low);
        QMouseEvent edge(QEvent::MouseMove, QPointF(5, h - 79.6), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &edge);
        QCOMPARE(showBtn.count(), 2);
        QCOMPARE(showBtn.at(0).at(0).toBool(), true);
        QCOMPARE(showBtn.at(1).at(0).toBool(), false);

        QApplication::sendEvent(&w, &twice);
        QVERIFY(!w.isFullScreen());
        QCOMPARE(fullScreen.count(), 2);
        QCOMPARE(sizeChange.count(), 2);
        QCOMPARE(w.videoWidth(), 1920);
    }
};

QTEST_MAIN(tst_QMediaElementWindow)
#include "tst_QMediaElementWindow.moc"
