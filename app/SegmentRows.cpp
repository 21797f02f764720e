/*
 * Turns clicks, key moves, deletes and time line edits into changes of m_rows, m_selected, the
 * button strip and the process-wide item list. One index k stands for the same segment in each of
 * these, so a change to one is made to the others in the same method. Widgets keep their places
 * when segments move: swap exchanges the items the rows show. Row signals arrive through
 * connectRow. Deletes settle m_selected first and then pass through removeRowAt, except removeAll
 * and destroyRows, which empty the list themselves.
 */
#include "SegmentRows.h"

#include "AttributeSetting.h"
#include "QButtonListDlg.h"
#include "QEditTipDlg.h"
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoEditingDlg.h"
#include "QVideoSettingXml.h"
#include "RetiredWidgets.h"
#include "TimeLineRoom.h"
#include "WindowActivation.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QBoxLayout>
#include <QSignalBlocker>

#include <utility>

namespace {

// Asked for at each use; the class keeps no pointer to the list as a member. Its order has to
// match m_rows, since DeleteItemAt and swapItem are called with row indexes.
YwVideoConvertManager* itemList()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

} // namespace

// m_keys is the last member, so m_rows and m_selected already have their values when it receives
// this object, both as the list it moves through and as its parent.
SegmentRows::SegmentRows(const Parts& parts, std::function<bool()> simpleMode, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
    , m_simpleMode(std::move(simpleMode))
    , m_keys(new SegmentRowKeys(*this, this))
{
}

// Read through the selected row, so the answer changes as soon as that row is given another item.
// swap relies on asking before it does so.
YwVideoConvertItem* SegmentRows::selectedItem() const
{
    return m_selected ? m_selected->getItemInfo() : nullptr;
}

QList<YwVideoConvertItem*> SegmentRows::items() const
{
    QList<YwVideoConvertItem*> all;
    for (QVideoConvertItem* row : m_rows)
        all.append(row->getItemInfo());
    return all;
}

bool SegmentRows::add(YwVideoConvertItem* item)
{
    if (!item)
        return false;
    // The item takes its free range before the row is built, so the row is filled with the trimmed
    // times and playAt sends the new start.
    if (m_simpleMode() && m_parts.line->isAddItem()) {
        const TimeItemInfo info = m_parts.line->getCanAddTimeItemInfo();
        m_parts.room->take(item, info);
        m_parts.line->addTrimTime(info);
        emit playAt(item->trimStart());
    }
    m_parts.room->follow(item);
    auto* row = new QVideoConvertItem(m_parts.host);
    m_rows.append(row);
    row->setVideoItemInfo(item);
    // Connected only after the row has been filled, so nothing it emits while taking its first
    // item is handled here as a user's change.
    connectRow(row);
    m_keys->watch(row);
    // Only the pointer is set here: add neither calls select nor emits selectionChanged.
    if (item->m_bSelected)
        m_selected = row;
    m_parts.layout->addWidget(row);
    m_parts.buttons->addBtnItem(true);
    return true;
}

// Each lambda carries its own row, so handlers need no index, which deletes would make stale.
// formatChanged runs the other way, from this object to the row, which is why removeAll
// disconnects in both directions.
void SegmentRows::connectRow(QVideoConvertItem* row)
{
    connect(row, &CListItemWgt::emitMousePress, this, [this, row] { press(row); });
    connect(row, &QVideoConvertItem::emitDelete, this, [this, row] { remove(row); });
    connect(row, &QVideoConvertItem::emitEdit, this, [this, row] { edit(row); });
    connect(row, &QVideoConvertItem::emitStartTimeChange, this,
        [this, row](uint64_t time) { rowStartChanged(row, time); });
    connect(row, &QVideoConvertItem::emitEndTimeChange, this,
        [this, row](uint64_t time) { rowEndChanged(row, time); });
    connect(row, &QVideoConvertItem::emitSwapItem, this, &SegmentRows::swap);
    connect(row, &QVideoConvertItem::emitTimeEditFinished, this, [this, row] {
        if (row == m_selected)
            emit timeEditFinished();
    });
    connect(this, &SegmentRows::formatChanged, row, &QVideoConvertItem::UpdateData);
}

// Visits every row, so the old selection loses its look in the same pass that gives the new one
// its own. It emits no selectionChanged itself: press, swap and takeTimeItem do that once their
// own work is done.
void SegmentRows::select(QVideoConvertItem* row, bool withTimeItem)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        QVideoConvertItem* r = m_rows.at(i);
        if (r == row) {
            r->setMouseState(CListItemWgt::MouseSelected);
            r->ClickSelectChange(true);
            m_parts.buttons->setCurrItem(i);
            if (withTimeItem && m_simpleMode())
                m_parts.line->selectedTimeItemIndex(i);
        } else {
            r->setMouseState(CListItemWgt::MouseNormal);
            r->ClickSelectChange(false);
        }
    }
    // Set before the room is offered, so that m_selected already names the new row during that
    // call.
    m_selected = row;
    m_parts.room->offer();
}

