#include "YWPlayerManager.h"

#include "QMediaElementWindow.h"
#include "YWFramePresenter.h"
#include "YWCropDrag.h"
#include "YWOverlayDrag.h"
#include "YWCropGeometry.h"
#include "YWInfoClass.h"
#include "YWPlayRange.h"
#include "YWPlayerSettingsWriter.h"
#include "YWSnapshot.h"
#include "YWPlayerClass.h"

#include "VEAudioBackgroundSettings.h"
#include "VEEditConfig.h"
#include "VEEqualizeSettings.h"
#include "VEProgramValueInfo.h"
#include "VESubtitleSettings.h"
#include "VESubtitleValue_Info.h"
#include "VEVideoEffectSettings.h"

#include <QTimer>

namespace {

constexpr int kScreenInterval = 50;
constexpr int kTimeInterval = 100;
constexpr int kWaveInterval = 50;
constexpr unsigned long long kLibraryTimeInterval = 50000;
constexpr unsigned long long kScrubWindow = 2000000;

QSize unpackSize(uint64_t packed)
{
    return QSize(int(uint32_t(packed)), int(uint32_t(packed >> 32)));
}

} // namespace

unsigned VideoEditFrameLoop(void* user, void* frame)
{
    YWPlayerManager* manager = static_cast<YWPlayerManager*>(user);
    return manager ? manager->DrawVideoFrame(frame) : 0;
}

unsigned OrignalVideEditoFrameLoop(void* user, void* frame)
{
    YWPlayerManager* manager = static_cast<YWPlayerManager*>(user);
    return manager ? manager->DrawOrignalVideoFrame(frame) : 0;
}

YWPlayerManager::YWPlayerManager(QObject* parent)
    : QObject(parent)
    , m_cropDrag(m_boxEditor, m_crop, [this] {
        emit emitCropAreaChange(m_crop);
        cropSettings(m_crop);
    })
    , m_overlayDrag(m_boxEditor, m_currentOverlay, [this](bool announce) {
        setCurrentWatermarkSettingsNotSource(m_currentOverlay, m_currentOverlaySlot, true);
        if (announce)
            emit emitWatermarkSettingChange(m_currentOverlay, m_currentOverlaySlot);
    })
{
    // The records and times cross threads in queued signals.
    qRegisterMetaType<VECropSettings>("VECropSettings");
    qRegisterMetaType<VEWatermarkSettings>("VEWatermarkSettings");
    qRegisterMetaType<VEAudioEffectSetting>("VEAudioEffectSetting");
    qRegisterMetaType<uint64_t>("uint64_t");

    m_pTimeTimer = new QTimer(this);
    m_pScreenTimer = new QTimer(this);
    m_pWaveTimer = new QTimer(this);
    connect(m_pTimeTimer, &QTimer::timeout, this, &YWPlayerManager::updateTime);
    connect(m_pScreenTimer, &QTimer::timeout, this, &YWPlayerManager::updataScreen);
    connect(m_pWaveTimer, &QTimer::timeout, this, &YWPlayerManager::audioDataChanged);
}

YWPlayerManager::~YWPlayerManager()
{
    // The release waits out a running frame callback and joins the playback thread, so no callback
    // reaches this object or a window after this line, whatever QObject's child order would do.
    delete m_pPlayer;
    m_pPlayer = nullptr;
    m_opener.release();
    for (QTimer* timer : {m_pScreenTimer, m_pTimeTimer, m_pWaveTimer}) {
        timer->stop();
        delete timer;
    }
}

YWPlayerClass* YWPlayerManager::handle() const
{
    return m_pPlayer && m_pPlayer->IsCreatePlayer() ? m_pPlayer : nullptr;
}

// ---- Player and source ----

bool YWPlayerManager::createrPlayer(bool mode)
{
    if (handle())
        return true;
    delete m_pPlayer;
    m_pPlayer = new YWPlayerClass(this);
    m_pPlayer->Create_Player(mode);
    return m_pPlayer->IsCreatePlayer();
}

void YWPlayerManager::setIsM4VPlayer(bool isM4V)
{
    m_bM4V = isM4V;
}

bool YWPlayerManager::setPlayFile(QString path, VEEditConfig config, unsigned int overlaySlots)
{
    m_outputWidth = config.outputWidth;
    m_outputHeight = config.outputHeight;
    const unsigned programIndex = unsigned(config.programValue.ProgramIndex);
    return openFile(path, config.isDisc, &programIndex, overlaySlots);
}

