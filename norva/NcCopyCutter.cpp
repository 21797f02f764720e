/*
 * Copies the packets of one time range from a source to an output, without decoding sound or
 * picture. Packets come one at a time from nextPacket; until the starting key frame is certain
 * they pass through beforeStart into m_held, then finishStart fixes the start time and output
 * offset, releases them, and later packets go through inRange. Written packets pass through emit,
 * which also records how far the picture reaches, and that decides where the sound stops. m_keyUs
 * and the offset must be settled before the first write, since every shifted time depends on both.
 * Captions and external subtitle files follow in passes of their own.
 */
#include "NcCopyCutter.h"

#include "NcConvertTime.h"
#include "NcOutputFile.h"
#include "NcStreamSetup.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

using nc::kMicros;
using nc::toMicros;

namespace {
// Falls back to the decode time when a packet has no presentation time; callers still test the
// result against AV_NOPTS_VALUE, as both may be missing.
int64_t ptsOf(const AVPacket* p, AVRational tb)
{
    return toMicros(p->pts != AV_NOPTS_VALUE ? p->pts : p->dts, tb);
}
} // namespace

NcCopyCutter::NcCopyCutter(NcTaskPlan& plan, NcOutputFile& out)
    : m_plan(plan)
    , m_out(out)
    , m_cues(plan, out)
{
}

bool NcCopyCutter::writeShifted(
    NcOutputFile& out, NcTrackMap& m, AVPacket* pkt, int64_t shiftUs, NcFirstError& error)
{
    // The shift is converted once and taken from both times, so their distance stays exact. With a
    // 1/90000 time base, 2000000 microseconds become 180000 ticks; a negative shift moves the
    // packet later.
    const int64_t shift = av_rescale_q(shiftUs, kMicros, m.tb);
    if (pkt->pts != AV_NOPTS_VALUE)
        pkt->pts -= shift;
    if (pkt->dts != AV_NOPTS_VALUE)
        pkt->dts -= shift;
    // The byte position belongs to the source file and means nothing in the output.
    pkt->pos = -1;
    if (!m.bsf)
        return out.write(m.out, pkt, m.tb);
    // On success the filter takes over the packet's data and leaves pkt blank, so pkt can be
    // reused below for the results; on failure the data is still ours and must be released.
    int ret = av_bsf_send_packet(m.bsf.get(), pkt);
    if (ret < 0) {
        av_packet_unref(pkt);
        return error.ffFail("converting to start codes", ret);
    }
    while (true) {
        ret = av_bsf_receive_packet(m.bsf.get(), pkt);
        // One packet in may give none or several out. EAGAIN only means that the filter wants more
        // input, so it ends this call as a success.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return error.ffFail("converting to start codes", ret);
        if (!out.write(m.out, pkt, m.tb))
            return false;
    }
}

