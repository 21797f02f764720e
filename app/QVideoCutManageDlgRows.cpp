// QVideoCutManageDlg: the rows (add, select, delete, move) and their time edits.

#include "QVideoCutManageDlg.h"

#include "AttributeSetting.h"
#include "QButtonListDlg.h"
#include "QEditTipDlg.h"
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoEditingDlg.h"
#include "QVideoSettingXml.h"
#include "RetiredWidgets.h"
#include "SegmentFitting.h"
#include "TimeLineRoom.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"
#include "ui_QVideoCutManageDlg.h"

#include <QSignalBlocker>

#include <utility>

namespace {

// Adds, selects, deletes, swaps and edits segments while keeping each row at the index of its
// numbered button and its item in the process-wide list. Selecting goes through selectRow, which
// marks the rows and renews the room on the time line but leaves emitSelectItemChange to its
// callers. Single deletes end in removeRowAt, which destroys the row, so the button and the
// selection have to be dealt with before it. m_deleteItem carries the row to delete from the slot
// that learns of it to OnBarbtnDelete. Several slots identify their row by sender() and do nothing
// when called directly.
YwVideoConvertManager* itemList()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

} // namespace

// Appends a row for an item without putting the item into the process-wide list; the item has to
// stand there at the same index, since removeRowAt later deletes by the row's index.
void QVideoCutManageDlg::addConvertItem(YwVideoConvertItem* item)
{
    if (!item)
        return;
    if (m_bStyleLine && m_timeLine->isAddItem()) {
        const TimeItemInfo info = m_timeLine->getCanAddTimeItemInfo();
        // The item takes the free place before the row is created, so the row first shows the
        // range the time line gave it.
        m_room->take(item, info);
        m_timeLine->addTrimTime(info);
        emit sendPlayProToPlay(item->trimStart());
    }
    // Following starts after the item took its place, so that first range is not treated as a
    // later edit to carry back.
    m_room->follow(item);
    auto* row = new QVideoConvertItem(ui->m_scrollAreaWidget);
    m_convertItemList.append(row);
    row->setVideoItemInfo(item);
    connect(row, SIGNAL(emitMousePress()), this, SLOT(respondMouseStateEmit()));
    connect(row, SIGNAL(emitDelete()), this, SLOT(respondDeleteEmit()));
    connect(row, SIGNAL(emitEdit()), this, SLOT(respondEditEmit()));
    connect(row, SIGNAL(emitStartTimeChange(uint64_t)), this, SLOT(StartTimeChange(uint64_t)));
    connect(row, SIGNAL(emitEndTimeChange(uint64_t)), this, SLOT(EndTimeChange(uint64_t)));
    connect(row, SIGNAL(emitSwapItem(int, int)), this, SLOT(swapItemValue(int, int)));
    connect(row, &QVideoConvertItem::emitTimeEditFinished, this, [this, row]() {
        if (row == m_selectItem)
            emit emitTimeEditFinished();
    });
    connect(this, SIGNAL(emitFormatChanged()), row, SLOT(UpdateData()));
    // Has to come before changeSortBtn below, which looks up the position of m_selectItem.
    if (item->m_bSelected)
        m_selectItem = row;
    ui->m_listLayout->addWidget(row);
    m_buttonListDlg->addBtnItem(true);
    ListSetToCtrl();
    updateStripVisibility();
    changeSortBtn();
    m_room->offer();
}

// Simple Mode keeps the time line visible even when empty, while Free Mode hides the scroll area
// without rows. Delete and Edit go by the number of time items and are set here in Simple Mode
// only.
void QVideoCutManageDlg::ListSetToCtrl()
{
    const bool any = !m_convertItemList.isEmpty();
    if (m_bStyleLine) {
        ui->scrollArea->hide();
        m_timeLine->show();
        ui->m_btnAddItem->setEnabled(any);
        emit seedIsAddItem(any);
        const bool items = m_timeLine->count() > 0;
        ui->m_btnDelete->setEnabled(items);
        ui->m_btnEdit->setEnabled(items);
        return;
    }
    m_timeLine->hide();
    ui->scrollArea->setVisible(any);
    ui->m_btnAddItem->setEnabled(any);
    emit seedIsAddItem(any);
}

