#include "NcPlayback.h"

#include "NcGlobal.h"

#include <algorithm>

namespace {
using Clock = std::chrono::steady_clock;

// How much decoded material the playback thread keeps ahead of the clock.
constexpr int64_t kAudioAheadUs = 300000;
constexpr int64_t kAudioMaxUs = 3000000;
constexpr size_t kPicturesAhead = 6;
constexpr size_t kPicturesMax = 24;
constexpr int kReadsPerRound = 16;
// Longest sleep while playing, so positions stay fresh and the end is noticed.
constexpr int64_t kMaxWaitUs = 10000;
int64_t micros(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Tracks (the calling thread while opening, the playback thread afterwards)

bool NcPlayback::useTracks(int program, int video, int audio)
{
    if (program < 0 || program >= static_cast<int>(m_programs.size()))
        return false;
    const Program& p = m_programs[program];
    if (video >= static_cast<int>(p.video.size()) || audio >= static_cast<int>(p.audio.size()))
        return false;
    int videoStream = video >= 0 ? p.video[video] : -1;
    int audioStream = audio >= 0 ? p.audio[audio] : -1;
    nc::CodecPtr vdec = videoStream >= 0 ? m_decoder.openDecoder(videoStream) : nullptr;
    nc::CodecPtr adec = audioStream >= 0 ? m_decoder.openDecoder(audioStream) : nullptr;
    if (!vdec)
        videoStream = -1;
    if (!adec)
        audioStream = -1;
    // Nothing playable in the new choice: the previous one stays.
    if (videoStream < 0 && audioStream < 0)
        return false;

    int width = 0, height = 0;
    AVRational sar { 1, 1 };
    int64_t frameDuration = 40000;
    int pixFmt = vdec ? vdec->pix_fmt : -1;
    if (videoStream >= 0)
        m_decoder.pictureGeometry(videoStream, width, height, sar, frameDuration);
    const int rotation = m_decoder.displayRotation(videoStream);

    bool rendererFailed = false;
    m_output.close();
    if (audioStream >= 0) {
        const int channels = std::min(adec->ch_layout.nb_channels, 2);
        // The device runs at a standard rate; the decoder resamples the source to it.
        rendererFailed = !m_output.open(NcAudioOutput::deviceRate(adec->sample_rate), channels);
        if (rendererFailed) {
            // The queue still works without a device; the player's clock drains it.
            m_output.close();
        }
        m_output.setVolume(m_volume);
        m_output.setRendererVolume(m_rendererVolume);
        m_output.enableWave(m_wave);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_programIndex = program;
        m_videoIndex = videoStream >= 0 ? video : -1;
        m_audioIndex = audioStream >= 0 ? audio : -1;
        m_videoStream = videoStream;
        m_audioStream = audioStream;
        m_video.setSource(width, height, sar, rotation);
        m_frameDuration = frameDuration;
        m_rendererFailed = rendererFailed;
    }
    {
        NcPlayerEdits::Source source;
        source.video.width = width;
        source.video.height = height;
        source.video.pixFmt = pixFmt;
        source.video.sar = sar;
        source.video.displayRotation = rotation;
        m_video.outputSize(source.video.outWidth, source.video.outHeight);
        source.sizeRequested = m_video.sizeRequested();
        source.video.outPixFmt = AV_PIX_FMT_YUV420P;
        source.video.outRate = AVRational { 0, 0 };
        source.url = m_decoder.url();
        source.startUs = m_decoder.startTime();
        source.subtitleStreams = p.subtitle;
        source.videoStream = videoStream;
        m_edits.setSource(source);
        // The first picture already shows the edits, and the first sound too: taken here, as no
        // picture may come to take them (a sound-only source), and before the streams, which start
        // the sound with the edits taken.
        m_edits.waitBuilt(m_edits.requested());
        takeSettings();
    }
    m_decoder.useStreams(videoStream, std::move(vdec), audioStream, std::move(adec), frameDuration);
    // A graph build reading a music file ends with the player.
    m_decoder.audioEdits().setInterrupt(NcGlobal::interruptCallback(&m_quit));
    // About two seconds at 25 pictures per second: a few tens of milliseconds of decoding at 1080p.
    constexpr int kFinishWithinPictures = 50;
    m_seeker.finishNear(kFinishWithinPictures * frameDuration, [this] { return endRequestPending(); });
    return true;
}

NcPlayback::First NcPlayback::decodeFirst(const std::function<bool()>& stop)
{
    const bool picture = m_videoStream >= 0;
    const std::deque<Picture>& queue = m_decoder.pictures();
    const auto sound = [&] { return m_output.queuedUs() > 0; };
    // What is decoded stays queued for the first play, as a prefill would have left it.
    const auto found = [&] { return picture ? !queue.empty() : sound(); };
    // The material of the first moments is read here too, where stop ends the reading: the first play,
    // which its caller waits for, then finds it queued and reads nothing (a source whose frames mostly
    // fail to decode would keep it reading for seconds).
    const auto primed = [&](First first) {
        prefill();
        return stop() ? First::Stopped : first;
    };
    NcPlayerDecoder::Search search = m_decoder.startSearch();
    while (!found() && !m_decoder.decodeEnded()) {
        if (stop())
            return First::Stopped;
        if (!m_decoder.searchOne(search))
            break;
    }
    if (found())
        return primed(First::Picture);
    if (stop())
        return First::Stopped;
    if (!picture || !sound())
        return First::Nothing;
    // The first picture lies past the bound: the sound decoded so far stays queued, and the playback's
    // reads go on from where the search stopped, so the picture shows once it decodes.
    if (!m_decoder.decodeEnded())
        return primed(First::Sound);
    // Read to its end (within the bound), the source holds no picture to show: it plays as the sound it
    // is, read again from the start.
    if (!useTracks(m_programIndex, -1, m_audioIndex))
        return First::Nothing;
    m_seeker.flush(0);
    return m_decoder.seekDemuxer(INT64_MIN, 0, 0) ? primed(First::Sound) : First::Nothing;
}

// ---------------------------------------------------------------------------------------------------
// The loop and its commands

void NcPlayback::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (!m_commands.empty()) {
            const Command c = m_commands.front();
            m_commands.pop_front();
            if (c.type == Cmd::Quit)
                break;
            m_seekRunning = c.type == Cmd::Seek || c.type == Cmd::KeySeek ? c.id : 0;
            lock.unlock();
            const bool result = execute(c);
            lock.lock();
            m_seekRunning = 0;
            // Results nobody waits for are not kept.
            if (c.waited)
                m_results[c.id] = result;
            m_doneId = std::max(m_doneId, c.id);
            m_doneSignal.notify_all();
            continue;
        }
        if (m_state == State::Playing) {
            lock.unlock();
            const int64_t wait = playRound();
            lock.lock();
            if (wait > 0 && m_commands.empty())
                m_wake.wait_for(lock, std::chrono::microseconds(wait));
            continue;
        }
        m_wake.wait(lock, [this] { return !m_commands.empty(); });
    }
    m_output.setPaused(true);
    // Every request made so far is answered; later ones belong to the next opening. Until the owner
    // closes or reopens, the handle answers as a closed one.
    m_state = State::Closed;
    m_doneId = m_nextId - 1;
    m_doneSignal.notify_all();
}

