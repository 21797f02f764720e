// The cut follower's decisions alone: where a thumb asked outside the segment's room goes, when the play
// thumb follows a held time to the room's edge, and which cuts are kept or refused. The follower over
// the real panels is walked by tst_MainWindowSegmentGlue.
#include "CutFollower.h"

#include <QtTest/QTest>

#include <cstdint>

namespace {

const uint64_t kSecond = 1'000'000;

} // namespace

class tst_CutFollower : public QObject
{
    Q_OBJECT

private slots:
    void holdThumbToRoom_data();
    void holdThumbToRoom();
    void playAtEdge_data();
    void playAtEdge();
    void keptAndRefused_data();
    void keptAndRefused();
};

void tst_CutFollower::holdThumbToRoom_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<bool>("held");
    QTest::addColumn<double>("expected");

    // The room is 0.25 .. 0.75 of the source throughout.
    QTest::newRow("start inside") << 0.5 << false << false << 0.5;
    QTest::newRow("start on the left edge") << 0.25 << false << false << 0.25;
    QTest::newRow("start left of the room") << 0.1 << false << true << 0.25;
    QTest::newRow("start at the source's start") << 0.0 << false << true << 0.25;
    // Past the right edge a start is the segment list's matter (it stops at the end), not the room's.
    QTest::newRow("start right of the room") << 0.9 << false << false << 0.9;
    QTest::newRow("end inside") << 0.5 << true << false << 0.5;
    QTest::newRow("end on the right edge") << 0.75 << true << false << 0.75;
    QTest::newRow("end right of the room") << 0.8 << true << true << 0.75;
    QTest::newRow("end at the source's end") << 1.0 << true << true << 0.75;
    QTest::newRow("end left of the room") << 0.1 << true << false << 0.1;
}

void tst_CutFollower::holdThumbToRoom()
{
    QFETCH(double, value);
    QFETCH(bool, atEnd);
    QFETCH(bool, held);
    QFETCH(double, expected);

    double v = value;
    QCOMPARE(CutFollower::holdThumbToRoom(v, 0.25f, 0.75f, atEnd), held);
    QCOMPARE(v, expected);
}

void tst_CutFollower::playAtEdge_data()
{
    QTest::addColumn<quint64>("wanted");
    QTest::addColumn<quint64>("duration");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<double>("percent");

    const quint64 d = 8 * kSecond; // the room 0.25 .. 0.75 is 2 s .. 6 s
    QTest::newRow("start inside the room") << quint64(3 * kSecond) << d << false << false << -1.0;
    QTest::newRow("start on the left edge") << quint64(2 * kSecond) << d << false << false << -1.0;
    QTest::newRow("start left of the room") << quint64(1 * kSecond) << d << false << true << 25.0;
    QTest::newRow("start at 0") << quint64(0) << d << false << true << 25.0;
    QTest::newRow("start right of the room") << quint64(7 * kSecond) << d << false << false << -1.0;
    QTest::newRow("end inside the room") << quint64(5 * kSecond) << d << true << false << -1.0;
    QTest::newRow("end on the right edge") << quint64(6 * kSecond) << d << true << false << -1.0;
    QTest::newRow("end right of the room") << quint64(7 * kSecond) << d << true << true << 75.0;
    QTest::newRow("end past the source") << quint64(9 * kSecond) << d << true << true << 75.0;
    QTest::newRow("end left of the room") << quint64(1 * kSecond) << d << true << false << -1.0;
    // Without a duration there is no room to measure against.
    QTest::newRow("no duration, start") << quint64(0) << quint64(0) << false << false << -1.0;
    QTest::newRow("no duration, end") << quint64(kSecond) << quint64(0) << true << false << -1.0;
}

void tst_CutFollower::playAtEdge()
{
    QFETCH(quint64, wanted);
    QFETCH(quint64, duration);
    QFETCH(bool, atEnd);
    QFETCH(bool, moved);
    QFETCH(double, percent);

    double p = -1.0;
    QCOMPARE(CutFollower::playAtEdge(wanted, duration, 0.25f, 0.75f, atEnd, p), moved);
    QCOMPARE(p, percent);
}

void tst_CutFollower::keptAndRefused_data()
{
    QTest::addColumn<quint64>("duration");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<bool>("keepable");
    QTest::addColumn<bool>("refusable");

    const quint64 d = 10 * kSecond;
    QTest::newRow("a range") << d << quint64(kSecond) << quint64(2 * kSecond) << true << false;
    QTest::newRow("one microsecond") << d << quint64(kSecond) << quint64(kSecond + 1) << true << false;
    QTest::newRow("the whole source") << d << quint64(0) << d << true << false;
    QTest::newRow("empty") << d << quint64(kSecond) << quint64(kSecond) << false << true;
    QTest::newRow("empty at 0") << d << quint64(0) << quint64(0) << false << true;
    QTest::newRow("reversed") << d << quint64(3 * kSecond) << quint64(2 * kSecond) << false << true;
    // A source without a duration has no range to choose: nothing is refused, nothing empty kept.
    QTest::newRow("no duration, empty") << quint64(0) << quint64(0) << quint64(0) << false << false;
}

void tst_CutFollower::keptAndRefused()
{
    QFETCH(quint64, duration);
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(bool, keepable);
    QFETCH(bool, refusable);

    QCOMPARE(CutFollower::keepable(start, end), keepable);
    QCOMPARE(CutFollower::refusable(duration, start, end), refusable);
}

QTEST_GUILESS_MAIN(tst_CutFollower)
#include "tst_CutFollower.moc"
