/*
 * Feeds decoded sound through a filter graph and pushes the result to the output as 16-bit samples
 * stamped with source times. New settings wait in m_pending until acknowledge copies them; take
 * then sees a changed key, decides whether there is anything to edit, and builds a graph when the
 * next usable frame comes. Frames go in at times counted from m_origin, and pull turns the count
 * of samples that came out back into source time. A failure sets m_failed, which sends frames back
 * to the caller unprocessed until the key changes.
 */
#include "NcPlayerAudioEdits.h"

#include "NcAudioOutput.h"
#include "NcEditGraph.h"
#include "NcLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

namespace {
constexpr size_t kMaxBands = 32; // as many as the graph takes

uint64_t layoutMask(const AVChannelLayout& layout)
{
    return layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
}
} // namespace

void NcPlayerAudioEdits::setEdits(const NcEditSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A change of the picture alone leaves the sound and its graph as they are.
    if (!sameSound(settings, m_pending))
        ++m_generation;
    // Stored even when the sound is alike, so the next call compares with the newest settings.
    m_pending = settings;
}

bool NcPlayerAudioEdits::changePending(int speed) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The speed is clamped as in acknowledge, so a request for 500 after 400 was acknowledged is
    // no change.
    return m_generation != m_seenGeneration || std::clamp(speed, 25, 400) != m_seenSpeed;
}

void NcPlayerAudioEdits::acknowledge(int speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seenGeneration = m_generation;
    m_seenSpeed = std::clamp(speed, 25, 400);
    // Copied under the same lock as the generation, so the two match; a later change of the sound
    // raises m_generation and is pending again.
    m_acknowledged = m_pending;
}

bool NcPlayerAudioEdits::sameSound(const NcEditSettings& a, const NcEditSettings& b)
{
    auto sameMusic = [](const NcEditSettings::BackgroundAudio& x, const NcEditSettings::BackgroundAudio& y) {
        return x.file == y.file && x.loop == y.loop && x.mixMode == y.mixMode && x.volume == y.volume
            && x.weight == y.weight && x.showStart == y.showStart && x.showEnd == y.showEnd
            && x.splitStart == y.splitStart && x.splitEnd == y.splitEnd;
    };
    // Bands compare bit for bit: a NaN band is the same band again, not a change.
    auto sameBands = [](const std::vector<double>& x, const std::vector<double>& y) {
        // Sizes are settled first, and empty lists skip memcmp, because data() of an empty vector
        // may be null.
        return x.size() == y.size()
            && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    };
    // Values are compared as given, before any clamping: volume 200 against 250 is a change,
    // though neutral takes both as 200.
    return a.volume == b.volume && a.rate == b.rate && a.speed == b.speed
        && sameBands(a.eqFrequencies, b.eqFrequencies) && sameBands(a.eqGains, b.eqGains)
        && std::equal(a.backgrounds.begin(), a.backgrounds.end(), b.backgrounds.begin(), b.backgrounds.end(),
            sameMusic);
}

bool NcPlayerAudioEdits::neutral(const NcEditSettings& s, int speed)
{
    if (std::clamp(speed, 25, 400) != 100 || std::clamp(s.volume, 0, 200) != 100
        || std::clamp(s.rate, 50, 200) != 100)
        return false;
    // A band needs both a frequency and a gain: 3 frequencies with 5 gains make 3 bands.
    const size_t bands = std::min({ s.eqFrequencies.size(), s.eqGains.size(), kMaxBands });
    for (size_t i = 0; i < bands; ++i) {
        if (std::isfinite(s.eqFrequencies[i]) && std::isfinite(s.eqGains[i]) && s.eqGains[i] != 0)
            return false;
    }
    return std::none_of(s.backgrounds.begin(), s.backgrounds.end(),
        [](const NcEditSettings::BackgroundAudio& b) { return !b.file.empty(); });
}

