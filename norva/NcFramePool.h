#pragma once

#include "NcAv.h"

#include <mutex>

// Picture buffers for a video decoder, kept for as long as the pool lives and handed out again as they
// are released. FFmpeg's own buffers are cleared when first made, and a player's decoder keeps making
// them: a seek deep into a long group of 1080p pictures spent about a tenth of its time clearing
// buffers and faulting their pages in. A decoder writes every byte of a picture it shows, so these are
// never cleared. Pictures handed out may outlive the pool and the decoder.
class NcFramePool
{
public:
    NcFramePool() = default;
    ~NcFramePool();
    NcFramePool(const NcFramePool&) = delete;
    NcFramePool& operator=(const NcFramePool&) = delete;

    // The decoder takes its pictures from this pool from now on (before avcodec_open2). Decoders that
    // cannot use the caller's buffers, and pictures the pool does not lay out, keep FFmpeg's own.
    void attach(AVCodecContext* decoder);

private:
    static int getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags);
    // Fills frame's planes from the pools, made again when the layout changes; negative when the
    // picture's layout is not one the pool makes.
    int fill(AVCodecContext* decoder, AVFrame* frame);
    void release();

    std::mutex m_lock; // frame threads ask for buffers at the same time
    // The layout the pools were made for: a decoder pads a picture as its codec needs.
    AVCodecID m_codec = AV_CODEC_ID_NONE;
    int m_format = -1;
    int m_width = 0;
    int m_height = 0;
    int m_linesize[4] = {};
    size_t m_size[4] = {};
    AVBufferPool* m_pools[4] = {};
};
