#pragma once

#include "NcPlayback.h"
#include "NorvaCodec.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// A player handle: one source played in real time. The playback thread (NcPlayback) owns every FFmpeg
// context once the source is open. This is the calling side: calls from other threads become commands
// for that thread; the ones that move the picture wait until it is delivered.
class NcPlayer : private NcPlayback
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
    // Ends an open in progress and any later one: a release does so before it waits for the calls.
    void abandon() { m_abandoned = true; }
    bool isOpen() const;
    // True on the playback thread, that is inside a frame callback.
    bool onPlaybackThread() const;

    bool play();
    bool pause();
    bool stop();
    bool seek(uint64_t time, bool keyFrame);
    bool beginAsyncSeek(uint64_t window);
    bool endAsyncSeek();
    // Seeks asked for before this call give way: the one running returns at once, those waiting never
    // start.
    bool cancelSeeks();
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
    // Size of the processed picture the frame callback gets; 0 x 0 before an open.
    void processedSize(int& width, int& height) const { m_video.outputSize(width, height); }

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

    // The edit record and its picture graph; setters work whether a source is open or not.
    NcPlayerEdits& edits() { return m_edits; }
    // The source open and the tracks played, for an info handle on the same; false when closed.
    bool sourceChoice(std::string& path, bool& disc, int& program, int& video, int& audio) const;

    bool enableWave(bool on);
    // asHeard: after the volumes (the output data) rather than before them (the wave data).
    unsigned char* waveData(unsigned channels, bool asHeard = false);
    unsigned waveSize(const unsigned char* bytes) const;
    bool freeWave(unsigned char* bytes);

private:
    // Calling side.
    bool command(Cmd type, int64_t value = 0, int extra = 0, int extra2 = 0, bool async = false);
    // Under m_lifeMutex, not on the playback thread.
    void closeLocked();
    // The playback thread's first work: opens the source and chooses its first playable program's tracks.
    bool openSource(const std::string& url, const std::string& demuxer);
    // While opening: waits for the playback thread's search result; false as soon as the open is to give
    // up (the thread still searching).
    bool awaitFirst(First& found);
    void release();
    static int interruptProc(void* opaque);

    // Open and close (from any threads, also at once) follow one another: they replace the playback
    // thread and the source.
    std::mutex m_lifeMutex;
    std::atomic<bool> m_abandoned { false };
};
