// The time line's room and the current time item following a segment's range, without the segment list's
// panel. The panel's Simple Mode walks are in tst_QVideoCutManageDlg and tst_MainWindowSimpleEdit.
#include "TimeLineRoom.h"

#include "TimeLineRig.h"

#include <QtTest/QTest>

#include <cstdint>

namespace {

const uint64_t kSecond = 1'000'000;

} // namespace

class tst_TimeLineRoom : public QObject
{
    Q_OBJECT

private slots:
    void roomOf_data();
    void roomOf();
    void showOneBound();
};

void tst_TimeLineRoom::roomOf_data()
{
    QTest::addColumn<float>("leftLimit");
    QTest::addColumn<float>("rightLimit");
    QTest::addColumn<quint64>("duration");
    QTest::addColumn<bool>("given");
    QTest::addColumn<quint64>("left");
    QTest::addColumn<quint64>("right");

    const quint64 d = 8 * kSecond;
    QTest::newRow("between neighbours")
        << 0.25f << 0.75f << d << true << quint64(2 * kSecond) << quint64(6 * kSecond);
    QTest::newRow("the whole band") << 0.0f << 1.0f << d << true << quint64(0) << d;
    // A record of all zeros is the time line without a current item: no room to keep to.
    QTest::newRow("no current time item") << 0.0f << 0.0f << d << false << quint64(0) << quint64(0);
    QTest::newRow("no duration") << 0.25f << 0.75f << quint64(0) << false << quint64(0) << quint64(0);
    // Single precision: three hours and a microsecond come to the nearest float, which lies below.
    QTest::newRow("a long source") << 0.0f << 1.0f << quint64(10'800'000'001ULL) << true << quint64(0)
                                   << quint64(10'800'000'000ULL);
}

void tst_TimeLineRoom::roomOf()
{
    QFETCH(float, leftLimit);
    QFETCH(float, rightLimit);
    QFETCH(quint64, duration);
    QFETCH(bool, given);
    QFETCH(quint64, left);
    QFETCH(quint64, right);

    TimeItemInfo info;
    info.leftLimit = leftLimit;
    info.rightLimit = rightLimit;
    uint64_t l = 0;
    uint64_t r = 0;
    QCOMPARE(TimeLineRoom::roomOf(info, duration, l, r), given);
    QCOMPARE(quint64(l), left);
    QCOMPARE(quint64(r), right);
}

void tst_TimeLineRoom::showOneBound()
{
    TimeLineRig rig(QSize(620, 160));
    rig.addThree();
    TimeLineRoom room(&rig.line, [] { return nullptr; });
    const TimeItemInfo before = rig.line.getCurrentTimeItemInfo();
    QVERIFY(before.end > before.start);

    // A start inside the room moves the start alone; the end keeps its place and the width follows.
    const float start = before.start + 0.5f * (before.end - before.start);
    room.showStart(start);
    TimeItemInfo after = rig.line.getCurrentTimeItemInfo();
    QCOMPARE(after.start, start);
    QCOMPARE(after.end, before.end);
    QCOMPARE(after.width, after.end - after.start);

    const float end = start + 0.5f * (before.end - start);
    room.showEnd(end);
    after = rig.line.getCurrentTimeItemInfo();
    QCOMPARE(after.start, start);
    QCOMPARE(after.end, end);
    QCOMPARE(after.width, end - start);
}

QTEST_MAIN(tst_TimeLineRoom)
#include "tst_TimeLineRoom.moc"
