/*
 * Checks the pure arithmetic of TrimRangeMath by calling its functions with literal numbers and
 * comparing the results. The table-driven tests come in pairs: a _data slot fills named columns,
 * and QTest then runs the slot of the same name once per row, fetching the values by those names.
 * No state is shared between tests, so their order does not matter. Times are unsigned
 * microseconds, and handle positions are fractions of a length counted from T0.
 */
#include "TrimRangeMath.h"

#include <QtTest/QTest>

#include <limits>

// The Trim tab's arithmetic without a window: ranges from fractions, time texts, chapter preselection
// and the frame-step decisions.
class tst_TrimRangeMath : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the two handle fractions, the range's origin and length and the configured
    // end, followed by the expected start and end. Column names must match the QFETCH names in
    // trimRange().
    void trimRange_data()
    {
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<quint64>("t0");
        QTest::addColumn<quint64>("length");
        QTest::addColumn<quint64>("configuredEnd");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");

        // Untouched handles: the start is T0 to the microsecond (a float would give 3600000000) and the
        // configured end is kept.
        QTest::newRow("untouched, one hour in") << 0.0f << 1.0f << quint64(3600000123) << quint64(99999877)
                                                << quint64(3700000000) << quint64(3600000123) << quint64(3700000000);
        // This row shows that the configured end really is kept. In the row above T0 + length is
        // 3600000123 + 99999877 = 3700000000, the same as the configured end; here the length is
        // 0, so a computed end would be 3600000123 instead.
        QTest::newRow("untouched, no player") << 0.0f << 1.0f << quint64(3600000123) << quint64(0)
                                              << quint64(3700000000) << quint64(3600000123) << quint64(3700000000);
        // T0 + length would be 10000000 here, so a configured 0 must come back as 0 and not be
        // replaced by the computed end.
        QTest::newRow("untouched, end 0 stays") << 0.0f << 1.0f << quint64(0) << quint64(10000000) << quint64(0)
                                                << quint64(0) << quint64(0);
        // An end at 1 µs short of 1.0 is no longer "untouched": T0 + b·L.
        QTest::newRow("end just below 1") << 0.0f << 0.5f << quint64(0) << quint64(10000000) << quint64(0)
                                          << quint64(0) << quint64(5000000);
        // Past 2^24 µs the offset is still exact to the microsecond (a float grid would be 256 µs here).
        QTest::newRow("quarter of an hour-long range")
            << 0.25f << 0.75f << quint64(7200000000) << quint64(3600000000) << quint64(0)
            << quint64(8100000000) << quint64(9900000000);
        // Collapsed handles away from 0 keep 1 µs; at 0 the range stays 0..0, the whole file.
        QTest::newRow("collapsed mid") << 0.5f << 0.5f << quint64(1000) << quint64(2000) << quint64(0)
                                       << quint64(2000) << quint64(2001);
        // The 1 µs minimum of the row above must not apply here: 0..1 would select a single
        // microsecond, while 0..0 stands for the whole file.
        QTest::newRow("collapsed at 0") << 0.0f << 0.0f << quint64(0) << quint64(5000000) << quint64(0)
                                        << quint64(0) << quint64(0);
        // Length 0 (a model without player, an empty medium) never divides and yields T0.
        QTest::newRow("length 0") << 0.3f << 0.6f << quint64(500) << quint64(0) << quint64(900)
                                  << quint64(500) << quint64(501);
        // Fractions out of 0..1 clamp to the range in force.
        QTest::newRow("clamped") << -0.5f << 1.5f << quint64(100) << quint64(1000) << quint64(0)
                                 << quint64(100) << quint64(1100);
    }
    void trimRange()
    {
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(quint64, t0);
        QFETCH(quint64, length);
        QFETCH(quint64, configuredEnd);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        // The configured end matters only for untouched handles. In the row "length 0" it is 900,
        // yet the end comes from the fraction: 500 + 0.6 * 0 = 500, raised to 501 because the
        // range collapsed.
        const TrimRangeMath::Range range = TrimRangeMath::trimRange(a, b, t0, length, configuredEnd);
        // QCOMPARE wants the same type on both sides, so the casts let Range use a different
        // 64-bit unsigned type than quint64.
        QCOMPARE(quint64(range.start), start);
        QCOMPARE(quint64(range.end), end);
    }

    void timeAt()
    {
        // A position of 0 gives T0 with all its digits, which a float could not hold.
        QCOMPARE(quint64(TrimRangeMath::timeAt(3600000123, 1000000, 0.0)), quint64(3600000123));
        // Half of 999 is 499.5, and the fraction is dropped, not rounded up to 500.
        QCOMPARE(quint64(TrimRangeMath::timeAt(0, 999, 0.5)), quint64(499)); // truncated
        // The tool tip formula has no special case at 1: T0 + L.
        QCOMPARE(quint64(TrimRangeMath::timeAt(10, 1000, 1.0)), quint64(1010));
        // Converting NaN to an integer is undefined in C++, and ordinary comparisons with it are
        // false, so it has to be caught before the cast. The result is then T0.
        QCOMPARE(quint64(TrimRangeMath::timeAt(10, 1000, std::numeric_limits<double>::quiet_NaN())), quint64(10));
    }

    void timeTexts_data()
    {
        QTest::addColumn<quint64>("time");
        QTest::addColumn<QString>("longForm");
        QTest::addColumn<QString>("shortForm");
        QTest::newRow("zero") << quint64(0) << "00:00:00.000" << "00:00:00";
        // Both forms cut off and never round up: 999 µs still reads as 0 ms.
        QTest::newRow("below a millisecond") << quint64(999) << "00:00:00.000" << "00:00:00";
        QTest::newRow("fixture duration") << quint64(6016000) << "00:00:06.016" << "00:00:06";
        // 90061 s are 25 h (90000 s), 1 min and 1 s, plus 1 ms. The hours go past 24 since this is
        // a duration and not a time of day.
        QTest::newRow("hours not wrapped") << quint64(90061001000) << "25:01:01.001" << "25:01:01";
        // Past 2^31 milliseconds the hours keep counting instead of turning negative.
        QTest::newRow("beyond 32-bit ms") << quint64(3600000000000) << "1000:00:00.000" << "1000:00:00";
    }
    void timeTexts()
    {
        QFETCH(quint64, time);
        QFETCH(QString, longForm);
        QFETCH(QString, shortForm);
        QCOMPARE(TrimRangeMath::timeToString(time), longForm);
        QCOMPARE(TrimRangeMath::timeToString2(time), shortForm);
    }

    void shownEnd()
    {
        // An end of 0 means that none is set, so the second argument, the full duration, is shown
        // in its place. Any other end is shown as it is.
        QCOMPARE(quint64(TrimRangeMath::shownEnd(0, 6016000)), quint64(6016000));
        QCOMPARE(quint64(TrimRangeMath::shownEnd(2000, 6016000)), quint64(2000));
    }

    void chapterText()
    {
        // The range is written in the short form, so the 16 ms of the end do not appear.
        QCOMPARE(TrimRangeMath::chapterText("Current", 0, 6016000), QString("Current, 00:00:00-00:00:06"));
    }

    void preselection_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<int>("item");
        // Chapters 1: 0..2 s, 2: 2..4 s, 3: 4..6 s; 4 repeats 3 so that the last match wins.
        QTest::newRow("exact chapter 2") << quint64(2000000) << quint64(4000000) << 2;
        // The start lies 999 µs above the chapter's and the end 999 µs below. With unsigned times
        // the difference has to be taken larger minus smaller, or one of the two would wrap to a
        // huge number.
        QTest::newRow("within 999 us both ends") << quint64(2000999) << quint64(3999001) << 2;
        // The tolerance is exclusive: a difference of exactly 1000 µs no longer matches.
        QTest::newRow("1000 us off at the start") << quint64(2001000) << quint64(4000000) << 0;
        QTest::newRow("1000 us off at the end") << quint64(2000000) << quint64(3999000) << 0;
        // The start belongs to chapter 2 and the end to other entries. Both ends must match the
        // same entry.
        QTest::newRow("start matches only") << quint64(2000000) << quint64(6000000) << 0;
        QTest::newRow("last match wins") << quint64(4000000) << quint64(6000000) << 4;
        QTest::newRow("whole file is entry 0") << quint64(0) << quint64(6000000) << 0;
    }
    void preselection()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        QFETCH(int, item);
        QList<VEChapterInfo> chapters;
        const quint64 bounds[][2] = {{0, 6000000}, {0, 2000000}, {2000000, 4000000}, {4000000, 6000000},
            {4000000, 6000000}};
        for (const auto& b : bounds) {
            VEChapterInfo c;
            // The size before the append equals the index the chapter will get, so number and list
            // position agree.
            c.number = chapters.size();
            c.start = b[0];
            c.end = b[1];
            chapters << c;
        }
        QCOMPARE(TrimRangeMath::preselectedChapter(chapters, start, end), item);
        // An empty list also gives 0, so a result of 0 does not prove that an entry 0 exists.
        QCOMPARE(TrimRangeMath::preselectedChapter({}, start, end), 0);
    }

    // Stepping towards the other handle (previous on the end, next on the start) is refused when
    // the two coincide, while stepping away from it is still wanted. A seek comes first only when
    // the play position is not already on the focused handle.
    void frameSteps_data()
    {
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("focusStart");
        QTest::addColumn<float>("play");
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("end");
        QTest::addColumn<bool>("emits");
        QTest::addColumn<bool>("seek");
        QTest::addColumn<float>("fraction");
        QTest::newRow("prev start, play on it") << false << true << 0.2f << 0.2f << 0.8f << true << false << 0.2f;
        QTest::newRow("prev start, play away") << false << true << 0.5f << 0.2f << 0.8f << true << true << 0.2f;
        QTest::newRow("prev start, collapsed still emits") << false << true << 0.5f << 0.5f << 0.5f << true << false
                                                           << 0.5f;
        QTest::newRow("prev end, collapsed") << false << false << 0.5f << 0.5f << 0.5f << false << false << 0.0f;
        QTest::newRow("prev end") << false << false << 0.5f << 0.2f << 0.8f << true << true << 0.8f;
        QTest::newRow("next start, collapsed") << true << true << 0.5f << 0.5f << 0.5f << false << false << 0.0f;
        QTest::newRow("next start") << true << true << 0.2f << 0.2f << 0.8f << true << false << 0.2f;
        QTest::newRow("next end, collapsed still emits") << true << false << 0.1f << 0.5f << 0.5f << true << true
                                                         << 0.5f;
        QTest::newRow("next end, play on it") << true << false << 0.8f << 0.2f << 0.8f << true << false << 0.8f;
    }
    void frameSteps()
    {
        QFETCH(bool, next);
        QFETCH(bool, focusStart);
        QFETCH(float, play);
        QFETCH(float, start);
        QFETCH(float, end);
        QFETCH(bool, emits);
        QFETCH(bool, seek);
        QFETCH(float, fraction);
        const TrimRangeMath::Step step = next ? TrimRangeMath::nextStep(focusStart, play, start, end)
                                              : TrimRangeMath::previousStep(focusStart, play, start, end);
        QCOMPARE(step.wanted, emits);
        // For an unwanted step the other two fields carry no meaning, and the false and 0.0 in
        // those rows are only fillers.
        if (emits) {
            QCOMPARE(step.seekFirst, seek);
            QCOMPARE(step.fraction, fraction);
        }
    }
};

// No application object is created, so code under test must not come to need an event loop.
QTEST_APPLESS_MAIN(tst_TrimRangeMath)
#include "tst_TrimRangeMath.moc"
