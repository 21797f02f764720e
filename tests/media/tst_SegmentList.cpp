/*
 * Pins down how a SegmentList clamps a requested range and when it announces a change. Table rows
 * build a list from a short text form, issue one request or query, and compare the stored range,
 * the signal count and the return value. The remaining tests call the list directly to check
 * rooms, a zero duration, and the bookkeeping of keys through insert, move, take, remove and
 * clear. Each test builds its own list, so no state passes between rows.
 */
#include "SegmentList.h"

#include <QSignalSpy>
#include <QtTest/QTest>

namespace {

// One second in the list's unit. It is quint64, so products such as 2 * s have exactly the type of
// the quint64 columns; QTest rejects row data of another type.
const quint64 s = 1'000'000;
const uint64_t kDuration = 10 * s;

// Segments given as "start-end" in seconds, "e" an end of 0 (to the end of the source).
void fill(SegmentList& list, const QString& ranges)
{
    // Keys are the made-up pointers 1, 2, 3 and so on, distinct and non-null. They serve only as
    // identities and must never be dereferenced.
    int key = 0;
    for (const QString& range : ranges.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = range.split('-');
        const uint64_t start = uint64_t(parts.at(0).toDouble() * s);
        // "8-e" gives start 8000000 and end 0, while "3-6" gives 3000000 and 6000000. The dash is
        // the separator, so a negative time can't be written.
        const uint64_t end = parts.at(1) == "e" ? 0 : uint64_t(parts.at(1).toDouble() * s);
        list.insert(-1, reinterpret_cast<const void*>(quintptr(++key)), kDuration, { start, end });
    }
}

} // namespace

class tst_SegmentList : public QObject
{
    Q_OBJECT

private slots:
    // One request on segment `index` of `ranges`; room left/right in seconds (-1 for none).
    void requests_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<int>("index");
        // A negative roomLeft means setRoom is not called at all; 0 would set a real room.
        QTest::addColumn<double>("roomLeft");
        QTest::addColumn<double>("roomRight");
        // Chooses the method under test. "start" rows ignore the end column and "end" rows ignore
        // the start column, so the unused one is filled with 0.
        QTest::addColumn<QString>("call");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<quint64>("expectedStart");
        QTest::addColumn<quint64>("expectedEnd");
        QTest::addColumn<int>("signals");

