#pragma once

#include "VEChapterInfo.h"

#include <QList>
#include <QString>

#include <cstdint>

// The Trim tab's arithmetic, apart from any window: slider fractions of the range in force turned into
// microseconds, the time texts, the chapter preselection and the frame-step decisions.
//
// Times are microseconds; T0 is the start of the range in force and L its play length. Everything is
// computed in double so that an untouched handle keeps T0 to the microsecond at any length (a float
// holds only 24 bits, which at one hour is a 256 µs grid).
class TrimRangeMath
{
public:
    TrimRangeMath() = delete;

    struct Range
    {
        uint64_t start = 0;
        uint64_t end = 0;
        bool operator==(const Range& other) const { return start == other.start && end == other.end; }
    };

    // What Trim applies for handles at a (start) and b (end). b exactly 1 keeps configuredEnd (0 = to the
    // end of the file). A range collapsed away from 0 keeps 1 µs; collapsed at 0 it stays 0..0, the
    // whole file. Fractions outside 0..1 are clamped.
    static Range trimRange(float a, float b, uint64_t trimStart, uint64_t playLength, uint64_t configuredEnd);
    // T0 + L·f truncated, f clamped to 0..1: the time a handle's tool tip shows while it is dragged.
    static uint64_t timeAt(uint64_t trimStart, uint64_t playLength, double fraction);
    // An end of 0 means to the end of the media: it is shown as the duration.
    static uint64_t shownEnd(uint64_t end, uint64_t duration) { return end == 0 ? duration : end; }

    // "hh:mm:ss.mmm", hours not wrapped (90,061,001,000 µs is "25:01:01.001").
    static QString timeToString(uint64_t time);
    // "hh:mm:ss".
    static QString timeToString2(uint64_t time);
    // The chapter list's entry text: name, start and end in the short form.
    static QString chapterText(const QString& name, uint64_t start, uint64_t end);

    // The chapter item to preselect for the range start..end: the last entry i >= 1 whose both ends lie
    // within 1000 µs of the range's, else 0.
    static int preselectedChapter(const QList<VEChapterInfo>& chapters, uint64_t start, uint64_t end);

    // A frame step at the focused handle: whether to step at all, whether the engine must first seek to
    // the handle (the play handle is elsewhere) and the handle's fraction.
    struct Step
    {
        bool wanted = false;
        bool seekFirst = false;
        float fraction = 0.0f;
    };
    static Step previousStep(bool focusOnStart, float play, float start, float end);
    static Step nextStep(bool focusOnStart, float play, float start, float end);
};
