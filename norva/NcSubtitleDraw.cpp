#include "NcSubtitleDraw.h"

#include <climits>
#include <utility>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
}

NcSubtitleDraw::NcSubtitleDraw(NcSubtitleRenderer::Lease renderer, AVRational layerTimeBase, int speedPercent)
    : m_renderer(std::move(renderer))
    , m_layerTimeBase(layerTimeBase)
    , m_speedPercent(speedPercent > 0 ? speedPercent : 100)
{
}

long long NcSubtitleDraw::timeMs(int64_t pts, AVRational sinkTimeBase) const
{
    // Back through the speed change: a picture shown at t after it was at t * speed / 100 before.
    AVRational before { 1, 1 };
    av_reduce(&before.num, &before.den, int64_t(sinkTimeBase.num) * m_speedPercent,
        int64_t(sinkTimeBase.den) * 100, INT_MAX);
    const int64_t at = av_rescale_q_rnd(
        pts, before, m_layerTimeBase, static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    // The filter's own count: milliseconds as a double, cut to a whole number by the renderer's call.
    const double ms = at * av_q2d(m_layerTimeBase) * 1000;
    return static_cast<long long>(ms);
}

bool NcSubtitleDraw::draw(AVFrame& picture, AVRational sinkTimeBase) const
{
    if (!m_renderer || picture.pts == AV_NOPTS_VALUE)
        return true;
    if (av_frame_make_writable(&picture) < 0)
        return false;
    m_renderer->draw(picture, timeMs(picture.pts, sinkTimeBase));
    return true;
}
