#include "NcFileRange.h"

#include "NcHeldLength.h"
#include "NcPictureLimit.h"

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
    if (avformat_open_input(&part, url.c_str(), ctx->iformat, nullptr) < 0)
        return read;
    if (NcPictureLimit::findStreamInfo(part) >= 0) {
        read.opened = true;
        read.start = part->start_time != AV_NOPTS_VALUE ? part->start_time : 0;
        read.length = NcHeldLength::declared(part);
    }
    avformat_close_input(&part);
    return read;
}
