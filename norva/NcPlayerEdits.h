#pragma once

#include "NcAv.h"
#include "NcConvertConfig.h"
#include "NcEditGraph.h"
#include "NcEditSettings.h"
#include "NcOverlayBoxes.h"
#include "NcSubtitleDraw.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The edit record of a player and the picture graph made from it. Setters write the record from any
// thread; the graph is built on a thread of its own from a snapshot taken when no batch is open, the
// latest snapshot winning, and handed to the playback thread, which runs every picture through it.
class NcPlayerEdits
{
public:
    // What the graph needs to know of the source being played.
    struct Source
    {
        NcEditGraph::Video video; // decoded geometry, display rotation and the processed size
        bool sizeRequested = false; // the processed size was asked for, not taken from the source
        std::string url;
        int64_t startUs = 0; // the source's own start
        std::vector<int> subtitleStreams; // of the chosen program, as the info handle counts them
        int videoStream = -1; // -1: sound only, no picture graph
    };

    // What only the preview has: the overlay borders, per slot.
    struct Preview
    {
        struct Slot
        {
            int imageBorder = 0;
            int textBorder = 0; // frames the text's measured box
        };
        int borderAlpha = 255;
        Slot overlays[3]; // not "slots": Qt defines that word as a macro in the tests that include this header
    };

    NcPlayerEdits();
    ~NcPlayerEdits();
    NcPlayerEdits(const NcPlayerEdits&) = delete;
    NcPlayerEdits& operator=(const NcPlayerEdits&) = delete;

    // Record side, any thread. The writer answers whether it took the value; a taken value outside a
    // batch is applied.
    bool edit(const std::function<bool(NcConvertConfig&)>& write);
    // An overlay setter: refused while the last slot choice was refused.
    bool editSlot(const std::function<bool(NcConvertConfig&)>& write);
    // A preview value of the current overlay slot; refused like editSlot.
    bool editPreview(const std::function<void(Preview&, Preview::Slot&)>& write);
    // The overlay borders' alpha, one for all slots.
    bool setBorderAlpha(int alpha);
    // Chooses the overlay slot: refused past the announced count (at most three).
    bool chooseSlot(unsigned index);
    bool beginBatch();
    bool endBatch();
    // A close ends a batch left open.
    void endAllBatches();
    // Where the graph puts the current overlay slot's text and image, as the last whole batch left them,
    // on a width x height processed picture.
    NcOverlayBoxes::Boxes currentBoxes(int width, int height);
    // Called (on the builder's thread) when a new graph is ready for the playback thread.
    void setReadyHandler(std::function<void()> handler);

    // Playback side.
    void setSource(const Source& source);
    void clearSource();
    // The generation of the latest snapshot, and a wait until a graph for it (or a later one) was built
    // and handed to the ready handler, or refused.
    uint64_t requested() const;
    bool waitBuilt(uint64_t generation);

    // Playback thread only. Takes a graph that became ready; true when one came.
    bool takeReady();
    // The settings last taken (the whole record, sound included); null before the first.
    const NcEditSettings* applied() const { return m_installed ? &m_installed->settings : nullptr; }
    // The processed picture of a decoded one at pts: null when no graph is needed (no edits on an
    // upright source) or none could be built, so the caller scales the picture itself.
    nc::FramePtr process(const AVFrame* picture, int64_t pts);

private:
    struct Built
    {
        uint64_t generation = 0;
        bool needed = false;
        NcEditSettings settings;
        Source source;
        nc::FilterGraphPtr graph;
        AVFilterContext* src = nullptr;
        AVFilterContext* sink = nullptr;
        std::unique_ptr<NcSubtitleDraw> subtitles;
        int64_t lastPts = INT64_MIN;
    };

    // Under m_mutex. A change outside a batch becomes the applied record and is built.
    void scheduleLocked();
    // Builds the applied record again (for a new source).
    void requestBuildLocked();
    NcEditSettings settingsLocked() const;
    // Builder thread, unlocked: the measured boxes of the texts whose slots ask for a frame.
    void frameTexts(NcEditSettings& s, const Source& source, const Preview& preview);
    void builderLoop();
    static bool buildGraph(Built& b);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_builtSignal;
    NcConvertConfig m_record;
    Preview m_preview;
    // What the last whole batch left: the only state a graph is built from.
    NcConvertConfig m_applied;
    Preview m_appliedPreview;
    int m_depth = 0;
    bool m_slotRefused = false;
    bool m_haveSource = false;
    Source m_source;
    uint64_t m_generation = 0; // snapshots taken
    uint64_t m_builtGeneration = 0; // snapshots built or refused
    bool m_pending = false;
    bool m_quit = false;
    std::unique_ptr<Built> m_ready;
    std::function<void()> m_readyHandler;
    std::thread m_builder;

    // Keeps its text renderer set up for the next measure; locks itself.
    NcOverlayBoxes m_boxes;

    // Playback thread only.
    std::unique_ptr<Built> m_installed;
};
