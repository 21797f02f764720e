#pragma once

#include "NcAv.h"
#include "NcEditSettings.h"

#include <cstdint>
#include <mutex>

extern "C" {
#include <libavformat/avio.h>
}

class NcAudioOutput;
struct AVFilterContext;

// The player's sound through the converter's audio edit graph (volume, rate, equaliser, background
// music, and the playing speed as a tempo change that keeps the pitch), so that what plays is what a
// conversion writes. The playing speed takes the place of the edits' own speed. Settings come from any
// thread and the latest wins; the thread that decodes acknowledges them (at a seek, or at its next
// round of playing) and builds their graph, so no caller waits for it.
//
// The graph's time 0 is the source time it starts at (its origin): after a seek the sound restarts
// there, background music included, at the music's own offset. A graph that cannot be built (a music
// file gone since it was set, a format the filters refuse) leaves the sound unprocessed, and playback
// goes on; the same edits are not tried again until something changes.
class NcPlayerAudioEdits
{
public:
    NcPlayerAudioEdits() = default;
    NcPlayerAudioEdits(const NcPlayerAudioEdits&) = delete;
    NcPlayerAudioEdits& operator=(const NcPlayerAudioEdits&) = delete;

    // Any thread.
    void setEdits(const NcEditSettings& settings);

    // Whether the edits of the sound or the speed changed since acknowledge: the sound queued so far was
    // made without them.
    bool changePending(int speed) const;
    // The latest edits are the ones the sound is made with from now on. Until then the graph keeps the
    // ones acknowledged before, so a burst of changes costs one graph build at each acknowledge, not
    // one per decoded frame.
    void acknowledge(int speed);

    // The rest belongs to the thread that decodes.
    // Ends the graph's own file reads (the music) when it answers non-zero.
    void setInterrupt(const AVIOInterruptCB& interrupt) { m_interrupt = interrupt; }
    // The next sound is a new stretch starting at source time origin (a seek, a flush, a new source).
    void restart(int64_t origin);
    // Passes a decoded frame whose first sample is at source time pts through the graph into output,
    // sound before floor left out. False when the frame is to play unprocessed instead: nothing to
    // edit at normal speed, or no graph could be built for these edits.
    bool take(const AVFrame* frame, int64_t pts, int speed, int64_t floor, NcAudioOutput& output);
    // The source ended: what the graph still holds goes out.
    void drain(int64_t floor, NcAudioOutput& output);
    // Whether a graph is in use.
    bool active() const { return m_src != nullptr; }

    // Whether these edits at this speed leave the sound as it is.
    static bool neutral(const NcEditSettings& s, int speed);
    // Whether two settings edit the sound alike (the picture's edits aside).
    static bool sameSound(const NcEditSettings& a, const NcEditSettings& b);

private:
    struct Key
    {
        uint64_t generation = 0;
        int speed = 100;
        int rate = 0;
        int format = -1;
        uint64_t layout = 0; // the channel mask, 0 for an order without one
        int channels = 0;
        int outRate = 0;
        int outChannels = 0;
    };
    bool sameKey(const Key& k) const;
    bool build(const AVFrame* frame, NcAudioOutput& output, int64_t origin);
    void drop();
    // Moves what the sink has into output.
    void pull(int64_t floor, NcAudioOutput& output);

    mutable std::mutex m_mutex;
    NcEditSettings m_pending; // under m_mutex
    uint64_t m_generation = 1; // under m_mutex, counts changes of the sound's edits
    // The thread that decodes writes these under m_mutex and reads them without it.
    uint64_t m_seenGeneration = 1;
    int m_seenSpeed = 100;
    NcEditSettings m_acknowledged;

    AVIOInterruptCB m_interrupt {};
    nc::FilterGraphPtr m_graph;
    AVFilterContext* m_src = nullptr;
    AVFilterContext* m_sink = nullptr;
    Key m_key;
    bool m_haveKey = false;
    bool m_failed = false;
    bool m_neutral = true;
    NcEditSettings m_settings; // the edits of the key, the playing speed in place of the edit's own
    bool m_ended = false; // the graph got its end: a new one is needed for more sound
    int64_t m_origin = 0;
    bool m_restartPending = true;
    int64_t m_restartAt = 0;
    double m_speedFactor = 1.0;
    int64_t m_outFrames = 0; // handed out since the origin
    nc::FramePtr m_in;
    nc::FramePtr m_out;
};
