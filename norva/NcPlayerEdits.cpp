#include "NcPlayerEdits.h"

#include "NcGlobal.h"
#include "NcLog.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <algorithm>

namespace {
constexpr int kMaxSlots = 3;
// The preview's graph runs on one thread: it is rebuilt at every change, and starting a pool of one thread
// per processor for each build took most of a change's time (about 50 ms down to 13 ms on 8 cores), while
// a 720p picture's filters need a few milliseconds of the frame's 33.
constexpr int kPreviewThreads = 1;

// Whether the record changes the picture at all; without, an upright source needs no graph.
bool changesPicture(const NcEditSettings& s)
{
    if (s.brightness != 0 || s.saturation != 100 || s.contrast != 100 || s.hue != 0)
        return true;
    if (s.cropX != 0 || s.cropY != 0 || s.cropWidth != 1 || s.cropHeight != 1)
        return true;
    if (s.aspectX != 0 || s.aspectY != 0 || s.rotate % 360 != 0 || s.mirror != 0)
        return true;
    for (const auto& w : s.watermarks) {
        if (!w.image.file.empty() || !w.text.text.empty())
            return true;
    }
    return !s.subtitleFile.empty() || s.subtitleStream >= 0 || s.closedCaptions;
}

// Without a graph the picture is scaled to the processed size as it is. That is the output's picture
// only when it fills the frame asked for at its display aspect; otherwise the graph places it in the
// frame (bars around it), as the converter does: a 4:3 source previewed in a 16:9 frame is not stretched.
bool fillsFrame(const NcEditSettings& s, const NcPlayerEdits::Source& source)
{
    if (!source.sizeRequested)
        return true;
    NcEditGraph::Placement place;
    if (!NcEditGraph::placement(s, source.video, place))
        return true;
    return place.width == place.frameWidth && place.height == place.frameHeight;
}
} // namespace

NcPlayerEdits::NcPlayerEdits()
{
    m_builder = std::thread([this] { builderLoop(); });
}

NcPlayerEdits::~NcPlayerEdits()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_builtSignal.notify_all();
    m_builder.join();
}

bool NcPlayerEdits::edit(const std::function<bool(NcConvertConfig&)>& write)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!write(m_record))
        return false;
    scheduleLocked();
    return true;
}

bool NcPlayerEdits::editSlot(const std::function<bool(NcConvertConfig&)>& write)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_slotRefused || !write(m_record))
        return false;
    scheduleLocked();
    return true;
}

bool NcPlayerEdits::editPreview(const std::function<void(Preview&, Preview::Slot&)>& write)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_slotRefused)
        return false;
    const int slot = std::min(std::max(m_record.watermarkIndex, 0), kMaxSlots - 1);
    write(m_preview, m_preview.overlays[slot]);
    scheduleLocked();
    return true;
}

bool NcPlayerEdits::setBorderAlpha(int alpha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_preview.borderAlpha = alpha;
    scheduleLocked();
    return true;
}

bool NcPlayerEdits::chooseSlot(unsigned index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = m_record.watermarkMaxCount > 0 ? std::min(m_record.watermarkMaxCount, kMaxSlots) : kMaxSlots;
    if (index >= static_cast<unsigned>(count)) {
        m_slotRefused = true;
        return false;
    }
    m_slotRefused = false;
    m_record.watermarkIndex = static_cast<int>(index);
    m_record.watermark();
    scheduleLocked();
    return true;
}

bool NcPlayerEdits::beginBatch()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_depth;
    return true;
}

bool NcPlayerEdits::endBatch()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth == 0)
        return false;
    if (--m_depth == 0)
        scheduleLocked();
    return true;
}

void NcPlayerEdits::endAllBatches()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth == 0)
        return;
    m_depth = 0;
    scheduleLocked();
}

void NcPlayerEdits::setReadyHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readyHandler = std::move(handler);
}

void NcPlayerEdits::setSource(const Source& source)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_source = source;
    m_haveSource = true;
    // Inside a batch too: the new source gets the settings applied before the batch began.
    requestBuildLocked();
}

void NcPlayerEdits::clearSource()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_haveSource = false;
    m_ready.reset();
    m_installed.reset();
    m_builtGeneration = m_generation;
    m_builtSignal.notify_all();
}

uint64_t NcPlayerEdits::requested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_generation;
}

bool NcPlayerEdits::waitBuilt(uint64_t generation)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_builtSignal.wait(lock, [&] { return m_quit || !m_haveSource || m_builtGeneration >= generation; });
    return !m_quit;
}

void NcPlayerEdits::scheduleLocked()
{
    // Inside a batch nothing is applied; a snapshot is only ever of a whole batch.
    if (m_depth > 0)
        return;
    m_applied = m_record;
    m_appliedPreview = m_preview;
    requestBuildLocked();
}

void NcPlayerEdits::requestBuildLocked()
{
    if (!m_haveSource)
        return;
    ++m_generation;
    m_pending = true;
    m_wake.notify_all();
}

NcOverlayBoxes::Boxes NcPlayerEdits::currentBoxes(int width, int height)
{
    NcEditSettings settings;
    int slot = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        settings = NcEditSettings::fromConfig(m_applied);
        slot = m_applied.watermarkIndex;
    }
    return m_boxes.measure(settings, slot, width, height);
}

