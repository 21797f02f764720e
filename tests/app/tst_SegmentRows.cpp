// The segment list's rows without the panel around them: selection, deletes by a row and by the time line,
// moves and swaps, a whole list let go of, and what the selected row passes on. Throughout, row i,
// numbered button i and item i of the item list stay one segment. The panel's walks over the same rows
// are in tst_QVideoCutManageDlg.
#include "SegmentRows.h"

#include "SegmentRowsRig.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>

class tst_SegmentRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pressSelects();
    void deletes_data();
    void deletes();
    void moves_data();
    void moves();
    void swapKeepsSelectionWithItem_data();
    void swapKeepsSelectionWithItem();
    void removeAllRetires();
    void timesFromSelectedRowOnly();
    void simpleModeAddTakesTheFreeRoom();

private:
    // Row i shows item i of the item list, which knows its place, and has numbered button i.
    static void checkOneSegmentPerIndex(const SegmentRowsRig& rig);
};

void tst_SegmentRows::initTestCase()
{
    TestEnv::isolateHome();
}

void tst_SegmentRows::cleanup()
{
    itemList()->ClearItems();
}

void tst_SegmentRows::checkOneSegmentPerIndex(const SegmentRowsRig& rig)
{
    const int n = itemList()->GetItemCount();
    QCOMPARE(rig.rows->rows().size(), n);
    QCOMPARE(rig.buttons->getItemCount(), n);
    QCOMPARE(rig.rows->items().size(), n);
    for (int i = 0; i < n; ++i) {
        QCOMPARE(rig.rows->rows().at(i)->getItemInfo(), itemList()->GetItem(i));
        QCOMPARE(itemList()->GetItem(i)->Index(), i);
        // The selected row's item is the selected item, and no other.
        QCOMPARE(itemList()->GetItem(i)->m_bSelected, rig.rows->rows().at(i) == rig.rows->selected());
    }
}

void tst_SegmentRows::pressSelects()
{
    SegmentRowsRig rig;
    rig.addSegments(3);
    QSignalSpy changed(rig.rows.get(), &SegmentRows::selectionChanged);
    QVERIFY(!rig.rows->selected());

    rig.rows->press(rig.rows->rows().at(1));
    QCOMPARE(rig.selectedIndex(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.rows->rows().at(1)->getMouseState(), CListItemWgt::MouseSelected);
    QCOMPARE(rig.rows->selectedItem(), itemList()->GetItem(1));
    // The middle row moves both ways.
    QVERIFY(rig.up->isEnabled());
    QVERIFY(rig.down->isEnabled());

    // A second press on the selected row, a press on no row and one on a row of no list change nothing.
    rig.rows->press(rig.rows->rows().at(1));
    rig.rows->press(nullptr);
    QVideoConvertItem stranger;
    rig.rows->press(&stranger);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.selectedIndex(), 1);

    // A real mouse press on another row goes the same way.
    rig.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.panel, TestWait::kMs));
    QTest::mouseClick(rig.rows->rows().at(2), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(rig.selectedIndex(), 2);
    QCOMPARE(rig.rows->rows().at(1)->getMouseState(), CListItemWgt::MouseNormal);
    QCOMPARE(changed.count(), 2);
    QVERIFY(rig.up->isEnabled());
    QVERIFY(!rig.down->isEnabled());
    checkOneSegmentPerIndex(rig);
}

void tst_SegmentRows::deletes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected"); // -1: none
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("byTimeLine"); // removeAt (the time line's) rather than a row's Delete
    QTest::addColumn<int>("after"); // selected row afterwards, -1: none
    QTest::addColumn<bool>("told"); // selectionChanged

    // A row's Delete hands the selection on: to the row before, or to the next when it was the first.
    QTest::newRow("row: selected first") << 3 << 0 << 0 << false << 0 << true;
    QTest::newRow("row: selected middle") << 3 << 1 << 1 << false << 0 << true;
    QTest::newRow("row: selected last") << 3 << 2 << 2 << false << 1 << true;
    QTest::newRow("row: unselected before the selection") << 3 << 2 << 0 << false << 1 << false;
    QTest::newRow("row: unselected after the selection") << 3 << 0 << 2 << false << 0 << false;
    QTest::newRow("row: the only one") << 1 << 0 << 0 << false << -1 << false;
    QTest::newRow("row: none selected") << 3 << -1 << 1 << false << -1 << false;
    // The time line's delete drops the selection with its row; the time line chooses the next one.
    QTest::newRow("time line: selected") << 3 << 1 << 1 << true << -1 << false;
    QTest::newRow("time line: unselected") << 3 << 2 << 0 << true << 1 << false;
    QTest::newRow("time line: the only one") << 1 << 0 << 0 << true << -1 << false;
    QTest::newRow("time line: past the end") << 2 << 1 << 2 << true << 1 << false;
    QTest::newRow("time line: negative") << 2 << 1 << -1 << true << 1 << false;
}

