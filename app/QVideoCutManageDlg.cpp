// Placeholder until the segments branch lands.
#include "QVideoCutManageDlg.h"

#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "YwVideoConvertItem.h"

QVideoCutManageDlg::QVideoCutManageDlg(QWidget* parent)
    : QImageWidget(parent)
    , m_timeLine(new QSimpleTimeLine(this))
{
    setBackgroundColor(32, 32, 32);
    m_timeLine->hide();
}

QVideoCutManageDlg::~QVideoCutManageDlg() = default;

void QVideoCutManageDlg::retranslateUi() { }

void QVideoCutManageDlg::setMinHeigtChange(int) { }

bool QVideoCutManageDlg::isWhetherAddItem() const
{
    return m_timeLine->isAddItem();
}

TimeItemInfo QVideoCutManageDlg::getCurrentTimelineInfo() const
{
    return m_timeLine->getCurrentTimeItemInfo();
}

void QVideoCutManageDlg::lineStartTimeChange(double fraction)
{
    TimeItemInfo info = m_timeLine->getCurrentTimeItemInfo();
    info.start = float(fraction);
    info.width = info.end - info.start;
    m_timeLine->setCurrentTimeItemInfoChange(info);
}

void QVideoCutManageDlg::lineEndTimeChange(double fraction)
{
    TimeItemInfo info = m_timeLine->getCurrentTimeItemInfo();
    info.end = float(fraction);
    info.width = info.end - info.start;
    m_timeLine->setCurrentTimeItemInfoChange(info);
}

void QVideoCutManageDlg::setLineTime(uint64_t duration)
{
    m_timeLine->setTime(duration);
}

void QVideoCutManageDlg::OnConvert() { }

void QVideoCutManageDlg::OnStopConvert()
{
    // No run of its own yet; the window still hears that converting has ended.
    emit emitIsStartConverter(false);
}

void QVideoCutManageDlg::OnBtnShowList()
{
    m_bShowItem = true;
}

void QVideoCutManageDlg::OnBtnHideList()
{
    m_bShowItem = false;
}

void QVideoCutManageDlg::addConvertItem(YwVideoConvertItem* item)
{
    if (!item)
        return;
    auto* row = new QVideoConvertItem(this);
    row->hide();
    m_convertItemList.append(row);
    row->setVideoItemInfo(item);
    if (item->m_bSelected)
        m_selectItem = row;
}

void QVideoCutManageDlg::setLineBgImage(YwVideoConvertItem*) { }

void QVideoCutManageDlg::ActionDeleteALL()
{
    m_selectItem = nullptr;
    qDeleteAll(m_convertItemList);
    m_convertItemList.clear();
    m_timeLine->clearAllData();
}

void QVideoCutManageDlg::videoPlayPro(double) { }

void QVideoCutManageDlg::playProValueChange(double) { }
