/*
 * Brings frames to one fixed form: a size and pixel format for pictures, or a rate, sample format
 * and channel layout for sound. setVideo() or setAudio() fixes the target first; adapt() then
 * hands back a frame that already fits, or converts it into m_out, and flush() takes out what the
 * resampler still holds at the end. A converted frame belongs to the adapter and lasts until the
 * next conversion replaces it. Null from adapt() means failure, with the reason in m_error.
 */
#include "NcFrameAdapter.h"

#include "NcLog.h"

#include <algorithm>

extern "C" {
#include <libavutil/opt.h>
}

NcFrameAdapter::~NcFrameAdapter()
{
    av_channel_layout_uninit(&m_layout);
    av_channel_layout_uninit(&m_swrLayout);
}

void NcFrameAdapter::setVideo(int width, int height, AVPixelFormat format, AVRational sar)
{
    m_video = true;
    m_width = width;
    m_height = height;
    m_pixFmt = format;
    m_sar = sar;
}

bool NcFrameAdapter::setAudio(int sampleRate, AVSampleFormat format, const AVChannelLayout& layout)
{
    m_video = false;
    m_sampleRate = sampleRate;
    m_sampleFmt = format;
    av_channel_layout_uninit(&m_layout);
    return av_channel_layout_copy(&m_layout, &layout) >= 0;
}

// The sample aspect ratio is not compared, so a picture differing only in that passes unscaled
// with its own ratio.
bool NcFrameAdapter::matches(const AVFrame* f) const
{
    if (m_video)
        return f->width == m_width && f->height == m_height && f->format == m_pixFmt;
    return f->sample_rate == m_sampleRate && f->format == m_sampleFmt
        && !av_channel_layout_compare(&f->ch_layout, &m_layout);
}

AVFrame* NcFrameAdapter::fail(const std::string& what, int err)
{
    m_error = what + ": " + NcLog::errorText(err);
    return nullptr;
}

AVFrame* NcFrameAdapter::adapt(AVFrame* in)
{
    if (m_video)
        return matches(in) ? in : scale(in);
    // Once the resampler has taken sound it keeps the stream's timing: it stays in the path.
    if (!m_swr && matches(in))
        return in;
    return resample(in);
}

AVFrame* NcFrameAdapter::scale(AVFrame* in)
{
    if (in->width <= 0 || in->height <= 0 || in->format < 0)
        return fail("a picture without a size", AVERROR_INVALIDDATA);
    // sws_getCachedContext reuses the old context or frees it, so ownership is released to it
    // first; otherwise it could be freed twice.
    m_sws.reset(
        sws_getCachedContext(m_sws.release(), in->width, in->height, static_cast<AVPixelFormat>(in->format),
            m_width, m_height, m_pixFmt, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_sws)
        return fail("scaling a picture of a new size", AVERROR(EINVAL));
    m_out = nc::makeFrame();
    if (!m_out)
        return fail("scaling a picture of a new size", AVERROR(ENOMEM));
    m_out->width = m_width;
    m_out->height = m_height;
    m_out->format = m_pixFmt;
    int r = av_frame_get_buffer(m_out.get(), 0);
    if (r >= 0)
        r = av_frame_copy_props(m_out.get(), in);
    if (r < 0)
        return fail("scaling a picture of a new size", r);
    sws_scale(m_sws.get(), in->data, in->linesize, 0, in->height, m_out->data, m_out->linesize);
    // Set after the properties were copied, since they bring the input's own ratio along with its
    // time.
    m_out->sample_aspect_ratio = m_sar;
    return m_out.get();
}

AVFrame* NcFrameAdapter::resample(AVFrame* in)
{
    // Compared with the format the resampler was set up for, not with the target: a frame already
    // in the target format still needs a new setup if the one before it differed.
    const bool changed = !m_swr || in->sample_rate != m_swrRate || in->format != m_swrFmt
        || av_channel_layout_compare(&in->ch_layout, &m_swrLayout);
    if (changed) {
        // What the resampler still holds of the former format is a few samples: let go.
        SwrContext* swr = nullptr;
        int r = swr_alloc_set_opts2(&swr, &m_layout, m_sampleFmt, m_sampleRate, &in->ch_layout,
            static_cast<AVSampleFormat>(in->format), in->sample_rate, 0, nullptr);
        m_swr.reset(swr);
        if (r >= 0)
            r = swr_init(m_swr.get());
        if (r < 0) {
            // Dropped so that a later frame in the former format, which m_swrRate and its
            // companions still describe, doesn't find a resampler that failed to start.
            m_swr.reset();
            return fail("resampling sound of a new format", r);
        }
        m_swrRate = in->sample_rate;
        m_swrFmt = static_cast<AVSampleFormat>(in->format);
        av_channel_layout_uninit(&m_swrLayout);
        av_channel_layout_copy(&m_swrLayout, &in->ch_layout);
    }
    // Input times are read only at the start, after a flush or on a format change. Otherwise
    // output is stamped by counting samples, in units of 1/m_sampleRate: a frame at 96000 that
    // gives 1008 samples puts the next at 97008.
    if (in->pts != AV_NOPTS_VALUE && (changed || m_nextPts == AV_NOPTS_VALUE))
        m_nextPts = in->pts;
    const int room = swr_get_out_samples(m_swr.get(), in->nb_samples);
    m_out = nc::makeFrame();
    if (!m_out || room < 0)
        return fail("resampling sound of a new format", room < 0 ? room : AVERROR(ENOMEM));
    m_out->format = m_sampleFmt;
    m_out->sample_rate = m_sampleRate;
    // The room is an upper bound that includes samples held back earlier. At least 1 is asked for,
    // as a buffer of no samples can't be allocated.
    m_out->nb_samples = std::max(room, 1);
    int r = av_channel_layout_copy(&m_out->ch_layout, &m_layout);
    if (r >= 0)
        r = av_frame_get_buffer(m_out.get(), 0);
    if (r < 0)
        return fail("resampling sound of a new format", r);
    const int got = swr_convert(m_swr.get(), m_out->data, m_out->nb_samples,
        const_cast<const uint8_t**>(in->extended_data), in->nb_samples);
    if (got < 0)
        return fail("resampling sound of a new format", got);
    // Cut to what really came out, which may be 0 while the resampler holds the input back; the
    // frame is still returned.
    m_out->nb_samples = got;
    m_out->pts = m_nextPts;
    if (m_nextPts != AV_NOPTS_VALUE)
        m_nextPts += got;
    return m_out.get();
}

AVFrame* NcFrameAdapter::flush()
{
    if (m_video || !m_swr)
        return nullptr;
    const int room = swr_get_out_samples(m_swr.get(), 0);
    if (room <= 0)
        return nullptr;
    m_out = nc::makeFrame();
    if (!m_out)
        return nullptr;
    m_out->format = m_sampleFmt;
    m_out->sample_rate = m_sampleRate;
    m_out->nb_samples = room;
    if (av_channel_layout_copy(&m_out->ch_layout, &m_layout) < 0 || av_frame_get_buffer(m_out.get(), 0) < 0)
        return nullptr;
    // A null input makes the resampler give up its held samples.
    const int got = swr_convert(m_swr.get(), m_out->data, room, nullptr, 0);
    if (got <= 0)
        return nullptr;
    m_out->nb_samples = got;
    m_out->pts = m_nextPts;
    // The next sound after a flush takes its time from its own frame again.
    m_nextPts = AV_NOPTS_VALUE;
    return m_out.get();
}
