/*
 * Converts cut ranges between absolute times and fractions of the source, and lays a list of
 * segments out on one time line. The fitting walks the list once against a reference, the last
 * segment kept, whose end limits where the next may start.
 */
#include "SegmentFitting.h"

#include "YwVideoConvertItem.h"

bool SegmentFitting::runsToEnd(const YwVideoConvertItem* item)
{
    return item->trimEnd() == 0 || item->trimEnd() == item->m_duration;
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
    info.start = float(double(item->trimStart()) / d);
    // With a duration of 200, a cut from 50 to 0 gives start 0.25, end 1 and width 0.75.
    info.end = item->trimEnd() == 0 ? 1.0f : float(double(item->trimEnd()) / d);
    info.width = info.end - info.start;
    return info;
}

void SegmentFitting::takeRange(YwVideoConvertItem* item, const TimeItemInfo& info)
{
    const TimeItemInfo safe = info.clamped();
    const float d = float(item->m_duration);
    // The casts drop the fraction: a clamped start of 0.25 and a duration of 1001 give 250.
    item->setCutRange(uint64_t(safe.start * d), uint64_t(safe.end * d));
}

bool SegmentFitting::needsFitting(const QList<YwVideoConvertItem*>& items)
{
    for (int i = 1; i < items.size(); ++i) {
        const YwVideoConvertItem* p = items.at(i - 1);
        const YwVideoConvertItem* c = items.at(i);
        // Touching segments pass: an end of 10 before a start of 10 needs no fitting.
        if (p && c && (runsToEnd(p) || p->trimEnd() > c->trimStart()))
            return true;
    }
    return false;
}

// With a duration of 100, the cuts 0-10, 5-20 and 8-15 become 0-10 and 11-20: index 1 goes to
// moved, and index 2 is returned because it ends before 20. The list keeps its entries, so both
// sets of indexes count positions before the caller removes anything.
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
        const uint64_t m = reference->trimEnd();
        if (runsToEnd(c)) {
            // The last segment that fits; a start equal to the end before it stays.
            if (m > c->trimStart()) {
                c->setCutRange(m + 1, c->trimEnd());
                if (moved)
                    moved->append(i);
            }
            ended = true;
        } else if (m >= c->trimEnd() && m >= c->trimStart()) {
            removed.append(i);
        } else if (c->trimStart() <= m) {
            c->setCutRange(m + 1, c->trimEnd());
            if (moved)
                moved->append(i);
            reference = c;
        } else {
            reference = c;
        }
    }
    return removed;
}
