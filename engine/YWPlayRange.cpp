/*
 * Pure functions that map between source times, shares of the play length and the texts shown for
 * them. playLength() gives the length that target(), fraction(), percent() and timeText() take as
 * input, and both target forms clamp through limited(). No state is kept, so the calls depend on
 * their arguments alone.
 */
#include "YWPlayRange.h"

#include <cmath>

namespace {

template <typename Real> Real limited(Real fraction)
{
    if (!std::isfinite(fraction) || fraction < 0)
        return 0;
    return fraction > 1 ? Real(1) : fraction;
}

} // namespace

uint64_t YWPlayRange::playLength(uint64_t duration, bool trimMode, uint64_t start, uint64_t end)
{
    if (!trimMode)
        return duration;
    // With a duration of 10,000,000 and a start of 2,000,000, an end of 5,000,000 gives 3,000,000
    // and an end of 0 gives 8,000,000. The end is not compared with the duration.
    if (end != 0 && end > start)
        return end - start;
    // Unsigned: a start past the end would wrap to a huge length.
    return duration > start ? duration - start : 0;
}

uint64_t YWPlayRange::target(uint64_t start, uint64_t length, double fraction)
{
    return start + uint64_t(double(length) * limited(fraction));
}

uint64_t YWPlayRange::targetFloat(uint64_t start, uint64_t length, float fraction)
{
    // A float holds 24 significant bits, so a length above 16,777,216 (about 16.8 s) may be
    // rounded before the product.
    return start + uint64_t(float(length) * limited(fraction));
}

double YWPlayRange::fraction(uint64_t position, uint64_t length)
{
    return length == 0 ? 0.0 : double(position) / double(length);
}

uint64_t YWPlayRange::reported(uint64_t time, bool trimMode, uint64_t start)
{
    if (!trimMode)
        return time;
    return time > start ? time - start : 0;
}

float YWPlayRange::percent(uint64_t position, uint64_t length)
{
    return length == 0 ? 0.0f : float(double(position) * 100.0 / double(length));
}

QString YWPlayRange::clock(uint64_t position, bool withMilliseconds)
{
    // Milliseconds in 64 bits: 32 bits would wrap after 596 hours.
    const uint64_t ms = position / 1000;
    // 3,661,500,000 gives 3,661,500 ms and so 01:01:01.500; 100 hours show three digits.
    const QString hours = QString::number(ms / 3600000).rightJustified(2, QLatin1Char('0'));
    const QString minutes = QString::number(ms / 60000 % 60).rightJustified(2, QLatin1Char('0'));
    const QString seconds = QString::number(ms / 1000 % 60).rightJustified(2, QLatin1Char('0'));
    if (!withMilliseconds)
        return QStringLiteral("%1:%2:%3").arg(hours, minutes, seconds);
    const QString millis = QString::number(ms % 1000).rightJustified(3, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3.%4").arg(hours, minutes, seconds, millis);
}

uint64_t YWPlayRange::shownSpan(uint64_t origin, uint64_t span)
{
    // Origin 1,500 and span 1,600 give (3 - 1) x 1000 = 2,000, where cutting the span alone would
    // give 1,000.
    return ((origin + span) / 1000 - origin / 1000) * 1000;
}

QString YWPlayRange::timeText(uint64_t position, uint64_t length, bool withMilliseconds, uint64_t origin)
{
    return QStringLiteral("%1 / %2").arg(clock(shownSpan(origin, position), withMilliseconds),
        clock(shownSpan(origin, length), withMilliseconds));
}
