/*
 * Checks the progress indicator from outside: default values, the static geometry helpers, what
 * reaches the screen, and the timer-driven angle. Painting is judged by counting visible pixels in
 * a grab. The animation is judged through a subclass that learns the id of the real timer from its
 * first event and then feeds timer events with that id by hand. That makes the angle checks
 * independent of the clock once the first tick has come.
 */
#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest/QTest>

#include "QProgressIndicator.h"
#include "TestWait.h"

namespace {

// Exposes the timer so the test can step the animation without waiting on the clock.
class Indicator : public QProgressIndicator
{
public:
    using QProgressIndicator::QProgressIndicator;
    // Goes through the override below, so m_lastTimer is overwritten too; a test that needs the
    // real id must copy it before calling this.
    void tick(int id)
    {
        QTimerEvent ev(id);
        timerEvent(&ev);
    }
    int m_lastTimer = 0;

protected:
    void timerEvent(QTimerEvent* e) override
    {
        // Recorded before the base class runs; the value stays 0 until the first event, which is
        // what the animation test waits for.
        m_lastTimer = e->timerId();
        QProgressIndicator::timerEvent(e);
    }
};

int inkedPixels(QWidget& w)
{
    const QImage out = w.grab().toImage();
    // A QColor built from a pixel drops its alpha, so alpha is tested separately; a pixel counts
    // if it is at all opaque and not the window colour.
    int n = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            n += qAlpha(out.pixel(x, y)) > 0
                && QColor(out.pixel(x, y)) != w.palette().color(QPalette::Window);
    return n;
}

} // namespace

class tst_QProgressIndicator : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        QProgressIndicator p;
        QCOMPARE(p.sizeHint(), QSize(20, 20));
        QCOMPARE(p.heightForWidth(37), 37);
        QCOMPARE(p.animationDelay(), 40);
        QCOMPARE(p.isAnimated(), false);
        QCOMPARE(p.isDisplayedWhenStopped(), false);
        QCOMPARE(p.color(), QColor(Qt::black));
        QCOMPARE(p.focusPolicy(), Qt::NoFocus);
        QCOMPARE(p.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(p.property("delay").toInt(), 40);
        p.setProperty("color", QColor(157, 157, 204));
        QCOMPARE(p.color(), QColor(157, 157, 204));
    }

    void metrics_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("width");
        QTest::newRow("80") << 80 << 39 << 19 << 20 << 4;
        QTest::newRow("32") << 32 << 15 << 7 << 8 << 2;
        // Length is outer minus inner in these rows (16 - 8 = 8 here), and one more pixel of side
        // takes width from 2 to 1.
        QTest::newRow("33") << 33 << 16 << 8 << 8 << 1;
    }

    void metrics()
    {
        QFETCH(int, side);
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, length);
        QFETCH(int, width);
        const QProgressIndicator::Metrics m = QProgressIndicator::metricsFor(side);
        QCOMPARE(m.outer, outer);
        QCOMPARE(m.inner, inner);
        QCOMPARE(m.length, length);
        QCOMPARE(m.width, width);
    }

    void dotDiametersAt80()
    {
        const QProgressIndicator::Metrics m = QProgressIndicator::metricsFor(80);
        QCOMPARE(m.maxDot, 12);
        const QList<int> expected = { 12, 11, 10, 9, 7, 7, 6, 5, 3, 3, 2, 0 };
        for (int i = 0; i < 12; ++i)
            QCOMPARE(QProgressIndicator::dotDiameter(i, m.maxDot), expected.at(i));
    }

    void stoppedPaintsNothingUnlessAsked()
    {
        QProgressIndicator p;
        p.resize(40, 40);
        p.setAttribute(Qt::WA_TranslucentBackground);
        p.setColor(Qt::red);
        QCOMPARE(inkedPixels(p), 0);
        p.setDisplayedWhenStopped(true);
        QVERIFY(inkedPixels(p) > 0);
        p.setIndicatorPolicy(QProgressIndicator::Dots);
        QVERIFY(inkedPixels(p) > 0);
    }

    void animationAdvancesThirtyDegreesPerTick()
    {
        Indicator p;
        p.startAnimation();
        QVERIFY(p.isAnimated());
        // Wait for one real tick to learn the timer, then step it by hand.
        QTRY_VERIFY_WITH_TIMEOUT(p.m_lastTimer != 0, TestWait::kMs);
        const int id = p.m_lastTimer;
        const int after = p.angle();
        QCOMPARE(after % 30, 0);
        // Twelve steps of 30 make 360, so the angle must be back where it was; no event loop runs
        // in between, so the real timer cannot add a step.
        for (int i = 0; i < 12; ++i)
            p.tick(id);
        QCOMPARE(p.angle(), after);
        p.tick(id);
        // The modulo covers a start at 330, where the next step gives 0.
        QCOMPARE(p.angle(), (after + 30) % 360);
        // Starting again goes back to 0; stopping ends the timer.
        p.startAnimation();
        QCOMPARE(p.angle(), 0);
        p.stopAnimation();
        QVERIFY(!p.isAnimated());
        // A stray timer event (not ours) leaves the angle alone.
        p.tick(id + 1000);
        QCOMPARE(p.angle(), 0);
    }

    void delayChangeRestartsTheTimer()
    {
        QProgressIndicator p;
        // Setting the delay of a stopped indicator must not start it.
        p.setAnimationDelay(10);
        QCOMPARE(p.animationDelay(), 10);
        QVERIFY(!p.isAnimated());
        p.startAnimation();
        p.setAnimationDelay(20);
        QVERIFY(p.isAnimated());
        QCOMPARE(p.animationDelay(), 20);
    }
};

QTEST_MAIN(tst_QProgressIndicator)
#include "tst_QProgressIndicator.moc"