bool YWPlayerManager::setPlayFile(QString path, unsigned int width, unsigned int height, unsigned int overlaySlots)
{
    m_outputWidth = int(width);
    m_outputHeight = int(height);
    return openFile(path, false, nullptr, overlaySlots);
}

bool YWPlayerManager::openFile(const QString& path, bool isDisc, const unsigned* programIndex, unsigned overlaySlots)
{
    if (!handle())
        createrPlayer(true);
    if (!m_opener.open(*m_pPlayer, path, isDisc, programIndex, unsigned(m_outputWidth), unsigned(m_outputHeight))) {
        openFailed();
        return false;
    }
    afterOpen(overlaySlots);
    return true;
}

bool YWPlayerManager::setPlayer(void* player, unsigned int width, unsigned int height, unsigned int overlaySlots)
{
    if (!handle())
        createrPlayer(true);
    m_outputWidth = int(width);
    m_outputHeight = int(height);
    if (!m_opener.adopt(*m_pPlayer, player)) {
        openFailed();
        return false;
    }
    afterOpen(overlaySlots);
    return true;
}

void YWPlayerManager::afterOpen(unsigned int overlaySlots)
{
    m_pPlayer->SetVideoWatermarkMaxCount_Player(overlaySlots);
    m_pPlayer->SetTimeInterval_Player(kLibraryTimeInterval);
    m_pPlayer->Seek_Player(m_rangeStart);
    m_pScreenTimer->start(kScreenInterval);
    m_pPlayer->SetVideoFrameHandle_Player(VideoEditFrameLoop, this);
    m_pPlayer->SetOriginalVideoFrameHandle_Player(OrignalVideEditoFrameLoop, this);
    // From now on the windows show only what the callbacks push.
    setElementUpdates(m_pSourceWindow.load(), false);
    setElementUpdates(m_pPreviewWindow.load(), false);
    m_pPlayer->SetAudioVolume_Player(m_volume);
    m_pPlayer->SetAudioRendererVolume_Player(m_rendererVolume);
    isNoVideoSet();
    emit emitPlayerChange();
}

void YWPlayerManager::openFailed()
{
    stopTimers();
    if (m_pPlayer)
        m_pPlayer->Release_Player();
    setElementUpdates(m_pSourceWindow.load(), true);
    setElementUpdates(m_pPreviewWindow.load(), true);
    playFinished();
}

void YWPlayerManager::stopTimers()
{
    m_pScreenTimer->stop();
    m_pTimeTimer->stop();
    m_pWaveTimer->stop();
}

void YWPlayerManager::standStill()
{
    m_pScreenTimer->start(kScreenInterval);
    m_pTimeTimer->stop();
    m_pWaveTimer->stop();
    emit emitAudioData(nullptr, 0);
}

void YWPlayerManager::setMediaOriginalWindow(QMediaElementWindow* window)
{
    m_pSourceWindow.store(window);
    // Re-registering waits out a callback that may still hold the old window.
    if (YWPlayerClass* player = handle()) {
        player->SetOriginalVideoFrameHandle_Player(window ? OrignalVideEditoFrameLoop : nullptr, this);
        resizeVideoWindow();
    }
}

void YWPlayerManager::setMediaPreviewWindow(QMediaElementWindow* window)
{
    m_pPreviewWindow.store(window);
    if (YWPlayerClass* player = handle()) {
        player->SetVideoFrameHandle_Player(window ? VideoEditFrameLoop : nullptr, this);
        resizeVideoWindow();
    }
}

void YWPlayerManager::resizeVideoWindow()
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    const uint64_t size = player->GetVideoSize_Player();
    const uint64_t aspect = player->GetVideoAspectRatio_Player();
    int width = int(uint32_t(size));
    int height = int(uint32_t(size >> 32));
    const int aspectX = int(uint32_t(aspect));
    const int aspectY = int(uint32_t(aspect >> 32));
    if (aspectX > 0 && aspectY > 0) {
        width = aspectX;
        height = aspectY;
    }
    setElementSize(m_pSourceWindow.load(), width, height);
    if (m_outputWidth > 0 && m_outputHeight > 0)
        setElementSize(m_pPreviewWindow.load(), m_outputWidth, m_outputHeight);
    else
        setElementSize(m_pPreviewWindow.load(), width, height);
}

