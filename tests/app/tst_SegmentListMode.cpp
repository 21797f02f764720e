// Free and Simple Mode of the segment list over its rows, without the panel: the stored mode, when
// entering Simple Mode asks first, what the fitting keeps and drops, which segment is selected after,
// and what the segment list and the settings hold after each switch. The panel's walks are in
// tst_QVideoCutManageDlg and tst_QVideoCutManageDlgWork.
#include "SegmentListMode.h"

#include "QVideoSettingXml.h"
#include "SegmentList.h"
#include "SegmentRowsRig.h"
#include "TestEnv.h"

#include <QSignalSpy>
#include <QtTest/QTest>

namespace {

void storeMode(bool simple)
{
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", simple ? "Y" : "N");
}

bool storedSimple()
{
    return QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N") == QLatin1String("Y");
}

using Ranges = QList<QPair<quint64, quint64>>;

} // namespace

class tst_SegmentListMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void storedModeRead_data();
    void storedModeRead();
    void toSimple_data();
    void toSimple();
    void toFree();
};

void tst_SegmentListMode::initTestCase()
{
    TestEnv::isolateHome();
}

void tst_SegmentListMode::cleanup()
{
    itemList()->ClearItems();
    storeMode(false);
}

void tst_SegmentListMode::storedModeRead_data()
{
    QTest::addColumn<bool>("simple");
    QTest::newRow("Free Mode stored") << false;
    QTest::newRow("Simple Mode stored") << true;
}

void tst_SegmentListMode::storedModeRead()
{
    QFETCH(bool, simple);
    storeMode(simple);
    itemList()->segments()->setOrdered(!simple);
    SegmentRowsRig rig;
    SegmentListMode mode(rig.rows.get(), rig.line, &rig.room, [] { return true; });
    QCOMPARE(mode.isSimple(), simple);
    // In Simple Mode the segment list keeps its segments in order.
    QCOMPARE(itemList()->segments()->isOrdered(), simple);
}

void tst_SegmentListMode::toSimple_data()
{
    QTest::addColumn<Ranges>("ranges"); // seconds of a 10 s source
    QTest::addColumn<int>("selected"); // -1: none
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QList<quint64>>("startsAfter"); // microseconds
    QTest::addColumn<int>("selectedAfter");

    const quint64 s = kSecond;
    QTest::newRow("no rows") << Ranges {} << -1 << false << false << true << QList<quint64> {} << -1;
    QTest::newRow("in order: the selection kept") << Ranges { { 0, 1 }, { 2, 3 }, { 4, 5 } } << 1 << false
                                                  << false << true << QList<quint64> { 0, 2 * s, 4 * s } << 1;
    QTest::newRow("in order, none selected")
        << Ranges { { 0, 1 }, { 2, 3 } } << -1 << false << false << true << QList<quint64> { 0, 2 * s } << -1;
    // Touching is not overlapping.
    QTest::newRow("touching") << Ranges { { 0, 2 }, { 2, 3 } } << 0 << false << false << true
                              << QList<quint64> { 0, 2 * s } << 0;
    QTest::newRow("overlapping, declined")
        << Ranges { { 0, 3 }, { 2, 5 } } << 1 << false << true << false << QList<quint64> { 0, 2 * s } << 1;
    QTest::newRow("overlapping, agreed: the later start moves past the earlier end")
        << Ranges { { 0, 3 }, { 2, 5 } } << 1 << true << true << true << QList<quint64> { 0, 3 * s + 1 } << 1;
    QTest::newRow("out of order, agreed: the one inside the one before goes")
        << Ranges { { 4, 5 }, { 0, 1 }, { 6, 7 } } << 0 << true << true << true
        << QList<quint64> { 4 * s, 6 * s } << 0;
    // The selected segment dropped: the first takes the selection.
    QTest::newRow("after one to the end, agreed: the selected one goes")
        << Ranges { { 0, 10 }, { 2, 3 } } << 1 << true << true << true << QList<quint64> { 0 } << 0;
    QTest::newRow("after one to the end, agreed, none selected")
        << Ranges { { 3, 10 }, { 4, 6 }, { 7, 8 } } << -1 << true << true << true << QList<quint64> { 3 * s }
        << 0;
}