// With three rows, the first can only go down, the middle one both ways, the last only up. A
// single row is caught by the k == 0 case, where n >= 2 is false, so both buttons go off.
void QVideoCutManageDlg::changeSortBtn()
{
    const int n = m_convertItemList.size();
    if (n == 0) {
        ui->m_btnUp->setEnabled(false);
        ui->m_btnDown->setEnabled(false);
        return;
    }
    const int k = m_convertItemList.indexOf(m_selectItem);
    if (!m_selectItem || k < 0)
        return;
    if (k == 0) {
        ui->m_btnUp->setEnabled(false);
        ui->m_btnDown->setEnabled(n >= 2);
    } else if (k == n - 1) {
        ui->m_btnDown->setEnabled(false);
        ui->m_btnUp->setEnabled(n >= 2);
    } else {
        ui->m_btnUp->setEnabled(true);
        ui->m_btnDown->setEnabled(true);
    }
}

// Visits every row, so at most one ends up selected; a null row unselects them all. withTimeItem
// is false where the time line's own selection should be left as it is.
void QVideoCutManageDlg::selectRow(QVideoConvertItem* row, bool withTimeItem)
{
    for (int i = 0; i < m_convertItemList.size(); ++i) {
        QVideoConvertItem* r = m_convertItemList.at(i);
        if (r == row) {
            r->setMouseState(CListItemWgt::MouseSelected);
            r->ClickSelectChange(true);
            m_buttonListDlg->setCurrItem(i);
            if (withTimeItem && m_bStyleLine)
                m_timeLine->selectedTimeItemIndex(i);
        } else {
            r->setMouseState(CListItemWgt::MouseNormal);
            r->ClickSelectChange(false);
        }
    }
    m_selectItem = row;
    m_room->offer();
}

// A press on the row already selected ends here, so the selection is not announced again. The
// contains check turns away a row that has left the list.
void QVideoCutManageDlg::respondMouseStateEmit()
{
    auto* row = qobject_cast<QVideoConvertItem*>(sender());
    if (!row || row == m_selectItem || !m_convertItemList.contains(row))
        return;
    selectRow(row, false);
    emit emitSelectItemChange();
    changeSortBtn();
}

void QVideoCutManageDlg::OnClickItem(int index)
{
    if (index < 0 || index >= m_convertItemList.size())
        return;
    QVideoConvertItem* row = m_convertItemList.at(index);
    row->setMouseState(CListItemWgt::MouseSelected);
    row->OnClickItem();
    // Needed here because respondMouseStateEmit selects with withTimeItem off and so leaves the
    // time line alone.
    if (m_bStyleLine)
        m_timeLine->selectedTimeItemIndex(index);
}

void QVideoCutManageDlg::respondDeleteEmit()
{
    m_deleteItem = qobject_cast<QVideoConvertItem*>(sender());
    OnBarbtnDelete();
    changeSortBtn();
    if (itemList()->GetItemCount() == 0)
        OnBtnHideList();
}

// k must be a valid index. The caller removes the button and moves or clears m_selectItem first,
// as neither is done here; m_deleteItem is cleared here so that it does not point to a destroyed
// row.
void QVideoCutManageDlg::removeRowAt(int k)
{
    QVideoConvertItem* row = m_convertItemList.takeAt(k);
    ui->m_listLayout->removeWidget(row);
    if (row == m_deleteItem)
        m_deleteItem = nullptr;
    delete row;
    // The item goes after its row; anything still showing it (the cut bar) holds it weakly and reads
    // it as gone.
    itemList()->DeleteItemAt(k);
}

// Expects the row list to be empty already: ListSetToCtrl then disables adding and emits
// seedIsAddItem(false).
void QVideoCutManageDlg::afterLastRowGone()
{
    emit emitStopPlay();
    m_buttonListDlg->hide();
    ListSetToCtrl();
}