        // The source's ends.
        QTest::newRow("range inside") << "3-6" << false << 0 << -1.0 << -1.0 << "range" << 2 * s << 7 * s
                                      << 2 * s << 7 * s << 1;
        QTest::newRow("end past the source") << "3-6" << false << 0 << -1.0 << -1.0 << "range" << 2 * s
                                             << 12 * s << 2 * s << 10 * s << 1;
        // The 0 must read back as 0, not as the 10 s it stands for.
        QTest::newRow("end of 0 stays the source's end") << "3-6" << false << 0 << -1.0 << -1.0 << "range"
                                                         << 1 * s << 0ull << 1 * s << 0ull << 1;
        QTest::newRow("start past the source stops at the end")
            << "3-6" << false << 0 << -1.0 << -1.0 << "range" << 12 * s << 0ull << 10 * s << 0ull << 1;
        // The minimum length: an end never before its start.
        QTest::newRow("start after the end stops at it")
            << "3-6" << false << 0 << -1.0 << -1.0 << "start" << 7 * s << 0ull << 6 * s << 6 * s << 1;
        // The edge being moved yields: the end asked for at 2 s stops at the stored start, 3 s,
        // and the start stays.
        QTest::newRow("end before the start stops at it")
            << "3-6" << false << 0 << -1.0 << -1.0 << "end" << 0ull << 2 * s << 3 * s << 3 * s << 1;
        // When both edges are given in reverse, the start yields: 8 to 4 becomes 4 to 4.
        QTest::newRow("range reversed: start to the end")
            << "3-6" << false << 0 << -1.0 << -1.0 << "range" << 8 * s << 4 * s << 4 * s << 4 * s << 1;
        QTest::newRow("empty range is kept") << "3-6" << false << 0 << -1.0 << -1.0 << "start" << 6 * s
                                             << 0ull << 6 * s << 6 * s << 1;
        // The room a time line gives.
        QTest::newRow("typed start left of the room") << "3-6" << false << 0 << 2.0 << 8.0 << "start" << 1 * s
                                                      << 0ull << 2 * s << 6 * s << 1;
        QTest::newRow("typed end right of the room") << "3-6" << false << 0 << 2.0 << 8.0 << "end" << 0ull
                                                     << 9 * s << 3 * s << 8 * s << 1;
        // An end of 0 means 10 s here, which lies beyond the room's 8 s, so it turns into an
        // explicit 8 s.
        QTest::newRow("end of 0 held to the room")
            << "3-6" << false << 0 << 2.0 << 8.0 << "range" << 3 * s << 0ull << 3 * s << 8 * s << 1;
        QTest::newRow("room to the source's end keeps an end of 0")
            << "3-6" << false << 0 << 2.0 << 10.0 << "range" << 3 * s << 0ull << 3 * s << 0ull << 1;
        // Only the requested edge is held to the room. The stored end of 9 s lies outside 2 to 8
        // and must survive a change of the start.
        QTest::newRow("start alone: the end keeps its place outside the room")
            << "3-9" << false << 0 << 2.0 << 8.0 << "start" << 4 * s << 0ull << 4 * s << 9 * s << 1;
        // Neighbours, while ordered.
        QTest::newRow("start held to the end before") << "0-2 3-6 8-e" << true << 1 << -1.0 << -1.0
                                                      << "start" << 1 * s << 0ull << 2 * s << 6 * s << 1;
        QTest::newRow("end held to the start after") << "0-2 3-6 8-e" << true << 1 << -1.0 << -1.0 << "end"
                                                     << 0ull << 9 * s << 3 * s << 8 * s << 1;
        QTest::newRow("touching the neighbour is allowed")
            << "0-2 3-6 8-e" << true << 1 << -1.0 << -1.0 << "range" << 2 * s << 8 * s << 2 * s << 8 * s << 1;
        QTest::newRow("first segment reaches the source's start")
            << "1-2 3-6" << true << 0 << -1.0 << -1.0 << "start" << 0ull << 0ull << 0ull << 2 * s << 1;
        // The segment before ends at 0, meaning 10 s, so the left limit is 10 s. The start asked
        // for at 4 s is pushed there, then stops at its own end, 6 s.
        QTest::newRow("after a segment to the end: nothing left")
            << "0-e 3-6" << true << 1 << -1.0 << -1.0 << "start" << 4 * s << 0ull << 6 * s << 6 * s << 1;
        QTest::newRow("free: neighbours may overlap")
            << "0-2 3-6 8-e" << false << 1 << -1.0 << -1.0 << "range" << 1 * s << 9 * s << 1 * s << 9 * s << 1;
        // The left limit is the room's 2.5 s, since the neighbour ends at 2 s; the right one is
        // the neighbour's 8 s, since the room reaches 9 s.
        QTest::newRow("room and neighbour: the narrower holds")
            << "0-2 3-6 8-e" << true << 1 << 2.5 << 9.0 << "range" << 0ull << 0ull << 2500000ull << 8 * s << 1;
        // Nothing changed, nothing announced.
        QTest::newRow("the same range") << "3-6" << false << 0 << -1.0 << -1.0 << "range" << 3 * s << 6 * s
                                        << 3 * s << 6 * s << 0;
        // Change is judged after clamping: 1 s becomes 2 s, which is already stored, so there is
        // no signal.
        QTest::newRow("clamped onto the stored start")
            << "2-6" << false << 0 << 2.0 << 8.0 << "start" << 1 * s << 0ull << 2 * s << 6 * s << 0;
        // Index 4 in a list of one: the request returns false, and start and end read as 0.
        QTest::newRow("no such segment") << "3-6" << false << 4 << -1.0 << -1.0 << "range" << 1 * s << 2 * s
                                         << 0ull << 0ull << 0;
    }
    void requests()
    {
        QFETCH(QString, ranges);
        QFETCH(bool, ordered);
        QFETCH(int, index);
        QFETCH(double, roomLeft);
        QFETCH(double, roomRight);
        QFETCH(QString, call);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        SegmentList list;
        fill(list, ranges);
        list.setOrdered(ordered);
        if (roomLeft >= 0)
            list.setRoom(index, uint64_t(roomLeft * s), uint64_t(roomRight * s));
        // Attached after the list is filled and its room set, so that it counts only signals from
        // the request.
        QSignalSpy changes(&list, &SegmentList::rangeChanged);
        bool changed = false;
        if (call == "range")
            changed = list.requestRange(index, start, end);
        else if (call == "start")
            changed = list.requestStart(index, start);
        else
            changed = list.requestEnd(index, end);
        // QTEST needs the exact column type, and uint64_t can be a different type from quint64 on
        // some platforms, hence the casts.
        QTEST(quint64(list.start(index)), "expectedStart");
        QTEST(quint64(list.end(index)), "expectedEnd");
        QTEST(int(changes.count()), "signals");
        // The return value and the signal must agree, in rows without a change too.
        QCOMPARE(changed, !changes.isEmpty());
        if (!changes.isEmpty())
            QCOMPARE(changes.first().at(0).toInt(), index);
    }

    void limits_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<int>("index");
        QTest::addColumn<quint64>("left");
        QTest::addColumn<quint64>("right");
        QTest::newRow("alone") << "3-6" << true << 0 << 0ull << 10 * s;
        QTest::newRow("middle, ordered") << "0-2 3-6 8-e" << true << 1 << 2 * s << 8 * s;
        QTest::newRow("middle, free") << "0-2 3-6 8-e" << false << 1 << 0ull << 10 * s;
        // An end of 0 before it counts as 10 s, so both limits meet there and leave no space.
        QTest::newRow("last, after one to the end") << "0-e 3-6" << true << 1 << 10 * s << 10 * s;
        QTest::newRow("first") << "1-2 3-6" << true << 0 << 0ull << 3 * s;
    }
    void limits()
    {
        QFETCH(QString, ranges);
        QFETCH(bool, ordered);
        QFETCH(int, index);
        SegmentList list;
        fill(list, ranges);
        list.setOrdered(ordered);
        QTEST(quint64(list.limits(index).start), "left");
        QTEST(quint64(list.limits(index).end), "right");
    }

    // A source without a duration holds every range at nothing, and no room applies to it.
    void zeroDuration()
    {
        SegmentList list;
        list.insert(-1, nullptr, 0, {});
        // This room alone would admit the 3 to 6 s asked for below; the zero duration must win.
        list.setRoom(0, 2 * s, 8 * s);
        QSignalSpy changes(&list, &SegmentList::rangeChanged);
        QVERIFY(!list.requestRange(0, 3 * s, 6 * s));
        QCOMPARE(list.range(0), SegmentList::Range());
        QCOMPARE(changes.count(), 0);
    }

    void roomIsClearedAndReplaced()
    {
        SegmentList list;
        fill(list, "3-6");
        list.setRoom(0, 2 * s, 8 * s);
        list.setRoom(0, 1 * s, 9 * s);
        // The start lands on 1 s, the second room's edge; had the first room stayed, it would be 2
        // s.
        QVERIFY(list.requestStart(0, 0));
        QCOMPARE(list.start(0), 1 * s);
        list.clearRoom(0);
        QVERIFY(list.requestStart(0, 0));
        QCOMPARE(list.start(0), 0ull);
        list.setRoom(0, 2 * s, 8 * s);
        list.clearRooms();
        // With the room still set, this end of 0 would be stored as 8 s.
        QVERIFY(list.requestEnd(0, 0));
        QCOMPARE(list.end(0), 0ull);
    }

    // Entries follow their keys through insertions, moves and removals, with one signal each.
    void structure()
    {
        SegmentList list;
        QSignalSpy inserted(&list, &SegmentList::inserted);
        QSignalSpy removed(&list, &SegmentList::removed);
        QSignalSpy moved(&list, &SegmentList::moved);
        QSignalSpy cleared(&list, &SegmentList::cleared);
        int a = 0, b = 0, c = 0;
        QCOMPARE(list.insert(-1, &a, kDuration, { 1 * s, 2 * s }), 0);
        // An index past the end appends, so the result is 1, not 7.
        QCOMPARE(list.insert(7, &b, kDuration, { 3 * s, 4 * s }), 1);
        // Inserting at the front shifts the others: the order is now c, a, b.
        QCOMPARE(list.insert(0, &c, kDuration, { 5 * s, 6 * s }), 0);
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(list.indexOf(&a), 1);
        QCOMPARE(list.indexOf(&c), 0);
        // The target is the index after the move: c, a, b becomes a, b, c.
        list.move(0, 2);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(list.indexOf(&c), 2);
        QCOMPARE(list.start(list.indexOf(&c)), 5 * s);
        // A move onto itself and one to an index outside the list are both ignored without a
        // signal.
        list.move(1, 1);
        list.move(0, 5);
        QCOMPARE(moved.count(), 1);
        uint64_t duration = 0;
        SegmentList::Range range;
        // Taking by key hands back the stored duration and range, and also emits removed. A second
        // take of the same key returns false.
        QVERIFY(list.take(&b, duration, range));
        QCOMPARE(range, (SegmentList::Range { 3 * s, 4 * s }));
        QCOMPARE(duration, kDuration);
        QVERIFY(!list.take(&b, duration, range));
        QCOMPARE(list.indexOf(&b), -1);
        // Index 9 does nothing, so the two removed signals come from the take and from removing a,
        // which leaves c.
        list.remove(9);
        list.remove(0);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.keyAt(0), static_cast<const void*>(&c));
        list.clear();
        // Clearing an empty list is silent, so cleared is counted once.
        list.clear();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.range(0), SegmentList::Range());
    }
};

QTEST_GUILESS_MAIN(tst_SegmentList)
#include "tst_SegmentList.moc"
