#include "DualSliderTrack.h"

#include <QtTest/QTest>

#include <cmath>

// The range slider's arithmetic without a widget: positions from percent, drags, and the fractions
// they report.
namespace {

// A slider as the Trim tab builds it: 11-pixel start and end handles, an 11-pixel play handle.
DualSliderTrack track(int width)
{
    DualSliderTrack t;
    t.width = width;
    t.startWidth = 11;
    t.endWidth = 11;
    t.playWidth = 11;
    t.e = float(t.playSpan());
    return t;
}

} // namespace

class tst_DualSliderTrack : public QObject
{
    Q_OBJECT

private slots:
    void lengths()
    {
        DualSliderTrack t = track(401);
        QCOMPARE(t.trackLength(), 379);
        QCOMPARE(t.playSpan(), 379);
        t.endWidth = 15;
        QCOMPARE(t.trackLength(), 379);
        QCOMPARE(t.playSpan(), 375);
    }

    void percentSetters_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("end");
        QTest::addColumn<float>("s");
        QTest::addColumn<float>("e");
        // L = 379.
        QTest::newRow("full") << 0.0f << 100.0f << 0.0f << 379.0f;
        QTest::newRow("start onto end keeps 2 px") << 100.0f << 100.0f << 377.0f << 379.0f;
        QTest::newRow("end onto start keeps 2 px") << 0.0f << 0.0f << 0.0f << 2.0f;
        QTest::newRow("middle") << 25.0f << 75.0f << 94.75f << 284.25f;
        QTest::newRow("below range") << -5.0f << 150.0f << 0.0f << 379.0f;
    }

    // The start is set against the end at 100 %, then the end against that start.
    void percentSetters()
    {
        QFETCH(float, start);
        QFETCH(float, end);
        QFETCH(float, s);
        QFETCH(float, e);
        DualSliderTrack t = track(401);
        t.setStartPercent(start);
        t.setEndPercent(end);
        QCOMPARE(t.s, s);
        QCOMPARE(t.e, e);
        QVERIFY(t.e - t.s >= 2);
    }

    void playPercent()
    {
        DualSliderTrack t = track(401);
        t.setPlayPercent(50);
        QCOMPARE(t.p, 189.5f);
        QCOMPARE(t.playX(), 189 + 11 - 5);
        t.setPlayPercent(120);
        QCOMPARE(t.playFraction(), 1.0);
        t.setPlayPercent(0);
        QCOMPARE(t.playFraction(), 0.0);
    }

    void dragStart_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("handleX");
        QTest::addColumn<float>("s");
        // S = 11, S / 2 = 5; the end handle's left edge is at 300.
        QTest::newRow("near the start snaps to 0") << 4 << 0 << 0.0f;
        QTest::newRow("before the track") << -30 << 0 << 0.0f;
        QTest::newRow("at S/2 stays") << 5 << 5 << 5.0f;
        QTest::newRow("free") << 120 << 120 << 120.0f;
        QTest::newRow("onto the end handle touches it") << 295 << 289 << 289.0f;
    }

    void dragStart()
    {
        QFETCH(int, x);
        QFETCH(int, handleX);
        QFETCH(float, s);
        DualSliderTrack t = track(401);
        QCOMPARE(t.dragStart(x, 300), handleX);
        QCOMPARE(t.s, s);
        QCOMPARE(t.startX(), handleX);
    }

    void dragEnd_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("handleX");
        // The start handle's right edge is at 111.
        QTest::newRow("onto the start handle touches it") << 100 << 111;
        QTest::newRow("free") << 250 << 250;
        QTest::newRow("just inside") << 389 << 389;
        QTest::newRow("past the end") << 395 << 390;
    }

    // A dragged end handle reports the fraction setEndValue gives the same handle position, so a
    // handle left where it was dropped keeps its time.
    void dragEnd()
    {
        QFETCH(int, x);
        QFETCH(int, handleX);
        DualSliderTrack t = track(401);
        QCOMPARE(t.dragEnd(x, 111), handleX);
        QCOMPARE(t.endX(), handleX);
        QCOMPARE(t.endFraction(), double(handleX - 11) / 379);

        // One pixel is 1/379 of the track; the two agree far closer than that.
        DualSliderTrack set = track(401);
        set.setEndPercent(float(t.endFraction() * 100));
        QVERIFY2(qAbs(set.endFraction() - t.endFraction()) < 1e-5,
            qPrintable(QString("%1 vs %2").arg(set.endFraction()).arg(t.endFraction())));
    }

    void dragEndAtRightIsWhole()
    {
        DualSliderTrack t = track(401);
        t.dragEnd(1000, 0);
        QCOMPARE(t.endFraction(), 1.0);
    }

    void dragPlay_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<float>("p");
        QTest::newRow("before the track") << 0 << 0.0f;
        QTest::newRow("at the low clamp") << 6 << 0.0f;
        QTest::newRow("free") << 100 << 94.0f;
        QTest::newRow("past the end") << 390 << 379.0f;
    }

    // The play handle's centre is its position along the track.
    void dragPlay()
    {
        QFETCH(int, x);
        QFETCH(float, p);
        DualSliderTrack t = track(401);
        const int handleX = t.dragPlay(x);
        QCOMPARE(t.p, p);
        QCOMPARE(handleX, t.playX());
        QCOMPARE(handleX + 5, int(t.p) + 11 - 5 + 5);
    }

    void pressTrack_data()
    {
        QTest::addColumn<int>("lx");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<float>("p");
        // p starts at 50; S - P/2 = 6, S = 11.
        QTest::newRow("inside") << 200 << true << 189.0f;
        QTest::newRow("between S - P/2 and S stays") << 8 << false << 50.0f;
        QTest::newRow("at S - P/2 clamps") << 6 << true << 0.0f;
        QTest::newRow("right end") << 390 << true << 379.0f;
    }

    void pressTrack()
    {
        QFETCH(int, lx);
        QFETCH(bool, moved);
        QFETCH(float, p);
        DualSliderTrack t = track(401);
        t.p = 50;
        QCOMPARE(t.pressTrack(lx), moved);
        QCOMPARE(t.p, p);
    }

    // A move clamps at S, where a press would leave the handle.
    void moveTrackClampsAtS()
    {
        DualSliderTrack t = track(401);
        t.p = 50;
        QVERIFY(t.moveTrack(8));
        QCOMPARE(t.p, 0.0f);
    }

    void narrowerThanHandles_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("zero") << 0;
        QTest::newRow("one handle") << 11;
        QTest::newRow("exactly two handles") << 22;
    }

    // A track of length 0 or less never divides: every fraction is 0.
    void narrowerThanHandles()
    {
        QFETCH(int, width);
        DualSliderTrack t = track(width);
        t.setStartPercent(40);
        t.setEndPercent(60);
        t.setPlayPercent(50);
        t.dragStart(3, width);
        t.dragEnd(5, 0);
        t.dragPlay(2);
        t.pressTrack(1);
        for (double f : { t.startFraction(), t.endFraction(), t.playFraction() }) {
            QVERIFY(std::isfinite(f));
            QCOMPARE(f, 0.0);
        }
    }
};

QTEST_APPLESS_MAIN(tst_DualSliderTrack)
#include "tst_DualSliderTrack.moc"
