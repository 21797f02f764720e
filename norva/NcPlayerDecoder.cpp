#include "NcPlayerDecoder.h"

#include "NcAudioOutput.h"
#include "NcDecodeThreads.h"
#include "NcDisplayRotation.h"
#include "NcGlobal.h"
#include "NcHeldLength.h"
#include "NcInputProbe.h"
#include "NcLog.h"
#include "NcReadBudget.h"

#include <algorithm>
#include <chrono>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
}

namespace {
// Decoded sound kept for a change of the edits: a little more than the player queues.
constexpr int64_t kKeptUs = 4000000;
// A change replaces the queued sound from this far after the one heard now.
constexpr int64_t kReplayAheadUs = 60000;
constexpr std::chrono::milliseconds kReplayInterval { 30 };
// The bound of a search for a picture. A recording cut in the middle of a long stretch between key frames
// needs some hundreds of reads before its first picture, and its bytes (the read budget's). A source whose
// data decodes to nothing is refused after that much, however many gigabytes it holds; a single read is
// bounded as much inside, where a demuxer scans for a start code.
constexpr int kSearchReads = 4096;

std::string readBoundMessage()
{
    return "nothing to play within " + std::to_string(NcReadBudget::bound() >> 20) + " MiB read";
}

bool usable(const AVCodecParameters* par)
{
    if (par->codec_id == AV_CODEC_ID_NONE)
        return false;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO)
        return par->width > 0 && par->height > 0;
    if (par->codec_type == AVMEDIA_TYPE_AUDIO)
        return NcAudioOutput::acceptsSourceRate(par->sample_rate) && par->ch_layout.nb_channels > 0;
    return false;
}
} // namespace

NcPlayerDecoder::NcPlayerDecoder(NcAudioOutput& output, NcFirstError& error)
    : m_output(output)
    , m_error(error)
{
}

bool NcPlayerDecoder::open(
    const std::string& url, const char* demuxer, int (*interrupt)(void*), void* opaque, int64_t mediaEnd)
{
    close();
    if (NcGlobal::interrupted())
        return m_error.fail("interrupted");
    // The converter's guarded open: nothing that is not a regular file, here or named by a script. The
    // open and the streams' probe read within one budget.
    m_budget.setStop(AVIOInterruptCB { interrupt, opaque });
    const AVIOInterruptCB callback = m_budget.callback();
    int r = NcInputProbe::open(m_format, url, &callback, demuxer, &m_budget, mediaEnd);
    if (r < 0)
        return m_budget.spent() ? m_error.fail(readBoundMessage()) : m_error.ffFail("avformat_open_input", r);
    AVFormatContext* ctx = m_format.get();
    r = avformat_find_stream_info(ctx, nullptr);
    if (m_budget.spent())
        return m_error.fail(readBoundMessage());
    if (r < 0)
        return m_error.ffFail("avformat_find_stream_info", r);
    if (NcGlobal::interrupted())
        return m_error.fail("interrupted");

    auto classify = [this, ctx](Program& program, unsigned index) {
        const AVStream* st = ctx->streams[index];
        // Subtitle tracks are not played, only burned into the processed picture by the edit graph.
        if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            program.subtitle.push_back(static_cast<int>(index));
            return;
        }
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO
            && !NcAudioOutput::acceptsSourceRate(st->codecpar->sample_rate)) {
            m_error.fail("sound stream " + std::to_string(index) + " declares "
                + std::to_string(st->codecpar->sample_rate) + " Hz, outside "
                + std::to_string(NcAudioOutput::kMinSourceRate) + " to "
                + std::to_string(NcAudioOutput::kMaxSourceRate) + " Hz: not played");
            return;
        }
        if (!usable(st->codecpar))
            return;
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
            && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            program.video.push_back(static_cast<int>(index));
        else if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            program.audio.push_back(static_cast<int>(index));
    };
    if (ctx->nb_programs > 0) {
        for (unsigned p = 0; p < ctx->nb_programs; ++p) {
            const AVProgram* prog = ctx->programs[p];
            Program program;
            for (unsigned i = 0; i < prog->nb_stream_indexes; ++i) {
                if (prog->stream_index[i] < ctx->nb_streams)
                    classify(program, prog->stream_index[i]);
            }
            m_programs.push_back(program);
        }
    } else {
        Program program;
        for (unsigned i = 0; i < ctx->nb_streams; ++i)
            classify(program, i);
        m_programs.push_back(program);
    }
    const bool anyMedia = std::any_of(m_programs.begin(), m_programs.end(),
        [](const Program& p) { return !p.video.empty() || !p.audio.empty(); });
    if (!anyMedia)
        return m_error.fail("no video or sound to play");

    m_startTime = ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : 0;
    // The length's reads are bounded by their own reckoning, not the open's.
    m_budget.start();
    NcHeldLength::Held held = NcHeldLength::measure(ctx);
    // Other bytes after the media: played as the length was measured, up to where the media ends.
    if (mediaEnd < 0 && NcInputProbe::readsPast(ctx, held.mediaBytes))
        return open(url, demuxer, interrupt, opaque, held.mediaBytes);
    m_duration = held.length;
    m_chain.bind(ctx, std::move(held.parts));
    m_canSeek = ctx->pb && (ctx->pb->seekable & AVIO_SEEKABLE_NORMAL);
    // The probe's packets come first.
    m_fromStart = true;
    m_packet = nc::makePacket();
    m_decoded = nc::makeFrame();
    if (!m_packet || !m_decoded)
        return m_error.fail("out of memory");
    return true;
}