bool NcPlayback::execute(const Command& c)
{
    switch (c.type) {
    case Cmd::Play:
        return startPlaying();
    case Cmd::Pause:
        pausePlaying();
        return true;
    case Cmd::Stop:
        stopPlaying();
        return true;
    case Cmd::Seek:
    case Cmd::KeySeek:
        return doSeek(c.value, c.async, c.type == Cmd::KeySeek);
    case Cmd::Step:
        return doStep(static_cast<int>(c.value));
    case Cmd::KeyStep:
        return doKeyStep(static_cast<int>(c.value));
    case Cmd::Show:
        return doShow(true, false);
    case Cmd::Update:
        return doShow(true, true);
    case Cmd::Refresh:
        applySettings();
        return doShow(false, false);
    case Cmd::Speed:
        return doSpeed(static_cast<int>(c.value));
    case Cmd::Tracks:
        return doTracks(static_cast<int>(c.value), c.extra, c.extra2);
    case Cmd::Edits:
        applySettings();
        return true;
    case Cmd::Barrier:
    case Cmd::Quit:
        return true;
    }
    return false;
}

bool NcPlayback::doSpeed(int percent)
{
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playing = m_state == State::Playing;
    }
    const int64_t now = playing ? masterClock() : 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_speed = percent;
    }
    m_decoder.setSpeed(percent);
    if (!playing && m_audioStream >= 0) {
        // Queued sound was made for the old speed: the next play decodes afresh.
        m_seeker.clearQueue();
        m_cursor.needSeek = true;
    }
    if (playing) {
        // Queued sound was made for the old speed: decode afresh from here.
        restartAt(now, m_seeker.seekAccurate(now, false, 0));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The clock and the transport

int64_t NcPlayback::masterClock() const
{
    if (m_audioMaster)
        return m_output.clock();
    int speed = 100;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        speed = m_speed;
    }
    return m_clockBase + micros(Clock::now() - m_clockStart) * speed / 100;
}