void SegmentRows::press(QVideoConvertItem* row)
{
    // m_keys also calls this when the focus enters a row, so a row that is already current must
    // not be announced again. A row already taken out of m_rows is refused too.
    if (!row || row == m_selected || !m_rows.contains(row))
        return;
    select(row, false);
    emit selectionChanged();
    updateMoveButtons();
}

void SegmentRows::clickButton(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    QVideoConvertItem* row = m_rows.at(index);
    row->setMouseState(CListItemWgt::MouseSelected);
    row->OnClickItem();
    // press selects with withTimeItem false and leaves the time line alone, so a click on a
    // numbered button tells it here.
    if (m_simpleMode())
        m_parts.line->selectedTimeItemIndex(index);
}

void SegmentRows::updateMoveButtons()
{
    const int n = m_rows.size();
    if (n == 0) {
        m_parts.up->setEnabled(false);
        m_parts.down->setEnabled(false);
        return;
    }
    // With no selected row both buttons keep the state they had. With three rows, index 0 enables
    // only down, 1 enables both and 2 only up; a single row has both disabled.
    const int k = m_rows.indexOf(m_selected);
    if (!m_selected || k < 0)
        return;
    if (k == 0) {
        m_parts.up->setEnabled(false);
        m_parts.down->setEnabled(n >= 2);
    } else if (k == n - 1) {
        m_parts.down->setEnabled(false);
        m_parts.up->setEnabled(n >= 2);
    } else {
        m_parts.up->setEnabled(true);
        m_parts.down->setEnabled(true);
    }
}

// Callers settle m_selected first, because it is the heir that receives the focus. The row leaves
// m_rows before the hand-over, so press would refuse it, and the focus moves while the row still
// exists.
void SegmentRows::removeRowAt(int k)
{
    QVideoConvertItem* row = m_rows.takeAt(k);
    m_parts.layout->removeWidget(row);
    m_keys->handOver(row, m_selected);
    delete row;
    // The item goes after its row; anything still showing it (the cut bar) holds it weakly and reads
    // it as gone.
    itemList()->DeleteItemAt(k);
}

void SegmentRows::remove(QVideoConvertItem* row)
{
    if (row) {
        const int k = m_rows.indexOf(row);
        if (k >= 0) {
            const int n = m_rows.size();
            m_parts.buttons->deleteBtn(k);
            m_parts.layout->removeWidget(row);
            bool selectionMoved = false;
            if (row == m_selected) {
                m_selected = nullptr;
                if (n >= 2) {
                    // Picked while the deleted row is still in the list. Of three rows, deleting
                    // index 2 selects the row at 1; deleting index 0 selects the row at 1, which
                    // then becomes index 0.
                    QVideoConvertItem* next = m_rows.at(k == 0 ? 1 : k - 1);
                    next->ClickSelectChange(true);
                    next->setMouseState(CListItemWgt::MouseSelected);
                    m_selected = next;
                    selectionMoved = true;
                }
            }
            removeRowAt(k);
            // Told once the item is gone, so whoever shows the selection shows the new one.
            if (selectionMoved)
                emit selectionChanged();
        }
        m_parts.room->offer();
        if (m_rows.isEmpty())
            emit emptied();
    }
    updateMoveButtons();
    emit userDeleted();
}