void NcPlayerDecoder::close()
{
    m_pictures.clear();
    closeDecoders();
    // It reads through the input.
    m_chain.reset();
    m_format.reset();
    m_budget.attach(nullptr);
    m_packet.reset();
    m_decoded.reset();
    m_programs.clear();
    m_videoStream = m_audioStream = -1;
    m_startTime = m_duration = 0;
    m_firstPicture = INT64_MAX;
    m_firstFrame.reset();
    m_fromStart = m_firstOutOfReach = false;
    m_canSeek = false;
    m_speed = 100;
    m_demuxEnd = m_decodeEnd = false;
    m_audioFloor = 0;
    m_skipBefore = INT64_MIN;
    m_audioNext = m_videoNext = m_videoEnd = 0;
    m_edits.restart(0);
    m_edits.acknowledge(m_speed);
    m_unheard.clear();
}

nc::CodecPtr NcPlayerDecoder::openDecoder(int stream)
{
    const AVStream* st = m_format->streams[stream];
    return openDecoder(st->codecpar, st->time_base);
}

nc::CodecPtr NcPlayerDecoder::openDecoder(const AVCodecParameters* par, AVRational timeBase)
{
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        m_error.fail(std::string("no decoder for ") + avcodec_get_name(par->codec_id));
        return nullptr;
    }
    nc::CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx) {
        m_error.fail("out of memory");
        return nullptr;
    }
    int r = avcodec_parameters_to_context(ctx.get(), par);
    if (r < 0) {
        m_error.ffFail("avcodec_parameters_to_context", r);
        return nullptr;
    }
    ctx->pkt_timebase = timeBase;
    ctx->thread_count = NcDecodeThreads::forPictures(par);
    m_framePool.attach(ctx.get());
    r = avcodec_open2(ctx.get(), codec, nullptr);
    if (r < 0) {
        m_error.ffFail("avcodec_open2", r);
        return nullptr;
    }
    return ctx;
}

