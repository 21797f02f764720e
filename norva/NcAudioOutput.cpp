/*
 * Plays queued 16-bit sound through an SDL device and tells which media time is being heard. Sound
 * goes in as timed chunks through push(); SDL's thread takes it out through callback(), fill() and
 * take(), which move the read position that clock() is computed from. The queue, the clock and the
 * history share m_mutex, while a slot's own mutex ties a device to its present output. The
 * callback locks the slot first and m_mutex second, so other code must not wait for a slot while
 * holding m_mutex. An opened output starts paused, and sound flows after setPaused(false).
 */
#include "NcAudioOutput.h"

#include "NcByteOrder.h"
#include "NcLog.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {
// SDL's audio subsystem is process-wide and its set-up is not thread-safe: one lock for it and for the
// pool below.
std::mutex& sdlMutex()
{
    static std::mutex m;
    return m;
}
// Guarded by sdlMutex(). A failed start leaves it false, so the next open() tries again.
bool g_sdlStarted = false;

// Closing an SDL device waits for its thread to wake up, which costs tens of milliseconds; players are
// opened and closed often, so a closed output leaves its device paused in a pool for the next one.
struct DeviceSlot
{
    SDL_AudioDeviceID id = 0;
    int rate = 0;
    int channels = 0;
    int frames = 0;
    std::mutex mutex; // guards owner; the device callback holds it while it runs
    // Null while the device sits in the pool; the callback then writes silence.
    NcAudioOutput* owner = nullptr;
};
// Guarded by sdlMutex(). The pool owns the slots in it; open() takes one out and close() puts it
// back or deletes it.
std::vector<DeviceSlot*> g_idle;
constexpr size_t kMaxIdle = 4;

// Length of the ring that waveImage() reads, two seconds: 96000 frames at 48000 Hz.
constexpr int64_t kHistoryUs = 2000000;

using nc::put16;
using nc::put32;

// SDL keeps its error text in storage of the calling thread, which it frees only for threads of its own.
// Outputs are opened and closed on the caller's threads, which may end before the process: each call into
// SDL's device set-up releases that storage when it is done, whether SDL set an error or not.
struct SdlThreadStorageRelease
{
    SdlThreadStorageRelease() = default;
    SdlThreadStorageRelease(const SdlThreadStorageRelease&) = delete;
    SdlThreadStorageRelease& operator=(const SdlThreadStorageRelease&) = delete;
    ~SdlThreadStorageRelease() { SDL_TLSCleanup(); }
};

int64_t microsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t)
        .count();
}
} // namespace

// Detaches the device from this object before the members go, since the callback would otherwise
// reach a destroyed output.
NcAudioOutput::~NcAudioOutput()
{
    close();
}

