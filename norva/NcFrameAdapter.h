#pragma once

#include "NcAv.h"

#include <string>

// Brings decoded frames to the format a filter graph was built for. A source may change its picture size,
// pixel format or sound format in the middle (broadcast recordings do); the graph's source takes only the
// format it was configured with, so a changed frame is scaled (the whole picture) or resampled first.
class NcFrameAdapter
{
public:
    NcFrameAdapter() = default;
    ~NcFrameAdapter();
    NcFrameAdapter(const NcFrameAdapter&) = delete;
    NcFrameAdapter& operator=(const NcFrameAdapter&) = delete;

    void setVideo(int width, int height, AVPixelFormat format, AVRational sar);
    bool setAudio(int sampleRate, AVSampleFormat format, const AVChannelLayout& layout);

    // The frame to hand the graph: `in` itself when it already has the graph's format, else a converted
    // copy owned by the adapter (valid until the next call). Audio timestamps count in the graph's sample
    // rate. Null on failure, with the reason in error().
    AVFrame* adapt(AVFrame* in);
    // Sound still held by the resampler at the end; null when there is none (or on failure).
    AVFrame* flush();
    const std::string& error() const { return m_error; }

private:
    bool matches(const AVFrame* f) const;
    AVFrame* scale(AVFrame* in);
    AVFrame* resample(AVFrame* in);
    AVFrame* fail(const std::string& what, int err);

    bool m_video = true;
    int m_width = 0;
    int m_height = 0;
    AVPixelFormat m_pixFmt = AV_PIX_FMT_NONE;
    AVRational m_sar { 0, 1 };
    int m_sampleRate = 0;
    AVSampleFormat m_sampleFmt = AV_SAMPLE_FMT_NONE;
    AVChannelLayout m_layout {};

    nc::SwsPtr m_sws;
    nc::SwrPtr m_swr;
    // The input format the resampler is set up for.
    int m_swrRate = 0;
    AVSampleFormat m_swrFmt = AV_SAMPLE_FMT_NONE;
    AVChannelLayout m_swrLayout {};
    int64_t m_nextPts = AV_NOPTS_VALUE; // where the resampler's output goes on
    nc::FramePtr m_out;
    std::string m_error;
};