void YWPlayerManager::setElementSize(QMediaElementWindow* window, int width, int height)
{
    if (window)
        window->setVideoElementSize(width, height);
}

void YWPlayerManager::setElementUpdates(QMediaElementWindow* window, bool enabled)
{
    if (!window)
        return;
    window->setVideoElementUpdatesEnabled(enabled);
    if (enabled)
        window->updateRepaint();
}

// ---- Range ----

void YWPlayerManager::setTrimTime(unsigned long long start, unsigned long long end)
{
    m_rangeStart = m_trimPlayStart = start;
    m_rangeEnd = m_trimPlayEnd = end;
    if (YWPlayerClass* player = handle())
        player->Seek_Player(m_rangeStart);
}

void YWPlayerManager::setIsTrim(bool trim)
{
    m_bTrimMode = trim;
}

bool YWPlayerManager::getIsTrim() const
{
    return m_bTrimMode;
}

unsigned long long YWPlayerManager::getPlaylength() const
{
    YWPlayerClass* player = handle();
    return player ? YWPlayRange::playLength(player->GetDuration_Player(), m_bTrimMode, m_rangeStart, m_rangeEnd)
                  : 0;
}

unsigned long long YWPlayerManager::getDuration() const
{
    YWPlayerClass* player = handle();
    return player ? player->GetDuration_Player() : 0;
}

uint64_t YWPlayerManager::getVideoSize() const
{
    YWPlayerClass* player = handle();
    return player ? player->GetVideoSize_Player() : 0;
}

uint64_t YWPlayerManager::getResolutionSize() const
{
    return uint64_t(uint32_t(m_outputWidth)) | uint64_t(uint32_t(m_outputHeight)) << 32;
}

YWPlayerClass* YWPlayerManager::getPlayerClass() const
{
    return m_pPlayer;
}

void YWPlayerManager::showTime(unsigned long long position)
{
    emit emitPlayTime(YWPlayRange::timeText(position, getPlaylength(), false));
}

void YWPlayerManager::showTime2(unsigned long long position)
{
    emit emitPlayTime2(YWPlayRange::timeText(position, getPlaylength(), true));
}

void YWPlayerManager::basePause()
{
    YWPlayerClass* player = handle();
    if (player && player->Pause_Player())
        standStill();
}

void YWPlayerManager::isNoVideoSet()
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    if (player->HasVideo_Player()) {
        player->EnableAudioWaveData_Player(0);
        emit emitIsHaveVideo(true);
        m_bAudioOnly = false;
    } else if (player->HasAudio_Player()) {
        player->EnableAudioWaveData_Player(1);
        emit emitIsHaveVideo(false);
        m_bAudioOnly = true;
    }
}

void YWPlayerManager::playFinished()
{
    showTime(0);
    showTime2(0);
    emit emitPlayProgress(0);
    emit emitPlayFinish();
}

// ---- Transport ----

void YWPlayerManager::progressValueChange(double fraction)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    const uint64_t length = getPlaylength();
    player->Seek_Player(YWPlayRange::target(m_rangeStart, length, fraction));
    const uint64_t position = YWPlayRange::target(0, length, fraction);
    showTime(position);
    showTime2(position);
}

void YWPlayerManager::beginAsyncSeek()
{
    if (YWPlayerClass* player = handle())
        player->BeginAsyncSeek_Player(kScrubWindow);
}

void YWPlayerManager::endAsyncSeek()
{
    if (YWPlayerClass* player = handle())
        player->EndAsyncSeek_Player();
}

void YWPlayerManager::onStop()
{
    stopAtRangeStart();
}

bool YWPlayerManager::stopAtRangeStart()
{
    m_bTrimPlaying = false;
    YWPlayerClass* player = handle();
    if (!player || !player->HasVideoAndAudio_Player() || !player->Stop_Player())
        return false;
    player->Seek_Player(m_rangeStart);
    playFinished();
    standStill();
    return true;
}

void YWPlayerManager::onPlay()
{
    YWPlayerClass* player = handle();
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
        emit emitPlayState(false);
        return;
    }
    emit emitPlayState(true);
    if (m_bAudioOnly)
        m_pWaveTimer->start(kWaveInterval);
    m_pScreenTimer->stop();
    m_pTimeTimer->start(kTimeInterval);
}

