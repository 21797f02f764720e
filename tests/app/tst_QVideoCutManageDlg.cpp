// The segment list panel on real widgets: list height and handle, rows, move and delete, the numbered
// strip, the header per mode, drops, Simple and Free Mode; throughout, row i, button i, time item i and
// item i stay one segment.
#include "SegmentListRig.h"
#include "TestWait.h"

#include <QAbstractButton>
#include <QPointer>

// Drives the segment list panel through clicks, drops and direct calls, then compares the widgets,
// the signals caught by QSignalSpy and the stored items. A test usually opens the list with
// m_btnShowList, adds segments with add() and reaches child widgets by object name through part().
// Tests that need a given mode from the start call setMode() first and makePanel() after it,
// because a panel takes its mode from the setting when it is constructed. Tests that change the
// order or the number of segments end with checkOneSegmentPerIndex(), which holds the parallel
// lists together.
class tst_QVideoCutManageDlg : public SegmentListRig
{
    Q_OBJECT

private slots:
    void initTestCase() { initCase(); }
    // Qt Test runs init and cleanup around each data row as well as around each plain test, so a
    // height, mode or selection left by one row is not the starting point of the next.
    void init() { initPanel(); }
    void cleanup() { cleanupPanel(); }

    // ---- list height ----

    void showAndHideHeights_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("no extra height") << 0;
        QTest::newRow("37 pixels extra") << 37;
    }
    void showAndHideHeights()
    {
        QFETCH(int, extra);
        // The extra height is only remembered here. The panel stays at its closed height of 50
        // until the list is shown.
        m_panel->setMinHeigtChange(extra);
        QCOMPARE(m_panel->height(), 50);
        QSignalSpy heights(m_panel, &QVideoCutManageDlg::emitChangeHeight);
        click("m_btnShowList");
        // Minimum and maximum are set to the same value, which fixes the panel's height. With 37
        // extra pixels both become 282.
        QCOMPARE(m_panel->minimumHeight(), 245 + extra);
        QCOMPARE(m_panel->maximumHeight(), 245 + extra);
        QCOMPARE(heights.count(), 1);
        // The signal carries the change and not the new height: 245 - 50 = 195 plus the extra, so
        // 232 for the second data row. The flag is true for growing.
        QCOMPARE(heights.last(), (QList<QVariant> { 195 + extra, true }));
        // Showing again changes buttons only.
        m_panel->OnBtnShowList();
        QCOMPARE(heights.count(), 1);
        click("m_btnHideList");
        QCOMPARE(m_panel->maximumHeight(), 50);
        // Hiding reports the same amount with false, so that a receiver can take back exactly what
        // it added on showing.
        QCOMPARE(heights.last(), (QList<QVariant> { 195 + extra, false }));
        // Hiding a hidden list must not report again, or a receiver would take the height off
        // twice.
        m_panel->OnBtnHideList();
        QCOMPARE(heights.count(), 2);
    }

    // Dragging the handle: down by more than the height gained above 245 stops at 245; up by more
    // than the player can give (none without a main window) stops at 245 + the extra height.
    void heightHandle_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("spare"); // what the player can give up
        QTest::addColumn<int>("height");
        // A start of 300 means 55 pixels gained above 245. Dragging down by 80 would end at 220,
        // so the height stops at 245.
        QTest::newRow("down past the gain") << 300 << 80 << 0 << 245;
        QTest::newRow("down within the gain") << 300 << 20 << 0 << 280;
        QTest::newRow("up, nothing to give") << 300 << -40 << 0 << 300;
        // Dragging up by 40 with 25 to spare gives 300 + 25 = 325. The next row asks for 15, which
        // fits, and ends at 315.
        QTest::newRow("up past what the player gives") << 300 << -40 << 25 << 325;
        QTest::newRow("up within what the player gives") << 300 << -15 << 25 << 315;
        QTest::newRow("held still") << 300 << 0 << 25 << 300;
    }
    void heightHandle()
    {
        QFETCH(int, start);
        QFETCH(int, dy);
        QFETCH(int, spare);
        QFETCH(int, height);
        m_window->spare = spare;
        // The extra height is the way to reach the wanted start: 300 - 245 = 55, so that showing
        // the list opens it at 300.
        m_panel->setMinHeigtChange(start - 245);
        click("m_btnShowList");
        // The limits change at once, but the real height may follow only after the event loop has
        // run. The handle must not be pressed before the panel has its starting height.
        QTRY_COMPARE_WITH_TIMEOUT(m_panel->height(), start, TestWait::kMs);
        auto* handle = part<QSliderCtrlBtn>(*m_panel, "m_btnSize");
        const QPoint at(handle->width() / 2, handle->height() / 2);
        QSignalSpy heights(m_panel, &QVideoCutManageDlg::emitChangeHeight);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        // The global position is taken once at the press and the move is built from it, so the
        // distance between the two is exactly dy even if the handle shifts with the panel.
        const QPoint pressGlobal = handle->mapToGlobal(at);
        // The event is built by hand so that it carries the left button as held, which marks it as
        // a drag, together with the chosen global position.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(0, dy), pressGlobal + QPoint(0, dy), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QCOMPARE(m_panel->maximumHeight(), height);
        QCOMPARE(m_panel->minimumHeight(), height);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
        // Dragging changes the height limits without emitChangeHeight. In these tests that signal
        // goes with showing and hiding the list.
        QCOMPARE(heights.count(), 0);
    }

    // ---- move buttons and deletes ----

    void moveButtons()
    {
        click("m_btnShowList");
        add(0, kSecond);
        // A single row is first and last at once, so neither direction is open to it.
        selectRow(0);
        QVERIFY(!part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
        add(2 * kSecond, 3 * kSecond);
        add(4 * kSecond, 5 * kSecond);
        // The row is selected again after the adds, so the button states are read for row 0 of
        // three and do not depend on what adding does to the selection.
        selectRow(0);
        QVERIFY(!part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
        selectRow(2);
        QVERIFY(part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
        selectRow(1);
        QVERIFY(part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
    }

    void moveDownOnTwoRows()
    {
        click("m_btnShowList");
        // The item pointers are kept because they identify the segments after the move, when row
        // numbers and indexes have changed hands.
        YwVideoConvertItem* first = add(0, kSecond);
        YwVideoConvertItem* second = add(2 * kSecond, 3 * kSecond);
        selectRow(0);
        QSignalSpy selection(m_panel, &QVideoCutManageDlg::emitSelectItemChange);
        click("m_btnDown");
        QCOMPARE(m_panel->rows().at(0)->getItemInfo(), second);
        QCOMPARE(m_panel->rows().at(1)->getItemInfo(), first);
        // The stored index has to follow the new position, since a drag names its row by Index().
        QCOMPARE(second->Index(), 0);
        QCOMPARE(first->Index(), 1);
        // The selection goes with the moved segment and does not stay on row 0. Item flag, row
        // state and selected row must all agree on this.
        QCOMPARE(selectedRow(), 1);
        QVERIFY(first->m_bSelected);
        QVERIFY(!second->m_bSelected);
        QCOMPARE(m_panel->rows().at(1)->getMouseState(), CListItemWgt::MouseSelected);
        QCOMPARE(m_panel->rows().at(0)->getMouseState(), CListItemWgt::MouseNormal);
        // The number of selection signals during a move is left open. At least one is needed for
        // listeners to learn of the new row.
        QVERIFY(selection.count() >= 1);
        checkOneSegmentPerIndex();
    }

    void deleteSelects_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("after"); // selected row afterwards
        QTest::newRow("selected first: the new first") << 0 << 0 << 0;
        QTest::newRow("selected last: the one before") << 2 << 2 << 1;
        // Segments 0, 1 and 2 with 2 selected: deleting 0 shifts the selected segment to row 1, so
        // the row number changes while the segment stays the same.
        QTest::newRow("unselected: selection kept") << 2 << 0 << 1;
    }
    void deleteSelects()
    {
        QFETCH(int, selected);
        QFETCH(int, deleted);
        QFETCH(int, after);
        click("m_btnShowList");
        // An end of 0 stands for the end of the source, so the third segment runs from 4 s to the
        // end.
        QList<YwVideoConvertItem*> items { add(0, kSecond), add(2 * kSecond, 3 * kSecond),
            add(4 * kSecond, 0) };
        selectRow(selected);
        // Null when the selected row itself is deleted, as there is then no old selection to
        // compare with. The row number alone could not show that the same segment is still
        // selected.
        YwVideoConvertItem* keptSelection = deleted == selected ? nullptr : items.at(selected);
        // The search starts at the row and not at the panel, because each row has a close button
        // of this name.
        auto* del = m_panel->rows().at(deleted)->findChild<QWidget*>("m_btnClose");
        QVERIFY(del);
        QTest::mouseClick(del, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(m_panel->rows().size(), 2);
        QCOMPARE(selectedRow(), after);
        if (keptSelection)
            QCOMPARE(m_panel->getSelectItem()->getItemInfo(), keptSelection);
        checkOneSegmentPerIndex();
    }

    void deletingTheLastRow()
    {
        click("m_btnShowList");
        add(0, kSecond);
        selectRow(0);
        QSignalSpy stops(m_panel, &QVideoCutManageDlg::emitStopPlay);
        QSignalSpy adds(m_panel, &QVideoCutManageDlg::seedIsAddItem);
        QTest::mouseClick(m_panel->rows().at(0)->findChild<QWidget*>("m_btnClose"), Qt::LeftButton,
            Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(stops.count(), 1);
        // The number of these signals is not fixed, only that the last one says the list is empty.
        // The check for at least one must come first, as last() on an empty spy is invalid.
        QVERIFY(!adds.isEmpty());
        QCOMPARE(adds.last().at(0).toBool(), false);
        // With no segment left the panel folds up by itself: list hidden, height back to 50, strip
        // hidden and the add button disabled.
        QVERIFY(!m_panel->IsShowItem());
        QCOMPARE(m_panel->height(), 50);
        QVERIFY(!m_panel->buttonList()->isVisible());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QCOMPARE(list()->GetItemCount(), 0);
    }

    // The cut bar showing a segment lets go of it when the segment is deleted.
    void deletedSegmentLeavesTheCutBar()
    {
        QVideoCutDlg bar(m_window.get());
        click("m_btnShowList");
        add(0, kSecond);
        YwVideoConvertItem* shown = add(2 * kSecond, 3 * kSecond);
        selectRow(1);
        // The bar is given the segment directly, so the test depends only on the deletion reaching
        // the bar and not on the main window passing on the selection.
        bar.setVideoItemInfo(shown);
        QCOMPARE(bar.getItemInfo(), shown);
        QTest::mouseClick(m_panel->rows().at(1)->findChild<QWidget*>("m_btnClose"), Qt::LeftButton,
            Qt::NoModifier, QPoint(3, 3));
        // QCOMPARE needs both sides to have the same type, which a bare nullptr would not give.
        QCOMPARE(bar.getItemInfo(), static_cast<YwVideoConvertItem*>(nullptr));
        QCOMPARE(selectedRow(), 0);
    }

    // The numbered strip shows only with the list hidden and at least two segments.
    void numberedStripVisibility()
    {
        add(0, kSecond);
        // One segment is not enough for the strip. It appears with the second.
        QVERIFY(!m_panel->buttonList()->isVisible());
        add(2 * kSecond, 3 * kSecond);
        QVERIFY(m_panel->buttonList()->isVisible());
        click("m_btnShowList");
        QVERIFY(!m_panel->buttonList()->isVisible());
        add(4 * kSecond, 5 * kSecond);
        QVERIFY(!m_panel->buttonList()->isVisible());
        click("m_btnHideList");
        QVERIFY(m_panel->buttonList()->isVisible());
        // A conversion hides the strip although the list is closed and there are three segments.
        // Ending it brings the strip back without another click.
        m_panel->setConvertState(true);
        QVERIFY(!m_panel->buttonList()->isVisible());
        m_panel->setConvertState(false);
        QVERIFY(m_panel->buttonList()->isVisible());
    }

    void headerLayoutPerMode_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::newRow("Free Mode") << false;
        QTest::newRow("Simple Mode") << true;
    }
    void headerLayoutPerMode()
    {
        QFETCH(bool, simple);
        add(0, kSecond);
        click("m_btnShowList");
        if (simple)
            click("m_btnStyleLine");
        // repaint() paints before it returns, while update() would only queue the painting, so the
        // positions below are read after a paint in the chosen mode.
        m_panel->repaint();
        // Gives the last pixel column inside the widget, as QRect::right() does. A widget at x 18
        // and 100 wide ends at 117, so its neighbour is expected at 127.
        auto right = [](QWidget* w) { return w->x() + w->width() - 1; };
        QWidget* addButton = part<QWidget>(*m_panel, "m_btnAddItem");
        QWidget* edit = part<QWidget>(*m_panel, "m_btnEdit");
        QWidget* del = part<QWidget>(*m_panel, "m_btnDelete");
        QWidget* merge = part<QWidget>(*m_panel, "m_chkMerger");
        QCOMPARE(addButton->x(), 18);
        QCOMPARE(edit->isVisible(), simple);
        QCOMPARE(del->isVisible(), simple);
        if (simple) {
            QCOMPARE(edit->x(), right(addButton) + 10);
            QCOMPARE(del->x(), right(edit) + 10);
            QCOMPARE(merge->x(), right(del) + 10);
        } else {
            // With edit and delete hidden the merge box moves up to the add button and leaves no
            // hole where they would be.
            QCOMPARE(merge->x(), right(addButton) + 10);
        }
        QCOMPARE(part<QWidget>(*m_panel, "m_btnUp")->isVisible(), !simple);
    }

    void rowDropOnEmptyArea()
    {
        click("m_btnShowList");
        YwVideoConvertItem* first = add(0, kSecond);
        YwVideoConvertItem* second = add(2 * kSecond, 3 * kSecond);
        QMimeData mime;
        mime.setData("application/x-dnditemdata", QByteArray("pixmap"));
        // The text is the index of the dragged row, here the second one. The drop itself lands on
        // the panel and on no row.
        mime.setText("1");
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The drag events are sent straight to the panel. A real drag would run its own event loop
        // and hold up the test.
        QApplication::sendEvent(m_panel, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_panel, &drop);
        QVERIFY(drop.isAccepted());
        // The drop is accepted but the order stays, since there is no target row to swap with.
        QCOMPARE(list()->GetItem(0), first);
        QCOMPARE(list()->GetItem(1), second);
        // Files are not the panel's: they pass on to the window.
        QMimeData files;
        // The file does not have to exist, as the decision is made on the kind of data offered.
        files.setUrls({ QUrl::fromLocalFile("/tmp/a.mp4") });
        QDragEnterEvent fileEnter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_panel, &fileEnter);
        QVERIFY(!fileEnter.isAccepted());
    }

    // ---- modes ----

    void modeComesFromTheSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("simple");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("y is not Y") << "y" << false;
    }
    void modeComesFromTheSetting()
    {
        QFETCH(QString, value);
        QFETCH(bool, simple);
        // The setting has to be written before the panel is constructed. The panel made by init()
        // has already read its mode, so a second one is built here.
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", value);
        QVideoCutManageDlg panel(m_window.get());
        QCOMPARE(panel.isStyleLine(), simple);
        // isHidden() is used because this panel is never shown. isVisible() would be false for
        // both buttons whatever the mode.
        QCOMPARE(part<QWidget>(panel, "m_btnStyleLine")->isHidden(), simple);
        QCOMPARE(part<QWidget>(panel, "m_btnStyleList")->isHidden(), !simple);
    }

    // Rows [0,10], [5,20], [2,4], [30,end] of a 60 s source become [0,10], [10 s + 1 us,20], [30,end].
    void fittingIntoSimpleMode_data()
    {
        QTest::addColumn<QList<qulonglong>>("ranges"); // start, end pairs in seconds; end -1 = end of source
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QList<qulonglong>>("expected"); // in microseconds
        const qulonglong s = kSecond;
        // The largest unsigned value serves as a marker for the end of the source. The test turns
        // it into 0 before calling add().
        const qulonglong e = qulonglong(-1);
        // [5,20] overlaps [0,10] and starts 1 us after it ends, [2,4] lies wholly inside the
        // covered time and is dropped, and [30,end] stays, ending at 60 s.
        QTest::newRow("the overlap table, Yes")
            << QList<qulonglong> { 0, 10, 5, 20, 2, 4, 30, e } << int(QYWMessageBox::ResultYes) << true
            << QList<qulonglong> { 0, 10 * s, 10 * s + 1, 20 * s, 30 * s, 60 * s };
        // Answering No leaves all four rows untouched, overlaps included, and the panel stays in
        // Free Mode with N stored.
        QTest::newRow("the overlap table, No")
            << QList<qulonglong> { 0, 10, 5, 20, 2, 4, 30, e } << int(QYWMessageBox::ResultNo) << true
            << QList<qulonglong> { 0, 10 * s, 5 * s, 20 * s, 2 * s, 4 * s, 30 * s, 60 * s };
        // The first row covers the whole 60 s, so nothing of [5,20] is left and one segment
        // remains.
        QTest::newRow("first to the end, Yes")
            << QList<qulonglong> { 0, e, 5, 20 } << int(QYWMessageBox::ResultYes) << true
            << QList<qulonglong> { 0, 60 * s };
        // A row that starts exactly where the one before ends does not overlap, so its start stays
        // at 10 s and is not moved by 1 us.
        QTest::newRow("touching rows ask nothing") << QList<qulonglong> { 0, 10, 10, 20 } << 0 << false
                                                   << QList<qulonglong> { 0, 10 * s, 10 * s, 20 * s };
        QTest::newRow("one row asks nothing")
            << QList<qulonglong> { 3, 7 } << 0 << false << QList<qulonglong> { 3 * s, 7 * s };
    }
    void fittingIntoSimpleMode()
    {
        QFETCH(QList<qulonglong>, ranges);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(QList<qulonglong>, expected);
        m_panel->setLineTime(60 * kSecond);
        // The list holds start and end in turn, so the step is 2. The marker is tested before
        // multiplying, because multiplied by kSecond it would wrap round to a meaningless time.
        for (int i = 0; i < ranges.size(); i += 2)
            add(ranges.at(i) * kSecond, ranges.at(i + 1) == qulonglong(-1) ? 0 : ranges.at(i + 1) * kSecond,
                60 * kSecond);
        click("m_btnShowList");
        selectRow(0);
        // Has to exist before the click, because the question is raised and answered while the
        // click is being handled.
        BoxAnswerer answerer(answer);
        click("m_btnStyleLine");
        QCOMPARE(answerer.texts.size(), asks ? 1 : 0);
        // The rows without a question carry the answer 0, which counts as a change to Simple Mode
        // just as Yes does.
        const bool simple = answer != int(QYWMessageBox::ResultNo);
        QCOMPARE(m_panel->isStyleLine(), simple);
        // The fallback "?" is neither Y nor N, so a setting that was never written fails the
        // comparison.
        QCOMPARE(QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "?"), simple ? "Y" : "N");
        QCOMPARE(list()->GetItemCount(), expected.size() / 2);
        for (int i = 0; i < expected.size(); i += 2) {
            // Entry i of the expected pairs belongs to item i / 2: entries 2 and 3 are the start
            // and end of item 1.
            QCOMPARE(qulonglong(list()->GetItem(i / 2)->trimStart()), expected.at(i));
            QCOMPARE(qulonglong(list()->GetItem(i / 2)->trimEnd()), expected.at(i + 1));
        }
        if (simple) {
            QCOMPARE(m_panel->timeLine()->count(), expected.size() / 2);
            QVERIFY(m_panel->getSelectItem());
        }
        // Back to Free Mode: nothing asked, nothing changed.
        if (simple) {
            click("m_btnStyleList");
            QCOMPARE(answerer.texts.size(), asks ? 1 : 0);
            QCOMPARE(list()->GetItemCount(), expected.size() / 2);
            QCOMPARE(QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "?"), QString("N"));
        }
    }

    void simpleModeTimeItemSeeksAndDeletes()
    {
        setMode(true);
        makePanel();
        click("m_btnShowList");
        QVERIFY(m_panel->isStyleLine());
        add(0, 0);
        QCOMPARE(m_panel->timeLine()->count(), 1);
        QSignalSpy seeks(m_panel, &QVideoCutManageDlg::sendPlayProToPlay);
        TimeItemInfo info { 0.2f, 0.5f, 0.3f, 0, 1 };
        m_panel->timeItemInfoChange(info, 0, false);
        QCOMPARE(seeks.count(), 1);
        QCOMPARE(seeks.last().at(0).value<uint64_t>(), list()->GetItem(0)->trimEnd());
        // The second value is the end as a fraction of the source: 0.5 of 10 s is 5 s. The product
        // is formed in float, so that rounding cannot make the two sides differ.
        QCOMPARE(list()->GetItem(0)->trimEnd(), uint64_t(0.5f * float(10 * kSecond)));
        // Deleting the only time item empties the list, stops the player and hides the list.
        QSignalSpy stops(m_panel, &QVideoCutManageDlg::emitStopPlay);
        click("m_btnDelete");
        QCOMPARE(list()->GetItemCount(), 0);
        QCOMPARE(stops.count(), 1);
        QVERIFY(!m_panel->IsShowItem());
    }

    // Before an import replaces the list: every row, button, time item and item goes.
    void deleteAllEmptiesEverything()
    {
        setMode(true);
        makePanel();
        click("m_btnShowList");
        for (int i = 0; i < 3; ++i) {
            YwVideoConvertItem* item = add(0, 0);
            // Without a shorter end the first segment would fill the band and leave no room for
            // the next. Each one gets a fifth of the source here.
            const double end = m_panel->getCurrentTimelineInfo().start + 0.2;
            item->placeCut(item->trimStart(), uint64_t(float(end) * float(item->m_duration)));
            m_panel->lineEndTimeChange(end);
        }
        QCOMPARE(m_panel->timeLine()->count(), 3);
        QSignalSpy adds(m_panel, &QVideoCutManageDlg::seedIsAddItem);
        m_panel->ActionDeleteALL();
        QCOMPARE(list()->GetItemCount(), 0);
        QVERIFY(m_panel->rows().isEmpty());
        QVERIFY(!m_panel->getSelectItem());
        QCOMPARE(m_panel->buttonList()->getItemCount(), 0);
        QCOMPARE(m_panel->timeLine()->count(), 0);
        QCOMPARE(adds.last().at(0).toBool(), false);
        // The next source starts afresh.
        add(0, 0);
        checkOneSegmentPerIndex();
    }

    // A full list is let go of at once and its rows destroyed over later turns. Meanwhile an old row is
    // hidden and whatever it is made to do reaches neither the new list nor the items; a second delete
    // while rows are still waiting, and the panel going with rows waiting, are safe (under ASan too).
    void deleteAllOfAFullListLetsGoOfTheRowsAtOnce()
    {
        setMode(false);
        makePanel();
        click("m_btnShowList");
        // QPointer becomes null when its row is destroyed, which lets the test tell a row that is
        // still waiting from one that is gone.
        QList<QPointer<QVideoConvertItem>> old;
        for (int i = 0; i < 100; ++i)
            add(0, kSecond);
        for (QVideoConvertItem* row : m_panel->rows())
            old << row;
        m_panel->ActionDeleteALL();
        QVERIFY(m_panel->rows().isEmpty());
        QCOMPARE(list()->GetItemCount(), 0);
        // All 100 rows are still counted as waiting, so none was destroyed within the call.
        QCOMPARE(m_panel->retiredRowCount(), 100);
        for (const QPointer<QVideoConvertItem>& row : old) {
            QVERIFY(row && row->isHidden());
            // The items are already gone from the list, so a waiting row must not keep a pointer
            // to one.
            QVERIFY(!row->getItemInfo());
        }

        // The new list takes its first row while the old rows wait; what an old row does goes nowhere.
        YwVideoConvertItem* kept = add(0, 2 * kSecond);
        selectRow(0);
        QSignalSpy selections(m_panel, &QVideoCutManageDlg::emitSelectItemChange);
        QSignalSpy starts(m_panel, &QVideoCutManageDlg::emitStartTimeChange);
        QVideoConvertItem* waiting = old.first();
        // click() goes to the button's own code and works on a hidden button, so the old row's
        // handler is really exercised.
        part<QAbstractButton>(*waiting, "m_btnClose")->click();
        waiting->trimTimeChanged(kSecond, 3 * kSecond);
        QTest::mouseClick(waiting, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // Rows may be listening to the panel's own signals too, so one is emitted to show that the
        // old rows no longer answer.
        emit m_panel->emitFormatChanged();
        QCOMPARE(list()->GetItemCount(), 1);
        QCOMPARE(m_panel->rows().size(), 1);
        QCOMPARE(m_panel->getSelectItem(), m_panel->rows().first());
        // The old row asked for an end of 3 s. The new segment keeps the 2 s it was given.
        QCOMPARE(kept->trimEnd(), 2 * kSecond);
        QCOMPARE(selections.count(), 0);
        QCOMPARE(starts.count(), 0);
        checkOneSegmentPerIndex();

        // Settled: no old row is left, the new one is shown alone.
        QTRY_COMPARE_WITH_TIMEOUT(m_panel->retiredRowCount(), 0, TestWait::kMs);
        for (const QPointer<QVideoConvertItem>& row : old)
            QVERIFY(!row);
        QCOMPARE(m_panel->findChildren<QVideoConvertItem*>(), m_panel->rows());
        QVERIFY(m_panel->rows().first()->isVisible());

        // A second delete while rows still wait, then the panel goes before they are destroyed.
        for (int i = 0; i < 50; ++i)
            add(0, kSecond);
        m_panel->ActionDeleteALL();
        const int waitingFirst = m_panel->retiredRowCount();
        // The 50 new rows and the kept one from before make 51.
        QCOMPARE(waitingFirst, 51);
        for (int i = 0; i < 50; ++i)
            add(0, kSecond);
        m_panel->ActionDeleteALL();
        QVERIFY(m_panel->retiredRowCount() > waitingFirst);
        delete m_panel;
        // The pointer is cleared because the panel was deleted by hand and cleanup must not meet a
        // dangling one.
        m_panel = nullptr;
        QTest::qWait(50);
        QCOMPARE(m_window->findChildren<QVideoConvertItem*>().size(), 0);
        list()->ClearItems();
    }

    // ---- one segment per index ----

    void addDeleteAndSwapKeepOneSegmentPerIndex_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::newRow("Free Mode") << false;
        QTest::newRow("Simple Mode") << true;
    }
    void addDeleteAndSwapKeepOneSegmentPerIndex()
    {
        QFETCH(bool, simple);
        setMode(simple);
        makePanel();
        click("m_btnShowList");
        // The check runs after each add and each delete, so a failure shows at the step that broke
        // the order.
        for (int i = 0; i < 5; ++i) {
            YwVideoConvertItem* item = add(uint64_t(i) * kSecond, uint64_t(i) * kSecond + kSecond / 2);
            if (simple) {
                // The new segment takes the rest of the band; the cut bar's Set End gives it its end, as
                // the main window passes it on.
                const double end = m_panel->getCurrentTimelineInfo().start + 0.1;
                item->placeCut(item->trimStart(), uint64_t(float(end) * float(item->m_duration)));
                m_panel->lineEndTimeChange(end);
            }
            checkOneSegmentPerIndex();
        }
        // Free Mode deletes through the row's own close button. Simple Mode first selects time
        // item k, because the header's delete button works on the selection.
        auto deleteAt = [&](int k) {
            if (simple) {
                m_panel->OnClickItem(k);
                click("m_btnDelete");
            } else {
                QTest::mouseClick(m_panel->rows().at(k)->findChild<QWidget*>("m_btnClose"), Qt::LeftButton,
                    Qt::NoModifier, QPoint(3, 3));
            }
        };
        // From five segments the first goes, then the second of the four left, then the last of
        // three. That covers both ends and the middle and leaves two.
        deleteAt(0);
        checkOneSegmentPerIndex();
        deleteAt(1);
        checkOneSegmentPerIndex();
        deleteAt(list()->GetItemCount() - 1);
        checkOneSegmentPerIndex();
        QCOMPARE(list()->GetItemCount(), 2);
        if (simple)
            return;
        // Swaps: a row dragged onto another, and the move buttons.
        add(7 * kSecond, 8 * kSecond);
        checkOneSegmentPerIndex();
        // The third segment is dropped on the first row. The mime text carries its current index,
        // and afterwards it must stand at position 0.
        YwVideoConvertItem* dragged = list()->GetItem(2);
        QMimeData mime;
        mime.setData("application/x-dnditemdata", QByteArray("pixmap"));
        mime.setText(QString::number(dragged->Index()));
        QVERIFY(m_panel->rows().at(0)->dropFrom(&mime, m_panel->rows().at(2)));
        QCOMPARE(list()->GetItem(0), dragged);
        checkOneSegmentPerIndex();
        selectRow(1);
        YwVideoConvertItem* moved = list()->GetItem(1);
        click("m_btnUp");
        QCOMPARE(list()->GetItem(0), moved);
        QCOMPARE(selectedRow(), 0);
        checkOneSegmentPerIndex();
        // Two clicks without selecting again work only if the selection follows the segment: it
        // goes from row 0 to 1 and then to 2.
        click("m_btnDown");
        click("m_btnDown");
        QCOMPARE(list()->GetItem(2), moved);
        QCOMPARE(selectedRow(), 2);
        checkOneSegmentPerIndex();
    }

    void timeRelaysFromTheSelectedRowOnly()
    {
        click("m_btnShowList");
        add(0, 2 * kSecond);
        add(3 * kSecond, 5 * kSecond);
        selectRow(1);
        QSignalSpy starts(m_panel, &QVideoCutManageDlg::emitStartTimeChange);
        QSignalSpy ends(m_panel, &QVideoCutManageDlg::emitEndTimeChange);
        // Row 0 is not selected, so its edit must stay inside the panel. The same call on row 1 is
        // relayed with 4 s and 6 s.
        m_panel->rows().at(0)->trimTimeChanged(kSecond, 2 * kSecond);
        QCOMPARE(starts.count(), 0);
        QCOMPARE(ends.count(), 0);
        m_panel->rows().at(1)->trimTimeChanged(4 * kSecond, 6 * kSecond);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.last().at(0).value<uint64_t>(), 4 * kSecond);
        QCOMPARE(ends.last().at(0).value<uint64_t>(), 6 * kSecond);
    }

    // A numbered button selects its row.
    void numberedButtonSelectsItsRow()
    {
        add(0, kSecond);
        add(2 * kSecond, 3 * kSecond);
        add(4 * kSecond, 5 * kSecond);
        selectRow(0);
        // The spy is made after selectRow(0), so that selection is not counted and a click has to
        // give exactly one signal.
        QSignalSpy selection(m_panel, &QVideoCutManageDlg::emitSelectItemChange);
        QTextImageButton* third = numberedButtons().at(2);
        QVERIFY(third->isVisible());
        QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(selectedRow(), 2);
        QCOMPARE(selection.count(), 1);
        QVERIFY(list()->GetItem(2)->m_bSelected);
        QVERIFY(!list()->GetItem(0)->m_bSelected);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_QVideoCutManageDlg)
#include "tst_QVideoCutManageDlg.moc"