bool NcCopyCutter::run(const std::atomic<bool>& stop, std::atomic<uint64_t>& position)
{
    m_position = &position;
    m_ic = m_plan.source.context();
    m_startUs = m_plan.startUs();
    // A length of 0 leaves the range open: with INT64_MAX as the end, the comparisons against it
    // do not cut anything off.
    m_endUs = m_plan.length > 0 ? m_startUs + static_cast<int64_t>(m_plan.length) : INT64_MAX;
    m_video = m_plan.video();
    m_primary = m_video;
    if (m_video) {
        const AVRational rate = nc::frameRateOf(m_ic->streams[m_video->source]);
        // Stands in for the length of a picture whose packet has no duration: 25/1 gives 40000
        // microseconds, 30000/1001 gives 33367.
        m_pictureStepUs = av_rescale(1000000, rate.den, rate.num);
    }
    for (NcTrackMap& m : m_plan.maps) {
        if (!m_primary && m.kind == NcSource::Audio && !m.external)
            m_primary = &m;
    }
    // Only the chosen streams are read; a caption track is read apart, from well before the start.
    for (unsigned i = 0; i < m_ic->nb_streams; ++i) {
        const NcTrackMap* m = m_plan.mapFor(static_cast<int>(i), false);
        m_ic->streams[i]->discard = m && !NcCueWriter::isCaption(*m) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    if (!m_plan.seekToStart(stop))
        return false;
    m_pkt = nc::makePacket();
    if (!m_pkt)
        return m_plan.error.fail("out of memory");

    bool ok = true;
    while (ok) {
        if (stop)
            return false;
        const int ret = nextPacket();
        if (ret == AVERROR_EOF)
            break;
        // When partFits refused the packet it has already stored its own reason, so the general
        // read error must not be reported on top of it.
        if (ret < 0)
            return !m_refused && m_plan.error.ffFail("reading the source", ret);
        NcTrackMap* m = m_plan.mapFor(m_pkt->stream_index, false);
        if (!m || m->done || NcCueWriter::isCaption(*m)) {
            av_packet_unref(m_pkt.get());
            continue;
        }
        const int64_t ptsUs = ptsOf(m_pkt.get(), m->tb);
        const int64_t dtsUs = toMicros(m_pkt->dts != AV_NOPTS_VALUE ? m_pkt->dts : m_pkt->pts, m->tb);
        if (!m_keyFinal) {
            ok = beforeStart(*m, ptsUs, dtsUs);
            continue;
        }
        ok = inRange(*m, ptsUs, dtsUs);
        if (allDone())
            break;
    }
    // The source ran out while packets were still held, for instance because no decode time went
    // past the start. What is held is written now.
    if (ok && !stop && !m_keyFinal)
        ok = finishStart();
    if (ok && !m_offsetSet)
        ok = chooseOffset();
    // Sound may still be waiting for the picture's end if the source stopped first; this does
    // nothing if the end was already settled.
    if (ok && !stop)
        ok = pictureEnded();
    if (!ok || stop)
        return false;
    // These passes need the final m_keyUs and the plan's offset, so they come after the main loop
    // has settled both.
    for (NcTrackMap& m : m_plan.maps) {
        if (!m.external && NcCueWriter::isCaption(m) && !m_cues.copyCaptionTrack(m, m_keyUs, m_endUs, stop))
            return false;
    }
    for (NcTrackMap& m : m_plan.maps) {
        if (m.external && !m_cues.copySubtitleFile(m, m_keyUs, m_endUs, stop))
            return false;
    }
    return !stop;
}

// Reads until m_ready holds a packet, then hands out its front. Undated pictures wait in
// m_undated, and packets of other tracks read meanwhile overtake them.
int NcCopyCutter::nextPacket()
{
    while (m_ready.empty()) {
        if (m_eof) {
            if (m_undated.empty())
                return AVERROR_EOF;
            // No dated picture came to count back from, so these go out with their decode times
            // still missing. The swap leaves m_undated empty, and the call after the last of them
            // reports the end.
            m_ready.swap(m_undated);
            break;
        }
        const int r = m_plan.source.read(m_pkt.get());
        // A read error with the input at its end counts as a normal end, so a truncated file keeps
        // what was read before.
        if (r == AVERROR_EOF || (r < 0 && avio_feof(m_ic->pb))) {
            m_eof = true;
            continue;
        }
        if (r < 0)
            return r;
        if (m_pkt->flags & AV_PKT_FLAG_CORRUPT) {
            av_packet_unref(m_pkt.get()); // a damaged packet (cut-off end) is left out
            continue;
        }
        if (!partFits(m_pkt->stream_index)) {
            av_packet_unref(m_pkt.get());
            return AVERROR(EINVAL);
        }
        nc::PacketPtr p(av_packet_clone(m_pkt.get()));
        av_packet_unref(m_pkt.get());
        if (!p)
            return AVERROR(ENOMEM);
        const bool isVideo = m_video && p->stream_index == m_video->source;
        if (isVideo && p->dts == AV_NOPTS_VALUE && p->pts != AV_NOPTS_VALUE) {
            m_undated.push_back(std::move(p));
            continue;
        }
        if (isVideo && !m_undated.empty()) {
            // Two undated pictures before one with decode time 80 and step 40 get 0 and 40: n
            // counts down from the queue's size, so the oldest lies furthest back. They enter
            // m_ready ahead of the dated one.
            const int64_t step = p->duration > 0 ? p->duration : av_rescale_q(40000, kMicros, m_video->tb);
            int64_t n = static_cast<int64_t>(m_undated.size());
            for (nc::PacketPtr& u : m_undated)
                u->dts = p->dts - step * n--;
            for (nc::PacketPtr& u : m_undated)
                m_ready.push_back(std::move(u));
            m_undated.clear();
        }
        m_ready.push_back(std::move(p));
    }
    nc::PacketPtr p = std::move(m_ready.front());
    m_ready.pop_front();
    // This overwrites m_pkt without releasing it, so whoever handled the previous packet must have
    // left it blank.
    av_packet_move_ref(m_pkt.get(), p.get());
    return 0;
}

bool NcCopyCutter::partFits(int index)
{
    NcChainedReader* chain = m_plan.source.chain();
    NcTrackMap* m = chain ? m_plan.mapFor(index, false) : nullptr;
    if (!m || m->part == chain->part())
        return true;
    // Marked before the check, so the comparison runs once per track and part, not for every
    // packet.
    m->part = chain->part();
    AVStream* in = chain->stream(index);
    if (in && NcStreamSetup(m_plan).matches(m_out, *m, in))
        return true;
    m_refused = true;
    // Describes a stream for the error text, such as "h264 1920x1080 yuv420p" or "aac 48000 Hz 2
    // ch".
    const auto shape = [](const AVCodecParameters* p) {
        std::string s = avcodec_get_name(p->codec_id);
        if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
            s += " " + std::to_string(p->width) + "x" + std::to_string(p->height);
            if (const char* pixels = av_get_pix_fmt_name(static_cast<AVPixelFormat>(p->format)))
                s += std::string(" ") + pixels;
        } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
            s += " " + std::to_string(p->sample_rate) + " Hz " + std::to_string(p->ch_layout.nb_channels)
                + " ch";
        }
        return s;
    };
    const AVStream* copied = m_out.streams()[static_cast<size_t>(m->out)].stream;
    const std::string held = in ? shape(in->codecpar) : std::string("no such stream");
    const std::string taken = shape(copied->codecpar);
    // Alike in all the above, the two differ in their codec's headers (its setup, quality or tables).
    return m_plan.error.fail("a part of the chained source holds " + held
        + (held == taken ? " with other codec headers" : std::string()) + ", which the copied stream ("
        + taken + ") cannot take");
}

