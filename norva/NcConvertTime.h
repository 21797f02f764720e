#pragma once

// Time reckoning shared by the conversion's stages: microseconds are the common unit between streams.

#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace nc {

constexpr AVRational kMicros { 1, 1000000 };

inline int64_t toMicros(int64_t ts, AVRational tb)
{
    return ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(ts, tb, kMicros);
}

// A video stream's frame rate: the average, else the base rate, else 25 (absurd rates count as unknown).
inline AVRational frameRateOf(const AVStream* st)
{
    AVRational r = st->avg_frame_rate;
    if (r.num <= 0 || r.den <= 0 || av_q2d(r) > 240)
        r = st->r_frame_rate;
    if (r.num <= 0 || r.den <= 0 || av_q2d(r) > 240)
        r = AVRational { 25, 1 };
    return r;
}

} // namespace nc