void NcPlayback::anchorClock(int64_t position)
{
    m_clockBase = position;
    m_clockStart = Clock::now();
}

void NcPlayback::restartAt(int64_t position, nc::FramePtr first)
{
    if (first)
        showFirst(std::move(first));
    anchorClock(position);
    m_audioMaster = m_audioStream >= 0 && m_output.hasDevice();
}

bool NcPlayback::startPlaying()
{
    State state;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        state = m_state;
        position = m_position;
    }
    if (state == State::Playing)
        return true;
    if (state == State::Closed)
        return false;
    if (state == State::Stopped || state == State::Completed) {
        position = 0;
        m_cursor.needSeek = true;
    }
    bool shown = false;
    if (m_cursor.needSeek) {
        nc::FramePtr first = m_seeker.seekAccurate(position, false, 0);
        // The picture at the start is shown at once.
        shown = first != nullptr;
        if (first)
            showFirst(std::move(first));
        else if (m_videoStream >= 0 && m_audioStream < 0)
            return false;
    }
    prefill();
    if (!shown)
        showLeadPicture(position);
    // The first picture of a playback is shown even when a slow machine makes it late.
    if (!m_decoder.pictures().empty())
        m_cursor.showNext = true;
    // Sound queued while paused already starts at the position.
    restartAt(position, nullptr);
    m_output.setPaused(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = position;
    m_state = State::Playing;
    return true;
}

void NcPlayback::pausePlaying()
{
    State state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        state = m_state;
    }
    if (state == State::Playing) {
        const int64_t now = masterClock();
        m_output.setPaused(true);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position = std::max<int64_t>(now, 0);
        if (m_duration > 0)
            m_position = std::min(m_position, m_duration);
        m_state = State::Paused;
    } else if (state == State::Stopped || state == State::Completed) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::Paused;
    }
}

void NcPlayback::stopPlaying()
{
    m_output.setPaused(true);
    m_output.clear(0);
    m_seeker.clearQueue();
    m_cursor.needSeek = true;
    m_cursor.haveCurrent = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Closed)
        m_state = State::Stopped;
    m_position = 0;
    m_videoTime = 0;
}

// ---------------------------------------------------------------------------------------------------
// A round of playing

int64_t NcPlayback::playRound()
{
    int reads = 0;
    // Sound queued before a change of its edits is made again, so the change is heard at once.
    m_decoder.followAudioEdits();
    if (!decodeAhead(reads))
        return 0;
    const int64_t clock = followClock();
    showDuePicture(clock);
    if (reachEnd(clock))
        return 0;
    return nextWait(clock, reads);
}

// Keeps material ahead of the clock; false when a newer request waits.
bool NcPlayback::decodeAhead(int& reads)
{
    const bool hasVideo = m_videoStream >= 0;
    const bool hasAudio = m_audioStream >= 0;
    const std::deque<Picture>& queue = m_decoder.pictures();
    for (; reads < kReadsPerRound && !m_decoder.decodeEnded(); ++reads) {
        const int64_t queued = hasAudio ? m_output.queuedUs() : 0;
        const bool needAudio = hasAudio && queued < kAudioAheadUs;
        const bool needVideo = hasVideo && queue.size() < kPicturesAhead;
        const bool full = queue.size() >= kPicturesMax || queued >= kAudioMaxUs;
        if (!(needAudio || needVideo) || full)
            break;
        m_decoder.readOne();
        if (newerRequestPending())
            return false;
    }
    return true;
}

// The clock of this round; the sound clock hands over to the system clock when the sound ends.
int64_t NcPlayback::followClock()
{
    if (m_audioMaster) {
        const bool underrun = m_output.queuedUs() == 0 && m_output.drained();
        // Sound ended (or cannot be had without more pictures than fit): the system clock goes on.
        if (underrun && (m_decoder.decodeEnded() || m_decoder.pictures().size() >= kPicturesMax)) {
            anchorClock(m_output.clock());
            m_audioMaster = false;
        }
    }
    const int64_t clock = masterClock();
    if (m_audioStream >= 0 && !m_audioMaster)
        m_output.consumeUntil(clock);
    return clock;
}

