#pragma once

#include <QDateTimeEdit>
#include <QString>
#include <QTime>

#include <cstdint>

// The arithmetic of the kit's time editors, apart from any widget: microseconds to and from QTime (one
// day at most), the strict reading of a typed "hh:mm:ss.zzz" text, and the steps, which carry from one
// section into the next as a clock does.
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

    // A step of the editor: steps units of the section (a millisecond, a second, a minute or an hour)
    // added to from, carried across the sections as on a clock, and held to [minimum, maximum] and to the
    // day. Invalid when section is none of those four or from is invalid.
    static QTime step(const QTime& from, QDateTimeEdit::Section section, int steps, const QTime& minimum,
        const QTime& maximum);
};
