#pragma once

#include "TimeItemInfo.h"

#include <QList>

class YwVideoConvertItem;

// How segments become Simple Mode time items and back, and how a Free Mode list is made to fit one
// time line: in order, without overlap, nothing after a segment that runs to the end of the source.
class SegmentFitting
{
public:
    // A cut end of 0 or at the duration runs to the end of the source.
    static bool runsToEnd(const YwVideoConvertItem* item);
    // The item's cut range as fractions of its source (double precision, stored as floats).
    static TimeItemInfo timeItemOf(const YwVideoConvertItem* item);
    // The item's cut range from a time item's fractions (single precision, truncated).
    static void takeRange(YwVideoConvertItem* item, const TimeItemInfo& info);
    // Whether the list, in its order, does not fit one time line as it is.
    static bool needsFitting(const QList<YwVideoConvertItem*>& items);
    // Moves starts so each segment begins after the one before and returns the indexes of the segments
    // that no longer fit, ascending. Cut ends never change; `moved` gets the indexes whose start moved.
    static QList<int> fit(const QList<YwVideoConvertItem*>& items, QList<int>* moved);
};