// Shows the picture that is due; one that is late is dropped when the next one is due too.
void NcPlayback::showDuePicture(int64_t clock)
{
    std::deque<Picture>& queue = m_decoder.pictures();
    // A first picture that decodes only now, with nothing shown yet, shows at once: the lead of sound
    // before it holds it.
    const auto due = [&](int64_t pts) {
        return pts <= clock || (!m_cursor.haveCurrent && pts <= m_decoder.firstPicture());
    };
    while (!queue.empty() && due(queue.front().pts)) {
        if (queue.size() > 1 && queue[1].pts <= clock && !m_cursor.showNext) {
            queue.pop_front();
            continue;
        }
        Picture p = std::move(queue.front());
        queue.pop_front();
        m_cursor.showNext = false;
        const AVFrame* shown = p.frame.get();
        setCurrent(std::move(p.frame), p.pts);
        m_video.deliver(shown, true, true);
        break;
    }
}

bool NcPlayback::reachEnd(int64_t clock)
{
    int64_t duration = 0;
    bool loop = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        loop = m_loop;
        duration = m_duration;
        if (m_state == State::Playing) {
            m_position = std::max<int64_t>(clock, 0);
            if (duration > 0)
                m_position = std::min(m_position, duration);
        }
    }
    const bool soundDone = m_audioStream < 0 || (m_output.queuedUs() == 0 && m_output.drained());
    const bool picturesDone
        = m_videoStream < 0 || (m_decoder.pictures().empty() && clock >= m_decoder.videoEnd());
    if (!(m_decoder.decodeEnded() && soundDone && picturesDone))
        return false;
    if (loop) {
        restartAt(0, m_seeker.seekAccurate(0, false, 0));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position = 0;
        return true;
    }
    m_output.setPaused(true);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = State::Completed;
    m_position = m_duration > 0 ? m_duration : clock;
    m_cursor.needSeek = true;
    return true;
}

int64_t NcPlayback::nextWait(int64_t clock, int reads) const
{
    int speed = 100;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        speed = m_speed;
    }
    const std::deque<Picture>& queue = m_decoder.pictures();
    int64_t wait = kMaxWaitUs;
    if (!queue.empty())
        wait = std::min(wait, (queue.front().pts - clock) * 100 / speed);
    else if (!m_decoder.decodeEnded() && m_videoStream >= 0 && reads == kReadsPerRound)
        wait = 0; // still catching up
    return std::max<int64_t>(wait, 0);
}

void NcPlayback::showFirst(nc::FramePtr picture)
{
    // The picture at a new position is shown at once rather than queued for the next round: a command
    // taken before that round (a pause, another seek) would otherwise leave the old picture on screen,
    // and a sound clock still short of the position would hold it back.
    const AVFrame* shown = picture.get();
    setCurrent(std::move(picture), m_cursor.currentPts);
    m_video.deliver(shown, true, true);
}

void NcPlayback::showLeadPicture(int64_t position)
{
    const int64_t first = m_decoder.firstPicture();
    if (m_videoStream < 0 || position >= first)
        return;
    std::deque<Picture>& queue = m_decoder.pictures();
    if (!queue.empty() && queue.front().pts <= first) {
        m_cursor.currentPts = queue.front().pts;
        nc::FramePtr picture = std::move(queue.front().frame);
        queue.pop_front();
        showFirst(std::move(picture));
    } else if (m_cursor.haveCurrent && m_cursor.currentPts <= first) {
        // Shown already, perhaps before the callbacks were set (a seek straight after the open): again.
        const nc::FramePtr current = m_video.currentCopy();
        if (current)
            m_video.deliver(current.get(), true, true);
    }
}

void NcPlayback::prefill()
{
    // Material for the first moments before the clock starts, so the first pictures are not late.
    const std::deque<Picture>& queue = m_decoder.pictures();
    while (!m_decoder.decodeEnded() && !newerRequestPending()) {
        const bool needAudio = m_audioStream >= 0 && m_output.queuedUs() < kAudioAheadUs;
        const bool needVideo = m_videoStream >= 0 && queue.size() < 2;
        const bool full = queue.size() >= kPicturesMax || m_output.queuedUs() >= kAudioMaxUs;
        if (!(needAudio || needVideo) || full)
            break;
        m_decoder.readOne();
    }
}

bool NcPlayback::endRequestPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Command& c : m_commands) {
        if (c.type == Cmd::Stop || c.type == Cmd::Quit)
            return true;
    }
    return m_quit.load();
}

