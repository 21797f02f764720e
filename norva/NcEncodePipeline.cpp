#include "NcEncodePipeline.h"

#include "NcConvertTime.h"
#include "NcEditGraph.h"
#include "NcGlobal.h"
#include "NcOutputFile.h"
#include "NcStreamSetup.h"

#include <algorithm>
#include <cstdio>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

using nc::frameRateOf;
using nc::kMicros;
using nc::toMicros;

namespace {
// Errors a track's decoder may tell in a row, over the run, without a frame between them before its
// stream is taken to be past decoding.
constexpr int kDamagedInARow = 1024;

std::string nameOf(const NcTrackMap& m)
{
    return "stream " + std::to_string(m.source) + (m.kind == NcSource::Video ? " (pictures)" : " (sound)");
}
}

NcEncodePipeline::NcEncodePipeline(NcTaskPlan& plan, NcOutputFile& out)
    : m_plan(plan)
    , m_out(out)
{
}

bool NcEncodePipeline::prepare()
{
    NcStreamSetup setup(m_plan);
    for (NcTrackMap& m : m_plan.maps) {
        if (m.kind == NcSource::Subtitle)
            continue;
        if (m.generated) {
            if (!buildGenerator(m))
                return false;
            continue;
        }
        AVStream* in = m_plan.startStream(m.source, m.part);
        if (!setup.openDecoder(m, in))
            return false;
        // Neither the probe nor the search for a first picture decoded one of its packets.
        if (m.kind == NcSource::Video && m.decoder->pix_fmt == AV_PIX_FMT_NONE)
            return m_plan.error.fail(
                nameOf(m) + " does not decode: no picture within reach gives its format");
        if (!buildFilter(m, in))
            return false;
    }
    return true;
}

bool NcEncodePipeline::buildGenerator(NcTrackMap& m)
{
    if (m_plan.length == 0) // a source of unknown length gives no length to fill
        return m_plan.error.fail("a track missing from a source of unknown length");
    AVCodecContext* enc = m_out.streams()[static_cast<size_t>(m.out)].encoder;
    // As long as this task's edited part: the speed change shortens or lengthens it.
    const double lengthSec
        = static_cast<double>(m_plan.length) / 1e6 / NcEditGraph::speedFactor(m_plan.editSettings());
    char chain[512];
    if (m.kind == NcSource::Video) {
        snprintf(chain, sizeof chain, "color=c=black:s=%dx%d:r=%d/%d:d=%.6f,setsar=1,format=pix_fmts=%s",
            enc->width, enc->height, enc->framerate.num, enc->framerate.den, lengthSec,
            av_get_pix_fmt_name(enc->pix_fmt));
    } else {
        char layout[128] = "";
        av_channel_layout_describe(&enc->ch_layout, layout, sizeof layout);
        snprintf(chain, sizeof chain, "anullsrc=r=%d:cl=%s,atrim=end=%.6f,aformat=sample_fmts=%s",
            enc->sample_rate, layout, lengthSec, av_get_sample_fmt_name(enc->sample_fmt));
    }
    m.graph.reset(avfilter_graph_alloc());
    if (!m.graph)
        return m_plan.error.fail("out of memory");
    const AVFilter* sinkFilter
        = avfilter_get_by_name(m.kind == NcSource::Video ? "buffersink" : "abuffersink");
    int ret = avfilter_graph_create_filter(&m.sink, sinkFilter, "out", nullptr, nullptr, m.graph.get());
    if (ret < 0)
        return m_plan.error.ffFail("creating a buffer sink", ret);
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!inputs)
        return m_plan.error.fail("out of memory");
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m.sink;
    AVFilterInOut* outputs = nullptr;
    ret = avfilter_graph_parse_ptr(m.graph.get(), chain, &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (ret >= 0)
        ret = avfilter_graph_config(m.graph.get(), nullptr);
    if (ret < 0)
        return m_plan.error.ffFail(std::string("the generator ") + chain, ret);
    if (m.kind == NcSource::Audio && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
        && enc->frame_size > 0)
        av_buffersink_set_frame_size(m.sink, static_cast<unsigned>(enc->frame_size));
    return true;
}

