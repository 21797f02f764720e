#pragma once

#include <cstdint>

// The last two times of one track's pictures or sound met in a container's tail, in any order: the last
// one's end is its own duration when known, else the step from the one before.
struct NcTrackEnd
{
    int64_t time = INT64_MIN;
    int64_t before = INT64_MIN;
    int64_t duration = -1;

    void take(int64_t t, int64_t d = -1)
    {
        if (time != INT64_MIN && t <= time) {
            if (t < time && (before == INT64_MIN || t > before))
                before = t;
            return;
        }
        before = time;
        time = t;
        duration = d;
    }
    bool stepped() const { return before != INT64_MIN; }
    // INT64_MIN when nothing was met.
    int64_t end() const
    {
        if (time == INT64_MIN)
            return INT64_MIN;
        if (duration >= 0)
            return time + duration;
        return before != INT64_MIN ? time + (time - before) : time;
    }
};
