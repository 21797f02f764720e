/*
 * Exercises a progress bar and a slider that shares its interface: clamping and range rules, the
 * mapping from pointer positions to values, key and wheel steps, the thumb, and painting with and
 * without images. A press or drag changes the value and reports it as a fraction of the range from
 * 0 to 1, while keys and the wheel only emit a number of steps and leave the value alone. The
 * thumb is a separate button whose presses and drags act on the slider, and it is moved again when
 * the value or size changes.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "TestWait.h"

namespace {

// Writes the image as a file, since the setters take a path; dir must outlive the call that loads
// it.
QString saveSolid(const QTemporaryDir& dir, const QString& name, int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

// Moves carry no button of their own, as in Qt, while buttons says what is held; the default is a
// left drag. For a release pass Qt::NoButton.
void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

const QRgb kTrack = qRgb(30, 30, 30);
const QRgb kFill = qRgb(74, 144, 217);

} // namespace

class tst_QYWBaseSlider : public QObject
{
    Q_OBJECT

private slots:
    void valueIsClampedAndReported()
    {
        QYWBaseProgress bar;
        QSignalSpy changed(&bar, SIGNAL(valueChanged(double)));
        bar.setValue(150.0);
        QCOMPARE(bar.value(), 100.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDouble(), 100.0);
        // 150 differs from the stored 100, so it is taken (and clamped) again.
        bar.setValue(150.0);
        QCOMPARE(changed.count(), 2);
        bar.setValue(100);
        QCOMPARE(changed.count(), 2);
        bar.setValue(-5.0);
        QCOMPARE(bar.value(), 0.0);
    }

    void rangeIsOrdered()
    {
        QYWBaseProgress bar;
        bar.setValue(80);
        QSignalSpy changed(&bar, SIGNAL(valueChanged(double)));
        bar.setRange(100, 0);
        QCOMPARE(bar.minimum(), 0.0);
        QCOMPARE(bar.maximum(), 100.0);
        // 80 no longer fits and is pulled to 50, without a valueChanged signal.
        bar.setRange(0, 50);
        QCOMPARE(bar.value(), 50.0);
        QCOMPARE(changed.count(), 0);
        // A minimum above the maximum takes the maximum along: 70 is over 50, so both become 70,
        // and the value, 50 until now, follows.
        bar.setMinimum(70);
        QCOMPARE(bar.minimum(), 70.0);
        QCOMPARE(bar.maximum(), 70.0);
        QCOMPARE(bar.value(), 70.0);
    }

    void emptyRangeHasFractionZero()
    {
        QYWBaseSlider slider;
        slider.resize(100, 20);
        // The range has no width, so a plain (value - minimum) / (maximum - minimum) would divide
        // by zero; the fraction is 0 instead.
        slider.setRange(5, 5);
        slider.setValue(5.0);
        QCOMPARE(slider.fraction(), 0.0);
        QCOMPARE(slider.getFormatValue(), QString("0.0%"));
        slider.setBtnImage(QString());
        slider.grab();
        QSignalSpy sent(&slider, SIGNAL(sendProgressValue(double)));
        mouse(&slider, QEvent::MouseButtonPress, QPoint(60, 10));
        QCOMPARE(slider.value(), 5.0);
        QCOMPARE(sent.count(), 0);
        QTest::keyClick(&slider, Qt::Key_Right);
        QCOMPARE(slider.value(), 5.0);
    }

    void offsetsLargerThanTheBarAreDropped()
    {
        QYWBaseProgress bar;
        bar.resize(100, 10);
        // 60 + 50 = 110 is more than the 100-pixel bar, so both go to 0, not just the one that is
        // too much.
        bar.setOffset(60, 50);
        QCOMPARE(bar.getTLOffset(), 0);
        QCOMPARE(bar.getRBOffset(), 0);
        bar.setOffset(10, 20);
        QCOMPARE(bar.getTLOffset(), 10);
        QCOMPARE(bar.trackLength(), 70);
    }

    void pressPositionsToValues_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fraction");
        // 200 pixels wide, offsets 0: the track is the whole width.
        QTest::newRow("start of 0..200") << 0.0 << 200.0 << 100.0 << 0 << 0.0 << 0.0;
        // x 200 is one past the last pixel column, yet it counts as the track's end, so the
        // maximum can be reached.
        QTest::newRow("end of 0..200") << 0.0 << 200.0 << 100.0 << 200 << 200.0 << 1.0;
        QTest::newRow("quarter of 0..200") << 0.0 << 200.0 << 100.0 << 50 << 50.0 << 0.25;
        // 100 / 200 is 0.5, and 50 + 0.5 * 50 = 75: the fraction is of the range, not of the
        // maximum.
        QTest::newRow("middle of 50..100") << 50.0 << 100.0 << 50.0 << 100 << 75.0 << 0.5;
    }

    void pressPositionsToValues()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, start);
        QFETCH(int, x);
        QFETCH(double, value);
        QFETCH(double, fraction);
        QYWBaseSlider slider;
        slider.resize(200, 20);
        slider.setRange(minimum, maximum);
        // Each row starts at a value other than the expected one, so the press has something to
        // change and to send.
        slider.setValue(start);
        QSignalSpy sent(&slider, SIGNAL(sendProgressValue(double)));
        QSignalSpy pressed(&slider, SIGNAL(sendPressEvent(QMouseEvent*)));
        QSignalSpy released(&slider, SIGNAL(sendReleseEvent(QMouseEvent*)));
        mouse(&slider, QEvent::MouseButtonPress, QPoint(x, 10));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(slider.value(), value);
        QCOMPARE(sent.count(), 1);
        // The signal carries the fraction: the quarter row sets the value 50 but sends 0.25.
        QCOMPARE(sent.at(0).at(0).toDouble(), fraction);
        // Pressing the same place again changes nothing and sends nothing.
        mouse(&slider, QEvent::MouseButtonPress, QPoint(x, 10));
        QCOMPARE(sent.count(), 1);
        mouse(&slider, QEvent::MouseButtonRelease, QPoint(x, 10), Qt::NoButton);
        QCOMPARE(released.count(), 1);
    }

    void pressOutsideTheTrackIsIgnored()
    {
        QYWBaseSlider slider;
        slider.resize(200, 20);
        // The track now runs from x 20 to x 180, so x 10 lies in front of it.
        slider.setOffset(20, 20);
        QSignalSpy pressed(&slider, SIGNAL(sendPressEvent(QMouseEvent*)));
        mouse(&slider, QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(slider.value(), 0.0);
        // A drag with the button held follows the pointer, clamped to the track; without a button nothing.
        mouse(&slider, QEvent::MouseMove, QPoint(300, 10));
        QCOMPARE(slider.value(), 100.0);
        mouse(&slider, QEvent::MouseMove, QPoint(100, 10), Qt::NoButton);
        QCOMPARE(slider.value(), 100.0);
        slider.setEnabledPull(false);
        // With pulling switched on this would give (100 - 20) / 160 = 0.5, the value 50.
        mouse(&slider, QEvent::MouseButtonPress, QPoint(100, 10));
        QCOMPARE(slider.value(), 100.0);
    }

    void verticalValuesGrowUpward()
    {
        QYWBaseSlider slider;
        slider.setProgressPolicy(QYWBaseProgress::VerticalBar);
        slider.resize(20, 100);
        mouse(&slider, QEvent::MouseButtonPress, QPoint(10, 25));
        // Measured from the bottom: (100 - 25) / 100 = 0.75.
        QCOMPARE(slider.value(), 75.0);
        mouse(&slider, QEvent::MouseButtonPress, QPoint(10, 100));
        QCOMPARE(slider.value(), 0.0);
    }

    // Keys ask for whole steps and leave the value to its owner, which decides what a step is.
    void keySteps_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("steps"); // 0: nothing asked
        QTest::newRow("left") << int(Qt::Key_Left) << -1;
        QTest::newRow("down") << int(Qt::Key_Down) << -1;
        QTest::newRow("right") << int(Qt::Key_Right) << 1;
        QTest::newRow("up") << int(Qt::Key_Up) << 1;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 10;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << -10;
        // Home and End ask for the same number of steps with opposite sign.
        QTest::newRow("home") << int(Qt::Key_Home) << -QYWBaseSlider::kToEnd;
        QTest::newRow("end") << int(Qt::Key_End) << QYWBaseSlider::kToEnd;
        QTest::newRow("return does nothing") << int(Qt::Key_Return) << 0;
    }

    void keySteps()
    {
        QFETCH(int, key);
        QFETCH(int, steps);
        QYWBaseSlider slider;
        slider.setRange(0, 200);
        // Starts in the middle, so a slider that moved itself in either direction would be
        // noticed.
        slider.setValue(100.0);
        QSignalSpy asked(&slider, &QYWBaseSlider::sendSteps);
        QSignalSpy changed(&slider, SIGNAL(valueChanged(double)));
        QSignalSpy sent(&slider, SIGNAL(sendProgressValue(double)));
        QTest::keyClick(&slider, Qt::Key(key));
        // A key without a meaning sends no signal at all, not one with 0.
        QCOMPARE(asked.count(), steps == 0 ? 0 : 1);
        if (steps != 0)
            QCOMPARE(asked.at(0).at(0).toInt(), steps);
        QCOMPARE(slider.value(), 100.0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(sent.count(), 0);
    }

    void pageStepIsSet()
    {
        QYWBaseSlider slider;
        slider.setPageStep(25);
        QSignalSpy asked(&slider, &QYWBaseSlider::sendSteps);
        QTest::keyClick(&slider, Qt::Key_PageDown);
        QCOMPARE(asked.at(0).at(0).toInt(), -25);
    }

    // A wheel notch is one step; the parts of a notch a fine wheel sends add up.
    void wheelSteps()
    {
        QYWBaseSlider slider;
        slider.resize(200, 20);
        QSignalSpy asked(&slider, &QYWBaseSlider::sendSteps);
        // The delta is in Qt's eighths of a degree, where 120 is one notch of a common wheel. Only
        // the vertical part is set.
        const auto wheel = [&slider](int delta) {
            QWheelEvent event(QPointF(100, 10), slider.mapToGlobal(QPoint(100, 10)), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&slider, &event);
        };
        // Two notches in one event come out as one signal with 2, not two signals with 1.
        wheel(240);
        wheel(-120);
        // Half a notch is kept and sends nothing; the next 60 completes 120 and sends one step.
        wheel(60);
        QCOMPARE(asked.count(), 2);
        wheel(60);
        QCOMPARE(asked.count(), 3);
        QCOMPARE(asked.at(0).at(0).toInt(), 2);
        QCOMPARE(asked.at(1).at(0).toInt(), -1);
        QCOMPARE(asked.at(2).at(0).toInt(), 1);
        QCOMPARE(slider.value(), 0.0);
    }

    void thumbRaisesOffsetsAndFollowsTheValue()
    {
        QTemporaryDir dir;
        // Four cells of 40 pixels, which at ratio 2 make a thumb of 20 by 20.
        const QString thumb = saveSolid(dir, "thumb.png", 160, 40, qRgb(220, 220, 220));
        QYWBaseSlider slider;
        slider.resize(120, 30);
        slider.show();
        QVERIFY(slider.setBtnImage(thumb));
        QYWBaseButton* button = slider.getButton();
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(20, 20));
        // The offsets rise to half the thumb's width, 20 / 2 = 10, which leaves 120 - 10 - 10 =
        // 100 for the track.
        QCOMPARE(slider.getTLOffset(), 10);
        QCOMPARE(slider.getRBOffset(), 10);
        const int L = slider.trackLength();
        QCOMPARE(L, 100);
        // The left edge is offset + L * v / 100 - 1, cut to a whole pixel, minus half the thumb.
        // For 37 that is 10 + 37 - 1 = 46, minus 10 = 36; for 0 it is -1 and for 100 it is 99.
        for (double v : { 0.0, 37.0, 100.0 }) {
            slider.setValue(v);
            // Placed as soon as the value changes, not at the next paint.
            QCOMPARE(button->x(), int(10 + L * v / 100.0 - 1) - 10);
            QCOMPARE(button->y(), (30 - 20) / 2);
        }
        slider.setBtnOffset(-4);
        QCOMPARE(button->y(), 1);
        // A resize moves the thumb along with the track.
        slider.setValue(50.0);
        slider.resize(220, 30);
        // The track is now 220 - 20 = 200, so x is 10 + 100 - 1 - 10 = 99.
        QCOMPARE(button->x(), int(10 + 200 * 0.5 - 1) - 10);
    }

    void missingThumbImageGivesANarrowThumb()
    {
        QYWBaseSlider slider;
        slider.resize(120, 16);
        // Reports success although the file is missing: a thumb of 10 pixels and the slider's full
        // height is used, with offsets of 5.
        QVERIFY(slider.setBtnImage(QStringLiteral("/no/such/thumb.png")));
        QCOMPARE(slider.getButton()->size(), QSize(10, 16));
        QCOMPARE(slider.getTLOffset(), 5);
    }

    void thumbDragMovesTheValue()
    {
        QTemporaryDir dir;
        QWidget window;
        QYWBaseSlider slider(&window);
        slider.setGeometry(0, 0, 120, 30);
        slider.setBtnImage(saveSolid(dir, "thumb.png", 160, 40, qRgb(220, 220, 220)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::kMs));
        QSignalSpy pressed(&slider, SIGNAL(sendPressEvent(QMouseEvent*)));
        QSignalSpy released(&slider, SIGNAL(sendReleseEvent(QMouseEvent*)));
        QSignalSpy sent(&slider, SIGNAL(sendProgressValue(double)));
        QYWBaseButton* button = slider.getButton();
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(pressed.count(), 1);
        // Drag the thumb to x 60 of the slider: the middle of the 100-pixel track.
        const QPoint target = button->mapFrom(&slider, QPoint(60, 15));
        // Built by hand so that the left button counts as held during the move. In slider terms x
        // 60 is (60 - 10) / 100 = 0.5 of the track.
        QMouseEvent move(QEvent::MouseMove, target, button->mapToGlobal(target), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        QCOMPARE(slider.value(), 50.0);
        QCOMPARE(sent.count(), 1);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, target);
        QCOMPARE(released.count(), 1);
    }

    void fillCoversTheFraction()
    {
        QTemporaryDir dir;
        QYWBaseSlider slider;
        slider.resize(100, 10);
        QVERIFY(slider.setBottomImage(saveSolid(dir, "track.png", 40, 8, kTrack)));
        QVERIFY(slider.setTopImage(saveSolid(dir, "fill.png", 40, 8, kFill)));
        // 75 lies halfway between 50 and 100, so the fill ends at x 50, between the samples at 45
        // and 55. Dividing 75 by 100 would put it at 75.
        slider.setRange(50, 100);
        slider.setValue(75.0);
        // The 8-pixel image is 4 high at ratio 2 and covers y 3 to 6, so row 5 is on the track and
        // row 1 is not.
        const QImage out = slider.grab().toImage();
        QCOMPARE(QColor(out.pixel(25, 5)), QColor(kFill));
        QCOMPARE(QColor(out.pixel(45, 5)), QColor(kFill));
        QCOMPARE(QColor(out.pixel(55, 5)), QColor(kTrack));
        QCOMPARE(QColor(out.pixel(80, 5)), QColor(kTrack));
        // The 4-pixel track is centred in the 10-pixel bar.
        QCOMPARE(qAlpha(out.pixel(80, 1)), 0);
    }

    // A disabled slider draws its track and fill faded, at the kit's disabled opacity.
    void disabledBarIsFaded()
    {
        QTemporaryDir dir;
        QYWBaseSlider slider;
        slider.resize(100, 10);
        QVERIFY(slider.setBottomImage(saveSolid(dir, "track.png", 40, 8, kTrack)));
        QVERIFY(slider.setTopImage(saveSolid(dir, "fill.png", 40, 8, kFill)));
        slider.setRange(0, 100);
        slider.setValue(50.0);
        slider.setEnabled(false);
        const QImage out = slider.grab().toImage();
        // The track alone, and the fill laid over the track: each at the disabled opacity.
        const qreal k = QYWBaseProgress::kDisabledOpacity;
        QVERIFY(qAbs(qAlpha(out.pixel(80, 5)) - qRound(255 * k)) <= 2);
        // Two layers of opacity k let (1 - k) * (1 - k) of the background through; with k at 0.5
        // that would be alpha 191.
        QVERIFY(qAbs(qAlpha(out.pixel(25, 5)) - qRound(255 * (1 - (1 - k) * (1 - k)))) <= 2);
        slider.setEnabled(true);
        QCOMPARE(qAlpha(slider.grab().toImage().pixel(25, 5)), 255);
    }

    void paletteBarsWithoutImages()
    {
        // Without images the track takes QPalette::Window and the fill QPalette::Highlight; a vertical
        // bar fills from the bottom.
        QYWBaseProgress bar;
        bar.setProgressPolicy(QYWBaseProgress::VerticalBar);
        // Square ends and no text, so that the sampled pixels near the ends and in the middle show
        // the bare colours.
        bar.setCircle(false);
        bar.setFormat(QString());
        bar.resize(10, 100);
        // A quarter of 100 pixels from the bottom: y 75 to 99 is fill, the rest track.
        bar.setValue(25);
        const QImage out = bar.grab().toImage();
        QCOMPARE(QColor(out.pixel(5, 95)), QColor(6, 176, 37));
        QCOMPARE(QColor(out.pixel(5, 80)), QColor(6, 176, 37));
        QCOMPARE(QColor(out.pixel(5, 70)), QColor(230, 230, 230));
        QCOMPARE(QColor(out.pixel(5, 5)), QColor(230, 230, 230));
    }

    void missingImagesKeepTheSkin()
    {
        QTemporaryDir dir;
        QYWBaseProgress bar;
        QVERIFY(bar.setBottomImage(saveSolid(dir, "track.png", 40, 8, kTrack)));
        QVERIFY(!bar.setBottomImage(dir.filePath("missing.png")));
        QVERIFY(!bar.setTopImage(dir.filePath("missing.png")));
        QVERIFY(!bar.bottomImage().isNull());
        QCOMPARE(bar.bottomImage().devicePixelRatio(), 2.0);
    }

    void thinBarGrowsToItsTrackImage()
    {
        QTemporaryDir dir;
        QYWBaseProgress bar;
        bar.resize(100, 4);
        bar.show();
        bar.setBottomImage(saveSolid(dir, "track.png", 40, 12, kTrack));
        // The bar takes the image's full 12 pixels here, not the 6 it has at ratio 2.
        QCOMPARE(bar.height(), 12);
        bar.resize(100, 6);
        QCOMPARE(bar.height(), 12);
    }

    void endRadius_data()
    {
        QTest::addColumn<bool>("rounded");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("radius");
        // 20 pixels high without a track image: half of it, or the stored radius up to that.
        QTest::newRow("default") << true << -1 << 10;
        QTest::newRow("stored 3") << true << 3 << 3;
        // 30 is over half of 20, so 10 is used, but 30 stays stored for the check after the second
        // resize.
        QTest::newRow("stored too large") << true << 30 << 10;
        QTest::newRow("square ends") << false << 3 << 0;
    }

    void endRadius()
    {
        QFETCH(bool, rounded);
        QFETCH(int, stored);
        QFETCH(int, radius);
        QYWBaseProgress bar;
        bar.resize(100, 20);
        bar.setCircle(rounded);
        bar.setCircleLenght(stored);
        QCOMPARE(bar.getDefaultCircle(), radius);
        // The clamp belongs to this thickness only: a thicker bar gets the stored radius back.
        bar.resize(100, 80);
        // Half of 80 is 40, so both 3 and 30 fit now. The -1 row has no stored radius to bring
        // back.
        if (rounded && stored > 0)
            QCOMPARE(bar.getDefaultCircle(), stored);
    }

    void valueText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("default") << QString("%p%") << 1 << QString("25.0%");
        // %m gives 101 for the default range 0 to 100, the number of whole values counted with
        // both ends.
        QTest::newRow("value and span") << QString("%v of %m") << 0 << QString("25 of 101");
        QTest::newRow("empty") << QString() << 1 << QString();
    }

    void valueText()
    {
        QFETCH(QString, format);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QYWBaseProgress bar;
        bar.setFormat(format);
        bar.setDecimals(decimals);
        bar.setValue(25);
        QCOMPARE(bar.getFormatValue(), text);
    }

    void valueTextIsDrawnOnlyWithAFormat()
    {
        QYWBaseProgress bar;
        bar.resize(200, 30);
        // Track and fill are both made black, so a white pixel can only come from the text.
        QPalette pal = bar.palette();
        pal.setColor(QPalette::All, QPalette::Window, Qt::black);
        pal.setColor(QPalette::All, QPalette::Highlight, Qt::black);
        pal.setColor(QPalette::All, QPalette::WindowText, Qt::white);
        bar.setPalette(pal);
        bar.setValue(25);
        auto whitePixels = [&bar]() {
            const QImage out = bar.grab().toImage();
            int n = 0;
            for (int x = 60; x < 140; ++x)
                for (int y = 0; y < 30; ++y)
                    n += QColor(out.pixel(x, y)) == QColor(Qt::white);
            return n;
        };
        QVERIFY(whitePixels() > 0);
        bar.setFormat(QString(""));
        QCOMPARE(whitePixels(), 0);
    }
};

QTEST_MAIN(tst_QYWBaseSlider)
#include "tst_QYWBaseSlider.moc"