bool NcCopyCutter::beforeStart(NcTrackMap& m, int64_t ptsUs, int64_t dtsUs)
{
    if (&m == m_video) {
        if (m_pkt->flags & AV_PKT_FLAG_KEY) {
            // The first key frame is taken wherever it lies; a later one replaces it only if shown
            // at or before the start. With the start at 10 s and key frames at 4, 8 and 12 s, 8 s
            // wins. Clearing m_held also drops the other tracks' packets read before the new key
            // frame.
            if (m_keyUs == AV_NOPTS_VALUE || (ptsUs != AV_NOPTS_VALUE && ptsUs <= m_startUs)) {
                // A later key frame still at or before the start: begin there instead.
                m_keyUs = ptsUs == AV_NOPTS_VALUE ? m_startUs : ptsUs;
                m_held.clear();
            }
        } else if (m_keyUs == AV_NOPTS_VALUE) {
            av_packet_unref(m_pkt.get()); // nothing decodable before the first key frame
            return true;
        }
    } else if (&m == m_primary) {
        const int64_t durUs = m_pkt->duration > 0 ? toMicros(m_pkt->duration, m.tb) : 0;
        // A sound packet that merely overlaps the start is kept: from 990000 for 20000 it ends at
        // 1010000, past a start of 1000000, and its own time becomes m_keyUs. Without a duration
        // it must begin at or after the start.
        const bool before
            = ptsUs != AV_NOPTS_VALUE && (durUs > 0 ? ptsUs + durUs <= m_startUs : ptsUs < m_startUs);
        if (before) {
            av_packet_unref(m_pkt.get());
            return true;
        }
        m_keyUs = ptsUs == AV_NOPTS_VALUE ? m_startUs : ptsUs;
    }
    nc::PacketPtr copy(av_packet_clone(m_pkt.get()));
    av_packet_unref(m_pkt.get());
    if (!copy)
        return m_plan.error.fail("out of memory");
    m_held.push_back(std::move(copy));
    // Once a decode time is past the start, no later key frame can be shown at or before it, so
    // the choice is final. It is also final if the first key frame already lies after the start,
    // or at the first sound packet kept when there is no video.
    if ((&m == m_video && m_keyUs != AV_NOPTS_VALUE
            && ((dtsUs != AV_NOPTS_VALUE && dtsUs > m_startUs) || m_keyUs > m_startUs))
        || (&m == m_primary && &m != m_video))
        return finishStart();
    return true;
}

