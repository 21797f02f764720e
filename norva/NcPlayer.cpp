#include "NcPlayer.h"

#include "NcDiscFolder.h"
#include "NcGlobal.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

NcPlayer::NcPlayer()
{
    // A graph built for new settings reaches the playback thread as a command that does not wait.
    m_edits.setReadyHandler([this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return;
        for (const Command& c : m_commands) {
            if (c.type == Cmd::Edits)
                return;
        }
        Command c { Cmd::Edits, 0, 0, 0, m_nextId++, true };
        m_commands.push_back(c);
        m_wake.notify_all();
    });
}

NcPlayer::~NcPlayer()
{
    close();
}

// ---------------------------------------------------------------------------------------------------
// Opening and closing (calling thread)

int NcPlayer::interruptProc(void* opaque)
{
    auto* self = static_cast<NcPlayer*>(opaque);
    if (self->m_quit.load(std::memory_order_relaxed) || self->m_abandoned.load(std::memory_order_relaxed))
        return 1;
    return self->m_opening.load(std::memory_order_relaxed) && NcGlobal::interrupted() ? 1 : 0;
}

bool NcPlayer::open(const std::string& path, bool disc, unsigned width, unsigned height)
{
    // A frame callback cannot replace the thread that runs it.
    if (onPlaybackThread())
        return false;
    std::lock_guard<std::mutex> life(m_lifeMutex);
    closeLocked();
    if (m_abandoned)
        return false;
    m_error.clear();
    m_error.setFile(path);
    if (path.empty())
        return m_error.fail("no file named");
    std::string url;
    std::string demuxer;
    if (disc) {
        const NcDiscFolder folder = NcDiscFolder::resolve(path);
        if (folder.kind == NcDiscFolder::Kind::None)
            return m_error.fail("not a DVD-Video or Blu-ray folder");
        url = folder.url.rfind("concat:", 0) == 0 ? folder.url : "file:" + folder.url;
        demuxer = folder.demuxer;
    } else {
        struct stat st = {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return m_error.fail("not a readable file");
        // The explicit protocol keeps a ':' in a file name from being read as a protocol name.
        url = "file:" + path;
    }
    m_quit = false;
    // Until the first picture has been decoded, the global abort switch ends the reads as well (and every
    // early return ends the opening).
    m_opening = true;
    struct OpeningEnds
    {
        std::atomic<bool>& opening;
        ~OpeningEnds() { opening = false; }
    } openingEnds { m_opening };
    m_path = path;
    m_disc = disc;
    m_requestWidth = width;
    m_requestHeight = height;
    m_video.setRequest(width, height);
    m_cursor.needSeek = false;
    m_cursor.haveCurrent = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_searched = false;
        m_commands.clear();
        m_results.clear();
    }
    // The playback thread opens the source and searches its first picture, so that the abort switch ends
    // the open at once even while FFmpeg decodes a large picture, which nothing interrupts: the thread
    // then ends after that picture, and a close, release or the next open waits for it.
    m_thread = std::thread([this, url, demuxer] {
        m_threadId = std::this_thread::get_id();
        const First found = openSource(url, demuxer)
            ? decodeFirst([this] { return interruptProc(this) != 0; })
            : First::Failed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_found = found;
            m_searched = true;
        }
        m_doneSignal.notify_all();
        if (found == First::Picture || found == First::Sound)
            run();
    });
    First found = First::Stopped;
    const bool answered = awaitFirst(found);
    if (!answered || (found != First::Picture && found != First::Sound && interruptProc(this))) {
        // Given up, or the thread stopped for the switch: its decoders may still finish pictures, and
        // closing them waits for those, so that is left to a close, release or the next open.
        m_quit = true;
        m_error.fail("interrupted");
        return false;
    }
    if (found != First::Picture && found != First::Sound) {
        m_thread.join();
        m_threadId = std::thread::id();
        if (found == First::Stopped)
            m_error.fail("interrupted");
        else if (found == First::Failed)
            ; // the reason is recorded
        else if (m_videoStream >= 0 && m_audioStream >= 0)
            m_error.fail("no picture or sound could be decoded from the start of the source");
        else if (m_videoStream >= 0)
            m_error.fail("no picture could be decoded from the start of the source");
        else
            m_error.fail("no sound could be decoded from the start of the source");
        release();
        return false;
    }
    m_opening = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = State::Paused;
    m_position = 0;
    m_videoTime = 0;
    m_async = false;
    m_speed = 100;
    m_loop = false;
    m_interval = 50000;
    return true;
}