bool NcPlayback::newerRequestPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_seekRunning != 0 && m_seekRunning < m_cancelBefore)
        return true;
    for (const Command& c : m_commands) {
        if (c.type == Cmd::Seek || c.type == Cmd::KeySeek || c.type == Cmd::Stop || c.type == Cmd::Quit)
            return true;
    }
    return m_quit.load();
}

// ---------------------------------------------------------------------------------------------------
// Seeking and stepping

bool NcPlayback::doSeek(int64_t target, bool async, bool keyFrame)
{
    int64_t duration = 0;
    int64_t window = 0;
    State state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        duration = m_duration;
        window = async ? m_asyncWindow : 0;
        state = m_state;
    }
    if (state == State::Closed)
        return false;
    // Superseded before it began: the decoders stay where they stand, for the newer request.
    if (newerRequestPending())
        return true;
    target = std::clamp<int64_t>(target, 0, std::max<int64_t>(duration, 0));
    nc::FramePtr picture;
    if (keyFrame && m_videoStream >= 0) {
        std::deque<Picture>& queue = m_decoder.pictures();
        m_seeker.flush(target);
        // A seek that reads the source forward (no index) gives way to a newer request or a Stop.
        if (!m_decoder.seekDemuxer(INT64_MIN, target, target, &m_newerRequest) && newerRequestPending()) {
            m_cursor.needSeek = true;
            return true;
        }
        m_cursor.needSeek = false;
        // The first picture decoded after a backward demuxer seek is the key frame at or before target.
        NcPlayerDecoder::Search search = m_decoder.startSearch();
        bool bounded = false;
        while (queue.empty() && !m_decoder.decodeEnded() && !bounded) {
            if (newerRequestPending()) {
                m_cursor.needSeek = true;
                return true;
            }
            bounded = !m_decoder.searchOne(search);
        }
        // Unless the demuxer landed past it (NcPlayerSeeker::keyFrameAtOrBefore); inside a lead of sound,
        // every picture comes after the target.
        const bool landedPast = !bounded && target > 0 && target >= m_decoder.firstPicture()
            && (queue.empty() || queue.front().pts > target);
        if (landedPast) {
            picture = m_seeker.keyFrameAtOrBefore(target);
            if (!picture) // a newer request came, or nothing decodable
                return newerRequestPending() || !m_decoder.decodeEnded();
            target = m_cursor.currentPts;
        } else if (bounded) {
            picture = m_seeker.soundOnlyAt(target);
        } else if (!queue.empty()) {
            picture = std::move(queue.front().frame);
            m_cursor.currentPts = queue.front().pts;
            queue.pop_front();
            target = m_cursor.currentPts;
            m_output.dropBefore(target);
            m_decoder.setAudioFloor(target);
        } else {
            m_cursor.needSeek = true;
        }
    } else {
        picture = m_seeker.seekAccurate(target, true, window);
        if (!picture && m_cursor.needSeek && m_videoStream >= 0)
            return !m_decoder.decodeEnded(); // cancelled by a newer request, or nothing decodable
    }
    const bool playing = state == State::Playing;
    if (picture) {
        // Shown before the seek returns, playing or not: a round of playing may never come before the
        // next command (another seek, a pause), and the target's picture must not be lost to it.
        showFirst(std::move(picture));
    } else if (m_videoStream < 0 || !m_cursor.needSeek) {
        // Sound alone stands at the target (no picture stream, or none within the search's bound).
        m_cursor.haveCurrent = false;
    }
    if (playing) {
        prefill();
        restartAt(target, nullptr);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = target;
    if (m_state == State::Completed || m_state == State::Stopped)
        m_state = State::Paused;
    return true;
}

bool NcPlayback::ensureCurrent()
{
    if (m_videoStream < 0)
        return false;
    if (m_cursor.haveCurrent && !m_cursor.needSeek)
        return true;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        position = m_position;
    }
    nc::FramePtr picture = m_seeker.seekAccurate(position, false, 0);
    if (!picture)
        return false;
    setCurrent(std::move(picture), m_cursor.currentPts);
    return true;
}

void NcPlayback::showAt(nc::FramePtr picture, int64_t pts)
{
    const AVFrame* shown = picture.get();
    setCurrent(std::move(picture), pts);
    m_video.deliver(shown, true, true);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = pts;
}