// Closing first hands the previous device to the pool, so reopening with the same rate and
// channels can pick it up again. On failure the output has no device, but the new rate, channels
// and empty history stay set.
bool NcAudioOutput::open(int sampleRate, int channels)
{
    close();
    // The history and the device buffer are sized by the rate: only the device rates are taken.
    if ((sampleRate != 44100 && sampleRate != 48000) || channels <= 0 || channels > 2)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rate = sampleRate;
        m_channels = channels;
        m_history.assign(static_cast<size_t>(kHistoryUs * sampleRate / 1000000) * channels, 0);
        m_heard.assign(m_history.size(), 0);
        m_historyPos = 0;
        m_historyFrames = 0;
    }
    // About 20 ms per device buffer: small enough for a precise clock, large enough not to starve.
    int frames = 256;
    // Doubling from 256 gives 1024 frames at both rates: 44100 / 50 is 882 and 48000 / 50 is 960,
    // so a buffer lasts about 23 or 21 ms.
    while (frames < sampleRate / 50)
        frames *= 2;
    DeviceSlot* slot = nullptr;
    {
        std::lock_guard<std::mutex> sdl(sdlMutex());
        // Declared after the lock, so it runs before the lock is released, and after the error
        // texts below have been read.
        SdlThreadStorageRelease release;
        // A pooled device fits only with the same rate and channel count, as its callback format
        // was fixed when it was opened.
        for (auto it = g_idle.begin(); it != g_idle.end(); ++it) {
            if ((*it)->rate == sampleRate && (*it)->channels == channels) {
                slot = *it;
                g_idle.erase(it);
                break;
            }
        }
        if (!slot) {
            if (!g_sdlStarted) {
                // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads: the
                // program that plays sound would no longer end on them.
                SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
                if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                    NcLog::error("", std::string("no sound output: ") + SDL_GetError());
                    return false;
                }
                g_sdlStarted = true;
            }
            // The slot exists before the device because SDL hands its address to the callback. It
            // has no owner yet, so an early callback would only give silence.
            slot = new DeviceSlot;
            SDL_AudioSpec wanted {};
            wanted.freq = sampleRate;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = static_cast<Uint8>(channels);
            wanted.samples = static_cast<Uint16>(frames);
            wanted.callback = &NcAudioOutput::callback;
            wanted.userdata = slot;
            SDL_AudioSpec got {};
            // No allowed changes: SDL converts to whatever the hardware takes.
            slot->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
            // Pooled devices have no owner, so they can be given up to free the driver for one
            // more attempt.
            if (slot->id == 0 && !g_idle.empty()) {
                // Some drivers (the dummy one among them) open one device at a time.
                for (DeviceSlot* idle : g_idle) {
                    SDL_CloseAudioDevice(idle->id);
                    delete idle;
                }
                g_idle.clear();
                slot->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
            }
            if (slot->id == 0) {
                NcLog::error("", std::string("no sound device: ") + SDL_GetError());
                delete slot;
                return false;
            }
            slot->rate = sampleRate;
            slot->channels = channels;
            // The clock relies on the real buffer length, so the size SDL reports wins over the
            // one asked for.
            slot->frames = got.samples > 0 ? got.samples : frames;
        }
    }
    {
        std::lock_guard<std::mutex> lock(slot->mutex);
        slot->owner = this;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_slot = slot;
    m_device = slot->id;
    m_deviceFrames = slot->frames;
    // Matches the device: SDL opens devices paused, and close() pauses one before pooling it.
    m_paused = true;
    return true;
}

void NcAudioOutput::close()
{
    // The slot is taken out under m_mutex but handled after its release. The callback locks the
    // slot and then m_mutex, so holding both here in the other order could deadlock.
    DeviceSlot* slot = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        slot = static_cast<DeviceSlot*>(m_slot);
        m_slot = nullptr;
        m_device = 0;
    }
    if (slot) {
        SDL_PauseAudioDevice(slot->id, 1);
        {
            // Once the owner is cleared no callback reaches this output any more.
            std::lock_guard<std::mutex> lock(slot->mutex);
            slot->owner = nullptr;
        }
        // By now the device is paused and ownerless, which the pool expects of its slots. Beyond
        // kMaxIdle the device is really closed.
        std::lock_guard<std::mutex> sdl(sdlMutex());
        SdlThreadStorageRelease release;
        if (g_idle.size() < kMaxIdle) {
            g_idle.push_back(slot);
        } else {
            SDL_CloseAudioDevice(slot->id);
            delete slot;
        }
    }
    // The read position, the rate and the history are kept, so clock() and waveImage() still
    // answer after closing.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_queuedFrames = 0;
    m_called = false;
    m_paused = true;
}

// Copies the samples, so the caller may reuse its buffer. A frame is one sample per channel;
// usPerFrame is the media time each frame covers, which differs from 1000000 / rate when sound
// plays faster or slower than its media time.
void NcAudioOutput::push(const int16_t* samples, int frames, int64_t pts, double usPerFrame)
{
    if (!samples || frames <= 0 || m_channels <= 0)
        return;
    Chunk chunk;
    chunk.samples.assign(samples, samples + static_cast<size_t>(frames) * m_channels);
    chunk.pts = pts;
    chunk.usPerFrame = usPerFrame;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Before the device has taken anything, the first chunk sets where the clock stands. Later the
    // read position follows the frames taken.
    if (m_queue.empty() && !m_called)
        m_readPts = pts;
    m_queuedFrames += frames;
    m_queue.push_back(std::move(chunk));
}