void QVideoCutManageDlg::OnBarbtnDelete()
{
    if (!m_deleteItem)
        return;
    const int k = m_convertItemList.indexOf(m_deleteItem);
    if (k >= 0) {
        const int n = m_convertItemList.size();
        m_buttonListDlg->deleteBtn(k);
        ui->m_listLayout->removeWidget(m_deleteItem);
        bool selectionMoved = false;
        if (m_deleteItem == m_selectItem) {
            m_selectItem = nullptr;
            if (n >= 2) {
                // Indices are still those before the removal. Deleting selected row 2 of three
                // selects row 1; deleting row 0 selects row 1, which then becomes row 0.
                QVideoConvertItem* next = m_convertItemList.at(k == 0 ? 1 : k - 1);
                next->ClickSelectChange(true);
                next->setMouseState(CListItemWgt::MouseSelected);
                m_selectItem = next;
                selectionMoved = true;
            }
        }
        removeRowAt(k);
        // Told once the item is gone, so whoever shows the selection shows the new one.
        if (selectionMoved)
            emit emitSelectItemChange();
    }
    m_deleteItem = nullptr;
    m_room->offer();
    if (m_convertItemList.isEmpty())
        afterLastRowGone();
}

void QVideoCutManageDlg::ActionDeleteALL()
{
    m_selectItem = nullptr;
    m_deleteItem = nullptr;
    m_buttonListDlg->deleteAll();
    // The rows are let go of now and destroyed over later turns: destroying a full list's widgets would
    // hold up this turn (an import's first) for a time a user notices. Cut off from the panel, hidden
    // and with their items gone, they can neither be reached nor reach anything meanwhile.
    const QList<QVideoConvertItem*> rows = std::exchange(m_convertItemList, {});
    // Hidden first, so that hiding each row costs little: the list stays hidden until a new row comes.
    ui->scrollArea->hide();
    // Goes backwards because DeleteItemAt shortens the item list: with three rows, items 2, 1 and
    // 0 go in turn and each k still matches its row.
    for (int k = rows.size() - 1; k >= 0; --k) {
        QVideoConvertItem* row = rows.at(k);
        disconnect(row, nullptr, this, nullptr);
        // Cuts emitFormatChanged, which would otherwise call UpdateData on a retired row whose
        // item is already deleted.
        disconnect(this, nullptr, row, nullptr);
        ui->m_listLayout->removeWidget(row);
        m_retiredRows->retire(row);
        itemList()->DeleteItemAt(k);
    }
    if (m_bStyleLine)
        m_timeLine->clearAllData();
    ListSetToCtrl();
    changeSortBtn();
}

void QVideoCutManageDlg::respondEditEmit()
{
    editRow(qobject_cast<QVideoConvertItem*>(sender()));
}

void QVideoCutManageDlg::OnEdit()
{
    editRow(m_selectItem);
}

void QVideoCutManageDlg::editRow(QVideoConvertItem* row)
{
    YwVideoConvertItem* item = row ? row->getItemInfo() : nullptr;
    if (!item)
        return;
    // Playback is paused first, as exec below holds this method until the dialog closes.
    emit emitPausePlay();
    QVideoEditingDlg dlg(this);
    dlg.setVideoFile(item->getFilePath(), item->getVideoWidth(), item->getVideoHeight());
    dlg.setEditConfig(item->m_editConfig);
    dlg.setIsWatermarkAudioStartTime(true);
    YwVideoConvertManager* items = itemList();
    if (dlg.exec() == 0) {
        // The sections the user applied to all reach every segment, this one included.
        for (int i = 0; i < items->GetItemCount(); ++i) {
            if (YwVideoConvertItem* each = items->GetItem(i))
                dlg.getApplyConfig(each->m_editConfig, each->getFilePath());
        }
        return;
    }
    dlg.hideMediaForm();
    const AttributeSetting* setting = AttributeSetting::shared();
    // The note appears for lossless output until the user turns it off; a missing setting counts
    // as "Y".
    if (setting && setting->bLossless
        && QVideoSettingXml::GetItemValue(
               QStringLiteral("EDIT_REMIND_ITEM"), QStringLiteral("isEditRemind"), QStringLiteral("Y"))
            == QLatin1String("Y")) {
        QEditTipDlg note(this);
        if (note.exec() == QDialog::Accepted && note.isNoShowThisDlg())
            QVideoSettingXml::SetItemValue(
                QStringLiteral("EDIT_REMIND_ITEM"), QStringLiteral("isEditRemind"), QStringLiteral("N"));
    }
    for (int i = 0; i < items->GetItemCount(); ++i) {
        YwVideoConvertItem* each = items->GetItem(i);
        if (each && each != item)
            dlg.getApplyConfig(each->m_editConfig, each->getFilePath());
    }
    // The edited segment takes the dialog's whole configuration, which is why the loop above
    // passes it over; the others get just the sections applied to all.
    dlg.getEditConfig(item->m_editConfig);
    // The trim times may have changed in the dialog, so the row is given them from the stored
    // configuration.
    row->trimTimeChanged(item->m_editConfig.trimStart, item->m_editConfig.trimEnd);
}