bool NcPlayer::openSource(const std::string& url, const std::string& demuxer)
{
    if (!m_decoder.open(url, demuxer.empty() ? nullptr : demuxer.c_str(), &NcPlayer::interruptProc, this))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_programs = m_decoder.programs();
        m_duration = m_decoder.duration();
        m_canSeek = m_decoder.canSeek();
    }
    // The first program with anything to play.
    int programIndex = 0;
    while (programIndex + 1 < static_cast<int>(m_programs.size()) && m_programs[programIndex].video.empty()
        && m_programs[programIndex].audio.empty())
        ++programIndex;
    const Program* first = m_programs.empty() ? nullptr : &m_programs[programIndex];
    if (!first || !useTracks(programIndex, first->video.empty() ? -1 : 0, first->audio.empty() ? -1 : 0))
        return m_error.fail("no stream could be decoded");
    return true;
}

bool NcPlayer::awaitFirst(First& found)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_searched) {
        if (interruptProc(this))
            return false;
        // The abort switch is a flag: it is looked at every few milliseconds.
        m_doneSignal.wait_for(lock, std::chrono::milliseconds(10));
    }
    found = m_found;
    return true;
}

bool NcPlayer::close()
{
    if (onPlaybackThread()) {
        // A callback cannot wait for its own thread (nor for a close on another thread that is joining
        // it): the thread ends once the callback returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.push_back(Command { Cmd::Quit });
        m_wake.notify_all();
        return false;
    }
    std::lock_guard<std::mutex> life(m_lifeMutex);
    closeLocked();
    return true;
}

void NcPlayer::closeLocked()
{
    if (m_thread.joinable()) {
        m_quit = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands.push_back(Command { Cmd::Quit, 0, 0, 0, m_nextId++ });
        }
        m_wake.notify_all();
        m_thread.join();
        m_threadId = std::thread::id();
        // Closing what was open ends a batch left open; the open that closes nothing keeps it.
        m_edits.clearSource();
        m_edits.endAllBatches();
    }
    release();
}

void NcPlayer::release()
{
    m_edits.clearSource();
    m_output.close();
    m_decoder.close();
    m_cursor.showNext = false;
    m_video.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_programs.clear();
    m_videoStream = m_audioStream = -1;
    m_videoIndex = m_audioIndex = -1;
    m_programIndex = 0;
    m_duration = 0;
    m_rendererFailed = false;
    m_state = State::Closed;
    m_position = m_videoTime = 0;
    m_commands.clear();
    m_results.clear();
    m_cursor.haveCurrent = false;
    m_doneSignal.notify_all();
}

bool NcPlayer::sourceChoice(std::string& path, bool& disc, int& program, int& video, int& audio) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    path = m_path;
    disc = m_disc;
    program = m_programIndex;
    video = m_videoIndex;
    audio = m_audioIndex;
    return true;
}

bool NcPlayer::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed;
}

NcPlayer* NcPlayer::reference()
{
    std::string path;
    bool disc = false;
    unsigned w = 0, h = 0;
    int program = 0, video = -1, audio = -1;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return nullptr;
        path = m_path;
        disc = m_disc;
        w = m_requestWidth;
        h = m_requestHeight;
        program = m_programIndex;
        video = m_videoIndex;
        audio = m_audioIndex;
        position = m_position;
    }
    auto* other = new NcPlayer;
    other->m_volume = m_volume.load();
    other->m_rendererVolume = m_rendererVolume.load();
    if (!other->open(path, disc, w, h)) {
        delete other;
        return nullptr;
    }
    if (program != 0 || video != 0 || audio != 0)
        other->command(Cmd::Tracks, program, video, audio);
    if (position > 0)
        other->seek(static_cast<uint64_t>(position), false);
    return other;
}

// ---------------------------------------------------------------------------------------------------
// Commands (calling side)

bool NcPlayer::onPlaybackThread() const
{
    // No other thread ever finds its own id here.
    return m_threadId.load() == std::this_thread::get_id();
}

