#pragma once

#include "NcAudioOutput.h"
#include "NcLog.h"
#include "NorvaCodec.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// A player handle: one source played in real time. The playback thread owns every FFmpeg context once
// the source is open: it demuxes, decodes audio into the sound output and video into a short queue of
// pictures, and hands each picture to the frame callbacks when the clock reaches it. Calls from other
// threads become commands for that thread; the ones that move the picture wait until it is delivered.
class NcPlayer
{
public:
    NcPlayer();
    ~NcPlayer();
    NcPlayer(const NcPlayer&) = delete;
    NcPlayer& operator=(const NcPlayer&) = delete;

    // Each open first closes what was open. width and height: processed picture size (see the header).
    bool open(const std::string& path, bool disc, unsigned width, unsigned height);
    // A second player of the same source, standing where this one stands; null on failure.
    NcPlayer* reference();
    // False when called from the playback thread, which cannot wait for itself.
    bool close();
    bool isOpen() const;
    // True on the playback thread, that is inside a frame callback.
    bool onPlaybackThread() const;

    bool play();
    bool pause();
    bool stop();
    bool seek(uint64_t time, bool keyFrame);
    bool beginAsyncSeek(uint64_t window);
    bool endAsyncSeek();
    bool frameStep(int direction);
    bool keyFrameStep(int direction);
    bool changeSpeed(int percent);
    bool setTimeInterval(uint64_t interval);
    bool enableLoop(bool on);

    bool isCompleted() const;
    bool isPaused() const;
    bool isStopped() const;
    bool isRunning() const;
    bool canSeek() const;

    bool selectProgram(unsigned index);
    bool selectVideo(unsigned index);
    bool selectAudio(unsigned index);

    uint64_t duration() const;
    uint64_t playTime() const;
    uint64_t videoTime() const;
    bool hasVideo() const;
    bool hasAudio() const;
    int width() const;
    int height() const;
    int aspectX() const;
    int aspectY() const;

    bool setCallback(bool original, NcVideoFrameCallback callback, void* user);
    bool showFrame();
    bool updateFrame();
    bool refreshFrame();
    unsigned char* capture(unsigned width, unsigned height);
    bool freeImage(unsigned char* bytes);

    bool setVolume(uint64_t percent);
    bool setRendererVolume(uint64_t percent);
    bool rendererFailed() const;
    // Why the last open failed, or what could not be played of the source; empty when nothing failed.
    std::string errorMessage() const { return m_error.message(); }

    bool enableWave(bool on);
    unsigned char* waveData(unsigned channels);
    unsigned waveSize(const unsigned char* bytes) const;
    bool freeWave(unsigned char* bytes);

private:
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
    struct Picture
    {
        AVFrame* frame = nullptr;
        int64_t pts = 0;
        int64_t duration = 0;
    };
    struct Program
    {
        std::vector<int> video;
        std::vector<int> audio;
    };
    struct Callback
    {
        NcVideoFrameCallback function = nullptr;
        void* user = nullptr;
    };

    // Calling side.
    bool command(Cmd type, int64_t value = 0, int extra = 0, int extra2 = 0, bool async = false);

    // Playback thread.
    void run();
    bool execute(const Command& c);
    // One round of playing; returns how long to wait before the next (microseconds).
    int64_t playRound();
    bool startPlaying();
    void pausePlaying();
    void stopPlaying();
    int64_t masterClock() const;
    void anchorClock(int64_t position);
    bool doSeek(int64_t target, bool async, bool keyFrame);
    bool doStep(int direction);
    bool doKeyStep(int direction);
    bool doShow(bool both, bool fresh);
    bool doTracks(int program, int video, int audio);
    // Positions the decoders so that the picture at or before target is returned (owned by the caller)
    // and the pictures after it wait in the queue. Null without video, when cancelled by a newer
    // request, or when nothing could be decoded.
    AVFrame* seekAccurate(int64_t target, bool cancellable, int64_t forwardWindow);
    bool seekDemuxer(int64_t minTs, int64_t ts, int64_t maxTs);
    // Time of the last key frame at or before target by the demuxer's index; INT64_MAX when unknown.
    int64_t keyFrameBefore(int64_t target) const;
    void flushDecoding(int64_t audioFloor);
    // Reads and decodes one packet; false at the end of the source once the decoders are drained.
    bool readOne();
    void receiveVideo();
    void receiveAudio();
    void takeAudio(AVFrame* frame);
    bool ensureResampler(const AVFrame* frame);
    void pushFirst(AVFrame* picture);
    void prefill();
    bool newerRequestPending();
    void clearQueue();
    bool ensureCurrent();
    void deliver(const AVFrame* picture, bool original, bool processed);
    void setCurrent(AVFrame* picture, int64_t pts);
    // m_mutex is held.
    void followPictureSize(const AVFrame* picture);
    AVFrame* processedPicture(const AVFrame* source, int width, int height) const;

