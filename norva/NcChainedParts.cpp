#include "NcChainedParts.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

NcChainedParts::NcChainedParts(std::vector<Part> parts)
    : m_parts(std::move(parts))
{
}

const NcChainedParts::Part* NcChainedParts::partAt(int64_t pos) const
{
    if (pos < 0 || m_parts.empty())
        return nullptr;
    auto it = std::upper_bound(
        m_parts.begin(), m_parts.end(), pos, [](int64_t p, const Part& part) { return p < part.from; });
    return it == m_parts.begin() ? nullptr : &*(it - 1);
}

void NcChainedParts::bind(const AVFormatContext* ctx)
{
    m_streams = ctx ? ctx->nb_streams : 0;
}

void NcChainedParts::restamp(const AVFormatContext* ctx, AVPacket* pkt) const
{
    if (empty() || !pkt || pkt->stream_index < 0 || unsigned(pkt->stream_index) >= ctx->nb_streams)
        return;
    const AVStream* st = ctx->streams[pkt->stream_index];
    if (m_streams > 0 && unsigned(pkt->stream_index) >= m_streams) {
        for (unsigned i = 0; i < m_streams; ++i) {
            const AVStream* bound = ctx->streams[i];
            if (bound->codecpar->codec_type == st->codecpar->codec_type) {
                av_packet_rescale_ts(pkt, st->time_base, bound->time_base);
                pkt->stream_index = int(i);
                st = bound;
                break;
            }
        }
    }
    const Part* part = partAt(pkt->pos);
    if (!part || part->shift == 0)
        return;
    const int64_t shift = av_rescale_q(part->shift, AV_TIME_BASE_Q, st->time_base);
    if (pkt->pts != AV_NOPTS_VALUE)
        pkt->pts += shift;
    if (pkt->dts != AV_NOPTS_VALUE)
        pkt->dts += shift;
}

bool NcChainedParts::seek(AVFormatContext* ctx, int64_t us) const
{
    if (empty())
        return false;
    auto it = std::upper_bound(
        m_parts.begin(), m_parts.end(), us, [](int64_t t, const Part& part) { return t < part.at; });
    const Part& part = it == m_parts.begin() ? m_parts.front() : *(it - 1);
    return av_seek_frame(ctx, -1, part.from, AVSEEK_FLAG_BYTE) >= 0;
}
