#include "QTimeText.h"

#include <QRegularExpression>

namespace {

const long long kDayMs = 24LL * 3600 * 1000;

QTime fromMs(long long ms)
{
    if (ms < 0 || ms >= kDayMs)
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

// One unit of a section in milliseconds; 0 for sections that do not step a carry.
long long unitMs(QDateTimeEdit::Section section)
{
    switch (section) {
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
    if (ms >= static_cast<unsigned long long>(kDayMs))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

unsigned long long QTimeText::TimeConvertToInt(const QTime& time)
{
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

QTime QTimeText::carryUp(const QTime& last, QDateTimeEdit::Section section)
{
    if (!last.isValid())
        return QTime();
    bool atTop = false;
    if (section == QDateTimeEdit::MSecSection)
        atTop = last.msec() == 999;
    else if (section == QDateTimeEdit::SecondSection)
        atTop = last.second() == 59;
    else if (section == QDateTimeEdit::MinuteSection)
        atTop = last.minute() == 59;
    if (!atTop)
        return QTime();
    // At the top of its section one more unit is the next unit of the section above, as on a clock.
    return fromMs(last.msecsSinceStartOfDay() + unitMs(section));
}

QTime QTimeText::borrowDown(const QTime& last, QDateTimeEdit::Section section)
{
    if (!last.isValid())
        return QTime();
    bool atBottom = false;
    if (section == QDateTimeEdit::MSecSection)
        atBottom = last.msec() == 0;
    else if (section == QDateTimeEdit::SecondSection)
        atBottom = last.second() == 0;
    else if (section == QDateTimeEdit::MinuteSection)
        atBottom = last.minute() == 0;
    if (!atBottom)
        return QTime();
    // Nothing above to borrow from (00:00:30 in the minutes) gives no borrow rather than a wrap to 59.
    return fromMs(last.msecsSinceStartOfDay() - unitMs(section));
}