void YWPlayerManager::onPause()
{
    m_bTrimPlaying = false;
    basePause();
    emit emitPlayState(false);
}

void YWPlayerManager::closePlay()
{
    onStop();
    if (m_pPlayer)
        m_pPlayer->Close_Player();
    // Nothing is left to refresh or to tick.
    stopTimers();
    playFinished();
    emit emitClosePlay();
    emit emitAudioData(nullptr, 0);
}

void YWPlayerManager::startPlay()
{
    onPlay();
    emit emitPlayState(true);
}

void YWPlayerManager::pausePlay()
{
    basePause();
    emit emitPlayState(false);
}

void YWPlayerManager::onTrimPlay(float start, float end)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    const uint64_t length = getPlaylength();
    m_trimPlayStart = YWPlayRange::targetFloat(m_rangeStart, length, start);
    m_trimPlayEnd = YWPlayRange::targetFloat(m_rangeStart, length, end);
    // Already trim playing: resume where it paused.
    if (!m_bTrimPlaying) {
        m_bTrimPlaying = true;
        player->Seek_Player(m_trimPlayStart);
    }
    onPlay();
    emit emitPlayState(true);
    emit emitTrimPlayState(true);
}

void YWPlayerManager::onTrimPause()
{
    basePause();
    emit emitPlayState(false);
    emit emitTrimPlayState(false);
}

void YWPlayerManager::frameStep(bool seek, float fraction, bool forward)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    if (!player->IsPause_Player()) {
        m_bTrimPlaying = false;
        basePause();
        emit emitPlayState(false);
        emit emitTrimPlayState(false);
    }
    const uint64_t length = getPlaylength();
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
    emit emitPlayProgress(percent / 100);
    emit emitStartEndProgressValue(percent);
    showTime2(position);
}

void YWPlayerManager::onPreviousStep(bool seek, float fraction)
{
    frameStep(seek, fraction, false);
}

void YWPlayerManager::onNextStep(bool seek, float fraction)
{
    frameStep(seek, fraction, true);
}

void YWPlayerManager::setRange(uint64_t start, uint64_t end, bool trimMode)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    m_rangeStart = start;
    m_rangeEnd = end;
    m_bTrimMode = trimMode;
    // A stop already stands at the range start: sending it there once more would only repeat the seek.
    if (!stopAtRangeStart())
        player->Seek_Player(m_rangeStart);
    showTime(0);
    showTime2(0);
    emit emitTrimTimeChange(m_rangeStart, m_rangeEnd);
}

void YWPlayerManager::onTrim(uint64_t start, uint64_t end)
{
    setRange(start, end, true);
}

void YWPlayerManager::onTrimChapter(uint64_t start, uint64_t end)
{
    setRange(start, end, true);
}

void YWPlayerManager::onReset()
{
    setRange(0, 0, false);
}

void YWPlayerManager::setSoundVolume(int volume)
{
    m_volume = uint32_t(qMax(0, volume));
    if (YWPlayerClass* player = handle())
        player->SetAudioVolume_Player(m_volume);
}

void YWPlayerManager::setAudioRendererVolume(int volume)
{
    m_rendererVolume = uint32_t(qMax(0, volume));
    if (YWPlayerClass* player = handle())
        player->SetAudioRendererVolume_Player(m_rendererVolume);
}

void YWPlayerManager::plainStep(int direction)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    basePause();
    emit emitPlayState(false);
    player->FrameStep_Player(direction);
    const uint64_t video = player->GetVideoTime_Player();
    emit emitPlayProgress(YWPlayRange::fraction(video, getPlaylength()));
    showTime2(video);
}

void YWPlayerManager::videoPreviousStep()
{
    plainStep(-1);
}

void YWPlayerManager::videoNextStep()
{
    plainStep(1);
}

