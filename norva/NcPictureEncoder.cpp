#include "NcPictureEncoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {
void put16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = v & 0xff;
    out[at + 1] = (v >> 8) & 0xff;
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    put16(out, at, v & 0xffff);
    put16(out, at + 2, v >> 16);
}
} // namespace

AVFrame* NcPictureEncoder::convert(const AVFrame* source, int width, int height, AVPixelFormat format)
{
    if (!source || source->width <= 0 || source->height <= 0 || width <= 0 || height <= 0)
        return nullptr;
    AVFrame* out = av_frame_alloc();
    if (!out)
        return nullptr;
    out->width = width;
    out->height = height;
    out->format = format;
    if (av_frame_get_buffer(out, 0) < 0) {
        av_frame_free(&out);
        return nullptr;
    }
    const int flags = (width == source->width && height == source->height) ? SWS_POINT : SWS_BICUBIC;
    SwsContext* sws
        = sws_getContext(source->width, source->height, static_cast<AVPixelFormat>(source->format), width,
            height, format, flags | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!sws) {
        av_frame_free(&out);
        return nullptr;
    }
    const int rows
        = sws_scale(sws, source->data, source->linesize, 0, source->height, out->data, out->linesize);
    sws_freeContext(sws);
    if (rows != height) {
        av_frame_free(&out);
        return nullptr;
    }
    av_frame_copy_props(out, source);
    return out;
}

std::vector<uint8_t> NcPictureEncoder::bmp(const AVFrame* source, int width, int height)
{
    AVFrame* bgr = convert(source, width, height, AV_PIX_FMT_BGR24);
    if (!bgr)
        return {};
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t headerBytes = 14 + 40;
    std::vector<uint8_t> out(headerBytes + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, headerBytes + pixelBytes);
    put32(out, 10, headerBytes);
    put32(out, 14, 40);
    put32(out, 18, static_cast<uint32_t>(width));
    put32(out, 22, static_cast<uint32_t>(height)); // positive: rows bottom-up
    put16(out, 26, 1);
    put16(out, 28, 24);
    put32(out, 34, pixelBytes);
    put32(out, 38, 2835); // 72 dpi
    put32(out, 42, 2835);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bgr->data[0] + static_cast<ptrdiff_t>(height - 1 - y) * bgr->linesize[0];
        std::memcpy(out.data() + headerBytes + static_cast<size_t>(y) * rowBytes, row,
            static_cast<size_t>(width) * 3);
    }
    av_frame_free(&bgr);
    return out;
}

std::vector<uint8_t> NcPictureEncoder::jpeg(const AVFrame* source, int width, int height)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        return {};
    AVFrame* yuv = convert(source, width, height, AV_PIX_FMT_YUVJ420P);
    if (!yuv)
        return {};
    std::vector<uint8_t> out;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    AVPacket* packet = av_packet_alloc();
    if (enc && packet) {
        enc->width = width;
        enc->height = height;
        enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
        enc->color_range = AVCOL_RANGE_JPEG;
        enc->time_base = AVRational { 1, 25 };
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = FF_QP2LAMBDA * 2;
        yuv->quality = enc->global_quality;
        yuv->pts = 0;
        yuv->pict_type = AV_PICTURE_TYPE_I;
        if (avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_send_frame(enc, yuv) >= 0
            && avcodec_send_frame(enc, nullptr) >= 0 && avcodec_receive_packet(enc, packet) >= 0) {
            out.assign(packet->data, packet->data + packet->size);
        }
    }
    av_packet_free(&packet);
    avcodec_free_context(&enc);
    av_frame_free(&yuv);
    return out;
}
