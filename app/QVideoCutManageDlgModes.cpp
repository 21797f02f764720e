// QVideoCutManageDlg: Simple and Free Mode, and the Simple Mode time line's edits.

#include "QVideoCutManageDlg.h"

#include "ProductInfo.h"
#include "QButtonListDlg.h"
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "SegmentFitting.h"
#include "YwVideoConvertItem.h"
#include "ui_QVideoCutManageDlg.h"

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
            QList<int> moved;
            const QList<int> removed = SegmentFitting::fit(rowItems(), &moved);
            for (int i : qAsConst(moved))
                m_convertItemList.at(i)->setVideoItemInfo(m_convertItemList.at(i)->getItemInfo());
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
            if (!chosen && !m_convertItemList.isEmpty())
                chosen = m_convertItemList.first();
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
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "Y");
    m_bStyleLine = true;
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
    SegmentFitting::takeRange(item, info);
    emit sendPlayProToPlay(atStart ? item->m_TrimStartTime : item->m_TrimEndTime);
    row->setVideoItemInfo(item);
    emit emitSelectItemChange();
}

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
