/*
 * Checks the segment rules on bare items, with no rows or time line. A small holder turns strings
 * such as "2.5-5" into items of one 10 s source. The table tests hand its list, or its first item,
 * to the SegmentFitting functions and compare the results in microseconds or in fractions of the
 * duration. Fitting changes the items in place, so those tests read the starts and ends back
 * through the same holder after the call.
 */
#include "SegmentFitting.h"
#include "YwVideoConvertItem.h"

#include <QtTest/QTest>

#include <memory>
#include <vector>

namespace {

// Times are whole microseconds, so "2.5" becomes 2500000 and the smallest step between two cuts is
// 1.
const uint64_t kSecond = 1'000'000;
const uint64_t kDuration = 10 * kSecond;

// Segments of one 10 s source, written "start-end" in seconds; an end of "e" is 0 (to the source's end).
class Segments
{
public:
    explicit Segments(const QStringList& ranges)
    {
        for (const QString& range : ranges) {
            const QStringList parts = range.split('-');
            auto item = std::make_unique<YwVideoConvertItem>();
            item->m_duration = kDuration;
            // The split is on every minus sign, so a range needs exactly one and cannot hold a
            // negative time. The cast cuts off any fraction of a microsecond.
            item->placeCut(uint64_t(parts.at(0).toDouble() * kSecond), parts.at(1) == "e" ? 0 : uint64_t(parts.at(1).toDouble() * kSecond));
            // The raw pointer has to be taken before the move, which leaves the unique_ptr null.
            // The item itself stays where it is, so the pointer remains good.
            m_list.append(item.get());
            m_owned.push_back(std::move(item));
        }
    }
    const QList<YwVideoConvertItem*>& list() const { return m_list; }
    // One entry per segment given, in the order given. A segment that fitting reports as removed
    // is still listed here, with the start it had.
    QList<quint64> starts() const
    {
        QList<quint64> s;
        for (const YwVideoConvertItem* item : m_list)
            s.append(item->trimStart());
        return s;
    }
    QList<quint64> ends() const
    {
        QList<quint64> e;
        for (const YwVideoConvertItem* item : m_list)
            e.append(item->trimEnd());
        return e;
    }

private:
    // Owns the items that m_list points to, so a list taken from here must not outlive the holder.
    std::vector<std::unique_ptr<YwVideoConvertItem>> m_owned;
    QList<YwVideoConvertItem*> m_list;
};

} // namespace

