/*
 * Scales times to slider percentages and back, and forces cut ranges into their source; storeCut
 * passes a range through cutRange, which uses both clamps, before the item receives it.
 */
#include "SegmentTimeMath.h"

#include "YwVideoConvertItem.h"

#include <algorithm>
#include <cmath>

namespace {

float limitPercent(double percent)
{
    return float(std::clamp(percent, 0.0, 100.0));
}

} // namespace

float SegmentTimeMath::percentFromMs(uint64_t time, uint64_t duration, float fallback)
{
    const uint64_t total = duration / 1000;
    if (total == 0)
        return fallback;
    return limitPercent(double(time / 1000) * 100.0 / double(total));
}

float SegmentTimeMath::percentExact(uint64_t time, uint64_t duration, float fallback)
{
    if (duration == 0)
        return fallback;
    return limitPercent(double(time) * 100.0 / double(duration));
}

bool SegmentTimeMath::timeFromFraction(uint64_t duration, double fraction, uint64_t& time)
{
    if (std::isnan(fraction))
        return false;
    time = uint64_t(double(duration) * std::clamp(fraction, 0.0, 1.0));
    // A duration past 2^53 us rounds up in double; never report more than the source.
    time = std::min(time, duration);
    return true;
}

uint64_t SegmentTimeMath::clampStart(uint64_t start, uint64_t end)
{
    return std::min(start, end);
}

// The duration outranks the start: with duration 10, end 2 and start 5 give 5, but end 12 and
// start 15 give 10.
uint64_t SegmentTimeMath::clampEnd(uint64_t end, uint64_t start, uint64_t duration)
{
    return std::max(std::min(end, duration), std::min(start, duration));
}

void SegmentTimeMath::cutRange(uint64_t duration, uint64_t& start, uint64_t& end)
{
    // The end is settled first because the start is limited by it.
    end = clampEnd(end == 0 ? duration : end, 0, duration);
    start = clampStart(start, end);
}

void SegmentTimeMath::storeCut(YwVideoConvertItem& item, uint64_t duration, uint64_t start, uint64_t end)
{
    cutRange(duration, start, end);
    item.setCutRange(start, end);
}
