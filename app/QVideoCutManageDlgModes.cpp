// QVideoCutManageDlg: Simple and Free Mode, and the Simple Mode time line's edits.

#include "QVideoCutManageDlg.h"

#include "ProductInfo.h"
#include "QButtonListDlg.h"
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "SegmentFitting.h"
#include "SegmentList.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"
#include "ui_QVideoCutManageDlg.h"


// Switches the segment panel between its two modes and keeps the time line and the selected
// segment's range in step. Entry i here belongs to row i, null when that row has no item, so
// indices coming back from SegmentFitting apply to the rows directly. An edit on the time line
// reaches the item through timeItemInfoChange; a change of the item's range comes back through
// followCut, and m_bTakingRange keeps the first from setting off the second. offerRoom gives the
// selected segment the limits of its time item and has to run again after a mode change.
QList<YwVideoConvertItem*> QVideoCutManageDlg::rowItems() const
{
    QList<YwVideoConvertItem*> items;
    for (QVideoConvertItem* row : m_convertItemList)
        items.append(row->getItemInfo());
    return items;
}

bool QVideoCutManageDlg::isStyleExchangeTips() const
{
    return SegmentFitting::needsFitting(rowItems());
}

void QVideoCutManageDlg::OnStyleLine()
{
    if (!m_convertItemList.isEmpty()) {
        m_timeLine->clearContainerData();
        if (isStyleExchangeTips()) {
            const int answer = QYWMessageBox::ShowMessage(parentWidget(),
                tr("Switching to the Simple Mode will change the segment length!"),
                QLatin1String(ProductInfo::kProductTitle), QYWMessageBox::IconWarning,
                QYWMessageBox::ButtonsYesNo);
            if (answer != QYWMessageBox::ResultYes)
                return;
            // Both lists hold row indices from before any removal, so the moved rows are refreshed
            // first, while those indices still match.
            QList<int> moved;
            const QList<int> removed = SegmentFitting::fit(rowItems(), &moved);
            for (int i : qAsConst(moved))
                m_convertItemList.at(i)->setVideoItemInfo(m_convertItemList.at(i)->getItemInfo());
            // Runs from the back: with removed = {1, 3}, row 3 goes first and row 1 keeps its
            // index.
            for (int j = removed.size() - 1; j >= 0; --j) {
                const int k = removed.at(j);
                if (m_convertItemList.at(k) == m_selectItem)
                    m_selectItem = nullptr;
                m_buttonListDlg->deleteBtn(k);
                removeRowAt(k);
            }
            for (QVideoConvertItem* row : qAsConst(m_convertItemList)) {
                if (row->getItemInfo())
                    m_timeLine->addTrimTime(SegmentFitting::timeItemOf(row->getItemInfo()));
            }
            QVideoConvertItem* chosen = nullptr;
            for (QVideoConvertItem* row : qAsConst(m_convertItemList)) {
                if (row->getMouseState() == CListItemWgt::MouseSelected) {
                    chosen = row;
                    break;
                }
            }
            // The selected row may have been among those removed; the first remaining row then
            // takes over.
            if (!chosen && !m_convertItemList.isEmpty())
                chosen = m_convertItemList.first();
            // Set ahead of selectRow, which passes the selection on to the time line only when
            // this flag is on.
            m_bStyleLine = true;
            if (chosen)
                selectRow(chosen, true);
            emit emitSelectItemChange();
        } else {
            for (QVideoConvertItem* row : qAsConst(m_convertItemList)) {
                if (row->getItemInfo())
                    m_timeLine->addTrimTime(SegmentFitting::timeItemOf(row->getItemInfo()));
            }
            m_selectItem = nullptr;
            for (int i = 0; i < m_convertItemList.size(); ++i) {
                QVideoConvertItem* row = m_convertItemList.at(i);
                if (row->getMouseState() != CListItemWgt::MouseSelected)
                    continue;
                row->ClickSelectChange(true);
                m_selectItem = row;
                m_buttonListDlg->setCurrItem(i);
                m_timeLine->selectedTimeItemIndex(i);
            }
            emit emitSelectItemChange();
        }
    }
    // Stored before offerRoom runs, because isCurrentOnLine reads the mode from this setting and
    // not from m_bStyleLine; with "N" still in place no room would be offered.
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "Y");
    m_bStyleLine = true;
    YwVideoConvertManager::getConvertManagerObject(nullptr)->segments()->setOrdered(true);
    offerRoom();
    ui->scrollArea->hide();
    m_timeLine->show();
    showModeTools(true);
    ListSetToCtrl();
    changeSortBtn();
    update();
}

void QVideoCutManageDlg::OnStyleList()
{
    m_timeLine->clearContainerData();
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
    m_bStyleLine = false;
    YwVideoConvertManager::getConvertManagerObject(nullptr)->segments()->setOrdered(false);
    // Only takes back the room given earlier: with the setting at "N", offerRoom returns before it
    // sets a new one.
    offerRoom();
    ui->scrollArea->show();
    m_timeLine->hide();
    showModeTools(true);
    ListSetToCtrl();
    changeSortBtn();
    update();
}