// Simple Mode's segment rules on their own: a segment as a time item and back, and how a list is made to
// fit one time line.
class tst_SegmentFitting : public QObject
{
    Q_OBJECT

private slots:
    void runsToEnd_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("toEnd");
        QTest::newRow("end 0") << "2-e" << true;
        QTest::newRow("end at the duration") << "2-10" << true;
        // One microsecond short of the duration is already not the end: there is no tolerance.
        QTest::newRow("end before it") << "2-9.999999" << false;
    }
    void runsToEnd()
    {
        QFETCH(QString, range);
        QFETCH(bool, toEnd);
        Segments s({ range });
        QCOMPARE(SegmentFitting::runsToEnd(s.list().first()), toEnd);
    }

    void timeItemOf_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("end");
        QTest::addColumn<float>("width");
        // 2.5 s of 10 s is 0.25. The cast keeps the cell's type equal to the column's quint64,
        // which QtTest insists on even where uint64_t is another type of the same size.
        QTest::newRow("inside") << "2.5-5" << quint64(kDuration) << 0.25f << 0.5f << 0.25f;
        QTest::newRow("end 0 is the band's end") << "2.5-e" << quint64(kDuration) << 0.25f << 1.f << 0.75f;
        // With a duration of 0 there is nothing to divide by, so the cut at 2.5 to 5 is passed
        // over and the result is 0 to 1.
        QTest::newRow("no duration is the whole band") << "2.5-5" << quint64(0) << 0.f << 1.f << 1.f;
    }
    void timeItemOf()
    {
        QFETCH(QString, range);
        QFETCH(quint64, duration);
        QFETCH(float, start);
        QFETCH(float, end);
        QFETCH(float, width);
        Segments s({ range });
        // Replaces the 10 s given by the holder after the cut is placed, so the cut stays the same
        // whatever the row's duration.
        s.list().first()->m_duration = duration;
        const TimeItemInfo info = SegmentFitting::timeItemOf(s.list().first());
        QCOMPARE(info.start, start);
        QCOMPARE(info.end, end);
        QCOMPARE(info.width, width);
    }

    void takeRange_data()
    {
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("end");
        QTest::addColumn<quint64>("cutStart");
        QTest::addColumn<quint64>("cutEnd");
        QTest::newRow("fractions of the duration")
            << quint64(kDuration) << 0.25f << 0.5f << quint64(2'500'000) << quint64(5'000'000);
        // -0.5 is held to 0 and 1.5 to 1, which gives 0 and 10000000. The end comes out as the
        // duration itself, not as 0.
        QTest::newRow("held to the band")
            << quint64(kDuration) << -0.5f << 1.5f << quint64(0) << quint64(kDuration);
        // Single precision: 100000001 us reads as 100000000 in float, so the band's end falls 1 us short.
        QTest::newRow("float duration")
            << quint64(100'000'001) << 0.f << 1.f << quint64(0) << quint64(100'000'000);
    }
    void takeRange()
    {
        QFETCH(quint64, duration);
        QFETCH(float, start);
        QFETCH(float, end);
        QFETCH(quint64, cutStart);
        QFETCH(quint64, cutEnd);
        Segments s({ "0-e" });
        s.list().first()->m_duration = duration;
        TimeItemInfo info;
        info.start = start;
        info.end = end;
        info.width = end - start;
        SegmentFitting::takeRange(s.list().first(), info);
        QCOMPARE(quint64(s.list().first()->trimStart()), cutStart);
        QCOMPARE(quint64(s.list().first()->trimEnd()), cutEnd);
    }

    void needsFitting_data()
    {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<bool>("needed");
        // A single segment has none before it to run into, so even an end before its start asks
        // for no fitting.
        QTest::newRow("one segment") << QStringList { "3-1" } << false;
        QTest::newRow("in order") << QStringList { "0-2", "3-4", "5-e" } << false;
        QTest::newRow("touching") << QStringList { "0-2", "2-4" } << false;
        QTest::newRow("overlap") << QStringList { "0-3", "2-4" } << true;
        QTest::newRow("out of order") << QStringList { "5-6", "1-2" } << true;
        // The end of 0 has to count as 10 s here. Taken as a plain number, 5 s would lie after it
        // and the pair would pass as in order.
        QTest::newRow("to the end, then more") << QStringList { "0-e", "5-6" } << true;
        QTest::newRow("at the duration, then more") << QStringList { "0-10", "5-6" } << true;
    }
    void needsFitting()
    {
        QFETCH(QStringList, ranges);
        QFETCH(bool, needed);
        Segments s(ranges);
        QCOMPARE(SegmentFitting::needsFitting(s.list()), needed);
    }

    void fit_data()
    {
        const quint64 S = kSecond;
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QList<int>>("moved");
        QTest::addColumn<QList<quint64>>("starts");
        QTest::newRow("fits already")
            << QStringList { "0-2", "3-4" } << QList<int> {} << QList<int> {} << QList<quint64> { 0, 3 * S };
        // The new start is the end before plus one microsecond: 2000000 + 1.
        QTest::newRow("overlap moves the start past the end before") << QStringList { "0-2",
            "1-4" } << QList<int> {} << QList<int> { 1 } << QList<quint64> { 0, 2 * S + 1 };
        QTest::newRow("inside the one before is removed")
            << QStringList { "0-5", "1-3" } << QList<int> { 1 } << QList<int> {} << QList<quint64> { 0, S };
        QTest::newRow("after a segment to the end, all removed") << QStringList { "0-e", "1-3",
            "4-5" } << QList<int> { 1, 2 } << QList<int> {} << QList<quint64> { 0, S, 4 * S };
        // The second starts at 2000001 and still runs to the source's end, so nothing after it has
        // room and the third goes.
        QTest::newRow("to the end moved, the rest removed") << QStringList { "0-2", "1-e",
            "3-4" } << QList<int> { 2 } << QList<int> { 1 } << QList<quint64> { 0, 2 * S + 1, 3 * S };
        QTest::newRow("to the end starting at the end before stays")
            << QStringList { "0-2", "2-e" } << QList<int> {} << QList<int> {} << QList<quint64> { 0, 2 * S };
        // Measured against the removed 1-3, the third could stay at 4 s. Against the kept 0-5 it
        // moves to 5000001.
        QTest::newRow("compared with the last kept, not the removed") << QStringList { "0-5", "1-3",
            "4-6" } << QList<int> { 1 } << QList<int> { 2 } << QList<quint64> { 0, S, 5 * S + 1 };
        QTest::newRow("a chain moves each")
            << QStringList { "0-3", "2-5", "4-7" } << QList<int> {} << QList<int> { 1, 2 }
            << QList<quint64> { 0, 3 * S + 1, 5 * S + 1 };
        // A start moved to 4000001 would lie past the segment's own end at 4 s, so nothing would
        // be left of it.
        QTest::newRow("ending at the end before is removed") << QStringList { "2-4",
            "1-4" } << QList<int> { 1 } << QList<int> {} << QList<quint64> { 2 * S, S };
    }
    void fit()
    {
        QFETCH(QStringList, ranges);
        QFETCH(QList<int>, removed);
        QFETCH(QList<int>, moved);
        QFETCH(QList<quint64>, starts);
        Segments s(ranges);
        const QList<quint64> endsBefore = s.ends();
        QList<int> movedNow;
        // This call does the fitting, and the checks below read what it left behind. It returns
        // the indexes of the removed segments in the list as given, and the items themselves stay
        // in that list.
        QCOMPARE(SegmentFitting::fit(s.list(), &movedNow), removed);
        QCOMPARE(movedNow, moved);
        QCOMPARE(s.starts(), starts);
        // Cut ends never change.
        QCOMPARE(s.ends(), endsBefore);
    }

    // The list of moved indexes is optional: with a null pointer the start still moves, and an
    // empty list gives an empty result.
    void fitWithoutMovedList()
    {
        Segments s({ "0-2", "1-4" });
        QCOMPARE(SegmentFitting::fit(s.list(), nullptr), QList<int> {});
        QCOMPARE(s.starts().at(1), quint64(2 * kSecond + 1));
        QCOMPARE(SegmentFitting::fit({}, nullptr), QList<int> {});
    }
};

// Runs on a QCoreApplication, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(tst_SegmentFitting)
#include "tst_SegmentFitting.moc"
