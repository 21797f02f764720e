/*
 * Converts, reads and steps times of day, with an invalid QTime as the answer for what does not
 * fit. Steps are worked out in milliseconds since midnight, which makes the carry between sections
 * plain addition: 59 s plus one second is 60000 ms, or 00:01:00. No state is kept between calls.
 */
#include "QTimeText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const long long kDayMs = 24LL * 3600 * 1000;

QTime fromMs(long long ms)
{
    if (ms < 0 || ms >= kDayMs)
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

// One unit of a section in milliseconds; 0 for a section that is no part of a time.
long long unitMs(QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::HourSection:
        return 3600 * 1000;
    case QDateTimeEdit::MSecSection:
        return 1;
    case QDateTimeEdit::SecondSection:
        return 1000;
    case QDateTimeEdit::MinuteSection:
        return 60 * 1000;
    default:
        return 0;
    }
}

} // namespace

QTime QTimeText::IntConvertToTime(unsigned long long microseconds)
{
    const unsigned long long ms = microseconds / 1000;
    // Compared before the cast to int, which could cut a large value down to a wrong but valid
    // time.
    if (ms >= static_cast<unsigned long long>(kDayMs))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

unsigned long long QTimeText::TimeConvertToInt(const QTime& time)
{
    // Unsigned 64-bit arithmetic is needed: 23 hours are 82,800,000,000 microseconds, too many for
    // 32 bits.
    const unsigned long long seconds = time.hour() * 3600ULL + time.minute() * 60ULL + time.second();
    return (time.msec() + seconds * 1000) * 1000;
}

QTime QTimeText::parse(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2}):([0-9]{1,2}):([0-9]{1,2})(?:\\.([0-9]{1,3}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QTime();
    const int ms = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), ms);
}

QTime QTimeText::clamp(const QTime& time, const QTime& minimum, const QTime& maximum)
{
    if (minimum.isValid() && time < minimum)
        return minimum;
    if (maximum.isValid() && time > maximum)
        return maximum;
    return time;
}

QTime QTimeText::step(
    const QTime& from, QDateTimeEdit::Section section, int steps, const QTime& minimum, const QTime& maximum)
{
    // The 64-bit unit makes steps * unit 64-bit as well; 1000 hours would already overflow an int.
    const long long unit = unitMs(section);
    if (!from.isValid() || unit == 0)
        return QTime();
    // Past either end of the day the step stops at that end, as it stops at the range's.
    const long long ms = std::clamp(from.msecsSinceStartOfDay() + steps * unit, 0LL, kDayMs - 1);
    // The day's ends are applied before the range: 23:59:30 plus a minute is 86,430,000 ms, held
    // to 86,399,999, and only then compared with the maximum.
    return clamp(fromMs(ms), minimum, maximum);
}