bool NcCopyCutter::inRange(NcTrackMap& m, int64_t ptsUs, int64_t dtsUs)
{
    if (&m == m_video) {
        // Wanted: what is shown before the end, or before a picture already written. A picture is never
        // shown before it is decoded and decode times only grow, so from a decode time at or past both,
        // nothing wanted follows.
        const int64_t reach = std::max(m_endUs, m_pictureReachUs);
        if (dtsUs != AV_NOPTS_VALUE && dtsUs >= reach) {
            m.done = true;
            m_tail.clear();
            av_packet_unref(m_pkt.get());
            return pictureEnded();
        }
        if (ptsUs != AV_NOPTS_VALUE && ptsUs >= reach) {
            // With the end at 5 s, a picture shown at 5.08 s waits here. If one for 4.96 s
            // follows, the waiting one is written first and moves the reach to 5.08 s, so a
            // picture for 5.04 s is then wanted too.
            m_tail.emplace_back(av_packet_clone(m_pkt.get()));
            av_packet_unref(m_pkt.get());
            return true;
        }
        // A wanted picture: what it may refer to goes out first.
        while (!m_tail.empty()) {
            nc::PacketPtr p = std::move(m_tail.front());
            m_tail.pop_front();
            // A clone that failed was queued as null and counts as an error only now that the tail
            // is needed.
            if (!p)
                return m_plan.error.fail("out of memory");
            if (!emit(p.get()))
                return false;
        }
        if (ptsUs != AV_NOPTS_VALUE && ptsUs < m_keyUs) {
            av_packet_unref(m_pkt.get()); // leading pictures of an open GOP
            return true;
        }
        return emit(m_pkt.get());
    }
    const bool sound = m.kind == NcSource::Audio && m_video;
    // How far the sound may run depends on the last picture written, which is not known yet, so
    // sound past the end is neither written nor dropped here.
    if (sound && !m_pictureEnded && ptsUs != AV_NOPTS_VALUE && ptsUs >= m_endUs)
        return holdSound(ptsUs);
    if (ptsUs != AV_NOPTS_VALUE && ptsUs >= (sound ? soundEndUs() : m_endUs)) {
        m.done = true;
        av_packet_unref(m_pkt.get());
        return true;
    }
    // Subtitles are exempt because one that begins before the key frame may still be showing at
    // it; the cue writer trims those.
    if (m.kind != NcSource::Subtitle && ptsUs != AV_NOPTS_VALUE && ptsUs < m_keyUs) {
        av_packet_unref(m_pkt.get());
        return true;
    }
    return emit(m_pkt.get());
}

bool NcCopyCutter::holdSound(int64_t ptsUs)
{
    nc::PacketPtr copy(av_packet_clone(m_pkt.get()));
    av_packet_unref(m_pkt.get());
    if (!copy)
        return m_plan.error.fail("out of memory");
    m_soundTail.push_back(std::move(copy));
    // A picture reordered this far past the end does not exist: the video track ended early, and the
    // sound is not held to the end of the file for it.
    constexpr int64_t kLongestWaitUs = 10000000;
    // With the end at 60 s, sound at 69.9 s still waits, while sound at 70 s settles the picture's
    // end and releases what is held.
    return ptsUs - m_endUs < kLongestWaitUs || pictureEnded();
}

int64_t NcCopyCutter::soundEndUs() const
{
    // A last picture shown at 5.08 s for 40 ms carries the sound to 5.12 s when the range ends at
    // 5 s. With no picture written, m_pictureEndUs is INT64_MIN and the range's end stands.
    return std::max(m_endUs, m_pictureEndUs);
}

bool NcCopyCutter::pictureEnded()
{
    if (m_pictureEnded)
        return true;
    // Set first, so the held sound is settled once however many callers arrive; from here on
    // inRange compares sound directly with soundEndUs.
    m_pictureEnded = true;
    const int64_t endUs = soundEndUs();
    std::deque<nc::PacketPtr> held;
    held.swap(m_soundTail);
    for (nc::PacketPtr& p : held) {
        NcTrackMap* m = m_plan.mapFor(p->stream_index, false);
        if (m->done)
            continue;
        // The first packet at or past the end finishes its track, and the check above then skips
        // that track's remaining packets.
        if (ptsOf(p.get(), m->tb) >= endUs)
            m->done = true;
        else if (!emit(p.get()))
            return false;
    }
    return true;
}

