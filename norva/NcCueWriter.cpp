#include "NcCueWriter.h"

#include "NcConvertTime.h"
#include "NcCopyCutter.h"
#include "NcOutputFile.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using nc::kMicros;
using nc::toMicros;

NcCueWriter::NcCueWriter(NcTaskPlan& plan, NcOutputFile& out)
    : m_plan(plan)
    , m_out(out)
{
}

bool NcCueWriter::isCaption(const NcTrackMap& m)
{
    return m.subtitleEncoder && m.decoder && m.decoder->codec_id == AV_CODEC_ID_EIA_608;
}

bool NcCueWriter::write(NcTrackMap& m, AVPacket* pkt, int64_t keyUs)
{
    // Closed captions are a stream of screen commands: every packet counts for what shows later, and a
    // caption's times are only known when the screen changes.
    if (isCaption(m)) {
        if (pkt->pts != AV_NOPTS_VALUE)
            m.captionEndUs = std::max(m.captionEndUs,
                toMicros(pkt->pts, m.tb) + (pkt->duration > 0 ? toMicros(pkt->duration, m.tb) : 0));
        return decodeCue(m, pkt, keyUs, AV_NOPTS_VALUE, 0);
    }
    // A subtitle shown across the start keeps its part inside the range.
    int64_t pts = toMicros(pkt->pts, m.tb);
    int64_t dur = pkt->duration > 0 ? toMicros(pkt->duration, m.tb) : 0;
    if (pts != AV_NOPTS_VALUE && pts < keyUs) {
        if (dur <= 0 || pts + dur <= keyUs) {
            av_packet_unref(pkt);
            return true;
        }
        dur -= keyUs - pts;
        pts = keyUs;
        pkt->pts = pkt->dts = av_rescale_q(pts, kMicros, m.tb);
        pkt->duration = av_rescale_q(dur, kMicros, m.tb);
    }
    if (!m.subtitleEncoder)
        return NcCopyCutter::writeShifted(m_out, m, pkt, keyUs - m_plan.offsetUs, m_plan.error);
    return decodeCue(m, pkt, keyUs, pts, dur);
}

bool NcCueWriter::decodeCue(NcTrackMap& m, AVPacket* pkt, int64_t keyUs, int64_t showUs, int64_t lengthUs)
{
    AVSubtitle sub;
    int got = 0;
    const int ret = avcodec_decode_subtitle2(m.decoder.get(), &sub, &got, pkt);
    av_packet_unref(pkt);
    if (ret < 0 || !got)
        return true; // an undecodable subtitle is left out, the run goes on
    bool ok = true;
    uint8_t buf[65536];
    if (sub.num_rects > 0) {
        // Without the packet's times (captions) the cue's own count; those are in microseconds.
        if (showUs == AV_NOPTS_VALUE)
            showUs = sub.pts == AV_NOPTS_VALUE ? keyUs : sub.pts + int64_t(sub.start_display_time) * 1000;
        if (lengthUs <= 0)
            lengthUs = static_cast<int64_t>(sub.end_display_time) * 1000;
        if (showUs < keyUs) {
            lengthUs -= keyUs - showUs;
            showUs = keyUs;
        }
        if (lengthUs <= 0) {
            avsubtitle_free(&sub);
            return true; // over before the range starts
        }
        sub.pts = showUs - keyUs + m_plan.offsetUs;
        sub.end_display_time = static_cast<uint32_t>(std::max<int64_t>(lengthUs / 1000, 1));
        sub.start_display_time = 0;
        const int size = avcodec_encode_subtitle(m.subtitleEncoder.get(), buf, sizeof buf, &sub);
        if (size > 0) {
            nc::PacketPtr outPkt = nc::makePacket();
            if (outPkt && av_new_packet(outPkt.get(), size) == 0) {
                memcpy(outPkt->data, buf, static_cast<size_t>(size));
                outPkt->pts = outPkt->dts = sub.pts;
                outPkt->duration = lengthUs;
                ok = m_out.write(m.out, outPkt.get(), kMicros);
            }
        }
    }
    avsubtitle_free(&sub);
    return ok;
}

