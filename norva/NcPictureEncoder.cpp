/*
 * Turns a decoded frame into the bytes of a BMP or JPEG picture at a requested size. Both writers
 * first pass the frame through convert(), which scales it and changes its pixel format; bmp() then
 * lays out headers and rows by hand, while jpeg() runs FFmpeg's MJPEG encoder for a single frame.
 * Either gives an empty vector when a step fails.
 */
#include "NcPictureEncoder.h"

#include "NcAv.h"
#include "NcByteOrder.h"

#include <cstring>

// The caller owns the returned frame; null means failure.
AVFrame* NcPictureEncoder::convert(const AVFrame* source, int width, int height, AVPixelFormat format)
{
    if (!source || source->width <= 0 || source->height <= 0 || width <= 0 || height <= 0)
        return nullptr;
    nc::FramePtr out = nc::makeFrame();
    if (!out)
        return nullptr;
    out->width = width;
    out->height = height;
    out->format = format;
    if (av_frame_get_buffer(out.get(), 0) < 0)
        return nullptr;
    // Built for this picture's own size and format, which may change from one picture to the next.
    const int flags = (width == source->width && height == source->height) ? SWS_POINT : SWS_BICUBIC;
    const nc::SwsPtr sws(
        sws_getContext(source->width, source->height, static_cast<AVPixelFormat>(source->format), width,
            height, format, flags | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!sws)
        return nullptr;
    const int rows
        = sws_scale(sws.get(), source->data, source->linesize, 0, source->height, out->data, out->linesize);
    if (rows != height)
        return nullptr;
    // Brings over the source's timestamps and the like, so jpeg() must set its own pts, picture
    // type and quality after converting.
    av_frame_copy_props(out.get(), source);
    return out.release();
}

std::vector<uint8_t> NcPictureEncoder::bmp(const AVFrame* source, int width, int height)
{
    const nc::FramePtr bgr(convert(source, width, height, AV_PIX_FMT_BGR24));
    if (!bgr)
        return {};
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels, and (15 +
    // 3) & ~3 gives 16. With a height of 2 the whole is 54 + 32 = 86 bytes.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t headerBytes = 14 + 40;
    std::vector<uint8_t> out(headerBytes + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    nc::put32(out, 2, headerBytes + pixelBytes);
    nc::put32(out, 10, headerBytes);
    nc::put32(out, 14, 40);
    nc::put32(out, 18, static_cast<uint32_t>(width));
    nc::put32(out, 22, static_cast<uint32_t>(height)); // positive: rows bottom-up
    nc::put16(out, 26, 1);
    nc::put16(out, 28, 24);
    nc::put32(out, 34, pixelBytes);
    nc::put32(out, 38, 2835); // 72 dpi
    nc::put32(out, 42, 2835);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bgr->data[0] + static_cast<ptrdiff_t>(height - 1 - y) * bgr->linesize[0];
        // Only the pixels are copied, as the frame's linesize may differ from rowBytes; the
        // padding keeps the zeros the vector was filled with.
        std::memcpy(out.data() + headerBytes + static_cast<size_t>(y) * rowBytes, row,
            static_cast<size_t>(width) * 3);
    }
    return out;
}

std::vector<uint8_t> NcPictureEncoder::jpeg(const AVFrame* source, int width, int height)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        return {};
    const nc::FramePtr yuv(convert(source, width, height, AV_PIX_FMT_YUVJ420P));
    if (!yuv)
        return {};
    std::vector<uint8_t> out;
    const nc::CodecPtr enc(avcodec_alloc_context3(codec));
    const nc::PacketPtr packet = nc::makePacket();
    if (enc && packet) {
        enc->width = width;
        enc->height = height;
        enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
        enc->color_range = AVCOL_RANGE_JPEG;
        enc->time_base = AVRational { 1, 25 };
        // Asks for a constant quantiser, here 2 in lambda units, instead of a bit rate; the frame
        // carries the same value for the encoder to use.
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = FF_QP2LAMBDA * 2;
        yuv->quality = enc->global_quality;
        yuv->pts = 0;
        yuv->pict_type = AV_PICTURE_TYPE_I;
        // The null frame marks the end of input, so that the encoder gives out a packet it may be
        // holding back.
        if (avcodec_open2(enc.get(), codec, nullptr) >= 0 && avcodec_send_frame(enc.get(), yuv.get()) >= 0
            && avcodec_send_frame(enc.get(), nullptr) >= 0
            && avcodec_receive_packet(enc.get(), packet.get()) >= 0) {
            out.assign(packet->data, packet->data + packet->size);
        }
    }
    return out;
}
