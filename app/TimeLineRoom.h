#pragma once

#include "TimeItemInfo.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QSimpleTimeLine;
class YwVideoConvertItem;

// Simple Mode's link between the time line and the segment list for the selected segment: the list
// holds the segment to the room its time item leaves between its neighbours, and the time item shows
// the range the list stores, the bound that moved alone. Writes the time line makes into a segment are
// not followed back.
class TimeLineRoom : public QObject
{
    Q_OBJECT

public:
    // current: the selected segment, or null.
    TimeLineRoom(
        QSimpleTimeLine* line, std::function<YwVideoConvertItem*()> current, QObject* parent = nullptr);

    // The room a time item leaves, in microseconds of a source of the given duration; false when there
    // is none (no duration, or no current time item: its record is all zeros). The time line keeps its
    // places in single precision; the room is what they come to.
    static bool roomOf(const TimeItemInfo& info, uint64_t duration, uint64_t& left, uint64_t& right);
    // The mode as last chosen, which the main window reads too.
    static bool isSimpleMode();

    // Gives the selected segment the room of its time item, taking the last one's back.
    void offer();
    // In Simple Mode the selected segment's time item shows what the segment list stores for it.
    void follow(YwVideoConvertItem* item);
    // The time line writes a time item's range into its segment.
    void take(YwVideoConvertItem* item, const TimeItemInfo& info);
    // The current time item's start or end at a fraction of the source.
    void showStart(double x);
    void showEnd(double x);

private:
    bool isCurrentOnLine(const YwVideoConvertItem* item) const;
    void followCut(const YwVideoConvertItem* item);

    QSimpleTimeLine* m_line;
    std::function<YwVideoConvertItem*()> m_current;
    // The segment holding the time line's room now.
    QPointer<YwVideoConvertItem> m_roomItem;
    // True while the time line writes a segment, which then needs no following.
    bool m_taking = false;
};
