#include "NcTaskPlan.h"

#include "NcConvertTime.h"
#include "NcOutputFile.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

using nc::kMicros;
using nc::toMicros;

NcTrackMap* NcTaskPlan::mapFor(int sourceIndex, bool external)
{
    for (NcTrackMap& m : maps) {
        if (m.source == sourceIndex && m.external == external)
            return &m;
    }
    return nullptr;
}

NcTrackMap* NcTaskPlan::video()
{
    for (NcTrackMap& m : maps) {
        if (m.kind == NcSource::Video && !m.external && !m.generated)
            return &m;
    }
    return nullptr;
}

AVStream* NcTaskPlan::startStream(int index, int& part)
{
    part = 0;
    NcChainedReader* chain = source.chain();
    const int holding = chain ? chain->partHolding(startUs()) : 0;
    AVStream* st = chain ? chain->streamIn(holding, index) : nullptr;
    if (!st)
        return source.stream(index);
    part = holding;
    return st;
}

bool NcTaskPlan::seekToStart(const std::atomic<bool>& stop)
{
    if (start == 0)
        return true;
    AVFormatContext* ic = source.context();
    const int64_t base = source.startTime();
    const int64_t target = base + static_cast<int64_t>(start);
    // The track that must begin at or before the start: the video's key frame, else the sound.
    const NcTrackMap* lead = video();
    for (const NcTrackMap& m : maps) {
        if (!lead && m.kind == NcSource::Audio && !m.external && !m.generated)
            lead = &m;
    }
    // A picture that starts after the start, behind a lead of sound: seeks by the picture land on its
    // first key frame (a Matroska index lists the picture's alone), so the sound is sought by itself.
    int by = -1;
    auto seekTo = [&](int64_t t) -> bool {
        // A chained source: in the part that holds t (by the part's own demuxer, whatever stream leads).
        if (NcChainedReader* chain = source.chain()) {
            if (chain->seek(std::max(t, base)))
                return true;
            return error.fail("seeking to " + std::to_string(t - base) + " us in a chained source");
        }
        int r;
        if (by >= 0) {
            const int64_t ts = av_rescale_q(t, kMicros, ic->streams[by]->time_base);
            r = avformat_seek_file(ic, by, INT64_MIN, ts, ts, 0);
            return r >= 0 || error.ffFail("seeking to " + std::to_string(t - base) + " us", r);
        }
        if (t <= base) {
            // The very start: by bytes for streams (MPEG-TS/PS), whose timestamp seek may land behind the
            // first key frame.
            if ((ic->iformat->flags & AVFMT_TS_DISCONT) && av_seek_frame(ic, -1, 0, AVSEEK_FLAG_BYTE) >= 0)
                return true;
            t = base;
        }
        r = avformat_seek_file(ic, -1, INT64_MIN, t, t, 0);
        if (r < 0)
            r = av_seek_frame(ic, -1, t, AVSEEK_FLAG_BACKWARD);
        if (r < 0)
            return error.ffFail("seeking to " + std::to_string(t - base) + " us", r);
        return true;
    };
    // Seeking lands on the key frame at or before the target where the container has an index; others
    // (transport streams) may land after it: then the seek goes back further, twice as far each time,
    // until the lead track's first key frame comes at or before the start, or back to the very start.
    nc::PacketPtr pkt = nc::makePacket();
    if (!pkt)
        return error.fail("out of memory");
    int64_t backoff = 0;
    while (true) {
        const int64_t t = target - backoff;
        if (!seekTo(t))
            return false;
        if (!lead || (t <= base && lead->kind != NcSource::Video))
            return true;
        bool late = false;
        while (true) {
            if (stop)
                return false;
            const int r = source.read(pkt.get());
            if (r == AVERROR_EOF || (r < 0 && avio_feof(ic->pb))) {
                late = true; // no key frame after the seek at all
                break;
            }
            if (r < 0)
                return error.ffFail("reading the source at the cut start", r);
            const bool mine = pkt->stream_index == lead->source;
            const bool key = pkt->flags & AV_PKT_FLAG_KEY;
            const int64_t ptsUs = toMicros(pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts, lead->tb);
            const int64_t dtsUs = toMicros(pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts, lead->tb);
            av_packet_unref(pkt.get());
            if (!mine || ptsUs == AV_NOPTS_VALUE)
                continue;
            if (key) {
                late = ptsUs > target;
                break;
            }
            if (dtsUs > target) {
                late = true; // past the start before any key frame
                break;
            }
        }
        if (!late)
            return seekTo(t);
        if (t <= base) {
            const NcTrackMap* sound = nullptr;
            for (const NcTrackMap& m : maps) {
                if (!sound && m.kind == NcSource::Audio && !m.external && !m.generated)
                    sound = &m;
            }
            // Streams are read from their very first byte then, which holds the lead too.
            if (!sound || (ic->iformat->flags & AVFMT_TS_DISCONT))
                return seekTo(t);
            by = sound->source;
            return seekTo(target);
        }
        backoff = backoff == 0 ? 1000000 : backoff * 2;
    }
}

void NcTaskPlan::chaptersTo(NcOutputFile& out, int64_t at, int64_t originUs) const
{
    const int64_t from = originUs;
    const int64_t end = length > 0 ? static_cast<int64_t>(start + length) : INT64_MAX;
    if (!config.chapters.empty()) {
        // The program hands chapters already relative to the range.
        for (const NcConvertConfig::Chapter& c : config.chapters) {
            if (c.duration > 0)
                out.addChapter(at + static_cast<int64_t>(c.start),
                    at + static_cast<int64_t>(c.start + c.duration), c.title);
        }
        return;
    }
    const AVFormatContext* ic = source.context();
    for (unsigned i = 0; i < ic->nb_chapters; ++i) {
        const AVChapter* c = ic->chapters[i];
        int64_t cs = av_rescale_q(c->start, c->time_base, kMicros) - source.startTime();
        int64_t ce = av_rescale_q(c->end, c->time_base, kMicros) - source.startTime();
        cs = std::max(cs, from);
        ce = std::min(ce, end);
        if (ce <= cs)
            continue;
        const AVDictionaryEntry* t = av_dict_get(c->metadata, "title", nullptr, 0);
        out.addChapter(at + cs - from, at + ce - from, t ? t->value : "");
    }
}

NcEditSettings NcTaskPlan::editSettings() const
{
    NcEditSettings s = NcEditSettings::fromConfig(config);
    // A re-encoded output shows its subtitle in the picture: the chosen file, else the video's closed
    // captions when chosen, else the chosen track.
    if (s.subtitleFile.empty() && config.closedCaptions && source.context()) {
        s.subtitleSource = source.context()->url ? source.context()->url : "";
        s.subtitleSourceStartUs = source.startTime();
        s.closedCaptions = true;
    } else if (s.subtitleFile.empty() && config.subtitleIndex >= 0 && source.context()) {
        const auto& subs = source.tracks(config.program, NcSource::Subtitle);
        if (static_cast<size_t>(config.subtitleIndex) < subs.size()) {
            s.subtitleSource = source.context()->url ? source.context()->url : "";
            s.subtitleStream = subs[static_cast<size_t>(config.subtitleIndex)];
            s.subtitleSourceStartUs = source.startTime();
        }
    }
    return s;
}

void NcTaskPlan::advance(std::atomic<uint64_t>& position, uint64_t value)
{
    uint64_t cur = position.load();
    while (value > cur && !position.compare_exchange_weak(cur, value)) { }
}