void NcPlayerDecoder::useStreams(
    int video, nc::CodecPtr videoDecoder, int audio, nc::CodecPtr audioDecoder, int64_t frameDuration)
{
    closeDecoders();
    if (video != m_videoStream) {
        // Another picture stream has a first picture of its own.
        m_firstPicture = INT64_MAX;
        m_firstFrame.reset();
        m_firstOutOfReach = false;
    }
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const bool used = static_cast<int>(i) == video || static_cast<int>(i) == audio;
        m_format->streams[i]->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    m_videoStream = video;
    m_audioStream = audio;
    m_videoDecoder = std::move(videoDecoder);
    m_audioDecoder = std::move(audioDecoder);
    m_videoPart = m_audioPart = 0; // made from the input's streams
    m_frameDuration = frameDuration;
    m_edits.restart(m_audioFloor);
    m_edits.acknowledge(m_speed);
    m_unheard.clear();
}

void NcPlayerDecoder::pictureGeometry(
    int stream, int& width, int& height, AVRational& sar, int64_t& frameDuration) const
{
    AVStream* st = m_format->streams[stream];
    width = st->codecpar->width;
    height = st->codecpar->height;
    sar = av_guess_sample_aspect_ratio(m_format.get(), st, nullptr);
    const AVRational rate = av_guess_frame_rate(m_format.get(), st, nullptr);
    if (rate.num > 0 && rate.den > 0)
        frameDuration = av_rescale(1000000, rate.den, rate.num);
}

int NcPlayerDecoder::displayRotation(int stream) const
{
    if (!m_format || stream < 0 || stream >= static_cast<int>(m_format->nb_streams))
        return 0;
    return nc::displayRotation(m_format->streams[stream]);
}

std::string NcPlayerDecoder::url() const
{
    return m_format && m_format->url ? m_format->url : "";
}

AVRational NcPlayerDecoder::sampleAspect(const AVFrame* picture) const
{
    return av_guess_sample_aspect_ratio(
        m_format.get(), m_format->streams[m_videoStream], const_cast<AVFrame*>(picture));
}

void NcPlayerDecoder::closeDecoders()
{
    m_videoDecoder.reset();
    m_audioDecoder.reset();
    m_resampler.reset();
    m_resamplerRate = 0;
}

int64_t NcPlayerDecoder::sourceTime(int64_t pts, const AVStream* st) const
{
    return av_rescale_q(pts, st->time_base, AV_TIME_BASE_Q) - m_startTime;
}

int64_t NcPlayerDecoder::firstPicture() const
{
    // Not the probe's start of the stream: where the probe read none of its packets, it gives the
    // source's start.
    return m_videoStream < 0 ? INT64_MIN : m_firstPicture;
}

nc::FramePtr NcPlayerDecoder::firstPictureCopy() const
{
    return nc::FramePtr(m_videoStream >= 0 && m_firstFrame ? av_frame_clone(m_firstFrame.get()) : nullptr);
}

int64_t NcPlayerDecoder::bytesRead() const
{
    return m_format && m_format->pb ? m_format->pb->bytes_read : 0;
}

bool NcPlayerDecoder::searchOne(Search& search)
{
    if (search.reads >= kSearchReads || bytesRead() - search.fromBytes >= NcReadBudget::bound())
        return false;
    ++search.reads;
    readOne();
    return true;
}