bool NcCueWriter::copyCaptionTrack(NcTrackMap& m, int64_t keyUs, int64_t endUs, const std::atomic<bool>& stop)
{
    // A caption shown at the start may have been loaded long before it: the track is read from well
    // before the start, and what ends before it is left out by the cue writer.
    constexpr int64_t kLeadInUs = 30000000;
    NcSource again;
    if (!again.open(m_plan.sourcePath, m_plan.sourceDisc, m_plan.sourceStop))
        return m_plan.error.fail("cannot open the source again for its captions: " + again.reason());
    AVFormatContext* ic = again.context();
    if (m.source < 0 || static_cast<unsigned>(m.source) >= ic->nb_streams)
        return m_plan.error.fail("the caption track is gone on a second open");
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard = static_cast<int>(i) == m.source ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const int64_t from = keyUs - kLeadInUs;
    if (from > again.startTime()) {
        const int64_t ts = av_rescale_q(from, kMicros, m.tb);
        avformat_seek_file(ic, m.source, INT64_MIN, ts, ts, 0); // on failure: from the start
    }
    nc::PacketPtr pkt = nc::makePacket();
    if (!pkt)
        return m_plan.error.fail("out of memory");
    bool ok = true;
    while (ok && !stop && av_read_frame(ic, pkt.get()) >= 0) {
        if (pkt->stream_index != m.source) {
            av_packet_unref(pkt.get());
            continue;
        }
        if (pkt->pts != AV_NOPTS_VALUE && toMicros(pkt->pts, m.tb) >= endUs) {
            av_packet_unref(pkt.get());
            break;
        }
        ok = write(m, pkt.get(), keyUs);
    }
    return ok && !stop && flushCaptions(m, keyUs, endUs);
}

bool NcCueWriter::flushCaptions(NcTrackMap& m, int64_t keyUs, int64_t endUs)
{
    if (!isCaption(m) || m.captionEndUs == INT64_MIN)
        return true;
    // "Erase displayed memory" at the end hands out the caption still on screen.
    static const uint8_t kErase[3] = { 0xFC, 0x94, 0x2C };
    nc::PacketPtr pkt = nc::makePacket();
    if (!pkt || av_new_packet(pkt.get(), 3) < 0)
        return m_plan.error.fail("out of memory");
    memcpy(pkt->data, kErase, 3);
    pkt->pts = pkt->dts = av_rescale_q(std::min(endUs, m.captionEndUs), kMicros, m.tb);
    return decodeCue(m, pkt.get(), keyUs, AV_NOPTS_VALUE, 0);
}

bool NcCueWriter::copySubtitleFile(NcTrackMap& m, int64_t keyUs, int64_t endUs, const std::atomic<bool>& stop)
{
    // The file's times count from the source's start.
    const int64_t base = m_plan.source.startTime();
    const int64_t keyRel = keyUs - base;
    const int64_t endRel = endUs == INT64_MAX ? endUs : endUs - base;
    AVFormatContext* sc = m_plan.subtitleFile.context();
    nc::PacketPtr pkt = nc::makePacket();
    if (!pkt)
        return m_plan.error.fail("out of memory");
    bool ok = true;
    while (ok && !stop) {
        if (av_read_frame(sc, pkt.get()) < 0)
            break;
        if (pkt->stream_index != m.source) {
            av_packet_unref(pkt.get());
            continue;
        }
        const int64_t ptsUs = toMicros(pkt->pts, m.tb);
        if (ptsUs != AV_NOPTS_VALUE && ptsUs >= endRel) {
            av_packet_unref(pkt.get());
            break;
        }
        ok = write(m, pkt.get(), keyRel);
    }
    return ok && !stop && flushCaptions(m, keyRel, endRel);
}
