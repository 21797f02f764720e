/*
 * Checks SegmentTimeMath with tables of numbers and no window. Qt Test pairs each slot with the
 * one of the same name plus _data and runs it once per row, so a new case is a new row. The
 * percent functions are checked for cutting, holding at 100 and falling back, timeFromFraction for
 * its result and its output argument. The last two pairs cover the range rules: single clamps on
 * raw values, then cutRange and storeCut, which must agree on one expected range.
 */
#include "SegmentTimeMath.h"
#include "YwVideoConvertItem.h"

#include <QtTest/QTest>

#include <cmath>
#include <limits>

// The segment time arithmetic on its own: percentages for the cut bar, times from slider fractions and
// the clamps that keep a cut inside its source.
class tst_SegmentTimeMath : public QObject
{
    Q_OBJECT

private slots:
    // Times and durations are whole numbers of which 1000 make a millisecond. The fallback is what
    // comes back when the duration cuts down to 0 ms and cannot be divided by.
    void percentFromMs_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<float>("fallback");
        QTest::addColumn<float>("expected");
        QTest::newRow("a quarter") << quint64(2'500'000) << quint64(10'000'000) << 0.f << 25.f;
        // Both sides are cut to whole milliseconds before dividing.
        QTest::newRow("time truncated to ms") << quint64(1'999) << quint64(10'000) << 0.f << 10.f;
        // 1000 is 1 ms and 2999 is cut to 2 ms, so the result is 50, where undivided values would
        // give about 33.
        QTest::newRow("duration truncated to ms") << quint64(1'000) << quint64(2'999) << 0.f << 50.f;
        QTest::newRow("past the end holds at 100")
            << quint64(20'000'000) << quint64(10'000'000) << 0.f << 100.f;
        // 999 cuts to 0 ms, so the caller's fallback decides. This row and the next share the
        // duration and differ in the answer: 0 suits a cut's start, 100 its end.
        QTest::newRow("under a ms: start fallback") << quint64(0) << quint64(999) << 0.f << 0.f;
        QTest::newRow("under a ms: end fallback") << quint64(999) << quint64(999) << 100.f << 100.f;
        QTest::newRow("zero duration") << quint64(5) << quint64(0) << 100.f << 100.f;
    }
    void percentFromMs()
    {
        // QFETCH finds a column by the variable's name and checks its type, so both must match the
        // addColumn calls.
        QFETCH(quint64, time);
        QFETCH(quint64, duration);
        QFETCH(float, fallback);
        QFETCH(float, expected);
        // QCOMPARE on floats allows a small relative difference, so 19.99 style results need not
        // match to the last bit; an expected 0 has to be met exactly.
        QCOMPARE(SegmentTimeMath::percentFromMs(time, duration, fallback), expected);
    }

    void percentExact_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<float>("fallback");
        QTest::addColumn<float>("expected");
        // The same 1999 of 10000 gives 10 in percentFromMs, since nothing is cut to milliseconds
        // here.
        QTest::newRow("sub-ms precision") << quint64(1'999) << quint64(10'000) << 0.f << 19.99f;
        QTest::newRow("a source under a ms") << quint64(250) << quint64(500) << 0.f << 50.f;
        QTest::newRow("past the end holds at 100") << quint64(11) << quint64(10) << 0.f << 100.f;
        QTest::newRow("zero duration takes the fallback") << quint64(0) << quint64(0) << 100.f << 100.f;
    }
    void percentExact()
    {
        QFETCH(quint64, time);
        QFETCH(quint64, duration);
        QFETCH(float, fallback);
        QFETCH(float, expected);
        QCOMPARE(SegmentTimeMath::percentExact(time, duration, fallback), expected);
    }

    void timeFromFraction_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<quint64>("expected");
        // Half of 10000001 is 5000000.5, and the fraction is dropped.
        QTest::newRow("half, truncated") << quint64(10'000'001) << 0.5 << true << quint64(5'000'000);
        QTest::newRow("below 0 is 0") << quint64(10'000'000) << -0.25 << true << quint64(0);
        QTest::newRow("above 1 is the end") << quint64(10'000'000) << 1.5 << true << quint64(10'000'000);
        // 2^63 - 1 reads as 2^63 in double: still never past the source.
        const quint64 huge = quint64(std::numeric_limits<qint64>::max());
        // The product in double is 2^63, one more than the duration, so the limit has to hold
        // after the conversion back to an integer.
        QTest::newRow("double rounding held at the end") << huge << 1.0 << true << huge;
        QTest::newRow("NaN leaves the time alone") << quint64(10'000'000) << nan << false << quint64(77);
    }
    void timeFromFraction()
    {
        QFETCH(quint64, duration);
        QFETCH(double, fraction);
        QFETCH(bool, taken);
        QFETCH(quint64, expected);
        // 77 marks an untouched output: the NaN row expects false and still 77.
        uint64_t time = 77;
        QCOMPARE(SegmentTimeMath::timeFromFraction(duration, fraction, time), taken);
        // The cast gives both sides one type: on 64-bit Linux uint64_t is unsigned long and
        // quint64 is unsigned long long.
        QCOMPARE(quint64(time), expected);
    }

    void clamps_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<quint64>("clampedStart");
        QTest::addColumn<quint64>("clampedEnd");
        QTest::newRow("inside stays") << quint64(2) << quint64(5) << quint64(10) << quint64(2) << quint64(5);
        // Each clamp sees the other's raw value, so 7 and 5 come out as 5 and 7: the start goes
        // down to the end, the end up to the start.
        QTest::newRow("start after end")
            << quint64(7) << quint64(5) << quint64(10) << quint64(5) << quint64(7);
        QTest::newRow("end past the source")
            << quint64(2) << quint64(12) << quint64(10) << quint64(2) << quint64(10);
        // clampStart is given no duration, so 15 only comes down to the end at 12. clampEnd raises
        // 12 to 15 and then the source holds it at 10; the duration wins over the start.
        QTest::newRow("both past the source")
            << quint64(15) << quint64(12) << quint64(10) << quint64(12) << quint64(10);
        QTest::newRow("empty range") << quint64(4) << quint64(4) << quint64(10) << quint64(4) << quint64(4);
    }
    void clamps()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        QFETCH(quint64, duration);
        QFETCH(quint64, clampedStart);
        QFETCH(quint64, clampedEnd);
        QCOMPARE(quint64(SegmentTimeMath::clampStart(start, end)), clampedStart);
        QCOMPARE(quint64(SegmentTimeMath::clampEnd(end, start, duration)), clampedEnd);
    }

    // cutRange and storeCut make the same range whole; storeCut writes it to the item.
    void cutRangeAndStore_data()
    {
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<quint64>("wholeStart");
        QTest::addColumn<quint64>("wholeEnd");
        QTest::newRow("kept") << quint64(10) << quint64(2) << quint64(6) << quint64(2) << quint64(6);
        QTest::newRow("end 0 is the source's end")
            << quint64(10) << quint64(2) << quint64(0) << quint64(2) << quint64(10);
        QTest::newRow("end past the source")
            << quint64(10) << quint64(2) << quint64(99) << quint64(2) << quint64(10);
        QTest::newRow("start after end")
            << quint64(10) << quint64(8) << quint64(6) << quint64(6) << quint64(6);
        // The end has to be settled first: 0 becomes 10, then 20 is held at 10. Held against the
        // raw end, the start would become 0.
        QTest::newRow("start past the source")
            << quint64(10) << quint64(20) << quint64(0) << quint64(10) << quint64(10);
        QTest::newRow("no duration") << quint64(0) << quint64(3) << quint64(5) << quint64(0) << quint64(0);
    }
    void cutRangeAndStore()
    {
        QFETCH(quint64, duration);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        QFETCH(quint64, wholeStart);
        QFETCH(quint64, wholeEnd);
        // cutRange changes its arguments in place, so it works on copies and storeCut below still
        // gets the raw start and end.
        uint64_t s = start;
        uint64_t e = end;
        SegmentTimeMath::cutRange(duration, s, e);
        QCOMPARE(quint64(s), wholeStart);
        QCOMPARE(quint64(e), wholeEnd);

        YwVideoConvertItem item;
        item.m_duration = duration;
        // The item already carries a cut, with numbers no row expects, when storeCut has to
        // replace it.
        item.placeCut(123, 456);
        SegmentTimeMath::storeCut(item, duration, start, end);
        QCOMPARE(quint64(item.trimStart()), wholeStart);
        QCOMPARE(quint64(item.trimEnd()), wholeEnd);
    }
};

QTEST_GUILESS_MAIN(tst_SegmentTimeMath)
#include "tst_SegmentTimeMath.moc"
