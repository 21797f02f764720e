#include "YWPlayerTransport.h"

#include "CoalescingWorker.h"
#include "YWPlayRange.h"
#include "YWPlayerClass.h"

#include <QTimer>

#include <utility>

namespace {

constexpr int kScreenInterval = 50;
constexpr int kTimeInterval = 100;
constexpr int kWaveInterval = 50;
constexpr unsigned long long kScrubWindow = 2000000;

} // namespace

YWPlayerTransport::YWPlayerTransport(std::function<YWPlayerClass*()> handle, QObject* parent)
    : YWPlayerTransport(std::move(handle), Style(), parent)
{
}

YWPlayerTransport::YWPlayerTransport(std::function<YWPlayerClass*()> handle, Style style, QObject* parent)
    : QObject(parent)
    , m_handle(std::move(handle))
    , m_style(style)
    , m_pTimeTimer(new QTimer(this))
    , m_pScreenTimer(new QTimer(this))
    , m_pWaveTimer(new QTimer(this))
{
    if (m_style.coalescedSeeks) {
        m_seeks = new CoalescingWorker(this);
        connect(m_seeks, &CoalescingWorker::finished, this, [this](uint64_t, bool idle) {
            if (idle)
                emit seeksSettled();
        });
    }
    connect(m_pTimeTimer, &QTimer::timeout, this, &YWPlayerTransport::updateTime);
    connect(m_pScreenTimer, &QTimer::timeout, this, &YWPlayerTransport::updateScreen);
    connect(m_pWaveTimer, &QTimer::timeout, this, &YWPlayerTransport::readWave);
}

YWPlayerTransport::~YWPlayerTransport()
{
    // The seek in flight ends before the player it calls can go.
    settleSeeks();
}

void YWPlayerTransport::startScreen()
{
    m_pScreenTimer->start(kScreenInterval);
}

void YWPlayerTransport::setTrimTime(uint64_t start, uint64_t end)
{
    m_rangeStart = m_trimPlayStart = start;
    m_rangeEnd = m_trimPlayEnd = end;
    if (YWPlayerClass* player = m_handle())
        player->Seek_Player(m_rangeStart);
}

uint64_t YWPlayerTransport::playLength() const
{
    YWPlayerClass* player = m_handle();
    return player ? YWPlayRange::playLength(player->GetDuration_Player(), m_bTrimMode, m_rangeStart, m_rangeEnd)
                  : 0;
}

void YWPlayerTransport::setRange(uint64_t start, uint64_t end, bool trimMode)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    m_rangeStart = start;
    m_rangeEnd = end;
    m_bTrimMode = trimMode;
    // A stop already stands at the range start; the library shows the next picture when a stopped
    // player is sent to the time it stands at once more.
    if (!stopAtRangeStart())
        player->Seek_Player(m_rangeStart);
    showTime(0);
    showTime2(0);
    emit trimTimeChange(m_rangeStart, m_rangeEnd);
}

void YWPlayerTransport::seekFraction(double fraction)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    const uint64_t length = playLength();
    player->Seek_Player(YWPlayRange::target(m_rangeStart, length, fraction));
    // A scrub's seek has returned before its picture came.
    if (m_scrubbing)
        return;
    const uint64_t position = YWPlayRange::target(0, length, fraction);
    showTime(position);
    showTime2(position);
}

void YWPlayerTransport::beginAsyncSeek()
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    player->BeginAsyncSeek_Player(kScrubWindow);
    m_scrubbing = true;
    ++m_scrubs;
    m_landed = UINT64_MAX;
}

void YWPlayerTransport::endAsyncSeek()
{
    m_scrubbing = false;
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    // Returns once the latest target's picture is shown.
    player->EndAsyncSeek_Player();
    showLanded();
}