bool NcPlayerDecoder::readOne()
{
    ++m_state;
    if (m_decodeEnd)
        return false;
    if (!m_demuxEnd) {
        m_budget.start();
        const int r
            = m_chain.bound() ? m_chain.read(m_packet.get()) : av_read_frame(m_format.get(), m_packet.get());
        if (r == AVERROR(EAGAIN))
            return true;
        if (m_budget.spent()) {
            // A read that found no packet within the bound (a zeroed or foreign stretch): the source ends
            // there, what it made of the stretch is dropped, and what the decoders hold is still shown.
            NcLog::error(m_format->url ? m_format->url : "", readBoundMessage());
            av_packet_unref(m_packet.get());
            m_demuxEnd = true;
        } else if (r == AVERROR_EXIT) {
            // Interrupted: the player closes or its open gives up, and what the decoders hold is never
            // shown, so they are not drained (a picture's decoding saved from the wait).
            m_demuxEnd = m_decodeEnd = true;
            return false;
        } else if (r < 0) {
            if (r != AVERROR_EOF)
                NcLog::ffError(m_format->url ? m_format->url : "", "av_read_frame", r);
            m_demuxEnd = true;
        } else {
            AVCodecContext* decoder = nullptr;
            if (m_packet->stream_index == m_videoStream)
                decoder = followPart(m_videoDecoder, m_videoPart);
            else if (m_packet->stream_index == m_audioStream)
                decoder = followPart(m_audioDecoder, m_audioPart);
            if (decoder && decoder == m_videoDecoder.get()) {
                // While seeking, pictures well before the target that nothing refers to are not decoded.
                bool skip = false;
                if (m_skipBefore != INT64_MIN && m_packet->pts != AV_NOPTS_VALUE) {
                    const int64_t pts = sourceTime(m_packet->pts, m_format->streams[m_videoStream]);
                    skip = pts + 2 * m_frameDuration <= m_skipBefore;
                }
                m_videoDecoder->skip_frame = skip ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
            }
            if (decoder)
                decode(decoder);
            av_packet_unref(m_packet.get());
            return true;
        }
    }
    // End of the source: drain both decoders once.
    if (m_videoDecoder) {
        avcodec_send_packet(m_videoDecoder.get(), nullptr);
        receiveVideo();
    }
    if (m_audioDecoder) {
        avcodec_send_packet(m_audioDecoder.get(), nullptr);
        receiveAudio();
        m_edits.drain(m_audioFloor, m_output);
    }
    m_decodeEnd = true;
    return false;
}

AVCodecContext* NcPlayerDecoder::followPart(nc::CodecPtr& decoder, int& part)
{
    if (!decoder || !m_chain.bound() || m_chain.part() == part)
        return decoder.get();
    part = m_chain.part();
    // What the decoder holds of the part before is taken first.
    const bool video = &decoder == &m_videoDecoder;
    avcodec_send_packet(decoder.get(), nullptr);
    video ? receiveVideo() : receiveAudio();
    const AVStream* st = m_chain.stream(m_packet->stream_index);
    nc::CodecPtr fresh
        = st ? openDecoder(st->codecpar, m_format->streams[m_packet->stream_index]->time_base) : nullptr;
    if (fresh)
        decoder = std::move(fresh);
    else
        avcodec_flush_buffers(decoder.get());
    return decoder.get();
}

void NcPlayerDecoder::decode(AVCodecContext* decoder)
{
    const bool video = decoder == m_videoDecoder.get();
    int sent = avcodec_send_packet(decoder, m_packet.get());
    while (sent == AVERROR(EAGAIN)) {
        // The decoder's output must be taken first.
        video ? receiveVideo() : receiveAudio();
        sent = avcodec_send_packet(decoder, m_packet.get());
    }
    // A damaged packet costs its picture or its sound, not the playback: said once, then decoding goes on.
    if (sent < 0 && sent != AVERROR_EOF)
        NcLog::ffError(m_format->url ? m_format->url : "", "avcodec_send_packet", sent);
    video ? receiveVideo() : receiveAudio();
}

void NcPlayerDecoder::receiveVideo()
{
    const AVStream* st = m_format->streams[m_videoStream];
    while (avcodec_receive_frame(m_videoDecoder.get(), m_decoded.get()) >= 0) {
        int64_t pts = m_decoded->best_effort_timestamp;
        pts = pts != AV_NOPTS_VALUE ? sourceTime(pts, st) : m_videoNext;
        int64_t duration = m_decoded->pkt_duration > 0
            ? av_rescale_q(m_decoded->pkt_duration, st->time_base, AV_TIME_BASE_Q)
            : m_frameDuration;
        if (duration <= 0)
            duration = m_frameDuration;
        pts = std::max<int64_t>(pts, 0);
        // The earliest picture of reads from the source's start is the stream's first; one after a seek
        // elsewhere only bounds it.
        const bool earliest = m_fromStart && (!m_firstFrame || pts < m_firstPicture);
        m_firstPicture = std::min(m_firstPicture, pts);
        m_videoNext = pts + duration;
        m_videoEnd = std::max(m_videoEnd, pts + duration);
        nc::FramePtr frame = nc::makeFrame();
        if (!frame) {
            av_frame_unref(m_decoded.get());
            continue;
        }
        av_frame_move_ref(frame.get(), m_decoded.get());
        if (earliest)
            m_firstFrame.reset(av_frame_clone(frame.get()));
        m_pictures.push_back(Picture { std::move(frame), pts, duration });
    }
}

