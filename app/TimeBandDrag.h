#pragma once

#include "TimeItemInfo.h"

// The pixel arithmetic of the Simple Mode segment band, apart from its widgets: where a dragged segment
// goes between its neighbours, the width it never shrinks below, and its columns as band fractions.
class TimeBandDrag
{
public:
    enum Kind
    {
        LeftEdge,
        RightEdge,
        Move,
        // A segment too narrow to tell its edges apart: the drag's direction picks the edge.
        Narrow,
    };

    // Columns x .. x + width - 1 of the band.
    struct Span
    {
        int x = 0;
        int width = 0;
        // Which end the drag changed: true the start, false the end (a move reports its start).
        bool atStart = true;
        bool operator==(const Span& o) const { return x == o.x && width == o.width && atStart == o.atStart; }
    };

    static constexpr int kMinimumWidth = 3;

    // The first free column after the previous segment's last one (prevRight, or 0 for none) and the
    // first column of the next segment (nextLeft, or the band's width for none).
    static int leftBound(bool hasPrevious, int prevRight);
    static int rightBound(bool hasNext, int nextLeft, int bandWidth);

    // A drag that grabbed the span at pressX, held between leftBound and rightBound.
    TimeBandDrag(Kind kind, int pressX, Span grabbed, int leftBound, int rightBound);
    // Where the span goes with the pointer at x.
    Span at(int x) const;

    // The record of a span: start, end and width as fractions of the band, the limits unchanged.
    static TimeItemInfo fractions(TimeItemInfo record, const Span& span, int bandWidth);
    // Where a record is drawn in a band of the given width: a segment narrower than the minimum is
    // drawn at the minimum, ending at `limit` (the next segment or the band's end) at the latest.
    static Span place(const TimeItemInfo& record, int bandWidth, int limit);

private:
    Span leftEdge(int dx) const;
    Span rightEdge(int dx) const;

    Kind m_kind;
    int m_pressX;
    Span m_grabbed;
    int m_leftBound;
    int m_rightBound;
};
