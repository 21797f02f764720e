#pragma once

#include "NcAudioOutput.h"
#include "NcLog.h"
#include "NcPlayerDecoder.h"
#include "NcPlayerEdits.h"
#include "NcPlayerSeeker.h"
#include "NcVideoOutput.h"
#include "NorvaCodec.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// The playback thread of a player and the state it shares with the calling threads. The thread owns the
// decoding once the source is open: it takes the commands the player queues, keeps decoded material
// ahead of the clock, and hands each picture to the frame callbacks when the clock reaches it.
// NcPlayer is the calling side.
class NcPlayback
{
protected:
    NcPlayback() = default;
    ~NcPlayback() = default;
    NcPlayback(const NcPlayback&) = delete;
    NcPlayback& operator=(const NcPlayback&) = delete;

    enum class State
    {
        Closed,
        Paused,
        Playing,
        Stopped,
        Completed
    };
    enum class Cmd
    {
        Play,
        Pause,
        Stop,
        Seek,
        KeySeek,
        Step,
        KeyStep,
        Show,
        Update,
        Refresh,
        Speed,
        Tracks,
        Edits,
        Barrier,
        Quit
    };
    struct Command
    {
        Cmd type = Cmd::Barrier;
        int64_t value = 0;
        int extra = 0;
        int extra2 = 0;
        uint64_t id = 0;
        bool async = false;
        bool waited = false;
    };
    // The edits of the sound (volume, rate, equaliser, music); any thread, the latest wins. The playback
    // thread builds their graph and makes the queued sound again with them, so the caller never waits.
    void setAudioEdits(const NcEditSettings& settings) { m_decoder.audioEdits().setEdits(settings); }

    using Picture = NcPlayerDecoder::Picture;
    using Program = NcPlayerDecoder::Program;
    // The thread's loop: commands first, then rounds of playing while playing.
    void run();
    // Selects a program and positions within it (-1 for none); opens decoders and the sound output.
    bool useTracks(int program, int video, int audio);
    // What the search of an open found.
    enum class First
    {
        Picture, // the first picture waits in the queue (without pictures: the first sound)
        Sound, // sound only: the decoders stand at the start again, pictures show once one decodes
        Nothing, // a header that reads over data that decodes to nothing
        Stopped, // stop asked to give up
        Failed // the source could not be opened or has no track to play (the reason recorded)
    };
    // While opening (the calling thread): reads on from the start until the first picture waits in the
    // queue (for a source without pictures, the first sound), within the decoder's search bound and
    // asking stop between reads. A source whose sound decodes while its first picture lies past the
    // bound opens with its sound; one read to its end with sound but no picture holds none to show and
    // plays as the sound it is, its picture stream left out. What the first play needs is queued too
    // (prefill), so that the play reads nothing.
    First decodeFirst(const std::function<bool()>& stop);

    // Source, set by open and track changes, read under m_mutex.
    std::string m_path;
    bool m_disc = false;
    unsigned m_requestWidth = 0;
    unsigned m_requestHeight = 0;
    std::vector<Program> m_programs;
    int m_programIndex = 0;
    int m_videoIndex = -1; // positions within the program
    int m_audioIndex = -1;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int64_t m_duration = 0;
    int64_t m_frameDuration = 40000;
    bool m_rendererFailed = false;
    bool m_canSeek = false;
    NcFirstError m_error;

    // A seek that reads its source forward gives way to a newer request or a Stop. The decoder's read
    // budget keeps it until its next job starts: it outlives the decoder.
    const std::function<bool()> m_newerRequest = [this] { return newerRequestPending(); };
    // Playback thread only, once open (the outputs are thread-safe).
    NcAudioOutput m_output;
    NcVideoOutput m_video;
    NcPlayerDecoder m_decoder { m_output, m_error };
    bool m_audioMaster = false;
    int64_t m_clockBase = 0;
    std::chrono::steady_clock::time_point m_clockStart;
    NcPlayerSeeker::Cursor m_cursor;
    NcPlayerSeeker m_seeker { m_decoder, m_output, m_video, m_cursor, m_newerRequest };

    // Shared with the calling threads.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_doneSignal;
    std::deque<Command> m_commands;
    std::unordered_map<uint64_t, bool> m_results;
    uint64_t m_nextId = 1;
    uint64_t m_doneId = 0;
    State m_state = State::Closed;
    // The open's search: done, and what it found (the opener waits for it).
    bool m_searched = false;
    First m_found = First::Nothing;
    int64_t m_position = 0;
    int64_t m_videoTime = 0;
    bool m_async = false;
    int64_t m_asyncWindow = 0;
    // Seeks with a smaller id give way; the seek being executed (0: none).
    uint64_t m_cancelBefore = 0;
    uint64_t m_seekRunning = 0;
    int m_speed = 100;
    bool m_loop = false;
    int64_t m_interval = 50000;
    // The playback thread object: only open and close touch it, under m_lifeMutex.
    std::thread m_thread;
    // Set by the playback thread itself when it begins, cleared once it is joined: any thread may ask
    // whether it is the playback thread without a lock.
    std::atomic<std::thread::id> m_threadId {};
    std::atomic<bool> m_quit { false };
    std::atomic<bool> m_opening { false };

    mutable std::mutex m_bytesMutex;
    std::map<const unsigned char*, unsigned> m_waves;
    std::atomic<unsigned> m_volume { 100 };
    std::atomic<unsigned> m_rendererVolume { 100 };
    std::atomic<bool> m_wave { false };

    // The edit record and its picture graph. Last, so that its builder thread, which queues commands,
    // ends before the queue goes.
    NcPlayerEdits m_edits;

private:
    bool execute(const Command& c);
    bool doSpeed(int percent);

    // One round of playing; returns how long to wait before the next (microseconds).
    int64_t playRound();
    // The steps of a round.
    bool decodeAhead(int& reads);
    int64_t followClock();
    void showDuePicture(int64_t clock);
    // Publishes the position; true when the end was reached (and the loop restarted or playing ended).
    bool reachEnd(int64_t clock);
    int64_t nextWait(int64_t clock, int reads) const;

    bool startPlaying();
    void pausePlaying();
    void stopPlaying();
    int64_t masterClock() const;
    void anchorClock(int64_t position);
    // Plays on from position with the given picture first (null: none), on a fresh clock.
    void restartAt(int64_t position, nc::FramePtr first);

    bool doSeek(int64_t target, bool async, bool keyFrame);
    bool doStep(int direction);
    bool doKeyStep(int direction);
    bool doShow(bool both, bool fresh);
    bool doTracks(int program, int video, int audio);
    // Takes settings whose graph became ready: the one place a new snapshot is applied. True when one came.
    bool takeSettings();
    // Takes new settings; a player that does not play processes its current picture again with them, for
    // the next show.
    void applySettings();
    // Shows the picture a playback (re)starts from: current and delivered.
    void showFirst(nc::FramePtr picture);
    // A playback that starts at position inside a lead of sound shows the first picture at once, as the
    // output holds it there, rather than what was shown before (maybe another source's) until it starts.
    void showLeadPicture(int64_t position);
    void prefill();
    bool newerRequestPending();
    // A stop or the close waits: a search near its picture still gives way to these.
    bool endRequestPending();
    bool ensureCurrent();
    void setCurrent(nc::FramePtr picture, int64_t pts);
    // Shows a picture the playback stands at now: current, delivered, and the position.
    void showAt(nc::FramePtr picture, int64_t pts);
};
