#pragma once

#include <cstdint>

class YwVideoConvertItem;

// Conversions between segment times (microseconds) and slider positions (percent in, fractions out),
// with the clamps that keep a cut range inside its source. A source shorter than one millisecond has
// no whole-millisecond scale: its start reads as 0 percent and its end as 100.
class SegmentTimeMath
{
public:
    // (t div 1000) x 100 / (duration div 1000), limited to 0..100; `fallback` when the duration holds
    // no whole millisecond.
    static float percentFromMs(uint64_t time, uint64_t duration, float fallback);
    // t x 100 / duration in exact microseconds, limited to 0..100; `fallback` for a zero duration.
    static float percentExact(uint64_t time, uint64_t duration, float fallback);
    // duration x fraction truncated toward zero; the fraction is limited to 0..1. False (and time left
    // alone) for NaN, which a slider reports before it has been laid out.
    static bool timeFromFraction(uint64_t duration, double fraction, uint64_t& time);
    // The start and end a cut may take: start <= end <= duration.
    static uint64_t clampStart(uint64_t start, uint64_t end);
    static uint64_t clampEnd(uint64_t end, uint64_t start, uint64_t duration);
    // A cut as an item stores it, made whole: an end of 0 means the end of the source, and the range is
    // kept inside the source with the start not after the end.
    static void cutRange(uint64_t duration, uint64_t& start, uint64_t& end);
    // Stores start..end, made whole by cutRange, as the item's cut.
    static void storeCut(YwVideoConvertItem& item, uint64_t duration, uint64_t start, uint64_t end);
};