bool NcEncodePipeline::buildFilter(NcTrackMap& m, AVStream* in)
{
    AVCodecContext* enc = m_out.streams()[static_cast<size_t>(m.out)].encoder;
    AVCodecContext* dec = m.decoder.get();
    NcEditSettings settings = m_plan.editSettings();
    if (m.kind == NcSource::Video && !m.external)
        settings.captionStream = m.source; // the captions ride in the picture being converted
    NcEditGraph graph;
    // The handle's stop and the abort switch end the graph's own reads (subtitle files, overlay pictures,
    // background music).
    graph.setInterrupt(NcGlobal::interruptCallback(m_plan.sourceStop));
    bool ok;
    if (m.kind == NcSource::Video) {
        NcEditGraph::Video v;
        v.width = dec->width;
        v.height = dec->height;
        v.pixFmt = dec->pix_fmt;
        // The container's aspect wins over the codec's, as players show it.
        v.sar = av_guess_sample_aspect_ratio(nullptr, in, nullptr);
        if (v.sar.num <= 0 || v.sar.den <= 0)
            v.sar = dec->sample_aspect_ratio;
        v.displayRotation = m_plan.rotation;
        v.outWidth = enc->width;
        v.outHeight = enc->height;
        v.outPixFmt = enc->pix_fmt;
        v.outRate = enc->framerate;
        ok = graph.buildVideo(
            settings, v, static_cast<int64_t>(m_plan.start), static_cast<int64_t>(m_plan.length));
        const AVRational rate = frameRateOf(in);
        m.frameDuration = av_rescale_q(1, av_inv_q(rate), kMicros);
    } else {
        NcEditGraph::Audio a;
        a.sampleRate = dec->sample_rate;
        a.sampleFmt = dec->sample_fmt;
        a.layout = dec->ch_layout;
        a.outSampleRate = enc->sample_rate;
        a.outSampleFmt = enc->sample_fmt;
        a.outLayout = enc->ch_layout;
        ok = graph.buildAudio(
            settings, a, static_cast<int64_t>(m_plan.start), static_cast<int64_t>(m_plan.length));
    }
    if (!ok)
        return m_plan.error.fail("edit graph: " + graph.error());
    m.src = graph.source();
    m.sink = graph.sink();
    m.graph.reset(graph.release());
    m.subtitles = graph.releaseSubtitles();
    m.adapter = std::make_unique<NcFrameAdapter>();
    if (m.kind == NcSource::Video) {
        AVRational sar = av_guess_sample_aspect_ratio(nullptr, in, nullptr);
        if (sar.num <= 0 || sar.den <= 0)
            sar = dec->sample_aspect_ratio;
        m.adapter->setVideo(dec->width, dec->height, dec->pix_fmt, sar);
    } else {
        m.graphRate = dec->sample_rate;
        if (!m.adapter->setAudio(dec->sample_rate, dec->sample_fmt, dec->ch_layout))
            return m_plan.error.fail("out of memory");
    }
    if (m.kind == NcSource::Audio && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
        && enc->frame_size > 0)
        av_buffersink_set_frame_size(m.sink, static_cast<unsigned>(enc->frame_size));
    return true;
}

