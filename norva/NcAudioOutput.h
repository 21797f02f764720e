#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The sound output of one player: a queue of decoded 16-bit samples drained by an SDL2 device, the
// audio clock derived from what the device has taken, and a short history of played samples for the
// level view (the sound itself, before the volumes) and as heard (after them). Without a device the same
// queue is drained by the player's clock instead, so positions and wave data behave alike.
class NcAudioOutput
{
public:
    NcAudioOutput() = default;
    ~NcAudioOutput();
    NcAudioOutput(const NcAudioOutput&) = delete;
    NcAudioOutput& operator=(const NcAudioOutput&) = delete;

    // Sound at rates outside these bounds comes from no real recording (telephony starts at 8 kHz,
    // studio masters end at 768 kHz); a source declaring one is refused rather than resampled.
    static constexpr int kMinSourceRate = 1000;
    static constexpr int kMaxSourceRate = 768000;
    static bool acceptsSourceRate(int rate) { return rate >= kMinSourceRate && rate <= kMaxSourceRate; }
    // The device runs at a standard rate whatever the source's: 44.1 kHz for that family of rates,
    // 48 kHz for the others. The player resamples to it.
    static int deviceRate(int sourceRate) { return sourceRate % 11025 == 0 ? 44100 : 48000; }

    // Opens a device for interleaved signed 16-bit samples at this rate and channel count; false when
    // none opens (the queue then works without a device) or the rate is not a device rate. Starts paused.
    bool open(int sampleRate, int channels);
    void close();
    bool hasDevice() const;
    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }

    // Queues samples whose first frame is at source time pts; each frame stands for usPerFrame
    // microseconds of the source (more than the output's frame time when playing fast).
    void push(const int16_t* samples, int frames, int64_t pts, double usPerFrame);
    // Output time (microseconds) still queued.
    int64_t queuedUs() const;
    // Drops everything queued; the clock stands at position.
    void clear(int64_t position);
    void setPaused(bool paused);
    // Source time being heard now.
    int64_t clock() const;
    // Source time just after the last queued sample; the position when nothing is queued.
    int64_t endPts() const;
    // Everything queued has been played.
    bool drained() const;
    // Without a device: plays (drops) the queued samples before a source time.
    void consumeUntil(int64_t pts) { discard(pts, true); }
    // Drops queued samples before a source time without playing them.
    void dropBefore(int64_t pts) { discard(pts, false); }
    // Drops the queued samples from a source time on (never those the device has taken); answers the
    // source time the queue then ends at.
    int64_t dropFrom(int64_t pts);

    void setVolume(unsigned percent);
    void setRendererVolume(unsigned percent);

    void enableWave(bool on);
    // The last span microseconds of played sound as a WAV file image; channels 1 mixes to mono. asHeard:
    // with the volume and renderer volume it was played at.
    std::vector<uint8_t> waveImage(int64_t spanUs, unsigned channels, bool asHeard = false) const;

private:
    struct Chunk
    {
        std::vector<int16_t> samples;
        size_t read = 0; // frames taken
        int64_t pts = 0;
        double usPerFrame = 0;
    };

    void discard(int64_t pts, bool played);
    static void callback(void* user, uint8_t* stream, int len);
    void fill(int16_t* out, int frames);
    // Takes up to frames frames from the queue; the lock is held.
    int take(int16_t* out, int frames, bool withGain);
    // Scales samples by the volume and the renderer volume; the lock is held.
    void applyGain(int16_t* samples, size_t count) const;
    // The same frames before and after the gain; the lock is held.
    void keepHistory(const int16_t* samples, const int16_t* heard, int frames);
    int64_t bufferUs() const;

    mutable std::mutex m_mutex;
    void* m_slot = nullptr; // the device's slot in the pool of devices
    uint32_t m_device = 0;
    int m_rate = 0;
    int m_channels = 0;
    int m_deviceFrames = 0;
    std::deque<Chunk> m_queue;
    int64_t m_queuedFrames = 0;
    int64_t m_readPts = 0;
    double m_lastUsPerFrame = 0;
    bool m_paused = true;
    bool m_called = false; // the device took samples since the last clear or resume
    std::chrono::steady_clock::time_point m_callbackTime;
    unsigned m_volume = 100;
    unsigned m_rendererVolume = 100;
    bool m_wave = false;
    std::vector<int16_t> m_history; // ring of played frames
    std::vector<int16_t> m_heard; // the same frames as the device took them
    size_t m_historyPos = 0;
    size_t m_historyFrames = 0;
};