void NcPlayerDecoder::receiveAudio()
{
    while (avcodec_receive_frame(m_audioDecoder.get(), m_decoded.get()) >= 0) {
        takeAudio(m_decoded.get());
        av_frame_unref(m_decoded.get());
    }
}

bool NcPlayerDecoder::ensureResampler(const AVFrame* frame)
{
    const uint64_t layout = frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? frame->ch_layout.u.mask : 0;
    if (m_resampler && m_resamplerRate == frame->sample_rate && m_resamplerFormat == frame->format
        && m_resamplerLayout == layout && m_resamplerChannels == frame->ch_layout.nb_channels
        && m_resamplerSpeed == m_speed)
        return true;
    m_resampler.reset();
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, m_output.channels());
    // Playing fast without an edit graph: the resampler takes the input for a higher rate, so fewer
    // samples come out (at a higher pitch).
    const int inRate = static_cast<int>(static_cast<int64_t>(frame->sample_rate) * m_speed / 100);
    SwrContext* swr = nullptr;
    int r = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, m_output.sampleRate(),
        const_cast<AVChannelLayout*>(&frame->ch_layout), static_cast<AVSampleFormat>(frame->format), inRate,
        0, nullptr);
    av_channel_layout_uninit(&outLayout);
    m_resampler.reset(swr);
    if (r >= 0)
        r = swr_init(swr);
    if (r < 0) {
        m_resampler.reset();
        m_error.ffFail("swr_init", r);
        return false;
    }
    m_resamplerRate = frame->sample_rate;
    m_resamplerFormat = frame->format;
    m_resamplerLayout = layout;
    m_resamplerChannels = frame->ch_layout.nb_channels;
    m_resamplerSpeed = m_speed;
    return true;
}

void NcPlayerDecoder::takeAudio(AVFrame* frame)
{
    // A rate that changes mid-stream to one no recording uses is not resampled (it would ask for
    // absurd buffers): the frame is skipped.
    if (frame->nb_samples <= 0 || !NcAudioOutput::acceptsSourceRate(frame->sample_rate)
        || m_output.sampleRate() <= 0)
        return;
    const AVStream* st = m_format->streams[m_audioStream];
    int64_t pts = frame->best_effort_timestamp;
    pts = pts != AV_NOPTS_VALUE ? sourceTime(pts, st) : m_audioNext;
    m_audioNext = pts + static_cast<int64_t>(frame->nb_samples) * 1000000 / frame->sample_rate;
    // Sound already heard need not be kept; more than the queue can hold never is.
    const int64_t heard = m_output.clock();
    while (!m_unheard.empty()
        && (m_unheard.front().end <= heard || m_unheard.back().end - m_unheard.front().pts > kKeptUs))
        m_unheard.pop_front();
    if (m_audioNext > m_audioFloor) {
        nc::FramePtr kept = nc::makeFrame();
        if (kept && av_frame_ref(kept.get(), frame) >= 0)
            m_unheard.push_back(Decoded { std::move(kept), pts, m_audioNext });
    }
    passAudio(frame, pts, m_audioFloor);
}

void NcPlayerDecoder::followAudioEdits()
{
    if (!m_audioDecoder || !m_edits.changePending(m_speed))
        return;
    // A slider dragged over the edits: one graph build per interval, the latest edits winning.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastReplay < kReplayInterval)
        return;
    m_lastReplay = now;
    replayAudio();
}