void QVideoCutManageDlg::OnDelete()
{
    m_timeLine->deleteSelectedTimeItem();
}

void QVideoCutManageDlg::timeItemInfoChange(TimeItemInfo info, int index, bool atStart)
{
    if (m_convertItemList.isEmpty() || index < 0 || index >= m_convertItemList.size())
        return;
    QVideoConvertItem* row = m_convertItemList.at(index);
    if (row != m_selectItem) {
        selectRow(row, false);
        changeSortBtn();
    }
    YwVideoConvertItem* item = row->getItemInfo();
    if (!item)
        return;
    // takeRange changes the item's cut, and without the flag followCut would answer that change by
    // writing the range back to the time line.
    m_bTakingRange = true;
    SegmentFitting::takeRange(item, info);
    m_bTakingRange = false;
    emit sendPlayProToPlay(atStart ? item->trimStart() : item->trimEnd());
    row->setVideoItemInfo(item);
    emit emitSelectItemChange();
}

// x is a fraction of the source's duration, as followCut computes it. The end stays put and the
// width is worked out again: from 0.25 to 0.75, x = 0.5 leaves a width of 0.25.
void QVideoCutManageDlg::lineStartTimeChange(double x)
{
    TimeItemInfo info = m_timeLine->getCurrentTimeItemInfo();
    info.start = float(x);
    info.width = info.end - info.start;
    m_timeLine->setCurrentTimeItemInfoChange(info);
}

void QVideoCutManageDlg::lineEndTimeChange(double x)
{
    TimeItemInfo info = m_timeLine->getCurrentTimeItemInfo();
    info.end = float(x);
    info.width = info.end - info.start;
    m_timeLine->setCurrentTimeItemInfoChange(info);
}

bool QVideoCutManageDlg::isCurrentOnLine(const YwVideoConvertItem* item) const
{
    // The mode as last chosen, which the main window reads too.
    const bool simple
        = QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N") == QLatin1String("Y");
    return simple && m_selectItem && m_selectItem->getItemInfo() == item;
}

void QVideoCutManageDlg::offerRoom()
{
    // The old room is taken back before any of the returns below, so a segment that lost the
    // selection or left the time line keeps no limits.
    if (m_roomItem)
        m_roomItem->segments()->clearRoom(m_roomItem->segmentIndex());
    m_roomItem = nullptr;
    YwVideoConvertItem* item = m_selectItem ? m_selectItem->getItemInfo() : nullptr;
    if (!item || item->m_duration == 0 || !isCurrentOnLine(item))
        return;
    const TimeItemInfo info = getCurrentTimelineInfo();
    // Without a current time item the record is all zeros: there is no room to keep to.
    if (!(info.rightLimit > 0))
        return;
    // The time line keeps its places in single precision; the room is what they come to.
    const float d = float(item->m_duration);
    // The limits are fractions, the room is in the duration's unit: with m_duration 60000, limits
    // 0.25 and 0.75 give 15000 to 45000.
    item->segments()->setRoom(item->segmentIndex(), uint64_t(info.leftLimit * d), uint64_t(info.rightLimit * d));
    m_roomItem = item;
}

void QVideoCutManageDlg::followCut(const YwVideoConvertItem* item)
{
    if (m_bTakingRange || item->m_duration == 0 || !isCurrentOnLine(item))
        return;
    const double d = double(item->m_duration);
    const TimeItemInfo info = getCurrentTimelineInfo();
    // Only the bound that moved: the other keeps the place the time line gave it.
    const float start = float(double(item->trimStart()) / d);
    // With a duration of 100000 and a time item from 0.25 to 0.75, a cut of 25000 to 80000 leaves
    // start equal and puts end at 0.8, so just the end is written.
    const float end = float(double(item->trimEnd()) / d);
    if (start != info.start)
        lineStartTimeChange(start);
    // lineEndTimeChange fetches the record again instead of using info, so a start written just
    // above is not overwritten with the old one.
    if (end != info.end)
        lineEndTimeChange(end);
}

void QVideoCutManageDlg::followSegment(YwVideoConvertItem* item)
{
    // Qt drops the connection when the item or the panel is destroyed, so the captured pointer is
    // not used after the item is gone. A second call for the same item would run followCut twice
    // per change.
    connect(item, &YwVideoConvertItem::cutRangeChanged, this, [this, item] { followCut(item); });
}

TimeItemInfo QVideoCutManageDlg::getCurrentTimelineInfo() const
{
    return m_timeLine->getCurrentTimeItemInfo();
}

void QVideoCutManageDlg::setLineTime(uint64_t duration)
{
    m_timeLine->setTime(duration);
}

bool QVideoCutManageDlg::isWhetherAddItem() const
{
    return m_timeLine->isAddItem();
}