void YWPlayerTransport::play()
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    if (!player->HasVideoAndAudio_Player()) {
        playFinished();
        return;
    }
    // A finished source restarts from the beginning.
    if (player->IsCompleted_Player())
        player->Stop_Player();
    if (!player->Play_Player()) {
        emit playState(false);
        return;
    }
    emit playState(true);
    if (m_bAudioOnly)
        m_pWaveTimer->start(kWaveInterval);
    m_pScreenTimer->stop();
    m_pTimeTimer->start(kTimeInterval);
}

void YWPlayerTransport::pause()
{
    m_bTrimPlaying = false;
    basePause();
    emit playState(false);
}

bool YWPlayerTransport::stopAtRangeStart()
{
    m_bTrimPlaying = false;
    YWPlayerClass* player = m_handle();
    if (!player || !player->HasVideoAndAudio_Player() || !player->Stop_Player())
        return false;
    player->Seek_Player(m_rangeStart);
    playFinished();
    standStill();
    return true;
}

void YWPlayerTransport::startPlay()
{
    play();
    emit playState(true);
}

void YWPlayerTransport::pausePlay()
{
    basePause();
    emit playState(false);
}

void YWPlayerTransport::trimPlay(float start, float end)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    const uint64_t length = playLength();
    m_trimPlayStart = YWPlayRange::targetFloat(m_rangeStart, length, start);
    m_trimPlayEnd = YWPlayRange::targetFloat(m_rangeStart, length, end);
    // Already trim playing: resume where it paused.
    if (!m_bTrimPlaying) {
        m_bTrimPlaying = true;
        player->Seek_Player(m_trimPlayStart);
    }
    play();
    emit playState(true);
    emit trimPlayState(true);
}

void YWPlayerTransport::trimPause()
{
    basePause();
    emit playState(false);
    emit trimPlayState(false);
}

void YWPlayerTransport::frameStep(bool seek, float fraction, bool forward)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    if (!player->IsPause_Player()) {
        m_bTrimPlaying = false;
        basePause();
        emit playState(false);
        emit trimPlayState(false);
    }
    const uint64_t length = playLength();
    const uint64_t target = YWPlayRange::targetFloat(m_rangeStart, length, fraction) + (forward ? 1 : 0);
    if (seek)
        player->Seek_Player(target);
    const bool canStep = forward ? (m_rangeEnd == 0 || target < m_rangeEnd) : target > m_rangeStart;
    if (canStep)
        player->FrameStep_Player(forward ? 1 : -1);
    else if (seek)
        player->UpdateVideoFrame_Player();
    const uint64_t video = player->GetVideoTime_Player();
    const uint64_t position = video > m_rangeStart ? video - m_rangeStart : 0;
    const float percent = YWPlayRange::percent(position, length);
    emit playProgress(percent / 100);
    emit startEndProgressValue(percent);
    showTime2(position);
}

void YWPlayerTransport::plainStep(int direction)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    basePause();
    emit playState(false);
    player->FrameStep_Player(direction);
    const uint64_t video = player->GetVideoTime_Player();
    emit playProgress(YWPlayRange::fraction(video, playLength()));
    showTime2(video);
}

bool YWPlayerTransport::basePause()
{
    YWPlayerClass* player = m_handle();
    if (!player || !player->Pause_Player())
        return false;
    standStill();
    return true;
}

// ---- Whole-source transport ----

YWPlayerTransport::Start YWPlayerTransport::playSource()
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return Start::Refused;
    if (!player->HasVideo_Player() && !player->HasAudio_Player()) {
        emit playState(false);
        return Start::NothingToPlay;
    }
    if (!player->Play_Player())
        return Start::Refused;
    if (m_bAudioOnly)
        m_pWaveTimer->start(kWaveInterval);
    m_pScreenTimer->stop();
    m_pTimeTimer->start(kTimeInterval);
    emit playState(true);
    return Start::Playing;
}

bool YWPlayerTransport::pauseSource()
{
    if (!basePause())
        return false;
    emit playState(false);
    return true;
}

