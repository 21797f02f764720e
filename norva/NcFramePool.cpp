#include "NcFramePool.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {
// Plane starts aligned for the widest vector loads any decoder uses, with room past the end for the
// few bytes some read beyond it (as FFmpeg's own buffers have).
constexpr size_t kAlign = 64;
constexpr size_t kTail = 16;
} // namespace

NcFramePool::~NcFramePool()
{
    release();
}

void NcFramePool::attach(AVCodecContext* decoder)
{
    if (!decoder || !decoder->codec || decoder->codec->type != AVMEDIA_TYPE_VIDEO
        || !(decoder->codec->capabilities & AV_CODEC_CAP_DR1))
        return;
    decoder->opaque = this;
    decoder->get_buffer2 = &NcFramePool::getBuffer;
#if FF_API_THREAD_SAFE_CALLBACKS
    // The pool takes a lock; said so, FFmpeg no longer warns on every open that frame threads call it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decoder->thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

int NcFramePool::getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags)
{
    auto* pool = static_cast<NcFramePool*>(decoder->opaque);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    // Hardware pictures, palettes and anything unusual: FFmpeg's own buffers.
    const bool plain = desc && !(desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL))
        && !decoder->hw_frames_ctx && frame->width > 0 && frame->height > 0;
    if (pool && plain && pool->fill(decoder, frame) >= 0)
        return 0;
    return avcodec_default_get_buffer2(decoder, frame, flags);
}

int NcFramePool::fill(AVCodecContext* decoder, AVFrame* frame)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (decoder->codec_id != m_codec || frame->format != m_format || frame->width != m_width
        || frame->height != m_height) {
        // The layout FFmpeg's own buffers have: dimensions padded as the decoder needs, and each line
        // a multiple of the alignment the decoder asks for.
        const auto format = static_cast<AVPixelFormat>(frame->format);
        int w = frame->width;
        int h = frame->height;
        int align[AV_NUM_DATA_POINTERS] = {};
        avcodec_align_dimensions2(decoder, &w, &h, align);
        int linesize[4] = {};
        for (;;) {
            if (av_image_fill_linesizes(linesize, format, w) < 0)
                return -1;
            bool unaligned = false;
            for (int i = 0; i < 4; ++i)
                unaligned = unaligned || (align[i] > 0 && linesize[i] % align[i] != 0);
            if (!unaligned)
                break;
            w += w & ~(w - 1);
        }
        const ptrdiff_t lines[4] = { linesize[0], linesize[1], linesize[2], linesize[3] };
        size_t size[4] = {};
        if (av_image_fill_plane_sizes(size, format, h, lines) < 0)
            return -1;
        release();
        for (int i = 0; i < 4; ++i) {
            m_linesize[i] = linesize[i];
            m_size[i] = size[i];
            if (size[i] == 0)
                continue;
            // av_buffer_alloc leaves the bytes as they are: no clearing, no page touched before use.
            m_pools[i] = av_buffer_pool_init(size[i] + kTail + kAlign - 1, av_buffer_alloc);
            if (!m_pools[i]) {
                release();
                return -1;
            }
        }
        m_codec = decoder->codec_id;
        m_format = frame->format;
        m_width = frame->width;
        m_height = frame->height;
    }
    for (int i = 0; i < 4 && m_pools[i]; ++i) {
        frame->buf[i] = av_buffer_pool_get(m_pools[i]);
        if (!frame->buf[i]) {
            for (int j = 0; j < i; ++j)
                av_buffer_unref(&frame->buf[j]);
            return -1;
        }
        const auto at = reinterpret_cast<uintptr_t>(frame->buf[i]->data);
        frame->data[i] = reinterpret_cast<uint8_t*>((at + kAlign - 1) & ~uintptr_t(kAlign - 1));
        frame->linesize[i] = m_linesize[i];
    }
    frame->extended_data = frame->data;
    return 0;
}

void NcFramePool::release()
{
    // Buffers still held by pictures go when those pictures do.
    for (AVBufferPool*& pool : m_pools) {
        if (pool)
            av_buffer_pool_uninit(&pool);
    }
    m_codec = AV_CODEC_ID_NONE;
    m_format = -1;
    m_width = m_height = 0;
}
