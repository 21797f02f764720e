/*
 * Passes limits from the time line to the segment list, and stored ranges back. offer moves the
 * room to the segment now selected; take writes a range into a segment, and followCut, run by
 * cutRangeChanged, shows a change made elsewhere. m_taking breaks the loop between the two: take
 * raises it around its write, so a change signalled during that write is ignored.
 */
#include "TimeLineRoom.h"

#include "QSimpleTimeLine.h"
#include "QVideoSettingXml.h"
#include "SegmentFitting.h"
#include "SegmentList.h"
#include "YwVideoConvertItem.h"

#include <utility>

TimeLineRoom::TimeLineRoom(
    QSimpleTimeLine* line, std::function<YwVideoConvertItem*()> current, QObject* parent)
    : QObject(parent)
    , m_line(line)
    , m_current(std::move(current))
{
}

bool TimeLineRoom::roomOf(const TimeItemInfo& info, uint64_t duration, uint64_t& left, uint64_t& right)
{
    // Written as a negation so that a NaN limit also counts as no room. For 60000000 microseconds,
    // limits 0.25 and 0.5 give 15000000 and 30000000.
    if (duration == 0 || !(info.rightLimit > 0))
        return false;
    const float d = float(duration);
    left = uint64_t(info.leftLimit * d);
    right = uint64_t(info.rightLimit * d);
    return true;
}

bool TimeLineRoom::isSimpleMode()
{
    return QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N") == QLatin1String("Y");
}

bool TimeLineRoom::isCurrentOnLine(const YwVideoConvertItem* item) const
{
    return isSimpleMode() && item && m_current() == item;
}

void TimeLineRoom::offer()
{
    // The old room goes first, so a selection without room leaves none behind. The pointer turns
    // null by itself if its segment is deleted.
    if (m_roomItem)
        m_roomItem->segments()->clearRoom(m_roomItem->segmentIndex());
    m_roomItem = nullptr;
    YwVideoConvertItem* item = m_current();
    uint64_t left = 0;
    uint64_t right = 0;
    // isCurrentOnLine has to come first: it turns away a null item before m_duration is read.
    if (!isCurrentOnLine(item) || !roomOf(m_line->getCurrentTimeItemInfo(), item->m_duration, left, right))
        return;
    item->segments()->setRoom(item->segmentIndex(), left, right);
    m_roomItem = item;
}

void TimeLineRoom::follow(YwVideoConvertItem* item)
{
    // Each call adds another connection, so call it once per item; the connection ends with either
    // object.
    connect(item, &YwVideoConvertItem::cutRangeChanged, this, [this, item] { followCut(item); });
}

void TimeLineRoom::take(YwVideoConvertItem* item, const TimeItemInfo& info)
{
    m_taking = true;
    SegmentFitting::takeRange(item, info);
    m_taking = false;
}

void TimeLineRoom::followCut(const YwVideoConvertItem* item)
{
    if (m_taking || item->m_duration == 0 || !isCurrentOnLine(item))
        return;
    const double d = double(item->m_duration);
    const TimeItemInfo info = m_line->getCurrentTimeItemInfo();
    // Only the bound that moved: the other keeps the place the time line gave it.
    const float start = float(double(item->trimStart()) / d);
    const float end = float(double(item->trimEnd()) / d);
    if (start != info.start)
        showStart(start);
    if (end != info.end)
        showEnd(end);
}

void TimeLineRoom::showStart(double x)
{
    TimeItemInfo info = m_line->getCurrentTimeItemInfo();
    info.start = float(x);
    info.width = info.end - info.start;
    m_line->setCurrentTimeItemInfoChange(info);
}

void TimeLineRoom::showEnd(double x)
{
    TimeItemInfo info = m_line->getCurrentTimeItemInfo();
    info.end = float(x);
    info.width = info.end - info.start;
    m_line->setCurrentTimeItemInfoChange(info);
}