void YWPlayerManager::updateTime()
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    const uint64_t time = player->GetPlayTime_Player();
    const uint64_t length = getPlaylength();
    if (m_bTrimPlaying && time > m_trimPlayEnd) {
        // Paused before the seek: a seek while playing plays on past the end before a pause lands. A
        // player already standing at the end is not sent there again.
        m_bTrimPlaying = false;
        basePause();
        if (player->GetVideoTime_Player() != m_trimPlayEnd)
            player->Seek_Player(m_trimPlayEnd);
        const uint64_t end = m_trimPlayEnd > m_rangeStart ? m_trimPlayEnd - m_rangeStart : 0;
        emit emitPlayProgress(YWPlayRange::fraction(end, length));
        showTime(end);
        showTime2(end);
        emit emitPlayState(false);
        emit emitTrimPlayState(false);
        return;
    }
    if ((m_bTrimMode && m_rangeEnd != 0 && time > m_rangeEnd) || player->IsCompleted_Player()) {
        onStop();
        return;
    }
    if (time == 0)
        return;
    const uint64_t position = YWPlayRange::reported(time, m_bTrimMode, m_rangeStart);
    emit emitPlayProgress(YWPlayRange::fraction(position, length));
    showTime(position);
    showTime2(position);
}

void YWPlayerManager::updataScreen()
{
    YWPlayerClass* player = handle();
    if (player && player->HasVideo_Player() && !player->IsCompleted_Player())
        player->ShowVideoFrame_Player();
}

// ---- Overlays, sound and subtitles ----

void YWPlayerManager::setVideoEffectSettings(VEVideoEffectSettings settings)
{
    if (YWPlayerClass* player = handle())
        YWPlayerSettingsWriter::videoEffect(*player, settings);
}

void YWPlayerManager::setEqualizeSettings(VEEqualizeSettings settings)
{
    if (YWPlayerClass* player = handle())
        YWPlayerSettingsWriter::equalizer(*player, settings);
}

void YWPlayerManager::setAudioEffectSettings(VEAudioEffectSetting settings)
{
    // The controller's own volume stays: it is the transport's, this one the segment's.
    if (YWPlayerClass* player = handle())
        YWPlayerSettingsWriter::audioEffect(*player, settings);
}

void YWPlayerManager::setAudioBackgroundSettingsSource(VEAudioBackgroundSettings settings, int slot)
{
    YWPlayerClass* player = handle();
    if (player && slot >= 0)
        YWPlayerSettingsWriter::audioBackground(*player, settings, unsigned(slot), true);
}

void YWPlayerManager::setAudioBackgroundSettingsNotSource(VEAudioBackgroundSettings settings, int slot)
{
    YWPlayerClass* player = handle();
    if (player && slot >= 0)
        YWPlayerSettingsWriter::audioBackground(*player, settings, unsigned(slot), false);
}

void YWPlayerManager::applyWatermark(const VEWatermarkSettings& settings, int slot, bool withSources)
{
    // A negative slot would select every slot's bits in the library: refused.
    if (slot < 0 || !m_pPlayer)
        return;
    m_playerOverlaySlot = slot;
    YWPlayerSettingsWriter::watermarkSlot(*m_pPlayer, settings, unsigned(slot), withSources);
}

void YWPlayerManager::setWatermarkSettingsSource(VEWatermarkSettings settings, int slot)
{
    applyWatermark(settings, slot, true);
}

void YWPlayerManager::setWatermarkSettingsNotSource(VEWatermarkSettings settings, int slot)
{
    applyWatermark(settings, slot, false);
}

void YWPlayerManager::applyCurrentWatermark(
    const VEWatermarkSettings& settings, int slot, bool measure, bool withSources)
{
    if (slot < 0)
        return;
    m_currentOverlay = settings;
    m_currentOverlaySlot = m_playerOverlaySlot = slot;
    applyWatermark(settings, slot, withSources);
    if (measure && m_pPlayer)
        m_currentOverlay = YWPlayerSettingsWriter::measured(*m_pPlayer, settings, withSources);
    emit emitWatermarkRectChange(m_currentOverlay, slot);
}

void YWPlayerManager::setCurrentWatermarkSettings(VEWatermarkSettings settings, int slot, bool measure)
{
    applyCurrentWatermark(settings, slot, measure, true);
}

void YWPlayerManager::setCurrentWatermarkSettingsNotSource(VEWatermarkSettings settings, int slot, bool measure)
{
    applyCurrentWatermark(settings, slot, measure, false);
}

int YWPlayerManager::getCurrentWatermarkSettings(VEWatermarkSettings& settings, int& slot) const
{
    settings = m_currentOverlay;
    slot = m_currentOverlaySlot;
    return slot;
}

