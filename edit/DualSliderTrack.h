#pragma once

#include <QtGlobal>

// The arithmetic of the edit range slider, without a widget: pixel positions along the track for the
// start (s), end (e) and play (p) handles, the handles' widths, and the fractions they report.
//
// W is the slider's width, S, E and P the widths of the start, end and play handles. The track length
// L = W - 2S is the denominator of every reported fraction, the play span Lp = W - S - E places the
// play handle. Handle x positions are left edges in slider coordinates: start at trunc(s), end at
// trunc(e + S), play at trunc(p + S - P/2). A track of length 0 or less reports fraction 0.
class DualSliderTrack
{
public:
    int width = 0;
    int startWidth = 0;
    int endWidth = 0;
    int playWidth = 0;
    float s = 0;
    float e = 0;
    float p = 0;
    qint64 minimum = 0;
    qint64 maximum = 100;

    int trackLength() const { return width - 2 * startWidth; }
    int playSpan() const { return width - startWidth - endWidth; }

    double fraction(double position) const;
    double startFraction() const { return fraction(s); }
    double endFraction() const { return fraction(e); }
    double playFraction() const { return fraction(p); }

    int startX() const { return int(s); }
    int endX() const { return int(e + startWidth); }
    int playX() const { return int(p + startWidth - playWidth / 2); }

    // Percent setters: the start stays at least 2 pixels before the end, the end 2 pixels after it.
    void setStartPercent(float percent);
    void setEndPercent(float percent);
    void setPlayPercent(float percent);

    // A handle dragged so that its left edge would be at x (slider coordinates); each returns the
    // handle's new left edge and updates the position. endLimitX is the end handle's left edge
    // (the slider's width without an end handle); startRightX the start handle's right edge (0 without).
    int dragStart(int x, int endLimitX);
    int dragEnd(int x, int startRightX);
    int dragPlay(int x);

    // A press or a move on the track at lx: the play handle centres under the pointer inside the track
    // and clamps at its ends; a press between S - P/2 and S leaves it. False when the handle stays;
    // its left edge is playX() either way. A move clamps at S instead of S - P/2.
    bool pressTrack(int lx);
    bool moveTrack(int lx);

private:
    bool trackPointer(int lx, int lowClamp);
};
