#pragma once

#include <QString>

#include <cstdint>

// The arithmetic of the preview's playback range, kept apart from the player so that it is tested alone.
// Times are unsigned 64-bit microseconds; a fraction is a share of the play length.
class YWPlayRange
{
public:
    // The length that fractions refer to: the duration, or in trim mode the range (an end of 0, or one not
    // after the start, means to the end of the source). A start past the end of the source gives 0.
    static uint64_t playLength(uint64_t duration, bool trimMode, uint64_t start, uint64_t end);
    // start + length x fraction, truncated; fractions outside [0, 1] are limited, non-finite ones read 0.
    // The float form computes in single precision, as the trim tab's fractions arrive.
    static uint64_t target(uint64_t start, uint64_t length, double fraction);
    static uint64_t targetFloat(uint64_t start, uint64_t length, float fraction);
    // position / length, 0 for an empty length.
    static double fraction(uint64_t position, uint64_t length);
    // The position reported to listeners: relative to the range start in trim mode, never below 0.
    static uint64_t reported(uint64_t time, bool trimMode, uint64_t start);
    // A frame step's position in percent of the play length (0 for an empty length).
    static float percent(uint64_t position, uint64_t length);
    // "hh:mm:ss" or "hh:mm:ss.mmm"; hours are not reduced to days.
    static QString clock(uint64_t position, bool withMilliseconds);
    // "position / length" in the clock form, both measured from origin (the range start in trim mode).
    // Each reads as the distance between two shown instants, origin + span and origin, each cut to its
    // whole millisecond as every time label cuts it: so the start's label plus the length reads the
    // end's label even when the start lies between two milliseconds.
    static QString timeText(uint64_t position, uint64_t length, bool withMilliseconds, uint64_t origin = 0);
    // span after origin as the labels show it: whole milliseconds of origin + span less those of origin,
    // in microseconds.
    static uint64_t shownSpan(uint64_t origin, uint64_t span);
};