void tst_SegmentListMode::toSimple()
{
    QFETCH(Ranges, ranges);
    QFETCH(int, selected);
    QFETCH(bool, agree);
    QFETCH(bool, asked);
    QFETCH(bool, switched);
    QFETCH(QList<quint64>, startsAfter);
    QFETCH(int, selectedAfter);

    storeMode(false);
    SegmentRowsRig rig;
    int questions = 0;
    SegmentListMode mode(rig.rows.get(), rig.line, &rig.room, [&] {
        ++questions;
        return agree;
    });
    rig.simpleMode = [&mode] { return mode.isSimple(); };
    for (const auto& r : ranges)
        rig.add(r.first * kSecond, r.second * kSecond);
    if (selected >= 0)
        rig.rows->press(rig.rows->rows().at(selected));
    QSignalSpy told(&mode, &SegmentListMode::selectionChanged);

    QCOMPARE(mode.toSimple(), switched);
    QCOMPARE(questions, asked ? 1 : 0);
    QCOMPARE(mode.isSimple(), switched);
    QCOMPARE(storedSimple(), switched);
    QCOMPARE(itemList()->segments()->isOrdered(), switched);
    QList<quint64> starts;
    for (YwVideoConvertItem* item : rig.rows->items())
        starts.append(item->trimStart());
    QCOMPARE(starts, startsAfter);
    QCOMPARE(itemList()->GetItemCount(), startsAfter.size());
    QCOMPARE(rig.buttons->getItemCount(), startsAfter.size());
    QCOMPARE(rig.selectedIndex(), selectedAfter);
    // A switch with rows chooses the selection anew and tells it; a declined one changes nothing.
    QCOMPARE(told.count(), switched && !ranges.isEmpty() ? 1 : 0);
    if (!switched)
        return;
    // Every segment left is a time item at its range, the selected one current.
    QCOMPARE(rig.line->count(), startsAfter.size());
    if (selectedAfter >= 0) {
        const TimeItemInfo current = rig.line->getCurrentTimeItemInfo();
        YwVideoConvertItem* item = rig.rows->selectedItem();
        QVERIFY(qAbs(current.start - item->trimStart() / double(item->m_duration)) < 1e-4);
        QVERIFY(qAbs(current.end - item->trimEnd() / double(item->m_duration)) < 1e-4);
    }
}

void tst_SegmentListMode::toFree()
{
    storeMode(false);
    SegmentRowsRig rig;
    SegmentListMode mode(rig.rows.get(), rig.line, &rig.room, [] { return true; });
    rig.simpleMode = [&mode] { return mode.isSimple(); };
    rig.add(kSecond, 2 * kSecond);
    rig.add(3 * kSecond, 4 * kSecond);
    QVERIFY(mode.toSimple());
    QCOMPARE(rig.line->count(), 2);

    mode.toFree();
    QVERIFY(!mode.isSimple());
    QVERIFY(!storedSimple());
    QVERIFY(!itemList()->segments()->isOrdered());
    // The time line is emptied; the rows and their ranges stay.
    QCOMPARE(rig.line->count(), 0);
    QCOMPARE(rig.rows->rows().size(), 2);
    QCOMPARE(rig.rows->items().at(1)->trimStart(), 3 * kSecond);

    // Back into Simple Mode: in order, so no question, and the time line has both again.
    QVERIFY(mode.toSimple());
    QVERIFY(mode.isSimple());
    QCOMPARE(rig.line->count(), 2);
}

QTEST_MAIN(tst_SegmentListMode)
#include "tst_SegmentListMode.moc"