NcEditSettings NcPlayerEdits::settingsLocked() const
{
    NcEditSettings s = NcEditSettings::fromConfig(m_applied);
    s.borderAlpha = m_appliedPreview.borderAlpha;
    for (int i = 0; i < kMaxSlots; ++i)
        s.imageBorder[i] = m_appliedPreview.overlays[i].imageBorder != 0;
    // The subtitle shown: the file, else the video's closed captions, else a track of the source.
    if (s.subtitleFile.empty() && m_applied.closedCaptions) {
        s.subtitleSource = m_source.url;
        s.subtitleSourceStartUs = m_source.startUs;
        s.closedCaptions = true;
        s.captionStream = m_source.videoStream;
    } else if (s.subtitleFile.empty() && m_applied.subtitleIndex >= 0
        && static_cast<size_t>(m_applied.subtitleIndex) < m_source.subtitleStreams.size()) {
        s.subtitleSource = m_source.url;
        s.subtitleStream = m_source.subtitleStreams[static_cast<size_t>(m_applied.subtitleIndex)];
        s.subtitleSourceStartUs = m_source.startUs;
    }
    return s;
}

void NcPlayerEdits::builderLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_pending; });
        if (m_quit)
            return;
        // Only the latest snapshot is built: changes that came during a build are taken together.
        m_pending = false;
        auto b = std::make_unique<Built>();
        b->generation = m_generation;
        b->settings = settingsLocked();
        b->source = m_source;
        const Preview preview = m_appliedPreview;
        lock.unlock();
        frameTexts(b->settings, b->source, preview);
        b->needed = b->source.videoStream >= 0
            && (changesPicture(b->settings) || b->source.video.displayRotation != 0
                || !fillsFrame(b->settings, b->source));
        bool ok = !b->needed || buildGraph(*b);
        if (!ok)
            NcLog::error(b->source.url, "the picture's edits could not be applied; the previous ones stay");
        lock.lock();
        if (ok && m_haveSource && (!m_ready || m_ready->generation < b->generation))
            m_ready = std::move(b);
        const uint64_t generation = b ? b->generation : m_ready->generation;
        std::function<void()> handler = ok ? m_readyHandler : nullptr;
        lock.unlock();
        if (handler)
            handler();
        lock.lock();
        // Counted as built once handed over: a waiter then finds the playback thread's command queued.
        m_builtGeneration = std::max(m_builtGeneration, generation);
        m_builtSignal.notify_all();
    }
}

void NcPlayerEdits::frameTexts(NcEditSettings& s, const Source& source, const Preview& preview)
{
    if (source.videoStream < 0 || s.borderAlpha <= 0)
        return;
    NcEditGraph::Placement place;
    bool placed = false;
    for (int i = 0; i < kMaxSlots && static_cast<size_t>(i) < s.watermarks.size(); ++i) {
        if (!preview.overlays[i].textBorder || s.watermarks[static_cast<size_t>(i)].text.text.empty())
            continue;
        // The frame is the box the getters report, measured on the picture the graph draws the text on.
        if (!placed && !(placed = NcEditGraph::placement(s, source.video, place)))
            return;
        const NcOverlayBoxes::Box box = m_boxes.measure(s, i, place.frameWidth, place.frameHeight).text;
        s.textFrame[i].width = box.width;
        s.textFrame[i].height = box.height;
    }
}

bool NcPlayerEdits::buildGraph(Built& b)
{
    // The renderer of the subtitles goes back first, for the new graph to take it again.
    b.subtitles.reset();
    b.graph.reset();
    b.src = b.sink = nullptr;
    b.lastPts = INT64_MIN;
    if (!b.needed)
        return true;
    NcEditGraph graph;
    graph.setInterrupt(NcGlobal::interruptCallback());
    graph.setThreads(kPreviewThreads);
    if (!graph.buildVideo(b.settings, b.source.video, 0, 0))
        return false;
    b.src = graph.source();
    b.sink = graph.sink();
    b.graph.reset(graph.release());
    b.subtitles = graph.releaseSubtitles();
    return b.graph != nullptr;
}

bool NcPlayerEdits::takeReady()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_ready)
        return false;
    m_installed = std::move(m_ready);
    return true;
}

nc::FramePtr NcPlayerEdits::process(const AVFrame* picture, int64_t pts)
{
    Built* b = m_installed.get();
    if (!picture || !b || !b->needed)
        return nullptr;
    // Decoders may hand out another pixel format than they announced, and broadcasts change their picture
    // size: the graph follows the pictures.
    NcEditGraph::Video& v = b->source.video;
    if (picture->width != v.width || picture->height != v.height || picture->format != v.pixFmt) {
        v.width = picture->width;
        v.height = picture->height;
        v.pixFmt = picture->format;
        b->graph.reset();
    }
    // A graph takes its pictures in time order: going back (a seek, the paused picture processed
    // again) starts a fresh one.
    if (!b->graph || pts <= b->lastPts) {
        if (!buildGraph(*b))
            return nullptr;
    }
    nc::FramePtr in(av_frame_clone(picture));
    if (!in)
        return nullptr;
    in->pts = pts;
    b->lastPts = pts;
    if (av_buffersrc_add_frame_flags(b->src, in.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return nullptr;
    nc::FramePtr out = nc::makeFrame();
    nc::FramePtr last;
    while (out && av_buffersink_get_frame(b->sink, out.get()) >= 0) {
        last = std::move(out);
        out = nc::makeFrame();
    }
    if (last && b->subtitles && !b->subtitles->draw(*last, av_buffersink_get_time_base(b->sink)))
        return nullptr;
    return last;
}
