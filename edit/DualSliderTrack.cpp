/*
 * Converts percentages and pointer positions into the pixel positions s, e and p, and back into
 * handle positions for drawing. The percent setters keep s and e at least 2 apart, whereas the
 * drag methods rely on the limit their caller passes.
 */
#include "DualSliderTrack.h"

#include <algorithm>

double DualSliderTrack::fraction(double position) const
{
    // A track without length gives 0 instead of a division by zero.
    const int length = trackLength();
    return length > 0 ? position / length : 0.0;
}

void DualSliderTrack::setStartPercent(float percent)
{
    const float length = float(trackLength());
    if (percent <= minimum) {
        s = 0;
    } else {
        const float endPercent = float(endFraction()) * 100;
        s = percent >= endPercent ? e : length * percent / 100;
    }
    // With e at 100 on a track of 200, 60 percent is cut back to 98. The floor of 0 is applied
    // last and wins over the gap.
    s = std::max(std::min(s, e - 2), 0.0f);
}

void DualSliderTrack::setEndPercent(float percent)
{
    const float length = float(trackLength());
    if (percent >= maximum) {
        e = length;
    } else {
        const float startPercent = float(startFraction()) * 100;
        e = percent <= startPercent ? s : length * percent / 100;
    }
    // Here the gap wins over the track's end: with s at 199 of 200, e becomes 201.
    e = std::min(std::max(e, s + 2), std::max(length, s + 2));
}

void DualSliderTrack::setPlayPercent(float percent)
{
    const float span = float(playSpan());
    if (percent >= maximum)
        p = span;
    else if (percent <= minimum)
        p = 0;
    else
        p = span * percent / 100;
}

int DualSliderTrack::dragStart(int x, int endLimitX)
{
    // With startWidth 10, x 4 snaps to 0 while x 5 stays.
    if (x < startWidth / 2) {
        s = 0;
        return 0;
    }
    if (x + startWidth > endLimitX) {
        s = float(endLimitX - startWidth);
        return endLimitX - startWidth;
    }
    s = float(x);
    return x;
}

int DualSliderTrack::dragEnd(int x, int startRightX)
{
    int handleX = x;
    if (x <= startRightX)
        handleX = startRightX;
    else if (x + startWidth >= width)
        handleX = width - startWidth;
    // The same position setEndValue gives this handle x.
    e = float(handleX - startWidth);
    return handleX;
}

int DualSliderTrack::dragPlay(int x)
{
    const int half = playWidth / 2;
    if (x <= startWidth - half)
        p = 0;
    else if (x + startWidth >= width - 1 - half)
        p = float(playSpan());
    else
        p = float(x + half - startWidth); // the handle's centre along the track
    return playX();
}

// Returns false and leaves p alone when lx lies between lowClamp and startWidth. With startWidth
// 10 and playWidth 8, a press at 7 to 9 is ignored, while a move there sets p to 0.
bool DualSliderTrack::trackPointer(int lx, int lowClamp)
{
    const int half = playWidth / 2;
    if (startWidth <= lx && lx + startWidth < width - 1 - half)
        p = float(lx - startWidth);
    else if (lx <= lowClamp)
        p = 0;
    else if (lx + startWidth >= width - 1 - half)
        p = float(playSpan());
    else
        return false;
    return true;
}

bool DualSliderTrack::pressTrack(int lx)
{
    return trackPointer(lx, startWidth - playWidth / 2);
}

bool DualSliderTrack::moveTrack(int lx)
{
    return trackPointer(lx, startWidth);
}