bool YWPlayerTransport::stopSource()
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return false;
    // A seek landing after the stop would move the stopped player.
    settleSeeks();
    player->Stop_Player();
    standStill();
    emit playState(false);
    return true;
}

uint64_t YWPlayerTransport::stepSource(bool keyFrame, int direction)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return 0;
    // The step starts from the latest target asked for.
    if (m_seeks)
        m_seeks->drain();
    if (keyFrame)
        player->KeyFrameStep_Player(direction);
    else
        player->FrameStep_Player(direction);
    return player->GetPlayTime_Player();
}

void YWPlayerTransport::setSection(uint64_t start, uint64_t end)
{
    m_trimPlayStart = start;
    m_trimPlayEnd = end != 0 ? end : kOpenEnd;
}

void YWPlayerTransport::enterSection()
{
    m_bTrimPlaying = true;
    // No seek asked for earlier may land after this one.
    seekNow(m_trimPlayStart);
}

bool YWPlayerTransport::endSectionOutside(uint64_t time)
{
    if (!m_bTrimPlaying || (time >= m_trimPlayStart && time <= m_trimPlayEnd))
        return false;
    m_bTrimPlaying = false;
    return true;
}

// ---- Seeks ----

void YWPlayerTransport::seekTo(uint64_t time)
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    if (!m_seeks) {
        player->Seek_Player(time);
        return;
    }
    // A seek decodes on from the key frame before time, which on a long 1080p source takes up to a
    // second: typing a time would otherwise wait for each keystroke's picture in turn. A newer time
    // stops the seek in progress, whose target is stale by then. The owner settles before it lets go of
    // the player.
    // The seek returns once its picture is shown, or at once when it gives way or a scrub runs: where the
    // player stands then is what the labels may show, read as it returns. A playing player plays on from
    // there, and a busy machine may bring the finish to this thread seconds later, when playing has passed
    // the target (and a section's end, which the ticks, waiting for the finish, have not looked at). A seek
    // in a scrub returned before its picture: its finish shows where the player stands by then.
    const uint64_t scrubs = m_scrubs;
    const bool scrubbing = m_scrubbing;
    m_seeks->request(
        time,
        [this, player, time, scrubs, scrubbing] {
            player->Seek_Player(time);
            const uint64_t standing = player->GetPlayTime_Player();
            return CoalescingWorker::Finish([this, standing, scrubs, scrubbing] {
                if (scrubbing || scrubs != m_scrubs)
                    showLanded();
                else
                    showStanding(standing);
            });
        },
        [player] { player->CancelSeek_Player(); });
}

void YWPlayerTransport::seekNow(uint64_t time)
{
    settleSeeks();
    if (YWPlayerClass* player = m_handle())
        player->Seek_Player(time);
}

bool YWPlayerTransport::isSeeking() const
{
    return m_seeks && m_seeks->busy();
}

void YWPlayerTransport::settleSeeks()
{
    if (m_seeks)
        m_seeks->settle();
}

void YWPlayerTransport::endAsyncSeekAndShow()
{
    m_scrubbing = false;
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    player->EndAsyncSeek_Player();
    player->ShowVideoFrame_Player();
    // A seek still waiting on the worker shows its own landing.
    if (!isSeeking())
        showLanded();
}

void YWPlayerTransport::showLanded()
{
    if (YWPlayerClass* player = m_handle())
        showStanding(player->GetPlayTime_Player());
}

void YWPlayerTransport::showStanding(uint64_t time)
{
    const uint64_t position = YWPlayRange::reported(time, m_bTrimMode, m_rangeStart);
    showTime(position);
    showTime2(position);
    emit landed(position);
}

bool YWPlayerTransport::clockTicking() const
{
    return m_pTimeTimer->isActive();
}

bool YWPlayerTransport::screenTicking() const
{
    return m_pScreenTimer->isActive();
}

bool YWPlayerTransport::waveTicking() const
{
    return m_pWaveTimer->isActive();
}

