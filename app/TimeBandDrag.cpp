/*
 * Turns a pointer position into a segment's new columns, and converts columns to band fractions
 * and back. at measures the offset from the press and hands it to leftEdge or rightEdge, or shifts
 * the whole span itself. Results are worked out from the span as grabbed, not from the previous
 * result, so a pointer that overshoots a bound and returns gives the same columns again.
 */
#include "TimeBandDrag.h"

#include <algorithm>

int TimeBandDrag::leftBound(bool hasPrevious, int prevRight)
{
    return hasPrevious ? prevRight + 1 : 0;
}

int TimeBandDrag::rightBound(bool hasNext, int nextLeft, int bandWidth)
{
    return hasNext ? nextLeft : bandWidth;
}

TimeBandDrag::TimeBandDrag(Kind kind, int pressX, Span grabbed, int leftBound, int rightBound)
    : m_kind(kind)
    , m_pressX(pressX)
    , m_grabbed(grabbed)
    , m_leftBound(leftBound)
    , m_rightBound(rightBound)
{
}

TimeBandDrag::Span TimeBandDrag::leftEdge(int dx) const
{
    // The right end stays where it was.
    const int x0 = m_grabbed.x;
    const int w0 = m_grabbed.width;
    // Grabbed at 10 with width 20 and a left bound of 5, dx -8 gives 5 and width 25; dx 18 would
    // leave 2 columns, so it gives 27 and width 3.
    if (x0 + dx < m_leftBound)
        return { m_leftBound, x0 + w0 - m_leftBound, true };
    if (w0 - dx <= 2)
        return { x0 + w0 - kMinimumWidth, kMinimumWidth, true };
    return { x0 + dx, w0 - dx, true };
}

TimeBandDrag::Span TimeBandDrag::rightEdge(int dx) const
{
    const int x0 = m_grabbed.x;
    const int w0 = m_grabbed.width;
    // The right bound is exclusive: the span may end in the column before it.
    const int width = x0 + w0 + dx > m_rightBound ? m_rightBound - x0 : std::max(kMinimumWidth, w0 + dx);
    return { x0, width, false };
}

TimeBandDrag::Span TimeBandDrag::at(int x) const
{
    const int dx = x - m_pressX;
    switch (m_kind) {
    case LeftEdge:
        return leftEdge(dx);
    case RightEdge:
        return rightEdge(dx);
    case Narrow:
        return dx > 0 ? rightEdge(dx) : leftEdge(dx);
    case Move:
        break;
    }
    const int x0 = m_grabbed.x;
    const int w0 = m_grabbed.width;
    int left = x0 + dx;
    if (left + w0 > m_rightBound)
        left = m_rightBound - w0;
    else if (left < m_leftBound)
        left = m_leftBound;
    return { left, w0, true };
}

TimeItemInfo TimeBandDrag::fractions(TimeItemInfo record, const Span& span, int bandWidth)
{
    const double w = bandWidth;
    record.start = float(double(span.x) / w);
    record.end = float(double(span.x + span.width) / w);
    record.width = float(double(span.width) / w);
    return record;
}

TimeBandDrag::Span TimeBandDrag::place(const TimeItemInfo& record, int bandWidth, int limit)
{
    // Products of the width and a fraction are single precision, rounded by +0.5 and truncation.
    const float width = float(bandWidth) * record.width + 0.5f;
    const float x = float(bandWidth) * record.start + 0.5f;
    // In a band of 200 a width of 0.01 comes to 2.5 and is drawn as 3; with start 0.99 and limit
    // 200 it moves back to 197.
    if (width < kMinimumWidth)
        return { x + kMinimumWidth > limit ? limit - kMinimumWidth : int(x), kMinimumWidth, true };
    return { int(x), int(width), true };
}
