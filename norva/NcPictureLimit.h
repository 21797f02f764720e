#pragma once

#include <cstdint>

struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;

// The largest picture the library decodes. A picture's buffers are allocated from the size its header
// declares, so a few bytes claiming 16000 x 16000 would cost gigabytes and seconds: such pictures
// (stills, covers, overlays, masks) are refused before any decode. A 64-megapixel budget keeps every
// camera picture and every video size in use.
class NcPictureLimit
{
public:
    static constexpr int64_t kMaxPixels = 8192LL * 8192LL;

    // A size within the budget; an unknown size (0) passes, the decoder's own limit catches it then.
    static bool fits(int64_t width, int64_t height);
    static bool fits(const AVCodecParameters* par);
    // Makes a decoder refuse larger pictures before it allocates them.
    static void limit(AVCodecContext* decoder);
    // avformat_find_stream_info with the same limit on the decoders it opens for probing.
    static int findStreamInfo(AVFormatContext* input);
};