bool NcEncodePipeline::drainFilter(NcTrackMap& m, AVFrame* frame)
{
    NcOutputFile::Stream& s = m_out.streams()[static_cast<size_t>(m.out)];
    AVCodecContext* enc = s.encoder;
    const AVRational sinkTb = av_buffersink_get_time_base(m.sink);
    const int64_t base = m.ptsBase;
    while (true) {
        if (m_stop && *m_stop)
            return false;
        const int ret = av_buffersink_get_frame(m.sink, frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return m_plan.error.ffFail("filtering", ret);
        if (m_endUs != INT64_MAX && frame->pts != AV_NOPTS_VALUE
            && av_rescale_q(frame->pts, sinkTb, kMicros) >= m_endUs) {
            av_frame_unref(frame);
            return true;
        }
        if (m.subtitles && !m.subtitles->draw(*frame, sinkTb)) {
            av_frame_unref(frame);
            return m_plan.error.fail("out of memory");
        }
        int64_t pts = frame->pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(frame->pts, sinkTb, enc->time_base);
        pts += base;
        if (pts < s.nextPts)
            pts = s.nextPts;
        frame->pts = pts;
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        const int64_t step = m.kind == NcSource::Video ? 1 : frame->nb_samples;
        s.nextPts = pts + step;
        const bool ok = m_out.encode(m.out, frame);
        av_frame_unref(frame);
        if (!ok)
            return false;
    }
}

bool NcEncodePipeline::decodeTo(NcTrackMap& m, AVPacket* pkt, AVFrame* frame, std::atomic<uint64_t>& position)
{
    // A decoder that is full takes the packet again once its frames are out.
    for (int tries = 0;; ++tries) {
        const int ret = avcodec_send_packet(m.decoder.get(), pkt);
        // A damaged packet is skipped, as players do. A decoder that decodes on threads tells of an earlier
        // one here, the end's flush too: the frames it still holds are taken all the same.
        if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN) && pkt)
            return ret == AVERROR(ENOMEM) ? m_plan.error.ffFail("decoding", ret) : refused(m, ret);
        if (!takeFrames(m, frame, position))
            return false;
        if (ret != AVERROR(EAGAIN) || tries == 1)
            return true;
    }
}

bool NcEncodePipeline::followPart(NcTrackMap& m, AVFrame* frame, std::atomic<uint64_t>& position)
{
    NcChainedReader* chain = m_plan.source.chain();
    if (!chain || chain->part() == m.part)
        return true;
    // What the decoder holds of the part before goes through first; the graph keeps its format, and the
    // frame adapter brings the new part's pictures and sound to it.
    if (!decodeTo(m, nullptr, frame, position))
        return false;
    m.part = chain->part();
    AVStream* in = chain->stream(m.source);
    if (!in)
        return m_plan.error.fail("a part of the chained source lost the stream it was read from");
    return NcStreamSetup(m_plan).openDecoder(m, in);
}