// Unlike remove, this picks no neighbour: m_selected becomes null if the deleted row had it. An
// index out of range deletes nothing, yet userDeleted is still emitted.
void SegmentRows::removeAt(int index)
{
    if (index >= 0 && index < m_rows.size()) {
        m_parts.buttons->deleteBtn(index);
        if (m_rows.at(index) == m_selected)
            m_selected = nullptr;
        removeRowAt(index);
    }
    if (m_rows.isEmpty())
        emit emptied();
    updateMoveButtons();
    emit userDeleted();
}

void SegmentRows::removeAll()
{
    m_selected = nullptr;
    m_parts.buttons->deleteAll();
    // The rows are let go of now and destroyed over later turns: destroying a full list's widgets would
    // hold up this turn (an import's first) for a time a user notices. Cut off from the panel, hidden
    // and with their items gone, they can neither be reached nor reach anything meanwhile.
    const QList<QVideoConvertItem*> rows = std::exchange(m_rows, {});
    m_parts.view->hide();
    // From the last to the first, so that each k still names the same segment in the item list
    // after the deletes before it.
    for (int k = rows.size() - 1; k >= 0; --k) {
        QVideoConvertItem* row = rows.at(k);
        disconnect(row, nullptr, this, nullptr);
        disconnect(this, nullptr, row, nullptr);
        m_parts.layout->removeWidget(row);
        m_parts.retired->retire(row);
        itemList()->DeleteItemAt(k);
    }
    if (m_simpleMode())
        m_parts.line->clearAllData();
}

void SegmentRows::drop(const QList<int>& ascending)
{
    // Deleting from the highest index down keeps the remaining ones valid: for 1 and 3, row 3 goes
    // first and row 1 is still at 1.
    for (int j = ascending.size() - 1; j >= 0; --j) {
        const int k = ascending.at(j);
        if (m_rows.at(k) == m_selected)
            m_selected = nullptr;
        m_parts.buttons->deleteBtn(k);
        removeRowAt(k);
    }
}

// Touches only the widgets and this object's own list; the items, the button strip and the time
// line stay as they are.
void SegmentRows::destroyRows()
{
    m_selected = nullptr;
    qDeleteAll(m_rows);
    m_rows.clear();
}

void SegmentRows::moveUp()
{
    const int k = m_rows.indexOf(m_selected);
    if (m_selected && k > 0)
        swap(k, k - 1);
    updateMoveButtons();
}

void SegmentRows::moveDown()
{
    const int k = m_rows.indexOf(m_selected);
    if (m_selected && k >= 0 && k < m_rows.size() - 1)
        swap(k, k + 1);
    updateMoveButtons();
}

void SegmentRows::swap(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_rows.size() || b >= m_rows.size())
        return;
    QVideoConvertItem* rowA = m_rows.at(a);
    QVideoConvertItem* rowB = m_rows.at(b);
    YwVideoConvertItem* itemA = rowA->getItemInfo();
    YwVideoConvertItem* itemB = rowB->getItemInfo();
    if (!itemA || !itemB || !itemList()->swapItem(a, b))
        return;
    itemA->setIndex(b);
    itemB->setIndex(a);
    // Taken now, because selectedItem reads through the row, which is about to show the other
    // item.
    YwVideoConvertItem* selected = selectedItem();
    // Both rows take their new items before the selection follows its item; a row telling its
    // selection midway would unselect the item the other row still shows.
    for (QVideoConvertItem* row : { rowA, rowB }) {
        const QSignalBlocker quiet(row);
        row->setVideoItemInfo(row == rowA ? itemB : itemA);
    }
    // A selection outside the pair stays on its row. Otherwise it changes rows: moving up from 2
    // puts the selected item in row 1, so row 1 is selected.
    if (a == b || !selected || (selected != itemA && selected != itemB))
        return;
    select(selected == itemA ? rowB : rowA, false);
    emit selectionChanged();
    updateMoveButtons();
}

