#include "YWPlayRange.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

// The arithmetic of the preview's playback range, without a player: play length, fractions to times and
// back, reported positions, and the two time texts.

class tst_YWPlayRange : public QObject
{
    Q_OBJECT

private slots:
    void playLength_data();
    void playLength();
    void targetLimitsTheFraction_data();
    void targetLimitsTheFraction();
    void fractionsOfAnEmptyLengthAreZero();
    void reportedPositions_data();
    void reportedPositions();
    void timeTexts_data();
    void timeTexts();
    void textsFromARangeStart_data();
    void textsFromARangeStart();
};

void tst_YWPlayRange::playLength_data()
{
    QTest::addColumn<quint64>("duration");
    QTest::addColumn<bool>("trimMode");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<quint64>("length");
    QTest::newRow("no trim mode: the duration") << quint64(10000000) << false << quint64(2000000)
                                                << quint64(5000000) << quint64(10000000);
    QTest::newRow("range") << quint64(10000000) << true << quint64(2000000) << quint64(5000000) << quint64(3000000);
    QTest::newRow("end 0: to the end") << quint64(10000000) << true << quint64(2000000) << quint64(0)
                                       << quint64(8000000);
    QTest::newRow("end before start: to the end")
        << quint64(10000000) << true << quint64(6000000) << quint64(5000000) << quint64(4000000);
    QTest::newRow("end equal to start: to the end")
        << quint64(10000000) << true << quint64(5000000) << quint64(5000000) << quint64(5000000);
    // Unsigned arithmetic would wrap to almost 2^64 here.
    QTest::newRow("start past the end of the source")
        << quint64(10000000) << true << quint64(12000000) << quint64(0) << quint64(0);
    QTest::newRow("start at the end") << quint64(10000000) << true << quint64(10000000) << quint64(0) << quint64(0);
}

void tst_YWPlayRange::playLength()
{
    QFETCH(quint64, duration);
    QFETCH(bool, trimMode);
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(quint64, length);
    QCOMPARE(quint64(YWPlayRange::playLength(duration, trimMode, start, end)), length);
}

void tst_YWPlayRange::targetLimitsTheFraction_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<quint64>("target");
    // Start 1 s, length 4 s.
    QTest::newRow("0") << 0.0 << quint64(1000000);
    QTest::newRow("half") << 0.5 << quint64(3000000);
    QTest::newRow("1") << 1.0 << quint64(5000000);
    QTest::newRow("below 0") << -0.5 << quint64(1000000);
    QTest::newRow("above 1") << 7.0 << quint64(5000000);
    QTest::newRow("NaN") << std::nan("") << quint64(1000000);
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << quint64(1000000);
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << quint64(1000000);
}

void tst_YWPlayRange::targetLimitsTheFraction()
{
    QFETCH(double, fraction);
    QFETCH(quint64, target);
    QCOMPARE(quint64(YWPlayRange::target(1000000, 4000000, fraction)), target);
    QCOMPARE(quint64(YWPlayRange::targetFloat(1000000, 4000000, float(fraction))), target);
}

void tst_YWPlayRange::fractionsOfAnEmptyLengthAreZero()
{
    QCOMPARE(YWPlayRange::fraction(5000000, 0), 0.0);
    QCOMPARE(YWPlayRange::percent(5000000, 0), 0.0f);
    QCOMPARE(YWPlayRange::fraction(1000000, 4000000), 0.25);
    QCOMPARE(YWPlayRange::percent(1000000, 4000000), 25.0f);
    // The trim tab's float fractions are evaluated in single precision, as it sends them.
    QCOMPARE(quint64(YWPlayRange::targetFloat(0, 3725042000ull, 0.1f)), quint64(float(3725042000ull) * 0.1f));
}

void tst_YWPlayRange::reportedPositions_data()
{
    QTest::addColumn<bool>("trimMode");
    QTest::addColumn<quint64>("time");
    QTest::addColumn<quint64>("reported");
    QTest::newRow("absolute without trim mode") << false << quint64(3000000) << quint64(3000000);
    QTest::newRow("relative to the start") << true << quint64(3000000) << quint64(1000000);
    QTest::newRow("before the start reads 0") << true << quint64(1500000) << quint64(0);
    QTest::newRow("at the start") << true << quint64(2000000) << quint64(0);
}

void tst_YWPlayRange::reportedPositions()
{
    QFETCH(bool, trimMode);
    QFETCH(quint64, time);
    QFETCH(quint64, reported);
    QCOMPARE(quint64(YWPlayRange::reported(time, trimMode, 2000000)), reported);
}