    // Open helpers (calling thread, before the playback thread starts).
    bool openInput(const std::string& url, const char* demuxer);
    bool useTracks(int program, int video, int audio);
    bool openDecoder(int stream, AVCodecContext** context);
    void closeDecoders();
    void computeOutputSize();
    void release();
    static int interruptProc(void* opaque);

    // Source, set by open and track changes, read under m_mutex.
    std::string m_path;
    bool m_disc = false;
    unsigned m_requestWidth = 0;
    unsigned m_requestHeight = 0;
    AVFormatContext* m_format = nullptr;
    std::vector<Program> m_programs;
    int m_programIndex = 0;
    int m_videoIndex = -1; // positions within the program
    int m_audioIndex = -1;
    int m_videoStream = -1;
    int m_audioStream = -1;
    AVCodecContext* m_videoDecoder = nullptr;
    AVCodecContext* m_audioDecoder = nullptr;
    int64_t m_duration = 0;
    int64_t m_startTime = 0;
    int64_t m_frameDuration = 40000;
    int m_width = 0;
    int m_height = 0;
    int m_aspectX = 0;
    int m_aspectY = 0;
    int m_outWidth = 0;
    int m_outHeight = 0;
    bool m_rendererFailed = false;
    bool m_canSeek = false;
    NcFirstError m_error;

    // Playback thread only.
    AVPacket* m_packet = nullptr;
    AVFrame* m_decoded = nullptr;
    SwrContext* m_resampler = nullptr;
    int m_resamplerSpeed = 100;
    int m_resamplerRate = 0;
    int m_resamplerFormat = -1;
    uint64_t m_resamplerLayout = 0;
    int m_resamplerChannels = 0;
    std::vector<int16_t> m_samples;
    std::deque<Picture> m_queue;
    bool m_demuxEnd = false;
    bool m_decodeEnd = false;
    int64_t m_audioFloor = 0;
    int64_t m_skipBefore = INT64_MIN; // seeking: pictures well before this time need not be decoded
    int64_t m_audioNext = 0;
    int64_t m_videoNext = 0;
    int64_t m_videoEnd = 0;
    bool m_audioMaster = false;
    int64_t m_clockBase = 0;
    std::chrono::steady_clock::time_point m_clockStart;
    bool m_needSeek = false; // the decoders no longer stand at the current picture
    bool m_haveCurrent = false;
    bool m_showNext = false; // the queue's first picture is shown even when late
    int64_t m_currentPts = 0;

    // Shared with the calling threads.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_doneSignal;
    std::deque<Command> m_commands;
    std::unordered_map<uint64_t, bool> m_results;
    uint64_t m_nextId = 1;
    uint64_t m_doneId = 0;
    State m_state = State::Closed;
    int64_t m_position = 0;
    int64_t m_videoTime = 0;
    bool m_async = false;
    int64_t m_asyncWindow = 0;
    int m_speed = 100;
    bool m_loop = false;
    int64_t m_interval = 50000;
    std::thread m_thread;
    std::thread::id m_threadId;
    std::atomic<bool> m_quit { false };
    std::atomic<bool> m_opening { false };

    // The picture shown last (source picture), for captures and re-deliveries.
    mutable std::mutex m_pictureMutex;
    AVFrame* m_current = nullptr;

    std::recursive_mutex m_callbackMutex;
    Callback m_processed;
    Callback m_original;

    NcAudioOutput m_output;
    mutable std::mutex m_bytesMutex;
    std::map<unsigned char*, unsigned> m_images;
    std::map<const unsigned char*, unsigned> m_waves;
    std::atomic<unsigned> m_volume { 100 };
    std::atomic<unsigned> m_rendererVolume { 100 };
    std::atomic<bool> m_wave { false };
};
