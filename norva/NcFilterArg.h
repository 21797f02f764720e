#pragma once

#include <cstdio>
#include <string>

extern "C" {
#include <libavutil/frame.h>
}

namespace nc {

// A number written into a filter or ASS argument: fixed notation, never the locale's decimal comma.
inline std::string num(double v)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// The arguments of a buffer source fed pictures shaped as `picture`, timed in microseconds; an unset
// sample aspect counts as square.
inline std::string pictureSource(const AVFrame& picture)
{
    const AVRational sar = picture.sample_aspect_ratio.num > 0 && picture.sample_aspect_ratio.den > 0
        ? picture.sample_aspect_ratio
        : AVRational { 1, 1 };
    char args[256];
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/1000000:pixel_aspect=%d/%d",
        picture.width, picture.height, picture.format, sar.num, sar.den);
    return args;
}

} // namespace nc