// Playing time at the device rate, not media time: 24000 queued frames at 48000 Hz are 500000 us
// whatever their usPerFrame.
int64_t NcAudioOutput::queuedUs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rate > 0 ? m_queuedFrames * 1000000 / m_rate : 0;
}

// Empties the queue for a jump: clock() stays at the new position until a chunk is pushed or the
// device takes sound.
void NcAudioOutput::clear(int64_t position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_queuedFrames = 0;
    m_readPts = position;
    m_called = false;
}

void NcAudioOutput::setPaused(bool paused)
{
    uint32_t device = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_paused == paused)
            return;
        m_paused = paused;
        // The clock restarts from what is queued; a device buffer in flight is not counted twice.
        m_called = false;
        // The device is paused or started after m_mutex is released, because the callback needs
        // that lock and SDL may wait for a running callback.
        device = m_device;
    }
    if (device)
        SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

// Takes no lock, since clock() and drained() call it with m_mutex already held. 1024 frames at
// 48000 Hz give 21333 us.
int64_t NcAudioOutput::bufferUs() const
{
    return m_rate > 0 ? static_cast<int64_t>(m_deviceFrames) * 1000000 / m_rate : 0;
}

// The read position marks the end of what the device took, so the part of the last buffer still
// unheard is subtracted, converted to media time. With a read position of 1000000, a buffer of
// 21333 us and 10000 us elapsed, the result is 988667 at factor 1 and 977334 at factor 2.
int64_t NcAudioOutput::clock() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_called || m_paused)
        return m_readPts;
    const int64_t buffer = bufferUs();
    // Capped at one buffer, so a starved device leaves the clock at the read position instead of
    // running past it.
    const int64_t elapsed = std::min(microsSince(m_callbackTime), buffer);
    const double factor = m_rate > 0 ? m_lastUsPerFrame * m_rate / 1000000.0 : 1.0;
    return m_readPts - static_cast<int64_t>((buffer - elapsed) * factor);
}

// Media time at which the queued sound ends, or the read position when nothing is queued.
int64_t NcAudioOutput::endPts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return m_readPts;
    const Chunk& last = m_queue.back();
    const size_t frames = last.samples.size() / m_channels;
    return last.pts + static_cast<int64_t>(frames * last.usPerFrame);
}

// Cuts queued sound from pts onwards, working from the back, and returns the media time where the
// remaining sound ends. Frames the device already took are not undone.
int64_t NcAudioOutput::dropFrom(int64_t pts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_queue.empty()) {
        Chunk& c = m_queue.back();
        const size_t frames = c.samples.size() / m_channels;
        // Index of the first frame at or after pts. For a chunk at 1000 with 20 us a frame and pts
        // 1050, 2.5 rounds up to 3, keeping the frames at 1000, 1020 and 1040.
        const double from = std::ceil((pts - c.pts) / c.usPerFrame);
        const size_t keep
            = from <= static_cast<double>(c.read) ? c.read : std::min(frames, static_cast<size_t>(from));
        // The whole chunk lies before pts. The chunks ahead of it are taken to be earlier still,
        // so the search ends.
        if (keep == frames)
            break;
        m_queuedFrames -= static_cast<int64_t>(frames - keep);
        if (keep > c.read) {
            c.samples.resize(keep * m_channels);
            break;
        }
        // Nothing of it is left to play; what the device took is counted in the read position.
        m_queue.pop_back();
    }
    if (m_queue.empty())
        return m_readPts;
    const Chunk& last = m_queue.back();
    return last.pts + static_cast<int64_t>(last.samples.size() / m_channels * last.usPerFrame);
}

bool NcAudioOutput::drained() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_queue.empty())
        return false;
    // An empty queue is not the end: the last buffer handed over still needs its full length to be
    // heard. Without a device, or with nothing taken since the last restart, there is nothing to
    // wait for.
    return !m_device || !m_called || microsSince(m_callbackTime) >= bufferUs();
}