void NcPlayerAudioEdits::restart(int64_t origin)
{
    // Dropping the graph keeps the key and m_failed, so a restart alone does not retry edits that
    // failed.
    drop();
    m_restartPending = true;
    m_restartAt = origin;
}

void NcPlayerAudioEdits::drop()
{
    // The source and sink belong to the graph and die with it, so their pointers are cleared too;
    // a null m_src is what tells take to build again.
    m_graph.reset();
    m_src = nullptr;
    m_sink = nullptr;
    m_ended = false;
    m_outFrames = 0;
}

bool NcPlayerAudioEdits::sameKey(const Key& k) const
{
    return m_haveKey && k.generation == m_key.generation && k.speed == m_key.speed && k.rate == m_key.rate
        && k.format == m_key.format && k.layout == m_key.layout && k.channels == m_key.channels
        && k.outRate == m_key.outRate && k.outChannels == m_key.outChannels;
}

bool NcPlayerAudioEdits::take(
    const AVFrame* frame, int64_t pts, int speed, int64_t floor, NcAudioOutput& output)
{
    Key key;
    key.generation = m_seenGeneration;
    key.speed = std::clamp(speed, 25, 400);
    key.rate = frame->sample_rate;
    key.format = frame->format;
    key.layout = layoutMask(frame->ch_layout);
    key.channels = frame->ch_layout.nb_channels;
    key.outRate = output.sampleRate();
    key.outChannels = output.channels();
    if (!sameKey(key)) {
        // Edits acknowledged, a new speed or format: a new graph from this frame on (or from the restart
        // point).
        m_settings = m_acknowledged;
        // Set before the graph is built, since build takes the speed factor from m_settings.
        m_settings.speed = key.speed;
        m_key = key;
        m_haveKey = true;
        m_failed = false;
        m_neutral = neutral(m_settings, key.speed);
        // Asked before drop clears m_src. A graph replaced in mid-stretch restarts at this frame,
        // while a restart already pending keeps its own point.
        if (m_src && !m_restartPending) {
            m_restartPending = true;
            m_restartAt = pts;
        }
        drop();
    }
    if (m_neutral || m_failed)
        return false;
    // Widened before multiplying: 4096 samples times 1000000 would overflow an int. 1024 samples
    // at 48000 Hz last 21333 us.
    const int64_t end = pts + static_cast<int64_t>(frame->nb_samples) * 1000000 / frame->sample_rate;
    if (end <= floor) {
        // Sound before a position decoded on to: the graph starts again there, music at its offset.
        if (m_src || !m_restartPending)
            restart(floor);
        // A pending restart moves up to the floor but not back. The frame then counts as taken, so
        // the caller does not play it unprocessed.
        m_restartAt = std::max(m_restartAt, floor);
        return true;
    }
    if (m_ended)
        restart(pts);
    if (!m_src) {
        // With a restart pending at 2000000 and a frame at 2010000, the origin is 2000000 and the
        // frame enters 10 ms into the graph.
        const int64_t origin = std::max(m_restartPending ? m_restartAt : pts, floor);
        if (!build(frame, output, origin)) {
            m_failed = true;
            return false;
        }
        m_restartPending = false;
    }
    if (!m_in)
        m_in = nc::makeFrame();
    // A reference of its own lets the time stamp be rewritten without touching the caller's frame.
    if (!m_in || av_frame_ref(m_in.get(), frame) < 0) {
        drop();
        m_failed = true;
        return false;
    }
    // Source microseconds become samples since the origin: 10000 us at 48000 Hz is 480.
    m_in->pts = av_rescale(pts - m_origin, frame->sample_rate, 1000000);
    const int r = av_buffersrc_add_frame_flags(m_src, m_in.get(), 0);
    // On success the graph has taken the reference; on failure it is still here and must be let go
    // before m_in is used again.
    av_frame_unref(m_in.get());
    if (r < 0) {
        NcLog::ffError("", "sound edits not applied: av_buffersrc_add_frame_flags", r);
        drop();
        m_failed = true;
        return false;
    }
    pull(floor, output);
    return true;
}

