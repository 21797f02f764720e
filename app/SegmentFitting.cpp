#include "SegmentFitting.h"

#include "YwVideoConvertItem.h"

bool SegmentFitting::runsToEnd(const YwVideoConvertItem* item)
{
    return item->m_TrimEndTime == 0 || item->m_TrimEndTime == item->m_duration;
}

TimeItemInfo SegmentFitting::timeItemOf(const YwVideoConvertItem* item)
{
    TimeItemInfo info;
    const double d = double(item->m_duration);
    if (d <= 0) {
        // No duration to divide by: the segment is the whole source.
        info.end = 1;
        info.width = 1;
        return info;
    }
    info.start = float(double(item->m_TrimStartTime) / d);
    info.end = item->m_TrimEndTime == 0 ? 1.0f : float(double(item->m_TrimEndTime) / d);
    info.width = info.end - info.start;
    return info;
}

void SegmentFitting::takeRange(YwVideoConvertItem* item, const TimeItemInfo& info)
{
    const TimeItemInfo safe = info.clamped();
    const float d = float(item->m_duration);
    item->setCutRange(uint64_t(safe.start * d), uint64_t(safe.end * d));
}

bool SegmentFitting::needsFitting(const QList<YwVideoConvertItem*>& items)
{
    for (int i = 1; i < items.size(); ++i) {
        const YwVideoConvertItem* p = items.at(i - 1);
        const YwVideoConvertItem* c = items.at(i);
        if (p && c && (runsToEnd(p) || p->m_TrimEndTime > c->m_TrimStartTime))
            return true;
    }
    return false;
}

QList<int> SegmentFitting::fit(const QList<YwVideoConvertItem*>& items, QList<int>* moved)
{
    QList<int> removed;
    if (items.isEmpty())
        return removed;
    const YwVideoConvertItem* reference = items.first();
    bool ended = !reference || runsToEnd(reference);
    for (int i = 1; i < items.size(); ++i) {
        YwVideoConvertItem* c = items.at(i);
        if (ended || !c) {
            removed.append(i);
            continue;
        }
        const uint64_t m = reference->m_TrimEndTime;
        if (runsToEnd(c)) {
            // The last segment that fits; a start equal to the end before it stays.
            if (m > c->m_TrimStartTime) {
                c->setCutRange(m + 1, c->m_TrimEndTime);
                if (moved)
                    moved->append(i);
            }
            ended = true;
        } else if (m >= c->m_TrimEndTime && m >= c->m_TrimStartTime) {
            removed.append(i);
        } else if (c->m_TrimStartTime <= m) {
            c->setCutRange(m + 1, c->m_TrimEndTime);
            if (moved)
                moved->append(i);
            reference = c;
        } else {
            reference = c;
        }
    }
    return removed;
}
