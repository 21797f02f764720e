#pragma once

#include <QMetaType>

// One segment of the Simple Mode time line, every field a fraction of the segment band's width
// (0 the left edge, 1 the right edge). Passed by value, also through signals.
struct TimeItemInfo
{
    float start = 0;
    float end = 0;
    float width = 0;
    // The smallest start and the largest end the segment may take: its neighbours or the band's ends.
    float leftLimit = 0;
    float rightLimit = 0;

    // True when a field is NaN, as a record formed before layout can be.
    bool hasNaN() const;
    // The record with NaN fields as 0 and every field held to 0..1.
    TimeItemInfo clamped() const;

    // Makes the type known to queued connections and signal spies; cheap to call again.
    static int registerMetaType();
};

Q_DECLARE_METATYPE(TimeItemInfo)