// Positions count from the range start in trim mode; the texts measure from it as its label shows it.
void YWPlayerTransport::showTime(uint64_t position)
{
    emit playTime(YWPlayRange::timeText(position, playLength(), false, m_bTrimMode ? m_rangeStart : 0));
}

void YWPlayerTransport::showTime2(uint64_t position)
{
    emit playTime2(YWPlayRange::timeText(position, playLength(), true, m_bTrimMode ? m_rangeStart : 0));
}

void YWPlayerTransport::playFinished()
{
    showTime(0);
    showTime2(0);
    emit playProgress(0);
    emit playFinish();
}

void YWPlayerTransport::updateTime()
{
    YWPlayerClass* player = m_handle();
    // Until a seek asked for has run, the player still reports the time before it: listeners keep the
    // target they were given.
    if (!player || isSeeking())
        return;
    const uint64_t time = player->GetPlayTime_Player();
    const uint64_t length = playLength();
    if (m_bTrimPlaying && time > m_trimPlayEnd) {
        // Paused before the seek: a seek while playing plays on past the end before a pause lands. A
        // player already standing at the end is not sent there again: the library then shows the next
        // picture.
        m_bTrimPlaying = false;
        basePause();
        if (player->GetVideoTime_Player() != m_trimPlayEnd)
            player->Seek_Player(m_trimPlayEnd);
        const uint64_t end = m_trimPlayEnd > m_rangeStart ? m_trimPlayEnd - m_rangeStart : 0;
        emit playProgress(YWPlayRange::fraction(end, length));
        showTime(end);
        showTime2(end);
        emit reached(end);
        emit playState(false);
        emit trimPlayState(false);
        return;
    }
    if ((m_bTrimMode && m_rangeEnd != 0 && time > m_rangeEnd) || player->IsCompleted_Player()) {
        if (m_style.returnToRangeStart)
            stopAtRangeStart();
        else
            stopInPlace(player);
        return;
    }
    if (time == 0)
        return;
    const uint64_t position = YWPlayRange::reported(time, m_bTrimMode, m_rangeStart);
    emit playProgress(YWPlayRange::fraction(position, length));
    showTime(position);
    showTime2(position);
    emit reached(position);
}

void YWPlayerTransport::stopInPlace(YWPlayerClass* player)
{
    player->Stop_Player();
    // The level of a sound-only source keeps its last block until the next play.
    m_pTimeTimer->stop();
    m_pScreenTimer->start(kScreenInterval);
    emit playProgress(0);
    emit playState(false);
    emit playFinish();
}

void YWPlayerTransport::updateScreen()
{
    YWPlayerClass* player = m_handle();
    // Showing waits behind a seek in progress, which delivers its own picture anyway.
    if (player && !isSeeking() && player->HasVideo_Player() && !player->IsCompleted_Player())
        player->ShowVideoFrame_Player();
    // A scrub's pictures land after its seeks returned.
    if (player && m_scrubbing) {
        const uint64_t standing = player->GetPlayTime_Player();
        if (standing != m_landed) {
            m_landed = standing;
            showStanding(standing);
        }
    }
}

void YWPlayerTransport::readWave()
{
    YWPlayerClass* player = m_handle();
    if (!player)
        return;
    unsigned char* block = player->GetAudioWaveData_Player(m_waveFreq);
    // The length the level view reads is what the block holds, so it never reads past it.
    if (block)
        emit audioData(block, int(player->GetAudioWaveDataSize_Player(block) / 2));
    player->FreeAudioWaveData_Player(block);
}

void YWPlayerTransport::stopTimers()
{
    m_pScreenTimer->stop();
    m_pTimeTimer->stop();
    m_pWaveTimer->stop();
}

void YWPlayerTransport::standStill()
{
    m_pScreenTimer->start(kScreenInterval);
    m_pTimeTimer->stop();
    m_pWaveTimer->stop();
    emit audioData(nullptr, 0);
}
