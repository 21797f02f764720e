/*
 * Gets media lengths from FFmpeg, either by opening a byte range of a file as an input of its own
 * and probing it, or from the durations an opened context already holds, which is also how the
 * range's length is found.
 */
#include "NcFileRange.h"

#include "NcContainerEnd.h"
#include "NcPictureLimit.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

NcFileRange::Read NcFileRange::of(
    const AVFormatContext* ctx, const std::string& path, int64_t from, int64_t to)
{
    Read read;
    AVFormatContext* part = avformat_alloc_context();
    if (!part)
        return read;
    part->interrupt_callback = ctx->interrupt_callback;
    const std::string url
        = "subfile,,start," + std::to_string(from) + ",end," + std::to_string(to) + ",,:file:" + path;
    // A failed avformat_open_input frees the context it was given, so there is nothing to close
    // here.
    if (avformat_open_input(&part, url.c_str(), ctx->iformat, nullptr) < 0)
        return read;
    if (NcPictureLimit::findStreamInfo(part) >= 0) {
        read.opened = true;
        read.start = NcContainerEnd::startOf(part);
        read.length = declared(part);
    }
    avformat_close_input(&part);
    return read;
}

int64_t NcFileRange::declared(const AVFormatContext* ctx)
{
    if (!ctx)
        return 0;
    if (ctx->duration != AV_NOPTS_VALUE && ctx->duration > 0)
        return ctx->duration;
    int64_t longest = 0;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        // Streams count in their own time base: 180000 ticks of 1/90000 become 2000000
        // microseconds.
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            longest = std::max(longest, av_rescale_q(st->duration, st->time_base, AV_TIME_BASE_Q));
    }
    return longest;
}
