#include "OpaqueSkinFrame.h"
#include "QYWDialog.h"
#include "TestWait.h"
#include "WindowTranslucency.h"

#include <QApplication>
#include <QPainter>
#include <QtTest/QTest>

// The skinned windows without a compositing manager: the question asked in one place, with the answer
// decided by the test; the skin's margin cut off and the frame drawn opaque and square (kit B's base here,
// kit A's in tst_WindowBases; the real windows on a real X server in tst_OpaqueSkinnedWindows).

namespace {

const QColor kEdge(200, 40, 40);
const QColor kBody(30, 30, 60);

// A ratio-2 skin: a translucent shadow in the margin (given in image pixels), the frame's edge colour on
// its outer two pixels and a body inside; the frame's corners are cut round (their corner pixel left to the
// shadow).
QImage skin(QSize pixels, QMargins marginPixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 0, 60));
    const QRect frame = image.rect().marginsRemoved(marginPixels);
    QPainter p(&image);
    p.fillRect(frame, kEdge);
    p.fillRect(frame.adjusted(2, 2, -2, -2), kBody);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QPoint& corner :
        { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() })
        p.fillRect(QRect(corner, QSize(1, 1)), QColor(0, 0, 0, 60));
    p.end();
    image.setDevicePixelRatio(2);
    return image;
}

// A frameless dialog of kit B with the skin, translucent (as the dialogs) or painting its whole ground (as
// the edit window).
struct SkinnedDialog : QYWDialog
{
    explicit SkinnedDialog(const QImage& image, bool translucent = true)
    {
        setAttribute(Qt::WA_TranslucentBackground, translucent);
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setBackgroundImage(image, false);
    }
};

} // namespace

Q_DECLARE_METATYPE(QMargins)

class tst_OpaqueSkinFrame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { WindowTranslucency::setAnswer(std::nullopt); }

    // The platform's answer unless one is set; only X11 can lack a compositing manager.
    void answerComesFromThePlatformUnlessSet()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(WindowTranslucency::shows());
        WindowTranslucency::setAnswer(false);
        QVERIFY(!WindowTranslucency::shows());
        WindowTranslucency::setAnswer(std::nullopt);
        QVERIFY(WindowTranslucency::shows());
    }

    // Where translucency does not show, every top-level window draws opaque, translucent or not; with it,
    // only a window that paints its whole ground does; a child never does.
    void drawsOpaqueEveryWindowWithoutTranslucency()
    {
        WindowTranslucency::setAnswer(false);
        QWidget window;
        QVERIFY(WindowTranslucency::drawsOpaque(window));
        window.setAttribute(Qt::WA_TranslucentBackground);
        QVERIFY(WindowTranslucency::drawsOpaque(window));
        QWidget child(&window);
        child.setAttribute(Qt::WA_TranslucentBackground);
        QVERIFY(!WindowTranslucency::drawsOpaque(child));
        WindowTranslucency::setAnswer(true);
        QVERIFY(!WindowTranslucency::drawsOpaque(window));
        window.setAttribute(Qt::WA_TranslucentBackground, false);
        QVERIFY(WindowTranslucency::drawsOpaque(window));
        QVERIFY(!WindowTranslucency::drawsOpaque(child));
    }

    // The margin is read from the skin, in logical pixels; a pixel partly transparent belongs to the frame.
    void marginsComeFromTheSkin_data()
    {
        QTest::addColumn<QMargins>("pixels");
        QTest::addColumn<QMargins>("logical");
        QTest::newRow("even") << QMargins(8, 8, 8, 8) << QMargins(4, 4, 4, 4);
        QTest::newRow("each side its own") << QMargins(8, 6, 10, 4) << QMargins(4, 3, 5, 2);
        QTest::newRow("odd") << QMargins(7, 9, 1, 0) << QMargins(3, 4, 0, 0);
        QTest::newRow("none") << QMargins() << QMargins();
    }
    void marginsComeFromTheSkin()
    {
        QFETCH(QMargins, pixels);
        QFETCH(QMargins, logical);
        const QImage image = skin(QSize(120, 80), pixels);
        QCOMPARE(OpaqueSkinFrame::margins(image), logical);
        QCOMPARE(OpaqueSkinFrame::edgeColour(image), kEdge);
    }

    void nullSkinHasNoMargin()
    {
        QCOMPARE(OpaqueSkinFrame::margins(QImage()), QMargins());
        QVERIFY(!OpaqueSkinFrame::edgeColour(QImage()).isValid());
    }

    // Without translucency the margin is cut off at every size, and the frame's corners are the edge
    // colour, for a translucent window as for one that paints its whole ground; a window that paints its
    // whole ground is cut so with a compositing manager too (its margin would show the shadow drawn on that
    // ground); only a translucent window with one is whole, its corners showing the shadow.
    void marginCutOffAndCornersOpaque_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<bool>("shows");
        QTest::newRow("translucent, no compositing manager") << true << false;
        QTest::newRow("translucent, compositing manager") << true << true;
        QTest::newRow("opaque, no compositing manager") << false << false;
        QTest::newRow("opaque, compositing manager") << false << true;
    }
    void marginCutOffAndCornersOpaque()
    {
        QFETCH(bool, translucent);
        QFETCH(bool, shows);
        WindowTranslucency::setAnswer(shows);
        SkinnedDialog dialog(skin(QSize(240, 160), QMargins(8, 8, 8, 8)), translucent);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestWait::kMs));
        const QRect frame(4, 4, 112, 72);
        const bool whole = shows && translucent;
        QCOMPARE(dialog.mask(), whole ? QRegion() : QRegion(frame));
        const QImage drawn = dialog.grab().toImage();
        for (const QPoint& corner :
            { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() }) {
            // The skin's own corner pixel, a faint shadow, lies over the ground.
            const QRgb pixel = drawn.pixel(corner);
            const bool edgeColoured = qAlpha(pixel) == 255 && qAbs(qRed(pixel) - kEdge.red()) <= 16
                && qAbs(qGreen(pixel) - kEdge.green()) <= 16 && qAbs(qBlue(pixel) - kEdge.blue()) <= 16;
            QCOMPARE(edgeColoured, !whole);
            if (whole)
                QVERIFY(qAlpha(pixel) < 255);
        }
        // Inside the corner, the skin as it is.
        QCOMPARE(QColor(drawn.pixel(frame.center())), kBody);
        dialog.resize(300, 200);
        QCOMPARE(dialog.mask(), whole ? QRegion() : QRegion(QRect(4, 4, 292, 192)));
    }

    // A compositing manager that starts takes the cut off at the next resize.
    void maskGoesWhenTranslucencyShowsAgain()
    {
        WindowTranslucency::setAnswer(false);
        SkinnedDialog dialog(skin(QSize(240, 160), QMargins(8, 8, 8, 8)), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestWait::kMs));
        QVERIFY(!dialog.mask().isEmpty());
        WindowTranslucency::setAnswer(true);
        dialog.resize(200, 150);
        QCOMPARE(dialog.mask(), QRegion());
    }

    // A skin without a margin, translucent or not, is left whole.
    void marginlessSkinsKeepTheirShape()
    {
        WindowTranslucency::setAnswer(false);
        for (const bool translucent : { true, false }) {
            SkinnedDialog marginless(skin(QSize(240, 160), QMargins()), translucent);
            marginless.show();
            QVERIFY(QTest::qWaitForWindowExposed(&marginless, TestWait::kMs));
            QCOMPARE(marginless.mask(), QRegion());
        }
    }
};

QTEST_MAIN(tst_OpaqueSkinFrame)
#include "tst_OpaqueSkinFrame.moc"