bool NcPlayback::doStep(int direction)
{
    if (m_videoStream < 0)
        return false;
    pausePlaying();
    if (!m_cursor.haveCurrent || m_cursor.needSeek) {
        // After a stop or an interrupted seek the decoders first stand at the current position again.
        if (!ensureCurrent())
            return false;
    }
    const int64_t current = m_cursor.currentPts;
    nc::FramePtr picture;
    int64_t pts = 0;
    if (direction > 0) {
        picture = m_seeker.nextPicture(pts);
        // After a search that gave up inside a lead, the decoders stand before the first picture shown.
        while (picture && pts <= current)
            picture = m_seeker.nextPicture(pts);
        if (!picture)
            return false;
        m_output.dropBefore(pts);
        m_decoder.setAudioFloor(pts);
    } else {
        if (current <= 0)
            return false;
        picture = m_seeker.seekAccurate(current - 1, false, 0);
        if (!picture)
            return false;
        pts = m_cursor.currentPts;
        if (pts >= current) {
            // Nothing before the current picture: it stays.
            setCurrent(std::move(picture), pts);
            return false;
        }
    }
    showAt(std::move(picture), pts);
    return true;
}

bool NcPlayback::doKeyStep(int direction)
{
    if (m_videoStream < 0)
        return false;
    pausePlaying();
    if (!ensureCurrent())
        return false;
    const int64_t current = m_cursor.currentPts;
    if (direction <= 0 && current <= 0)
        return false;
    int64_t pts = 0;
    nc::FramePtr picture = m_seeker.keyFrameFrom(current, direction, m_frameDuration, pts);
    if (!picture) {
        // Stay where we were.
        nc::FramePtr here = m_seeker.seekAccurate(current, false, 0);
        if (here)
            setCurrent(std::move(here), m_cursor.currentPts);
        return false;
    }
    m_cursor.needSeek = false;
    m_cursor.currentPts = pts;
    m_output.dropBefore(pts);
    m_decoder.setAudioFloor(pts);
    showAt(std::move(picture), pts);
    return true;
}

bool NcPlayback::doShow(bool both, bool fresh)
{
    if (m_videoStream < 0)
        return false;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playing = m_state == State::Playing;
        if (fresh && !playing && m_cursor.haveCurrent && m_position != m_videoTime)
            m_cursor.needSeek = true;
    }
    if (!playing && !ensureCurrent())
        return false;
    const nc::FramePtr picture = m_video.currentCopy();
    if (!picture)
        return false;
    m_video.deliver(picture.get(), both, true);
    return true;
}

bool NcPlayback::doTracks(int program, int video, int audio)
{
    int64_t position = 0;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playing = m_state == State::Playing;
    }
    position = playing ? masterClock() : 0;
    if (!playing) {
        std::lock_guard<std::mutex> lock(m_mutex);
        position = m_position;
    }
    if (!useTracks(program, video, audio)) {
        // The previous selection stays.
        return false;
    }
    m_seeker.clearQueue();
    m_cursor.needSeek = true;
    m_cursor.haveCurrent = false;
    if (playing) {
        restartAt(position, m_seeker.seekAccurate(position, false, 0));
        m_output.setPaused(false);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Pictures shown

bool NcPlayback::takeSettings()
{
    if (!m_edits.takeReady())
        return false;
    // The sound takes the same snapshot as the picture.
    if (const NcEditSettings* applied = m_edits.applied())
        setAudioEdits(*applied);
    return true;
}

void NcPlayback::applySettings()
{
    if (!takeSettings())
        return;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playing = m_state == State::Playing;
    }
    // While playing the next picture shows the change.
    if (playing || !m_cursor.haveCurrent)
        return;
    const nc::FramePtr current = m_video.currentCopy();
    if (current)
        m_video.setProcessed(m_edits.process(current.get(), m_cursor.currentPts));
}

void NcPlayback::setCurrent(nc::FramePtr picture, int64_t pts)
{
    if (picture && m_video.differs(picture.get())) {
        // Broadcast recordings change their picture size mid-stream: the sizes reported and the
        // processed size of an open that asked for the source's follow the picture shown.
        m_video.setSource(
            picture->width, picture->height, m_decoder.sampleAspect(picture.get()), m_video.rotation());
    }
    takeSettings();
    nc::FramePtr processed = m_edits.process(picture.get(), pts);
    m_video.setCurrent(std::move(picture), std::move(processed));
    m_cursor.haveCurrent = true;
    m_cursor.currentPts = pts;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoTime = pts;
}