bool NcPlayer::command(Cmd type, int64_t value, int extra, int extra2, bool async)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Not closed: open has started the playback thread (or is about to, with the state set under this
    // lock), and close has not released the source yet; a command queued behind the thread's Quit is
    // answered once close marks the player closed.
    if (m_state == State::Closed)
        return false;
    const bool seekLike = type == Cmd::Seek || type == Cmd::KeySeek;
    if (async && seekLike && !m_commands.empty() && m_commands.back().type == type
        && m_commands.back().async) {
        // Only the latest scrubbing target matters. It is a new request: a cancel of the one it replaces
        // (which goes by id) does not reach it.
        m_commands.back().value = value;
        m_commands.back().id = m_nextId++;
        m_wake.notify_all();
        return true;
    }
    Command c { type, value, extra, extra2, m_nextId++, async };
    // A request from inside a callback cannot wait for the thread that runs the callback.
    c.waited = !async && !onPlaybackThread();
    m_commands.push_back(c);
    m_wake.notify_all();
    if (!c.waited)
        return true;
    m_doneSignal.wait(lock, [&] { return m_doneId >= c.id || m_state == State::Closed; });
    auto it = m_results.find(c.id);
    if (it == m_results.end())
        return false;
    const bool result = it->second;
    m_results.erase(it);
    return result;
}

bool NcPlayer::play()
{
    return command(Cmd::Play);
}

bool NcPlayer::pause()
{
    return command(Cmd::Pause);
}

bool NcPlayer::stop()
{
    return command(Cmd::Stop);
}

bool NcPlayer::seek(uint64_t time, bool keyFrame)
{
    bool async = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        async = m_async;
    }
    // A time with the top bit set is a negative time that went through the unsigned interface: before
    // the start.
    const int64_t target = time > static_cast<uint64_t>(INT64_MAX) ? 0 : static_cast<int64_t>(time);
    return command(keyFrame ? Cmd::KeySeek : Cmd::Seek, target, 0, 0, async);
}

bool NcPlayer::beginAsyncSeek(uint64_t window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_async = true;
    m_asyncWindow = static_cast<int64_t>(std::min<uint64_t>(window, 60000000));
    return true;
}

bool NcPlayer::endAsyncSeek()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return false;
        m_async = false;
    }
    // Waits for the latest target's picture.
    command(Cmd::Barrier);
    return true;
}

bool NcPlayer::cancelSeeks()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_cancelBefore = m_nextId;
    return true;
}

bool NcPlayer::frameStep(int direction)
{
    return direction != 0 && command(Cmd::Step, direction > 0 ? 1 : -1);
}

bool NcPlayer::keyFrameStep(int direction)
{
    return direction != 0 && command(Cmd::KeyStep, direction > 0 ? 1 : -1);
}

bool NcPlayer::changeSpeed(int percent)
{
    if (percent < 25 || percent > 400)
        return false;
    return command(Cmd::Speed, percent);
}

bool NcPlayer::setTimeInterval(uint64_t interval)
{
    if (interval < 10000 || interval > 1000000)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_interval = static_cast<int64_t>(interval);
    return true;
}

bool NcPlayer::enableLoop(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed)
        return false;
    m_loop = on;
    return true;
}

bool NcPlayer::isCompleted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Completed;
}

bool NcPlayer::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_state != State::Playing;
}

bool NcPlayer::isStopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Stopped;
}

bool NcPlayer::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Playing;
}

bool NcPlayer::canSeek() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_canSeek;
}

bool NcPlayer::selectProgram(unsigned index)
{
    int video = -1, audio = -1;
    {
        // A concurrent open may replace the list: what the command needs is read under the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed || index >= m_programs.size())
            return false;
        if (static_cast<int>(index) == m_programIndex)
            return true;
        const Program& p = m_programs[index];
        if (p.video.empty() && p.audio.empty())
            return false;
        video = p.video.empty() ? -1 : 0;
        audio = p.audio.empty() ? -1 : 0;
    }
    return command(Cmd::Tracks, index, video, audio);
}

bool NcPlayer::selectVideo(unsigned index)
{
    int program = 0, audio = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return false;
        program = m_programIndex;
        audio = m_audioIndex;
        // All bits set is no track; any other index past the program's tracks is refused (one past
        // INT_MAX was taken as a negative index, and so as no picture).
        if (index != UINT32_MAX && index >= m_programs[program].video.size())
            return false;
        const int video = index == UINT32_MAX ? -1 : static_cast<int>(index);
        if (video < 0 && audio < 0)
            return false;
        if (video == m_videoIndex)
            return true;
    }
    return command(Cmd::Tracks, program, index == UINT32_MAX ? -1 : static_cast<int>(index), audio);
}