void SegmentRows::takeTimeItem(const TimeItemInfo& info, int index, bool atStart)
{
    if (index < 0 || index >= m_rows.size())
        return;
    QVideoConvertItem* row = m_rows.at(index);
    if (row != m_selected) {
        select(row, false);
        updateMoveButtons();
    }
    YwVideoConvertItem* item = row->getItemInfo();
    if (!item)
        return;
    // The item takes the range first, since playAt and the row's refill both read it back from the
    // item. selectionChanged follows even when the row was already selected, as its times are new.
    m_parts.room->take(item, info);
    emit playAt(atStart ? item->trimStart() : item->trimEnd());
    row->setVideoItemInfo(item);
    emit selectionChanged();
}

// The loop does not stop at the first match: if several rows look selected, the last becomes
// m_selected, whereas lookSelectedOrFirst returns the first. No signal is emitted here.
void SegmentRows::takeSelectionFromLooks()
{
    m_selected = nullptr;
    for (int i = 0; i < m_rows.size(); ++i) {
        QVideoConvertItem* row = m_rows.at(i);
        if (row->getMouseState() != CListItemWgt::MouseSelected)
            continue;
        row->ClickSelectChange(true);
        m_selected = row;
        m_parts.buttons->setCurrItem(i);
        m_parts.line->selectedTimeItemIndex(i);
    }
}

QVideoConvertItem* SegmentRows::lookSelectedOrFirst() const
{
    for (QVideoConvertItem* row : m_rows) {
        if (row->getMouseState() == CListItemWgt::MouseSelected)
            return row;
    }
    return m_rows.isEmpty() ? nullptr : m_rows.first();
}

void SegmentRows::refresh(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_rows.at(index)->setVideoItemInfo(m_rows.at(index)->getItemInfo());
}

void SegmentRows::rowStartChanged(QVideoConvertItem* row, uint64_t time)
{
    // The null check keeps a null row from matching an empty selection.
    if (m_selected && row == m_selected)
        emit startTimeChanged(time);
}

void SegmentRows::rowEndChanged(QVideoConvertItem* row, uint64_t time)
{
    if (m_selected && row == m_selected)
        emit endTimeChanged(time);
}

void SegmentRows::edit(QVideoConvertItem* row)
{
    YwVideoConvertItem* item = row ? row->getItemInfo() : nullptr;
    if (!item)
        return;
    emit editOpening();
    QVideoEditingDlg dlg(m_parts.panel);
    dlg.setVideoFile(item->getFilePath(), item->getVideoWidth(), item->getVideoHeight());
    dlg.setEditConfig(item->m_editConfig);
    dlg.setIsWatermarkAudioStartTime(true);
    YwVideoConvertManager* list = itemList();
    // The main window takes its keys back once the edit window has gone. Where the window goes together with
    // its loading blocker (the load failed, or the window was closed while loading), the window manager's
    // focus fallback can lose the race of the two windows going and leave the focus on none of ours.
    WindowActivation keys(m_parts.panel->window());
    const int result = dlg.exec();
    keys.handBack();
    if (result == 0) {
        // The sections the user applied to all reach every segment, this one included.
        for (int i = 0; i < list->GetItemCount(); ++i) {
            if (YwVideoConvertItem* each = list->GetItem(i))
                dlg.getApplyConfig(each->m_editConfig, each->getFilePath());
        }
        return;
    }
    dlg.hideMediaForm();
    const AttributeSetting* setting = AttributeSetting::shared();
    if (setting && setting->bLossless
        && QVideoSettingXml::GetItemValue(
               QStringLiteral("EDIT_REMIND_ITEM"), QStringLiteral("isEditRemind"), QStringLiteral("Y"))
            == QLatin1String("Y")) {
        QEditTipDlg note(m_parts.panel);
        if (note.exec() == QDialog::Accepted && note.isNoShowThisDlg())
            QVideoSettingXml::SetItemValue(
                QStringLiteral("EDIT_REMIND_ITEM"), QStringLiteral("isEditRemind"), QStringLiteral("N"));
    }
    // The edited item is skipped here because it takes the window's whole configuration below, and
    // its row is then told the new trim times.
    for (int i = 0; i < list->GetItemCount(); ++i) {
        YwVideoConvertItem* each = list->GetItem(i);
        if (each && each != item)
            dlg.getApplyConfig(each->m_editConfig, each->getFilePath());
    }
    dlg.getEditConfig(item->m_editConfig);
    row->trimTimeChanged(item->m_editConfig.trimStart, item->m_editConfig.trimEnd);
}
