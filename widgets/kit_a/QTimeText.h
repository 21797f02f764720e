#pragma once

#include <QDateTimeEdit>
#include <QString>
#include <QTime>

#include <cstdint>

// The arithmetic of the kit's time editors, apart from any widget: microseconds to and from QTime (one
// day at most), the strict reading of a typed "hh:mm:ss.zzz" text, and the clock-like carry and borrow of
// the arrow steps.
class QTimeText
{
public:
    // Microseconds to a time of day; below a millisecond is dropped, 24 h or more gives an invalid time.
    static QTime IntConvertToTime(unsigned long long microseconds);
    static unsigned long long TimeConvertToInt(const QTime& time);

    // Reads "h:m:s" or "h:m:s.z" with ASCII digits in every section; the part after the point counts
    // milliseconds as written ("4" is 4 ms). Anything else, or a time that is not of one day, gives an
    // invalid time.
    static QTime parse(const QString& text);
    // The time moved into [minimum, maximum]; an invalid bound does not limit.
    static QTime clamp(const QTime& time, const QTime& minimum, const QTime& maximum);

    // The time one unit of the section above last when last stands at the top of the section, else an
    // invalid time; a carry past the end of the day is invalid too.
    static QTime carryUp(const QTime& last, QDateTimeEdit::Section section);
    // The time one unit of the section below last when last stands at the bottom of the section and there
    // is a higher section to borrow from, else an invalid time.
    static QTime borrowDown(const QTime& last, QDateTimeEdit::Section section);
};