// Drops queued frames that start before pts, from the front. With played set they count as heard
// and enter the history; otherwise they are skipped.
void NcAudioOutput::discard(int64_t pts, bool played)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_queue.empty()) {
        Chunk& c = m_queue.front();
        const size_t frames = c.samples.size() / m_channels;
        int64_t due = 0;
        // Counts unread frames that start before pts. With a chunk at 1000, 20 us a frame and pts
        // 1050, three frames go and the read position becomes 1060.
        while (c.read + due < frames && c.pts + static_cast<int64_t>((c.read + due) * c.usPerFrame) < pts)
            ++due;
        if (due == 0)
            break;
        if (m_wave && played) {
            // These frames bypass take(), so the gain is applied to a copy here to fill both
            // histories the same way.
            const int16_t* src = c.samples.data() + c.read * m_channels;
            std::vector<int16_t> heard(src, src + due * m_channels);
            applyGain(heard.data(), heard.size());
            keepHistory(src, heard.data(), static_cast<int>(due));
        }
        c.read += due;
        m_queuedFrames -= due;
        m_lastUsPerFrame = c.usPerFrame;
        m_readPts = c.pts + static_cast<int64_t>(c.read * c.usPerFrame);
        // A frame at or after pts remains, so later chunks are left alone.
        if (c.read < frames)
            break;
        m_queue.pop_front();
    }
    // Dropped up to a new position: sound queued later starts there at the earliest.
    if (!played) {
        m_readPts = m_queue.empty()
            ? std::max(m_readPts, pts)
            : m_queue.front().pts + static_cast<int64_t>(m_queue.front().read * m_queue.front().usPerFrame);
    }
}

void NcAudioOutput::setVolume(unsigned percent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Together with the renderer's limit of 100 this caps the gain at 20000, twice the original
    // level.
    m_volume = std::min(percent, 200u);
}

void NcAudioOutput::setRendererVolume(unsigned percent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rendererVolume = std::min(percent, 100u);
}

// Either switch empties the history, so an image does not mix sound from before and after a gap.
// The buffers stay allocated.
void NcAudioOutput::enableWave(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wave = on;
    m_historyFrames = 0;
    m_historyPos = 0;
}

// Runs on SDL's audio thread. The slot stays locked throughout, so close() cannot finish detaching
// the output in the middle of a fill.
void NcAudioOutput::callback(void* user, uint8_t* stream, int len)
{
    auto* slot = static_cast<DeviceSlot*>(user);
    std::lock_guard<std::mutex> lock(slot->mutex);
    // The length is in bytes with two bytes a sample: 4096 bytes in stereo are 1024 frames.
    if (slot->owner)
        slot->owner->fill(reinterpret_cast<int16_t*>(stream), len / (2 * slot->channels));
    else
        std::memset(stream, 0, static_cast<size_t>(len));
}

void NcAudioOutput::fill(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // What the queue cannot supply is zeroed, because SDL plays the whole buffer whatever it
    // holds.
    const int got = take(out, frames, true);
    if (got < frames)
        std::memset(out + static_cast<size_t>(got) * m_channels, 0,
            static_cast<size_t>(frames - got) * m_channels * sizeof(int16_t));
    // Only real sound moves the clock; silence filled in after the end does not.
    if (got > 0) {
        m_callbackTime = std::chrono::steady_clock::now();
        m_called = true;
    }
}

// Expects m_mutex to be held. Volumes of 150 and 80 give a gain of 12000, so a sample of 30000
// becomes 36000 and is clamped to 32767.
void NcAudioOutput::applyGain(int16_t* samples, size_t count) const
{
    const int gain = static_cast<int>(m_volume * m_rendererVolume); // 10000 = unchanged
    if (gain == 10000)
        return;
    for (size_t i = 0; i < count; ++i) {
        const int v = static_cast<int>(static_cast<int64_t>(samples[i]) * gain / 10000);
        samples[i] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    }
}