void tst_SegmentRows::deletes()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(int, deleted);
    QFETCH(bool, byTimeLine);
    QFETCH(int, after);
    QFETCH(bool, told);

    SegmentRowsRig rig;
    const QList<YwVideoConvertItem*> items = rig.addSegments(count);
    if (selected >= 0)
        rig.rows->press(rig.rows->rows().at(selected));
    QSignalSpy changed(rig.rows.get(), &SegmentRows::selectionChanged);
    QSignalSpy emptied(rig.rows.get(), &SegmentRows::emptied);
    QSignalSpy done(rig.rows.get(), &SegmentRows::userDeleted);
    const bool removes = deleted >= 0 && deleted < count;

    if (byTimeLine)
        rig.rows->removeAt(deleted);
    else
        rig.rows->remove(rig.rows->rows().at(deleted));

    const int left = removes ? count - 1 : count;
    QCOMPARE(itemList()->GetItemCount(), left);
    QCOMPARE(rig.selectedIndex(), after);
    QCOMPARE(changed.count(), told ? 1 : 0);
    QCOMPARE(emptied.count(), left == 0 ? 1 : 0);
    QCOMPARE(done.count(), 1);
    // The items left are the ones not deleted, in their order.
    QList<YwVideoConvertItem*> kept = items;
    if (removes)
        kept.removeAt(deleted);
    QCOMPARE(rig.rows->items(), kept);
    checkOneSegmentPerIndex(rig);
    if (left == 0) {
        QVERIFY(!rig.up->isEnabled());
        QVERIFY(!rig.down->isEnabled());
    }
}

void tst_SegmentRows::moves_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QList<int>>("order"); // original item numbers, row by row
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");

    QTest::newRow("first up: stays") << 3 << 0 << false << QList<int> { 0, 1, 2 } << 0 << false << true;
    QTest::newRow("first down") << 3 << 0 << true << QList<int> { 1, 0, 2 } << 1 << true << true;
    QTest::newRow("middle down to last") << 3 << 1 << true << QList<int> { 0, 2, 1 } << 2 << true << false;
    QTest::newRow("middle up to first") << 3 << 1 << false << QList<int> { 1, 0, 2 } << 0 << false << true;
    QTest::newRow("last down: stays") << 3 << 2 << true << QList<int> { 0, 1, 2 } << 2 << true << false;
    QTest::newRow("one row: stays") << 1 << 0 << true << QList<int> { 0 } << 0 << false << false;
    QTest::newRow("two rows, first down") << 2 << 0 << true << QList<int> { 1, 0 } << 1 << true << false;
}

void tst_SegmentRows::moves()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(bool, down);
    QFETCH(QList<int>, order);
    QFETCH(int, after);
    QFETCH(bool, upEnabled);
    QFETCH(bool, downEnabled);

    SegmentRowsRig rig;
    const QList<YwVideoConvertItem*> items = rig.addSegments(count);
    rig.rows->press(rig.rows->rows().at(selected));
    if (down)
        rig.rows->moveDown();
    else
        rig.rows->moveUp();

    QList<YwVideoConvertItem*> expected;
    for (int i : order)
        expected.append(items.at(i));
    QCOMPARE(rig.rows->items(), expected);
    QCOMPARE(rig.selectedIndex(), after);
    // The selection stays with the item that was moved.
    QCOMPARE(rig.rows->selectedItem(), items.at(selected));
    QCOMPARE(rig.up->isEnabled(), upEnabled);
    QCOMPARE(rig.down->isEnabled(), downEnabled);
    // The ranges travel with their items.
    for (int i = 0; i < count; ++i)
        QCOMPARE(rig.rows->items().at(i)->trimStart(), uint64_t(2 * order.at(i)) * kSecond);
    checkOneSegmentPerIndex(rig);
}

void tst_SegmentRows::swapKeepsSelectionWithItem_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("told");

    // A dropped row exchanges places with the row it was dropped on.
    QTest::newRow("the selected one moves") << 0 << 0 << 2 << true << 2 << true;
    QTest::newRow("onto the selected one") << 2 << 0 << 2 << true << 0 << true;
    QTest::newRow("around the selected one") << 1 << 0 << 2 << true << 1 << false;
    QTest::newRow("onto itself") << 1 << 1 << 1 << true << 1 << false;
    QTest::newRow("from outside the list") << 1 << 0 << 3 << false << 1 << false;
    QTest::newRow("a negative place") << 1 << -1 << 0 << false << 1 << false;
}

