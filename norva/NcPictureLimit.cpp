/*
 * Applies one pixel budget both to declared sizes and to decoders, including those FFmpeg opens
 * while probing.
 */
#include "NcPictureLimit.h"

#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

bool NcPictureLimit::fits(int64_t width, int64_t height)
{
    if (width < 0 || height < 0)
        return false;
    // Inclusive: 8192 x 8192 passes, 8193 x 8192 does not.
    return width * height <= kMaxPixels;
}

bool NcPictureLimit::fits(const AVCodecParameters* par)
{
    return par->codec_type != AVMEDIA_TYPE_VIDEO || fits(par->width, par->height);
}

void NcPictureLimit::limit(AVCodecContext* decoder)
{
    decoder->max_pixels = kMaxPixels;
}

int NcPictureLimit::findStreamInfo(AVFormatContext* input)
{
    const std::string pixels = std::to_string(kMaxPixels);
    // FFmpeg expects one dictionary per stream already in the input.
    std::vector<AVDictionary*> options(input->nb_streams, nullptr);
    for (AVDictionary*& o : options)
        av_dict_set(&o, "max_pixels", pixels.c_str(), 0);
    const int ret = avformat_find_stream_info(input, options.empty() ? nullptr : options.data());
    // FFmpeg leaves unused entries in the dictionaries, so they are freed here even when probing
    // failed.
    for (AVDictionary*& o : options)
        av_dict_free(&o);
    return ret;
}