bool NcPlayer::selectAudio(unsigned index)
{
    int program = 0, video = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed)
            return false;
        program = m_programIndex;
        video = m_videoIndex;
        if (index != UINT32_MAX && index >= m_programs[program].audio.size())
            return false;
        const int audio = index == UINT32_MAX ? -1 : static_cast<int>(index);
        if (audio < 0 && video < 0)
            return false;
        if (audio == m_audioIndex)
            return true;
    }
    return command(Cmd::Tracks, program, video, index == UINT32_MAX ? -1 : static_cast<int>(index));
}

uint64_t NcPlayer::duration() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : static_cast<uint64_t>(m_duration);
}

uint64_t NcPlayer::playTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : static_cast<uint64_t>(std::max<int64_t>(0, m_position));
}

uint64_t NcPlayer::videoTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed || m_videoStream < 0)
        return 0;
    return static_cast<uint64_t>(std::max<int64_t>(0, m_videoTime));
}

bool NcPlayer::hasVideo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_videoStream >= 0;
}

bool NcPlayer::hasAudio() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_audioStream >= 0;
}

int NcPlayer::width() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_video.width();
}

int NcPlayer::height() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_video.height();
}

int NcPlayer::aspectX() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_video.aspectX();
}

int NcPlayer::aspectY() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Closed ? 0 : m_video.aspectY();
}

bool NcPlayer::setCallback(bool original, NcVideoFrameCallback callback, void* user)
{
    return m_video.setCallback(original, callback, user);
}

bool NcPlayer::showFrame()
{
    return command(Cmd::Show);
}

bool NcPlayer::updateFrame()
{
    return command(Cmd::Update);
}

bool NcPlayer::refreshFrame()
{
    // The latest settings are built before the playback thread delivers them. A callback cannot wait
    // for the builder's command that its own thread has to take.
    if (!onPlaybackThread())
        m_edits.waitBuilt(m_edits.requested());
    return command(Cmd::Refresh);
}

unsigned char* NcPlayer::capture(unsigned width, unsigned height)
{
    if (!isOpen())
        return nullptr;
    return m_video.capture(width, height);
}

bool NcPlayer::freeImage(unsigned char* bytes)
{
    return m_video.freeImage(bytes);
}

bool NcPlayer::setVolume(uint64_t percent)
{
    if (!isOpen())
        return false;
    m_volume = static_cast<unsigned>(std::min<uint64_t>(percent, 200));
    m_output.setVolume(m_volume);
    return true;
}

bool NcPlayer::setRendererVolume(uint64_t percent)
{
    if (!isOpen())
        return false;
    m_rendererVolume = static_cast<unsigned>(std::min<uint64_t>(percent, 100));
    m_output.setRendererVolume(m_rendererVolume);
    return true;
}

bool NcPlayer::rendererFailed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Closed && m_audioStream >= 0 && m_rendererFailed;
}

bool NcPlayer::enableWave(bool on)
{
    if (!isOpen())
        return false;
    m_wave = on;
    m_output.enableWave(on);
    return true;
}

unsigned char* NcPlayer::waveData(unsigned channels, bool asHeard)
{
    int64_t interval = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Closed || m_audioStream < 0)
            return nullptr;
        interval = m_interval;
    }
    const std::vector<uint8_t> image = m_output.waveImage(interval, channels, asHeard);
    if (image.empty())
        return nullptr;
    auto* bytes = new unsigned char[image.size()];
    std::memcpy(bytes, image.data(), image.size());
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    m_waves[bytes] = static_cast<unsigned>(image.size());
    return bytes;
}

unsigned NcPlayer::waveSize(const unsigned char* bytes) const
{
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    auto it = m_waves.find(bytes);
    return it == m_waves.end() ? 0 : it->second;
}

bool NcPlayer::freeWave(unsigned char* bytes)
{
    std::lock_guard<std::mutex> lock(m_bytesMutex);
    auto it = m_waves.find(bytes);
    if (it == m_waves.end())
        return false;
    delete[] bytes;
    m_waves.erase(it);
    return true;
}