void QVideoCutManageDlg::OnBtnUp()
{
    const int k = m_convertItemList.indexOf(m_selectItem);
    if (m_selectItem && k > 0)
        swapItemValue(k, k - 1);
    changeSortBtn();
}

void QVideoCutManageDlg::OnBtnDown()
{
    const int k = m_convertItemList.indexOf(m_selectItem);
    if (m_selectItem && k >= 0 && k < m_convertItemList.size() - 1)
        swapItemValue(k, k + 1);
    changeSortBtn();
}

// The row widgets stay where they are and exchange their items, so the selection has to move to
// the other row to stay with its segment.
void QVideoCutManageDlg::swapItemValue(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_convertItemList.size() || b >= m_convertItemList.size())
        return;
    QVideoConvertItem* rowA = m_convertItemList.at(a);
    QVideoConvertItem* rowB = m_convertItemList.at(b);
    YwVideoConvertItem* itemA = rowA->getItemInfo();
    YwVideoConvertItem* itemB = rowB->getItemInfo();
    // swapItem is tried last, after both items are known to exist; if it refuses, no index or row
    // has been touched yet.
    if (!itemA || !itemB || !itemList()->swapItem(a, b))
        return;
    itemA->setIndex(b);
    itemB->setIndex(a);
    YwVideoConvertItem* selected = m_selectItem ? m_selectItem->getItemInfo() : nullptr;
    // Both rows take their new items before the selection follows its item; a row telling its
    // selection midway would unselect the item the other row still shows.
    for (QVideoConvertItem* row : { rowA, rowB }) {
        const QSignalBlocker quiet(row);
        row->setVideoItemInfo(row == rowA ? itemB : itemA);
    }
    if (a == b || !selected || (selected != itemA && selected != itemB))
        return;
    // Moving the selected row 2 up calls this with a = 2 and b = 1: its item is itemA, now shown
    // by rowB, so row 1 becomes the selected one.
    QVideoConvertItem* target = selected == itemA ? rowB : rowA;
    selectRow(target, false);
    emit emitSelectItemChange();
    changeSortBtn();
}

// Only the selected row's edits are passed on; a time typed in another row stops here.
void QVideoCutManageDlg::StartTimeChange(uint64_t time)
{
    if (m_selectItem && sender() == m_selectItem)
        emit emitStartTimeChange(time);
}

void QVideoCutManageDlg::EndTimeChange(uint64_t time)
{
    if (m_selectItem && sender() == m_selectItem)
        emit emitEndTimeChange(time);
}

// Takes a percentage, so 50 becomes 0.5; playProValueChange already receives the fraction.
void QVideoCutManageDlg::videoPlayPro(double percent)
{
    m_timeLine->setProgressValue(percent / 100.0);
}

void QVideoCutManageDlg::playProValueChange(double fraction)
{
    m_timeLine->setProgressValue(fraction);
}

// Deletes the row, button and item of a time line index without touching the time item itself.
// Unlike OnBarbtnDelete it picks no neighbour: if the selected row goes, m_selectItem stays null
// and no selection change is emitted.
void QVideoCutManageDlg::lineDeleteFile(int index)
{
    if (index >= 0 && index < m_convertItemList.size()) {
        m_deleteItem = m_convertItemList.at(index);
        m_buttonListDlg->deleteBtn(index);
        if (m_deleteItem == m_selectItem)
            m_selectItem = nullptr;
        removeRowAt(index);
        m_deleteItem = nullptr;
    }
    if (m_convertItemList.isEmpty())
        afterLastRowGone();
    changeSortBtn();
    if (itemList()->GetItemCount() == 0)
        OnBtnHideList();
}