void tst_SegmentRows::swapKeepsSelectionWithItem()
{
    QFETCH(int, selected);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, swapped);
    QFETCH(int, after);
    QFETCH(bool, told);

    SegmentRowsRig rig;
    const QList<YwVideoConvertItem*> items = rig.addSegments(3);
    rig.rows->press(rig.rows->rows().at(selected));
    QSignalSpy changed(rig.rows.get(), &SegmentRows::selectionChanged);
    rig.rows->swap(a, b);

    QList<YwVideoConvertItem*> expected = items;
    if (swapped)
        expected.swapItemsAt(a, b);
    QCOMPARE(rig.rows->items(), expected);
    QCOMPARE(rig.selectedIndex(), after);
    QCOMPARE(rig.rows->selectedItem(), items.at(selected));
    QCOMPARE(changed.count(), told ? 1 : 0);
    checkOneSegmentPerIndex(rig);
}

void tst_SegmentRows::removeAllRetires()
{
    SegmentRowsRig rig;
    rig.addSegments(4);
    rig.rows->press(rig.rows->rows().at(2));
    QPointer<QVideoConvertItem> row = rig.rows->rows().at(0);
    QSignalSpy emptied(rig.rows.get(), &SegmentRows::emptied);
    QSignalSpy done(rig.rows.get(), &SegmentRows::userDeleted);

    rig.rows->removeAll();
    QVERIFY(rig.rows->rows().isEmpty());
    QVERIFY(!rig.rows->selected());
    QCOMPARE(itemList()->GetItemCount(), 0);
    QCOMPARE(rig.buttons->getItemCount(), 0);
    QVERIFY(rig.host->isHidden());
    // Not a user's delete: nobody is told the list emptied.
    QCOMPARE(emptied.count(), 0);
    QCOMPARE(done.count(), 0);
    // The rows wait to be destroyed, cut off from the rows' signals.
    QCOMPARE(rig.retired.pending(), 4);
    QVERIFY(row);
    QSignalSpy starts(rig.rows.get(), &SegmentRows::startTimeChanged);
    emit rig.rows->formatChanged();
    emit row->emitStartTimeChange(kSecond);
    QCOMPARE(starts.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.retired.pending(), 0, TestWait::kMs);
    QVERIFY(!row);
}

void tst_SegmentRows::timesFromSelectedRowOnly()
{
    SegmentRowsRig rig;
    rig.addSegments(2);
    rig.rows->press(rig.rows->rows().at(1));
    QSignalSpy starts(rig.rows.get(), &SegmentRows::startTimeChanged);
    QSignalSpy ends(rig.rows.get(), &SegmentRows::endTimeChanged);
    QSignalSpy finished(rig.rows.get(), &SegmentRows::timeEditFinished);

    emit rig.rows->rows().at(0)->emitStartTimeChange(kSecond);
    emit rig.rows->rows().at(0)->emitEndTimeChange(kSecond);
    emit rig.rows->rows().at(0)->emitTimeEditFinished();
    QCOMPARE(starts.count(), 0);
    QCOMPARE(ends.count(), 0);
    QCOMPARE(finished.count(), 0);

    emit rig.rows->rows().at(1)->emitStartTimeChange(3 * kSecond);
    emit rig.rows->rows().at(1)->emitEndTimeChange(4 * kSecond);
    emit rig.rows->rows().at(1)->emitTimeEditFinished();
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.first().first().value<uint64_t>(), 3 * kSecond);
    QCOMPARE(ends.count(), 1);
    QCOMPARE(ends.first().first().value<uint64_t>(), 4 * kSecond);
    QCOMPARE(finished.count(), 1);

    // Without a selection nothing passes.
    rig.rows->removeAt(1);
    rig.rows->rowStartChanged(nullptr, kSecond);
    QCOMPARE(starts.count(), 1);
}

void tst_SegmentRows::simpleModeAddTakesTheFreeRoom()
{
    SegmentRowsRig rig;
    rig.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.panel, TestWait::kMs));
    QSignalSpy plays(rig.rows.get(), &SegmentRows::playAt);

    // Free Mode: the segment keeps its range and the time line stays empty.
    rig.add(3 * kSecond, 5 * kSecond);
    QCOMPARE(rig.line->count(), 0);
    QCOMPARE(plays.count(), 0);
    QCOMPARE(itemList()->GetItem(0)->trimStart(), 3 * kSecond);

    // Simple Mode: a new segment takes the room the time line has free, and the player goes to its start.
    rig.rows->removeAt(0);
    rig.simple = true;
    QVERIFY(rig.line->isAddItem());
    const TimeItemInfo free = rig.line->getCanAddTimeItemInfo();
    YwVideoConvertItem* item = rig.add(3 * kSecond, 5 * kSecond);
    QCOMPARE(rig.line->count(), 1);
    QCOMPARE(plays.count(), 1);
    QCOMPARE(plays.first().first().value<uint64_t>(), item->trimStart());
    const double d = double(10 * kSecond);
    QVERIFY(qAbs(item->trimStart() / d - free.start) < 1e-4);
    QVERIFY(qAbs(item->trimEnd() / d - free.end) < 1e-4);
    checkOneSegmentPerIndex(rig);
}

QTEST_MAIN(tst_SegmentRows)
#include "tst_SegmentRows.moc"
