/*
 * Checks a record's fractions for NaN and brings them into range, field by field.
 */
#include "TimeItemInfo.h"

#include <algorithm>
#include <cmath>

namespace {

float unit(float value)
{
    // std::clamp would hand a NaN back, since its comparisons with one are false.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

bool TimeItemInfo::hasNaN() const
{
    return std::isnan(start) || std::isnan(end) || std::isnan(width) || std::isnan(leftLimit)
        || std::isnan(rightLimit);
}

TimeItemInfo TimeItemInfo::clamped() const
{
    return { unit(start), unit(end), unit(width), unit(leftLimit), unit(rightLimit) };
}

int TimeItemInfo::registerMetaType()
{
    static const int id = qRegisterMetaType<TimeItemInfo>("TimeItemInfo");
    return id;
}
