#include "NcChainedReader.h"

#include "NcCustomIo.h"
#include "NcPictureLimit.h"

#include <algorithm>

namespace {

// Streams are matched by kind; an attached picture (a cover) is a kind of its own.
bool sameKind(const AVStream* a, const AVStream* b)
{
    return a->codecpar->codec_type == b->codecpar->codec_type
        && (a->disposition & AV_DISPOSITION_ATTACHED_PIC) == (b->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// The position among the streams of its kind.
int ordinal(const AVFormatContext* ctx, unsigned index)
{
    int n = 0;
    for (unsigned i = 0; i < index; ++i)
        n += sameKind(ctx->streams[i], ctx->streams[index]) ? 1 : 0;
    return n;
}

} // namespace

NcChainedReader::NcChainedReader() = default;

NcChainedReader::~NcChainedReader()
{
    reset();
}

void NcChainedReader::bind(AVFormatContext* input, NcChainedParts parts)
{
    reset();
    if (!input || !input->pb || parts.empty())
        return;
    m_input = input;
    m_parts = std::move(parts);
    m_carried.assign(m_parts.parts().size(), {});
    m_index = 0;
}

void NcChainedReader::reset()
{
    close();
    m_input = nullptr;
    m_parts = NcChainedParts();
    m_carried.clear();
    m_index = 0;
}

void NcChainedReader::close()
{
    m_link.reset();
    m_io.reset();
    m_map.clear();
}

bool NcChainedReader::open(int index)
{
    close();
    m_index = index;
    const NcChainedParts::Part& part = m_parts.parts()[static_cast<size_t>(index)];
    m_io = NcCustomIo::forRange(m_input->pb, part.from, part.to);
    AVFormatContext* ctx = m_io ? avformat_alloc_context() : nullptr;
    if (!ctx) {
        m_io.reset();
        m_failure = AVERROR(ENOMEM);
        return false;
    }
    ctx->pb = m_io->context();
    ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    ctx->interrupt_callback = m_input->interrupt_callback;
    int r = avformat_open_input(&ctx, m_input->url ? m_input->url : "", m_input->iformat, nullptr);
    if (r >= 0) {
        m_link.reset(ctx);
        r = NcPictureLimit::findStreamInfo(ctx);
    }
    if (r < 0) {
        close();
        m_failure = r;
        return false;
    }
    m_map.assign(ctx->nb_streams, -1);
    std::vector<char>& carried = m_carried[static_cast<size_t>(index)];
    carried.assign(m_input->nb_streams, 0);
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const int n = ordinal(ctx, i);
        for (unsigned j = 0; j < m_input->nb_streams; ++j) {
            if (sameKind(ctx->streams[i], m_input->streams[j]) && ordinal(m_input, j) == n) {
                m_map[i] = static_cast<int>(j);
                carried[j] = 1;
                break;
            }
        }
    }
    return true;
}

bool NcChainedReader::interrupted() const
{
    return (m_link && m_link->pb->error == AVERROR_EXIT) || m_input->pb->error == AVERROR_EXIT;
}

int NcChainedReader::read(AVPacket* pkt)
{
    if (!m_input)
        return AVERROR(EINVAL);
    for (;;) {
        if (!m_link && !open(m_index)) {
            if (m_failure == AVERROR_EXIT || interrupted())
                return AVERROR_EXIT;
            if (m_failure == AVERROR(ENOMEM))
                return m_failure;
            // A part whose head cannot be read is left out, as a damaged packet is.
            if (m_index + 1 >= static_cast<int>(m_parts.parts().size()))
                return AVERROR_EOF;
            ++m_index;
            continue;
        }
        if (m_link->pb->error == AVERROR_EXIT)
            return AVERROR_EXIT;
        // What the input's streams leave out is not read.
        for (unsigned i = 0; i < m_link->nb_streams; ++i) {
            const int as = m_map[i];
            m_link->streams[i]->discard = as >= 0 ? m_input->streams[as]->discard : AVDISCARD_ALL;
        }
        const int r = av_read_frame(m_link.get(), pkt);
        if (r >= 0) {
            const int as = m_map[static_cast<size_t>(pkt->stream_index)];
            if (as < 0) {
                av_packet_unref(pkt);
                continue;
            }
            const NcChainedParts::Part& part = m_parts.parts()[static_cast<size_t>(m_index)];
            const AVRational tb = m_input->streams[as]->time_base;
            av_packet_rescale_ts(pkt, m_link->streams[pkt->stream_index]->time_base, tb);
            const int64_t shift = av_rescale_q(part.shift, AV_TIME_BASE_Q, tb);
            if (pkt->pts != AV_NOPTS_VALUE)
                pkt->pts += shift;
            if (pkt->dts != AV_NOPTS_VALUE)
                pkt->dts += shift;
            if (pkt->pos >= 0)
                pkt->pos += part.from;
            pkt->stream_index = as;
            return 0;
        }
        if (r == AVERROR(EAGAIN) || r == AVERROR_EXIT || interrupted())
            return r == AVERROR(EAGAIN) ? r : AVERROR_EXIT;
        // The part is read (to its end, or to a damaged last page): the next one.
        if (r != AVERROR_EOF && !avio_feof(m_link->pb))
            return r;
        if (m_index + 1 >= static_cast<int>(m_parts.parts().size()))
            return AVERROR_EOF;
        close();
        ++m_index;
    }
}

int NcChainedReader::partHolding(int64_t us) const
{
    return m_input ? static_cast<int>(m_parts.holding(us)) : -1;
}

bool NcChainedReader::learn(int index)
{
    std::vector<char>& carried = m_carried[static_cast<size_t>(index)];
    if (!carried.empty() || (m_link && m_index == index))
        return true;
    if (open(index))
        return true;
    if (m_failure == AVERROR_EXIT || interrupted())
        return false;
    carried.assign(m_input->nb_streams, 0); // a part whose head cannot be read holds nothing
    return true;
}

int NcChainedReader::carrierBefore(int index)
{
    if (!learn(index))
        return -2;
    std::vector<unsigned> missing;
    for (unsigned j = 0; j < m_input->nb_streams; ++j) {
        if (m_input->streams[j]->discard < AVDISCARD_ALL && !m_carried[static_cast<size_t>(index)][j])
            missing.push_back(j);
    }
    for (int p = index - 1; p >= 0 && !missing.empty(); --p) {
        if (!learn(p))
            return -2;
        const std::vector<char>& carried = m_carried[static_cast<size_t>(p)];
        if (std::all_of(missing.begin(), missing.end(), [&](unsigned j) { return carried[j] != 0; }))
            return p;
    }
    return -1;
}

bool NcChainedReader::seek(int64_t us)
{
    if (!m_input)
        return false;
    const int index = partHolding(us);
    // A stream in use that this part lacks (a picture that ended in an earlier part) is read from the last
    // part before that has it, from its last key frame on, as a demuxer seeks a track that ended before
    // the time: the reading leads up to us through that part's end.
    const int earlier = carrierBefore(index);
    if (earlier == -2)
        return false;
    if (earlier >= 0)
        return place(earlier, m_parts.parts()[static_cast<size_t>(earlier) + 1].at);
    return place(index, us);
}

bool NcChainedReader::place(int index, int64_t us)
{
    const NcChainedParts::Part& part = m_parts.parts()[static_cast<size_t>(index)];
    // A part read before stands anywhere; one a read left interrupted or failed is opened again.
    const bool reuse = m_link && m_index == index && m_link->pb->error == 0;
    if (!reuse && !open(index))
        return false;
    if (us <= part.at) {
        // Its start: where a part opened afresh stands.
        return !reuse || open(index);
    }
    const int64_t t = us - part.shift;
    if (avformat_seek_file(m_link.get(), -1, INT64_MIN, t, t, 0) >= 0
        || av_seek_frame(m_link.get(), -1, t, AVSEEK_FLAG_BACKWARD) >= 0)
        return true;
    if (interrupted())
        return false;
    // Not by time: from its start, whose packets lead up to us.
    return open(index);
}

AVStream* NcChainedReader::streamIn(int part, int index)
{
    if (!m_input || part < 0 || part >= static_cast<int>(m_parts.parts().size()))
        return nullptr;
    if (!(m_link && m_index == part) && !open(part))
        return nullptr;
    return stream(index);
}

AVStream* NcChainedReader::stream(int index) const
{
    if (!m_link)
        return nullptr;
    for (size_t i = 0; i < m_map.size(); ++i) {
        if (m_map[i] == index)
            return m_link->streams[i];
    }
    return nullptr;
}

int64_t NcChainedReader::keyFrameBefore(int index, int64_t us) const
{
    AVStream* st = stream(index);
    if (!st || partHolding(us) != m_index)
        return INT64_MAX;
    const int64_t shift = m_parts.parts()[static_cast<size_t>(m_index)].shift;
    const int64_t ts = av_rescale_q(us - shift, AV_TIME_BASE_Q, st->time_base);
    const AVIndexEntry* entry = avformat_index_get_entry_from_timestamp(st, ts, AVSEEK_FLAG_BACKWARD);
    return entry ? av_rescale_q(entry->timestamp, st->time_base, AV_TIME_BASE_Q) + shift : INT64_MAX;
}