void tst_YWPlayRange::timeTexts_data()
{
    QTest::addColumn<quint64>("position");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("clockMs");
    QTest::newRow("0") << quint64(0) << "00:00:00" << "00:00:00.000";
    QTest::newRow("1:05") << quint64(65000000) << "00:01:05" << "00:01:05.000";
    QTest::newRow("3,725,042,000 us") << quint64(3725042000ull) << "01:02:05" << "01:02:05.042";
    QTest::newRow("below a millisecond") << quint64(999) << "00:00:00" << "00:00:00.000";
    QTest::newRow("100 h") << quint64(360000000000ull) << "100:00:00" << "100:00:00.000";
    // 2^31 ms is about 596.5 h: a 32-bit millisecond count would turn negative here.
    QTest::newRow("800 h") << quint64(2880000000000ull) << "800:00:00" << "800:00:00.000";
    QTest::newRow("800 h 59:59.999") << quint64(2883599999000ull) << "800:59:59" << "800:59:59.999";
}

void tst_YWPlayRange::timeTexts()
{
    QFETCH(quint64, position);
    QFETCH(QString, clock);
    QFETCH(QString, clockMs);
    QCOMPARE(YWPlayRange::clock(position, false), clock);
    QCOMPARE(YWPlayRange::clock(position, true), clockMs);
    QCOMPARE(YWPlayRange::timeText(position, 180000000, false), clock + " / 00:03:00");
    QCOMPARE(YWPlayRange::timeText(position, 180000000, true), clockMs + " / 00:03:00.000");
}

// A range whose start lies between two milliseconds: the position and the length read as the distance
// between the labels of the instants they end at, never a millisecond short of it.
void tst_YWPlayRange::textsFromARangeStart_data()
{
    QTest::addColumn<quint64>("origin");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seconds");
    QTest::newRow("1:00:00.000123 to 1:01:40, a fifth in")
        << quint64(3600000123ull) << quint64(3700000000ull) << 0.2 << "00:00:20.000 / 00:01:40.000"
        << "00:00:20 / 00:01:40";
    QTest::newRow("1:00:00.000123 to 1:01:40, at the end")
        << quint64(3600000123ull) << quint64(3700000000ull) << 1.0 << "00:01:40.000 / 00:01:40.000"
        << "00:01:40 / 00:01:40";
    QTest::newRow("a start just under the next millisecond")
        << quint64(3600000999ull) << quint64(3700000000ull) << 0.5 << "00:00:50.000 / 00:01:40.000"
        << "00:00:50 / 00:01:40";
    QTest::newRow("an end just under the next millisecond")
        << quint64(3600000000ull) << quint64(3700000999ull) << 1.0 << "00:01:40.000 / 00:01:40.000"
        << "00:01:40 / 00:01:40";
    QTest::newRow("start and end inside one millisecond")
        << quint64(1000100) << quint64(1000900) << 1.0 << "00:00:00.000 / 00:00:00.000" << "00:00:00 / 00:00:00";
    QTest::newRow("a microsecond across a millisecond")
        << quint64(1999999) << quint64(2000000) << 1.0 << "00:00:00.001 / 00:00:00.001" << "00:00:00 / 00:00:00";
    QTest::newRow("1:00:00.000123 to 1:01:40, at the start")
        << quint64(3600000123ull) << quint64(3700000000ull) << 0.0 << "00:00:00.000 / 00:01:40.000"
        << "00:00:00 / 00:01:40";
    QTest::newRow("whole milliseconds as before")
        << quint64(2000000) << quint64(5000000) << 0.5 << "00:00:01.500 / 00:00:03.000" << "00:00:01 / 00:00:03";
}

void tst_YWPlayRange::textsFromARangeStart()
{
    QFETCH(quint64, origin);
    QFETCH(quint64, end);
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QFETCH(QString, seconds);
    const uint64_t length = end - origin;
    const uint64_t position = YWPlayRange::target(0, length, fraction);
    QCOMPARE(YWPlayRange::timeText(position, length, true, origin), text);
    QCOMPARE(YWPlayRange::timeText(position, length, false, origin), seconds);
    // The start's label and the shown length add up to the end's label.
    QCOMPARE(origin / 1000 + YWPlayRange::shownSpan(origin, length) / 1000, quint64(end / 1000));
}

QTEST_APPLESS_MAIN(tst_YWPlayRange)
#include "tst_YWPlayRange.moc"