void NcPlayerDecoder::replayAudio()
{
    m_edits.acknowledge(m_speed);
    // What the device is about to play stays: the change is heard a moment later, without a gap.
    const int64_t cut = m_output.dropFrom(m_output.clock() + kReplayAheadUs);
    m_edits.restart(cut);
    m_resampler.reset();
    const int64_t floor = std::max(m_audioFloor, cut);
    for (const Decoded& d : m_unheard) {
        if (d.end > floor)
            passAudio(d.frame.get(), d.pts, floor);
    }
}

void NcPlayerDecoder::passAudio(const AVFrame* frame, int64_t pts, int64_t floor)
{
    if (m_edits.take(frame, pts, m_speed, floor, m_output))
        return;
    const int64_t end = pts + static_cast<int64_t>(frame->nb_samples) * 1000000 / frame->sample_rate;
    if (end <= floor)
        return;
    if (!ensureResampler(frame))
        return;
    const int channels = m_output.channels();
    const int capacity = swr_get_out_samples(m_resampler.get(), frame->nb_samples) + 32;
    m_samples.resize(static_cast<size_t>(capacity) * channels);
    uint8_t* out[1] = { reinterpret_cast<uint8_t*>(m_samples.data()) };
    const int got = swr_convert(m_resampler.get(), out, capacity,
        const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (got < 0)
        NcLog::ffError(m_format->url ? m_format->url : "", "swr_convert", got);
    if (got <= 0)
        return;
    const double usPerFrame = 1000000.0 / m_output.sampleRate() * m_resamplerSpeed / 100.0;
    int skip = 0;
    if (pts < floor)
        skip = std::min(got, static_cast<int>((floor - pts) / usPerFrame));
    if (skip >= got)
        return;
    m_output.push(m_samples.data() + static_cast<size_t>(skip) * channels, got - skip,
        pts + static_cast<int64_t>(skip * usPerFrame), usPerFrame);
}

void NcPlayerDecoder::flush(int64_t audioFloor)
{
    m_pictures.clear();
    ++m_state;
    if (m_videoDecoder)
        avcodec_flush_buffers(m_videoDecoder.get());
    if (m_audioDecoder)
        avcodec_flush_buffers(m_audioDecoder.get());
    m_resampler.reset();
    m_resamplerRate = 0;
    m_output.clear(audioFloor);
    // Nothing is queued: the latest edits apply from here without making anything again.
    m_edits.restart(audioFloor);
    m_edits.acknowledge(m_speed);
    m_unheard.clear();
    m_audioFloor = audioFloor;
    m_audioNext = audioFloor;
    m_videoNext = 0;
    m_demuxEnd = m_decodeEnd = false;
}

int64_t NcPlayerDecoder::keyFrameBefore(int64_t target) const
{
    // A chained source's parts are indexed by their own demuxers, as they are read.
    if (m_chain.bound()) {
        const int64_t key = m_chain.keyFrameBefore(m_videoStream, target + m_startTime);
        return key == INT64_MAX ? key : key - m_startTime;
    }
    AVStream* st = m_format->streams[m_videoStream];
    const int64_t ts = av_rescale_q(target + m_startTime, AV_TIME_BASE_Q, st->time_base);
    const AVIndexEntry* entry = avformat_index_get_entry_from_timestamp(st, ts, AVSEEK_FLAG_BACKWARD);
    // Without an index the key frames are unknown: assume one lies in between.
    if (!entry)
        return INT64_MAX;
    return sourceTime(entry->timestamp, st);
}

bool NcPlayerDecoder::readFirstPicture(const std::function<bool()>* giveWay)
{
    if (m_firstFrame)
        return true;
    if (m_videoStream < 0 || m_firstOutOfReach)
        return false;
    flush(0);
    if (!seekDemuxer(INT64_MIN, 0, 0, giveWay))
        return false;
    // Only the pictures are read: a long lead of sound costs its bytes, not a read for each packet.
    AVStream* sound = m_audioStream >= 0 ? m_format->streams[m_audioStream] : nullptr;
    if (sound)
        sound->discard = AVDISCARD_ALL;
    const int64_t skipBefore = m_skipBefore;
    m_skipBefore = INT64_MIN;
    bool gaveWay = false;
    Search search = startSearch();
    while (!m_firstFrame && !m_decodeEnd) {
        gaveWay = giveWay && (*giveWay)();
        if (gaveWay || !searchOne(search))
            break;
    }
    if (sound)
        sound->discard = AVDISCARD_DEFAULT;
    m_skipBefore = skipBefore;
    clearPictures();
    m_firstOutOfReach = !m_firstFrame && !gaveWay;
    return m_firstFrame != nullptr;
}

bool NcPlayerDecoder::seekDemuxer(
    int64_t minTs, int64_t ts, int64_t maxTs, const std::function<bool()>* giveWay)
{
    const bool landed = seekDemuxerTo(minTs, ts, maxTs, giveWay);
    // Back at the source's start, the picture stream is read from its first packet on.
    m_fromStart = landed && minTs == INT64_MIN && ts <= 0;
    return landed;
}

bool NcPlayerDecoder::seekDemuxerTo(
    int64_t minTs, int64_t ts, int64_t maxTs, const std::function<bool()>* giveWay)
{
    auto shift = [this](int64_t t) {
        if (t == INT64_MIN || t == INT64_MAX)
            return t;
        return t + m_startTime;
    };
    ++m_state;
    AVFormatContext* ctx = m_format.get();
    // Each way of seeking has a budget of its own (a file without an index is sought by reading it
    // forward, up to the whole of it). One that ran out of it landed short of the target, where FFmpeg's
    // fallback stopped: the next way is tried. One that gave way left the source where its reads stopped.
    bool gaveWay = false;
    auto landed = [&](int r) {
        gaveWay = m_budget.gaveWay();
        return r >= 0 && !m_budget.spent() && !gaveWay;
    };
    // A chained source: in the part that holds ts.
    if (m_chain.bound()) {
        m_budget.startSeek(giveWay);
        if (landed(m_chain.seek(shift(ts)) ? 0 : -1))
            return true;
        if (!gaveWay && !m_budget.spent())
            NcLog::error(ctx->url ? ctx->url : "", "cannot seek to the part that holds the time");
        return false;
    }
    // Inside a lead of sound before the first picture, a seek by the default stream (the picture) lands
    // on that picture's key frame, past the sound asked for (a Matroska index lists the picture's key
    // frames alone): the sound is sought by itself there. Streams (MPEG-TS and -PS) seek by bytes alike.
    if (m_audioStream >= 0 && ts < firstPicture() && !(ctx->iformat->flags & AVFMT_TS_DISCONT)) {
        const AVRational tb = ctx->streams[m_audioStream]->time_base;
        auto inSound = [&](int64_t t) {
            return t == INT64_MIN || t == INT64_MAX ? t : av_rescale_q(shift(t), AV_TIME_BASE_Q, tb);
        };
        m_budget.startSeek(giveWay);
        if (landed(avformat_seek_file(ctx, m_audioStream, inSound(minTs), inSound(ts), inSound(maxTs), 0)))
            return true;
        if (gaveWay)
            return false;
    }
    m_budget.startSeek(giveWay);
    if (landed(avformat_seek_file(ctx, -1, shift(minTs), shift(ts), shift(maxTs), 0)))
        return true;
    if (gaveWay)
        return false;
    m_budget.startSeek(giveWay);
    if (landed(av_seek_frame(ctx, -1, shift(ts), AVSEEK_FLAG_BACKWARD)))
        return true;
    if (gaveWay)
        return false;
    // Sources without timestamps to seek by: read again from the first byte.
    m_budget.startSeek(giveWay);
    const int r = av_seek_frame(ctx, -1, 0, AVSEEK_FLAG_BYTE);
    if (r < 0)
        NcLog::ffError(ctx->url ? ctx->url : "", "av_seek_frame", r);
    return r >= 0;
}