bool NcCopyCutter::allDone() const
{
    for (const NcTrackMap& x : m_plan.maps) {
        // Subtitle packets can be far apart, so waiting for one past the end could mean reading
        // much of the source for nothing. External tracks are not read by this loop.
        if (x.kind != NcSource::Subtitle && !x.external && !x.done)
            return false;
    }
    return true;
}

// Scans m_held, so it must run before the packets are released, and emit needs the offset it
// stores.
bool NcCopyCutter::chooseOffset()
{
    // Where this task starts in the output: after everything already written, far enough that no
    // stream's decode times step back.
    int64_t offset = m_out.end();
    for (const nc::PacketPtr& p : m_held) {
        const NcTrackMap* m = m_plan.mapFor(p->stream_index, false);
        if (!m || p->dts == AV_NOPTS_VALUE)
            continue;
        if (m->kind != NcSource::Subtitle && ptsOf(p.get(), m->tb) < m_keyUs)
            continue; // dropped on release: it must not push the task later
        const NcOutputFile::Stream& s = m_out.streams()[static_cast<size_t>(m->out)];
        if (s.lastDts == INT64_MIN)
            continue;
        const int64_t lastUs = toMicros(s.lastDts, s.stream->time_base);
        const int64_t relUs = toMicros(p->dts, m->tb) - m_keyUs;
        // If a stream's last decode time is 10030000 and its held packet decodes 80000 before the
        // key frame, the offset must be at least 10110001; that packet then lands on 10030001,
        // just after the last one.
        offset = std::max(offset, lastUs + 1 - relUs);
    }
    m_plan.offsetUs = offset;
    m_offsetSet = true;
    m_plan.chaptersTo(m_out, m_plan.offsetUs, m_keyUs - m_plan.source.startTime());
    // The header goes out once per output and before any packet; a task that finds it written goes
    // straight on.
    return m_out.headerWritten() || m_out.writeHeader();
}

bool NcCopyCutter::emit(AVPacket* p)
{
    NcTrackMap* m = m_plan.mapFor(p->stream_index, false);
    const int64_t ptsUs = ptsOf(p, m->tb);
    if (m->kind == NcSource::Subtitle)
        return m_cues.write(*m, p, m_keyUs);
    if (m == m_video && ptsUs != AV_NOPTS_VALUE) {
        // inRange reads this reach to decide which later pictures are still wanted, so it has to
        // grow with each picture written.
        m_pictureReachUs = std::max(m_pictureReachUs, ptsUs);
        const int64_t stepUs = p->duration > 0 ? toMicros(p->duration, m->tb) : m_pictureStepUs;
        m_pictureEndUs = std::max(m_pictureEndUs, ptsUs + stepUs);
    }
    if (ptsUs != AV_NOPTS_VALUE && ptsUs >= m_keyUs)
        NcTaskPlan::advance(*m_position,
            static_cast<uint64_t>(std::min<int64_t>(ptsUs - m_keyUs, static_cast<int64_t>(m_plan.length))));
    // With the key frame at 8 s and an offset of 20 s the shift is -12 s, and subtracting it puts
    // the key frame at 20 s.
    return writeShifted(m_out, *m, p, m_keyUs - m_plan.offsetUs, m_plan.error);
}

bool NcCopyCutter::release(AVPacket* p)
{
    const NcTrackMap* m = m_plan.mapFor(p->stream_index, false);
    const int64_t ptsUs = ptsOf(p, m->tb);
    // Subtitles pass even when they begin earlier, since emit hands them to the cue writer, which
    // knows their length.
    if (m->kind != NcSource::Subtitle && ptsUs != AV_NOPTS_VALUE && ptsUs < m_keyUs)
        return true;
    return emit(p);
}

bool NcCopyCutter::finishStart()
{
    m_keyFinal = true;
    // No key frame or primary sound packet set a start, so the requested one is used.
    if (m_keyUs == AV_NOPTS_VALUE)
        m_keyUs = m_startUs;
    // The order matters: the offset is worked out from the full queue, and only then are the
    // packets released, in the order they were read.
    bool r = chooseOffset();
    while (!m_held.empty() && r) {
        nc::PacketPtr p = std::move(m_held.front());
        m_held.pop_front();
        r = release(p.get());
    }
    m_held.clear();
    return r;
}