bool NcEncodePipeline::takeFrames(NcTrackMap& m, AVFrame* frame, std::atomic<uint64_t>& position)
{
    const int64_t startUs = m_plan.source.startTime() + static_cast<int64_t>(m_plan.start);
    const int64_t lengthUs = m_plan.length > 0 ? static_cast<int64_t>(m_plan.length) : INT64_MAX;
    while (true) {
        const int ret = avcodec_receive_frame(m.decoder.get(), frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        // Decoders that decode as the frame is taken (frame threads among them) say here that a packet
        // was damaged (the part of a sample a cut file ends with, a stretch of zeros): that one is
        // skipped, and the frames after it still inside the decoder are taken (a decoder that tells
        // errors on and on holds none, and ends the run).
        if (ret == AVERROR(ENOMEM))
            return m_plan.error.ffFail("decoding", ret);
        if (ret < 0) {
            if (!refused(m, ret))
                return false;
            continue;
        }
        decoded(m);
        const int64_t ts
            = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        int64_t rel = ts == AV_NOPTS_VALUE ? 0 : toMicros(ts, m.tb) - startUs;
        if (m.kind == NcSource::Video) {
            // The frame shown at a cut point is the one nearest to it.
            const int64_t half = m.frameDuration / 2;
            if (rel < -half || m.done) {
                av_frame_unref(frame);
                continue;
            }
            if (rel >= lengthUs - half) {
                // A range wholly inside a lead of sound shows the picture that follows it, held, as the
                // preview does (the constant rate fills the range with it).
                const bool held = m.endUs == INT64_MIN;
                m.done = true;
                if (!held) {
                    av_frame_unref(frame);
                    continue;
                }
                rel = 0;
            }
            NcTaskPlan::advance(position, static_cast<uint64_t>(std::max<int64_t>(0, rel)));
            frame->pts = rel;
            m.endUs = std::max(m.endUs, rel + m.frameDuration);
        } else {
            if (m.done) {
                av_frame_unref(frame);
                continue;
            }
            if (rel >= lengthUs) {
                m.done = true;
                av_frame_unref(frame);
                continue;
            }
            NcTaskPlan::advance(position, static_cast<uint64_t>(std::max<int64_t>(0, rel)));
            frame->pts = av_rescale_q(rel, kMicros, AVRational { 1, m.graphRate });
            if (frame->sample_rate > 0)
                m.endUs = std::max(m.endUs, rel + av_rescale(frame->nb_samples, 1000000, frame->sample_rate));
        }
        // Captions burned into the picture are not carried a second time as caption data; otherwise
        // the encoder keeps them.
        if (m.kind == NcSource::Video && m_plan.config.closedCaptions && m_plan.config.subtitleFile.empty())
            av_frame_remove_side_data(frame, AV_FRAME_DATA_A53_CC);
        if (!filterFrame(m, frame))
            return false;
    }
}

bool NcEncodePipeline::refused(const NcTrackMap& m, int err)
{
    Decoding& d = m_decoding[static_cast<size_t>(&m - m_plan.maps.data())];
    ++d.refused;
    d.lastError = err;
    if (++d.refusedInARow <= kDamagedInARow)
        return true;
    if (d.frames == 0)
        return noFrame(m, d);
    return m_plan.error.ffFail(nameOf(m) + " stopped decoding: " + std::to_string(d.refusedInARow)
            + " errors in a row since its last frame, the last",
        err);
}

void NcEncodePipeline::decoded(const NcTrackMap& m)
{
    Decoding& d = m_decoding[static_cast<size_t>(&m - m_plan.maps.data())];
    ++d.frames;
    d.refusedInARow = 0;
}

bool NcEncodePipeline::everyTrackDecoded()
{
    for (size_t i = 0; i < m_plan.maps.size(); ++i) {
        // A track whose packets were all refused would leave its stream empty, or padded, in a file that
        // looks whole.
        if (m_decoding[i].refused > 0 && m_decoding[i].frames == 0)
            return noFrame(m_plan.maps[i], m_decoding[i]);
    }
    return true;
}

bool NcEncodePipeline::noFrame(const NcTrackMap& m, const Decoding& d)
{
    return m_plan.error.ffFail(
        nameOf(m) + " does not decode: " + std::to_string(d.refused) + " errors and no frame, the last",
        d.lastError);
}

bool NcEncodePipeline::filterFrame(NcTrackMap& m, AVFrame* frame)
{
    AVFrame* fed = m.adapter ? m.adapter->adapt(frame) : frame;
    if (!fed) {
        av_frame_unref(frame);
        return m_plan.error.fail(m.adapter->error());
    }
    const int ret = av_buffersrc_add_frame_flags(m.src, fed, AV_BUFFERSRC_FLAG_KEEP_REF);
    av_frame_unref(frame);
    if (ret < 0)
        return m_plan.error.ffFail("filtering a decoded frame", ret);
    return drainFilter(m, frame);
}

bool NcEncodePipeline::run(const std::atomic<bool>& stop, std::atomic<uint64_t>& position)
{
    m_stop = &stop;
    m_decoding.assign(m_plan.maps.size(), Decoding());
    AVFormatContext* ic = m_plan.source.context();
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard
            = m_plan.mapFor(static_cast<int>(i), false) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    // Continues after what the output holds (the merger's earlier tasks).
    int64_t offset = m_out.end();
    for (const NcOutputFile::Stream& s : m_out.streams()) {
        if (s.encoder)
            offset = std::max(offset, av_rescale_q(s.nextPts, s.encoder->time_base, kMicros));
    }
    m_plan.offsetUs = offset;
    for (NcTrackMap& m : m_plan.maps) {
        const NcOutputFile::Stream& s = m_out.streams()[static_cast<size_t>(m.out)];
        if (s.encoder)
            m.ptsBase = std::max(s.nextPts, av_rescale_q(m_plan.offsetUs, kMicros, s.encoder->time_base));
    }
    m_plan.chaptersTo(m_out, m_plan.offsetUs, static_cast<int64_t>(m_plan.start));
    if (!m_out.headerWritten() && !m_out.writeHeader())
        return false;
    if (!m_plan.seekToStart(stop))
        return false;

    nc::PacketPtr pkt = nc::makePacket();
    nc::FramePtr frame = nc::makeFrame();
    if (!pkt || !frame)
        return m_plan.error.fail("out of memory");
    bool ok = true;
    bool sourceEnded = false;
    while (ok) {
        if (stop)
            return false;
        const int ret = m_plan.source.read(pkt.get());
        if (ret == AVERROR_EOF || (ret < 0 && avio_feof(ic->pb))) {
            sourceEnded = true;
            break;
        }
        if (ret < 0)
            return m_plan.error.ffFail("reading the source", ret);
        NcTrackMap* m = m_plan.mapFor(pkt->stream_index, false);
        if (m && !m->done && m->decoder)
            ok = followPart(*m, frame.get(), position) && decodeTo(*m, pkt.get(), frame.get(), position);
        av_packet_unref(pkt.get());
        bool allDone = true;
        for (const NcTrackMap& x : m_plan.maps) {
            if (x.decoder && !x.done)
                allDone = false;
        }
        if (allDone)
            break;
    }
    if (!ok || stop)
        return false;
    // The decoders' last pictures and sound first: where the source ends is known after them.
    for (NcTrackMap& m : m_plan.maps) {
        if (m.generated || !m.decoder || !m.src)
            continue;
        if (!m.done && !decodeTo(m, nullptr, frame.get(), position))
            return false;
        if (AVFrame* rest = m.adapter ? m.adapter->flush() : nullptr) {
            const int r = av_buffersrc_add_frame_flags(m.src, rest, AV_BUFFERSRC_FLAG_KEEP_REF);
            if (r < 0)
                return m_plan.error.ffFail("filtering the last sound", r);
            if (!drainFilter(m, frame.get()))
                return false;
        }
    }
    if (stop || !everyTrackDecoded())
        return false;
    int64_t lengthUs = m_plan.length > 0 ? static_cast<int64_t>(m_plan.length) : AV_NOPTS_VALUE;
    if (sourceEnded && lengthUs != AV_NOPTS_VALUE) {
        // A source may end before the range it was given: its container's length can count a subtitle
        // cue without an end (49 days), and the picture and sound would be padded on to it. Where no
        // track reached the range's end, the range ends where the last of them does.
        bool reached = false;
        int64_t last = INT64_MIN;
        for (const NcTrackMap& m : m_plan.maps) {
            if (m.decoder && !m.generated) {
                reached = reached || m.done;
                last = std::max(last, m.endUs);
            }
        }
        if (!reached && last > 0 && last < lengthUs) {
            lengthUs = last;
            m_endUs = static_cast<int64_t>(
                static_cast<double>(last) / NcEditGraph::speedFactor(m_plan.editSettings()));
        }
    }
    for (NcTrackMap& m : m_plan.maps) {
        if (m.generated) {
            if (!drainFilter(m, frame.get()))
                return false;
            continue;
        }
        if (!m.decoder || !m.src)
            continue;
        // The range's end closes the picture and sound at the same time.
        const int64_t endPts = lengthUs == AV_NOPTS_VALUE
            ? AV_NOPTS_VALUE
            : (m.kind == NcSource::Video ? lengthUs
                                         : av_rescale_q(lengthUs, kMicros, AVRational { 1, m.graphRate }));
        const int r = av_buffersrc_close(m.src, endPts, AV_BUFFERSRC_FLAG_PUSH);
        if (r < 0)
            return m_plan.error.ffFail("closing the filter", r);
        if (!drainFilter(m, frame.get()))
            return false;
        if (stop)
            return false;
    }
    return true;
}