void YWPlayerManager::setWatermarkSettingsList(QList<VEWatermarkSettings> list)
{
    YWPlayerClass* player = handle();
    if (!player || list.isEmpty())
        return;
    YWPlayerSettingsWriter::watermarkList(*player, list);
    player->ShowVideoFrame_Player();
}

void YWPlayerManager::setProgramValueInfo(VEProgramValueInfo info)
{
    YWPlayerClass* player = handle();
    YWInfoClass* infoHandle = m_opener.info();
    if (player && infoHandle)
        YWPlayerSettingsWriter::programValue(*player, *infoHandle, info);
}

void YWPlayerManager::setSubtitleValueInfo(VESubtitleValue_Info info)
{
    YWPlayerClass* player = handle();
    YWInfoClass* infoHandle = m_opener.info();
    if (player && infoHandle)
        YWPlayerSettingsWriter::subtitleValue(*player, *infoHandle, info);
}

void YWPlayerManager::setSubtitleSettings(VESubtitleSettings settings)
{
    if (YWPlayerClass* player = handle())
        YWPlayerSettingsWriter::subtitleStyle(*player, settings);
}

void YWPlayerManager::setWaveFreq(unsigned int frequency)
{
    m_waveFreq = frequency;
}

void YWPlayerManager::setEditConfig(VEEditConfig config)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    m_bTrimMode = config.trimStart != 0 || config.trimEnd != 0;
    m_rangeStart = m_trimPlayStart = config.trimStart;
    m_rangeEnd = m_trimPlayEnd = config.trimEnd;
    player->Seek_Player(config.trimStart);
    setCropSettings(config.crop);
    setEqualizeSettings(config.audio.equalize);
    setAudioEffectSettings(VEAudioEffectSetting{config.audio.volume, config.audio.speed, config.audio.rate});
    setVideoEffectSettings(config.videoEffect);
    setAudioBackgroundSettingsSource(config.backgroundAudio, 0);
    setWatermarkSettingsSource(config.frameOverlay, 2);
    setWatermarkSettingsSource(config.effectOverlay, 1);
    setCurrentWatermarkSettings(config.watermark, 0, true);
    setProgramValueInfo(config.programValue);
    setSubtitleSettings(config.subtitleStyle);
}

// ---- Frames, wave data and snapshots ----

unsigned YWPlayerManager::DrawVideo(void* frame, QMediaElementWindow* window)
{
    return YWFramePresenter::show(frame, window);
}

unsigned YWPlayerManager::DrawVideoFrame(void* frame)
{
    return DrawVideo(frame, m_pPreviewWindow.load());
}

unsigned YWPlayerManager::DrawOrignalVideoFrame(void* frame)
{
    return DrawVideo(frame, m_pSourceWindow.load());
}

void YWPlayerManager::audioDataChanged()
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    unsigned char* block = player->GetAudioWaveData_Player(m_waveFreq);
    // The length the level view reads is what the block holds, so it never reads past it.
    if (block)
        emit emitAudioData(block, int(player->GetAudioWaveDataSize_Player(block) / 2));
    player->FreeAudioWaveData_Player(block);
}

bool YWPlayerManager::captureImage(QString path, QString format)
{
    YWPlayerClass* player = handle();
    unsigned char* bytes = player ? player->CaptureVideoImage_Player(0, 0, 0) : nullptr;
    if (!bytes)
        return false;
    const bool saved = YWSnapshot::save(bytes, path, format);
    player->FreeVideoImage_Player(bytes);
    return saved;
}

// ---- Crop, rotation and pan-scan; the boxes edited with the mouse ----

void YWPlayerManager::pushCrop(VECropSettings& settings, bool calcPanScan)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    YWPlayerSettingsWriter::crop(*player, YWCropGeometry::pushHead(settings, unpackSize(player->GetVideoSize_Player())));
    if (calcPanScan && settings.panScan == 1)
        CalcCropPanScan(settings);
    YWPlayerSettingsWriter::crop(*player, YWCropGeometry::pushTail(settings, QSize(m_outputWidth, m_outputHeight)));
}

void YWPlayerManager::setCropSettings(VECropSettings settings)
{
    if (!handle())
        return;
    YWCropGeometry::limit(settings);
    pushCrop(settings, true);
    m_crop = settings;
    emit emitCropAreaChange(m_crop);
}

void YWPlayerManager::cropSettings(VECropSettings settings)
{
    pushCrop(settings, false);
}

