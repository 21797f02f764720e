#include "NcDecodeThreads.h"

#include "NcGlobal.h"

#include <algorithm>
#include <cstdint>
#include <thread>

extern "C" {
#include <libavcodec/codec_par.h>
}

namespace {
constexpr int64_t kOneThreadPixels = 320 * 240;
constexpr int64_t kTwoThreadPixels = 640 * 480;
constexpr int64_t kFewThreadPixels = 1280 * 720;
// Decoding threads for pictures larger than 640x480, and for those larger than 1280x720 at most (one per
// core up to this).
constexpr int kLargePictureThreads = 4;
constexpr int kHdPictureThreads = 8;
} // namespace

int NcDecodeThreads::forPictures(const AVCodecParameters* par)
{
    if (!NcGlobal::threadedDecoding())
        return 1;
    const int64_t pixels = int64_t(par->width) * par->height;
    if (pixels <= kOneThreadPixels)
        return 1;
    if (pixels <= kTwoThreadPixels)
        return 2;
    if (pixels <= kFewThreadPixels)
        return kLargePictureThreads;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, kLargePictureThreads, kHdPictureThreads);
}