// Moves up to the given number of frames from the queue to out and returns how many there were.
// Expects m_mutex to be held. A chunk may span several calls; its read offset remembers how far it
// got.
int NcAudioOutput::take(int16_t* out, int frames, bool withGain)
{
    int done = 0;
    while (done < frames && !m_queue.empty()) {
        Chunk& c = m_queue.front();
        const size_t available = c.samples.size() / m_channels - c.read;
        const size_t n = std::min(available, static_cast<size_t>(frames - done));
        const int16_t* src = c.samples.data() + c.read * m_channels;
        int16_t* dst = out + static_cast<size_t>(done) * m_channels;
        const size_t count = n * m_channels;
        std::memcpy(dst, src, count * sizeof(int16_t));
        if (withGain)
            applyGain(dst, count);
        // src still holds the samples before the gain and dst those after it, which is how the
        // history gets both versions.
        if (m_wave)
            keepHistory(src, dst, static_cast<int>(n));
        c.read += n;
        done += static_cast<int>(n);
        m_queuedFrames -= static_cast<int64_t>(n);
        m_lastUsPerFrame = c.usPerFrame;
        m_readPts = c.pts + static_cast<int64_t>(c.read * c.usPerFrame);
        if (c.read * m_channels >= c.samples.size())
            m_queue.pop_front();
    }
    return done;
}

// Writes two rings in step at one shared position, which is the next slot to write and, once the
// rings are full, the oldest frame.
void NcAudioOutput::keepHistory(const int16_t* samples, const int16_t* heard, int frames)
{
    const size_t capacity = m_history.size() / std::max(m_channels, 1);
    if (capacity == 0)
        return;
    const size_t frameBytes = m_channels * sizeof(int16_t);
    for (int f = 0; f < frames; ++f) {
        const size_t from = static_cast<size_t>(f) * m_channels;
        std::memcpy(m_history.data() + m_historyPos * m_channels, samples + from, frameBytes);
        std::memcpy(m_heard.data() + m_historyPos * m_channels, heard + from, frameBytes);
        m_historyPos = (m_historyPos + 1) % capacity;
    }
    m_historyFrames = std::min(capacity, m_historyFrames + frames);
}

// Builds a 16-bit WAV of the latest spanUs of history, or less if less was kept; empty when the
// history is off or has no frames. asHeard picks the samples after the gain. A span of 500000 at
// 48000 Hz in stereo gives 24000 frames and 96000 data bytes.
std::vector<uint8_t> NcAudioOutput::waveImage(int64_t spanUs, unsigned channels, bool asHeard) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_wave || m_historyFrames == 0 || m_channels <= 0)
        return {};
    const size_t capacity = m_history.size() / m_channels;
    const size_t wanted = static_cast<size_t>(std::max<int64_t>(1, spanUs * m_rate / 1000000));
    const size_t frames = std::min(wanted, m_historyFrames);
    // One channel asks for a mixdown; any other value keeps the output's own channel count.
    const int outChannels = channels == 1 ? 1 : m_channels;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * outChannels * 2);
    std::vector<uint8_t> out(44 + dataBytes, 0);
    std::memcpy(out.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44 header bytes less 8 make 36.
    put32(out, 4, 36 + dataBytes);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(out, 16, 16);
    put16(out, 20, 1); // PCM
    put16(out, 22, outChannels);
    put32(out, 24, m_rate);
    put32(out, 28, m_rate * outChannels * 2);
    put16(out, 32, outChannels * 2);
    put16(out, 34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(out, 40, dataBytes);
    size_t at = 44;
    // Steps back from the write position to the oldest wanted frame. Adding the capacity first
    // keeps the unsigned value from wrapping: position 10, capacity 96000 and 100 frames give
    // 95910.
    size_t pos = (m_historyPos + capacity - frames) % capacity;
    for (size_t f = 0; f < frames; ++f) {
        const int16_t* frame = (asHeard ? m_heard : m_history).data() + pos * m_channels;
        if (outChannels == 1) {
            // Summed as int, since two 16-bit samples can exceed 16 bits before the division.
            int sum = 0;
            for (int c = 0; c < m_channels; ++c)
                sum += frame[c];
            put16(out, at, static_cast<uint16_t>(static_cast<int16_t>(sum / m_channels)));
            at += 2;
        } else {
            for (int c = 0; c < m_channels; ++c, at += 2)
                put16(out, at, static_cast<uint16_t>(frame[c]));
        }
        pos = (pos + 1) % capacity;
    }
    return out;
}

// True from a successful open() until close(), paused or not.
bool NcAudioOutput::hasDevice() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device != 0;
}