void YWPlayerManager::CalcCropPanScan(VECropSettings& settings)
{
    YWPlayerClass* player = handle();
    if (!player || !player->HasVideo_Player())
        return;
    YWCropGeometry::computePan(settings, m_panScanMode, unpackSize(player->GetVideoSize_Player()),
        unpackSize(player->GetVideoAspectRatio_Player()), QSize(m_outputWidth, m_outputHeight));
    m_panScanMode = PanScanAutomatic;
}

void YWPlayerManager::CalcCropPanScan()
{
    YWPlayerClass* player = handle();
    if (!player || !player->HasVideo_Player())
        return;
    YWCropGeometry::computePan(m_crop, PanScanAutomatic, unpackSize(player->GetVideoSize_Player()),
        unpackSize(player->GetVideoAspectRatio_Player()), QSize(m_outputWidth, m_outputHeight));
}

void YWPlayerManager::getCropSettings(VECropSettings& settings) const
{
    settings = m_crop;
}

void YWPlayerManager::setPanScanMode(PanScanMode mode)
{
    m_panScanMode = mode;
}

QSize YWPlayerManager::getCropMinSize() const
{
    YWPlayerClass* player = handle();
    QMediaElementWindow* window = m_pSourceWindow.load();
    if (!player || !window)
        return QSize(0, 0);
    return YWCropGeometry::minCropSize(m_crop, unpackSize(player->GetVideoSize_Player()), YWBoxEditor::elementRect(window));
}

QSize YWPlayerManager::getCropVCMinSize() const
{
    return YWCropGeometry::minCropWindowSize(m_crop, YWBoxEditor::elementRect(m_pSourceWindow.load()));
}

void YWPlayerManager::MoveCropPanScan()
{
    m_cropDrag.keepAspect();
}

void YWPlayerManager::mousePressEvent(QMouseEvent* event)
{
    m_cropDrag.press(YWBoxEditor::Context { handle(), m_pSourceWindow.load(), sender() }, event);
}

void YWPlayerManager::mouseMoveEvent(QMouseEvent* event)
{
    m_cropDrag.move(YWBoxEditor::Context { handle(), m_pSourceWindow.load(), sender() }, event);
}

void YWPlayerManager::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_cropDrag.release();
}

YWBoxEditor::Context YWPlayerManager::overlayContext()
{
    return YWBoxEditor::Context { m_pPlayer, m_pPreviewWindow.load(), sender() };
}

bool YWPlayerManager::WatermarkTextDown(QMouseEvent* event)
{
    return m_overlayDrag.down(YWBoxEditor::Text, overlayContext(), event);
}

bool YWPlayerManager::WatermarkImageDown(QMouseEvent* event)
{
    return m_overlayDrag.down(YWBoxEditor::Image, overlayContext(), event);
}

bool YWPlayerManager::WatermarkTextMove(QMouseEvent* event)
{
    return m_overlayDrag.move(YWBoxEditor::Text, overlayContext(), event);
}

bool YWPlayerManager::WatermarkImageMove(QMouseEvent* event)
{
    return m_overlayDrag.move(YWBoxEditor::Image, overlayContext(), event);
}

bool YWPlayerManager::WatermarkTextUp(QMouseEvent* event)
{
    Q_UNUSED(event);
    return m_overlayDrag.up(YWBoxEditor::Text);
}

bool YWPlayerManager::WatermarkImageUp(QMouseEvent* event)
{
    Q_UNUSED(event);
    return m_overlayDrag.up(YWBoxEditor::Image);
}

void YWPlayerManager::mouseWatermarkPressEvent(QMouseEvent* event)
{
    m_overlayDrag.press(overlayContext(), event);
}

void YWPlayerManager::mouseWatermarkMoveEvent(QMouseEvent* event)
{
    // The player's getters measure the selected slot: select the one being edited first.
    if (m_currentOverlaySlot >= 0 && m_currentOverlaySlot != m_playerOverlaySlot && m_pPlayer) {
        m_playerOverlaySlot = m_currentOverlaySlot;
        m_pPlayer->SetWatermarkIndex_Player(unsigned(m_currentOverlaySlot));
    }
    m_overlayDrag.moveOver(overlayContext(), event);
}

void YWPlayerManager::mouseWatermarkReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_overlayDrag.release();
}