void NcPlayerAudioEdits::drain(int64_t floor, NcAudioOutput& output)
{
    if (!m_src || m_ended)
        return;
    // Set before the end is sent, so a second drain does nothing and the next frame to be edited
    // starts a new graph.
    m_ended = true;
    // A null frame marks the end of the input, which makes the filters give up what they still
    // hold.
    if (av_buffersrc_add_frame_flags(m_src, nullptr, 0) >= 0)
        pull(floor, output);
}

bool NcPlayerAudioEdits::build(const AVFrame* frame, NcAudioOutput& output, int64_t origin)
{
    NcEditGraph::Audio in;
    in.sampleRate = frame->sample_rate;
    in.sampleFmt = frame->format;
    in.outSampleRate = output.sampleRate();
    in.outSampleFmt = AV_SAMPLE_FMT_S16;
    NcEditGraph graph;
    if (m_interrupt.callback)
        graph.setInterrupt(m_interrupt);
    bool ok = av_channel_layout_copy(&in.layout, &frame->ch_layout) >= 0;
    av_channel_layout_default(&in.outLayout, output.channels());
    // The source plays on past any length: the graph is not cut, the music ends with it.
    ok = ok && graph.buildAudio(m_settings, in, origin, 0);
    // The layouts may own memory, so they are released whether or not the build succeeded.
    av_channel_layout_uninit(&in.layout);
    av_channel_layout_uninit(&in.outLayout);
    if (!ok) {
        NcLog::error("", "sound edits not applied, the sound plays unprocessed: " + graph.error());
        return false;
    }
    // The end points are read while the builder still has the graph; release then hands its
    // ownership to m_graph.
    m_src = graph.source();
    m_sink = graph.sink();
    m_graph.reset(graph.release());
    m_origin = origin;
    m_outFrames = 0;
    m_ended = false;
    m_speedFactor = NcEditGraph::speedFactor(m_settings);
    if (!m_out)
        m_out = nc::makeFrame();
    return m_out != nullptr;
}

void NcPlayerAudioEdits::pull(int64_t floor, NcAudioOutput& output)
{
    const int channels = output.channels();
    const int rate = output.sampleRate();
    if (channels <= 0 || rate <= 0)
        return;
    // Each sample handed out stands for this much of the source: more than its own length when fast.
    const double usPerFrame = 1000000.0 / rate * m_speedFactor;
    // A negative answer means either that more input is needed or that the graph has ended; both
    // stop the loop.
    while (av_buffersink_get_frame(m_sink, m_out.get()) >= 0) {
        const int frames = m_out->nb_samples;
        // The graph starts at its origin and fills any gap in the source's timing, so the samples
        // counted so far say where this frame lies in the source.
        const int64_t at = m_origin + static_cast<int64_t>(std::llround(m_outFrames * usPerFrame));
        // Whole frames are counted, including samples skipped below, or later times would slip
        // back. With 48000 Hz and a factor of 2, 4800 samples move the time on by 200000 us.
        m_outFrames += frames;
        // A frame at 1000000 with the floor at 1010000 loses 480 samples at 48000 Hz and factor 1.
        int skip = 0;
        if (at < floor)
            skip = static_cast<int>(
                std::min<int64_t>(frames, static_cast<int64_t>((floor - at) / usPerFrame)));
        // The samples are read as interleaved 16-bit values with the output's channel count, so a
        // frame of another shape is left out.
        if (skip < frames && m_out->format == AV_SAMPLE_FMT_S16 && m_out->ch_layout.nb_channels == channels) {
            const int16_t* samples = reinterpret_cast<const int16_t*>(m_out->data[0]);
            // The skip counts samples per channel, hence the multiplication, and the time passed
            // on moves by the same amount.
            output.push(samples + static_cast<size_t>(skip) * channels, frames - skip,
                at + static_cast<int64_t>(std::llround(skip * usPerFrame)), usPerFrame);
        }
        av_frame_unref(m_out.get());
    }
}
