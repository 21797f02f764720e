/*
 * Drives one library player and connects it with the two video windows and the user interface.
 * Opening a source ends in afterOpen(), which prepares the player and registers two frame
 * callbacks; from then on frames flow from the library through them into the source and preview
 * windows. Playback commands go to the transport, settings to the settings writer, and mouse
 * events to the crop and overlay drags, which edit m_crop and m_currentOverlay in place. The
 * output size stored while opening is shared by window sizing and the crop arithmetic, so a source
 * is opened before settings are pushed.
 */
#include "YWPlayerManager.h"

#include "QMediaElementWindow.h"
#include "YWFramePresenter.h"
#include "YWCropDrag.h"
#include "YWOverlayDrag.h"
#include "YWCropGeometry.h"
#include "CropRule.h"
#include "YWInfoClass.h"
#include "YWPlayerSettingsWriter.h"
#include "YWPlayerTransport.h"
#include "YWSnapshot.h"
#include "YWPlayerClass.h"

#include "VEAudioBackgroundSettings.h"
#include "VEEditConfig.h"
#include "VEEqualizeSettings.h"
#include "VEProgramValueInfo.h"
#include "VESubtitleSettings.h"
#include "VESubtitleValue_Info.h"
#include "VEVideoEffectSettings.h"

#include <QCoreApplication>


namespace {

constexpr unsigned long long kLibraryTimeInterval = 50000;

// A size comes packed into 64 bits with the width in the low half: 1920x1080 arrives as 1080 << 32
// | 1920. getResolutionSize() packs the same way.
QSize unpackSize(uint64_t packed)
{
    return QSize(int(uint32_t(packed)), int(uint32_t(packed >> 32)));
}

// The records and times cross threads in queued signals. Registered once, as the application starts:
// ahead of the types QtDBus's thread registers when the first window is shown (for accessibility), so
// that a later lookup of ours stops at our own entries and never reads names that thread wrote under
// Qt's lock, which ThreadSanitizer cannot see.
void registerQueuedTypes()
{
    qRegisterMetaType<VECropSettings>("VECropSettings");
    qRegisterMetaType<VEWatermarkSettings>("VEWatermarkSettings");
    qRegisterMetaType<VEAudioEffectSetting>("VEAudioEffectSetting");
    qRegisterMetaType<uint64_t>("uint64_t");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerQueuedTypes)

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
    // A player followed by an edit model hands a drag step to it as a request and shows what the model
    // keeps; a player on its own shows the step itself.
    , m_cropDrag(m_boxEditor, m_crop, [this] {
        // In request mode nothing is pushed from here: the player keeps its old crop until the
        // model answers by setting one. Otherwise listeners hear of the step before the player
        // gets it.
        if (m_dragRequests) {
            emit emitCropDragged(m_crop);
            return;
        }
        emit emitCropAreaChange(m_crop);
        cropSettings(m_crop);
    })
    , m_overlayDrag(m_boxEditor, m_currentOverlay, [this](bool announce) {
        // A release only redraws the box as it stands (the steps were requests already).
        if (announce && m_dragRequests) {
            emit emitWatermarkSettingChange(m_currentOverlay, m_currentOverlaySlot);
            return;
        }
        // Pushed and measured first, so the signal below carries the measured record. The argument
        // is copied, so m_currentOverlay can be overwritten during the call.
        setCurrentWatermarkSettingsNotSource(m_currentOverlay, m_currentOverlaySlot, true);
        if (announce)
            emit emitWatermarkSettingChange(m_currentOverlay, m_currentOverlaySlot);
    })
{
    // The transport's signals are this controller's: forwarded directly, in the order they come.
    m_transport = new YWPlayerTransport([this] { return handle(); }, this);
    connect(m_transport, &YWPlayerTransport::playProgress, this, &YWPlayerManager::emitPlayProgress);
    connect(m_transport, &YWPlayerTransport::startEndProgressValue, this,
        &YWPlayerManager::emitStartEndProgressValue);
    connect(m_transport, &YWPlayerTransport::playFinish, this, &YWPlayerManager::emitPlayFinish);
    connect(m_transport, &YWPlayerTransport::playTime, this, &YWPlayerManager::emitPlayTime);
    connect(m_transport, &YWPlayerTransport::playTime2, this, &YWPlayerManager::emitPlayTime2);
    connect(m_transport, &YWPlayerTransport::audioData, this, &YWPlayerManager::emitAudioData);
    connect(m_transport, &YWPlayerTransport::playState, this, QOverload<bool>::of(&YWPlayerManager::emitPlayState));
    connect(m_transport, &YWPlayerTransport::trimPlayState, this, &YWPlayerManager::emitTrimPlayState);
    connect(m_transport, &YWPlayerTransport::trimTimeChange, this, &YWPlayerManager::emitTrimTimeChange);
}

YWPlayerManager::~YWPlayerManager()
{
    // The release waits out a running frame callback and joins the playback thread, so no callback
    // reaches this object or a window after this line, whatever QObject's child order would do.
    delete m_pPlayer;
    // The transport asks for the player through handle(): with the pointer cleared, it gets null
    // while it is being torn down, not a deleted object.
    m_pPlayer = nullptr;
    m_opener.release();
    delete m_transport;
    m_transport = nullptr;
}

// The gate for calls that need a working player: null until a player object exists and reports
// itself created. The transport calls it through the lambda from the constructor, so it follows a
// player that createrPlayer() has replaced.
YWPlayerClass* YWPlayerManager::handle() const
{
    return m_pPlayer && m_pPlayer->IsCreatePlayer() ? m_pPlayer : nullptr;
}

// ---- Player and source ----

bool YWPlayerManager::createrPlayer(bool mode)
{
    // A working player is kept, and mode is then ignored. What is deleted below is an object whose
    // creation failed or which no longer reports itself created.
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
    // createrPlayer() leaves an object in m_pPlayer even when creation fails, so the reference
    // below is valid. The output size must be stored before this method runs, as the opener
    // receives it.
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
    m_pPlayer->Seek_Player(m_transport->rangeStart());
    m_transport->startScreen();
    m_pPlayer->SetVideoFrameHandle_Player(VideoEditFrameLoop, this);
    m_pPlayer->SetOriginalVideoFrameHandle_Player(OrignalVideEditoFrameLoop, this);
    // From now on the windows show only what the callbacks push.
    setElementUpdates(m_pSourceWindow.load(), false);
    setElementUpdates(m_pPreviewWindow.load(), false);
    // The volumes are sent on each open because their setters may have stored them while no player
    // existed. emitPlayerChange comes last, so listeners find the callbacks, the volumes and the
    // audio-only state in place.
    m_pPlayer->SetAudioVolume_Player(m_volume);
    m_pPlayer->SetAudioRendererVolume_Player(m_rendererVolume);
    isNoVideoSet();
    emit emitPlayerChange();
}

// Takes back what afterOpen() arranged, for an earlier source as well: the timers stop and the
// windows get their own updates back. Without that a window would stay waiting for frames from the
// callbacks.
void YWPlayerManager::openFailed()
{
    m_transport->stopTimers();
    if (m_pPlayer)
        m_pPlayer->Release_Player();
    setElementUpdates(m_pSourceWindow.load(), true);
    setElementUpdates(m_pPreviewWindow.load(), true);
    playFinished();
}

void YWPlayerManager::setMediaOriginalWindow(QMediaElementWindow* window)
{
    // The new pointer is stored before the callback is registered again, so a frame that arrives
    // in between already goes to the new window. A null window removes the callback.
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
    // The display aspect replaces the pixel size when both halves are positive: a 720x576 video
    // with aspect 16:9 sizes the element as 16 by 9, so these numbers give a shape, not a count of
    // pixels.
    if (aspectX > 0 && aspectY > 0) {
        width = aspectX;
        height = aspectY;
    }
    setElementSize(m_pSourceWindow.load(), width, height);
    // The output size wins for the preview, so its element has the shape of the result; if either
    // side is 0 or less, it takes the source's shape instead.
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
    m_transport->setTrimTime(start, end);
}

void YWPlayerManager::setIsTrim(bool trim)
{
    m_transport->setIsTrim(trim);
}

bool YWPlayerManager::getIsTrim() const
{
    return m_transport->isTrim();
}

unsigned long long YWPlayerManager::getPlaylength() const
{
    return m_transport->playLength();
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
    // Casting to uint32_t first keeps a negative width from spreading its sign bits into the
    // height half. 1280x720 gives 720 << 32 | 1280.
    return uint64_t(uint32_t(m_outputWidth)) | uint64_t(uint32_t(m_outputHeight)) << 32;
}

YWPlayerClass* YWPlayerManager::getPlayerClass() const
{
    // Unlike handle(), this can return null or an object that is not created. The manager keeps
    // ownership, and createrPlayer() may delete the object, so a caller must not hold on to the
    // pointer.
    return m_pPlayer;
}

void YWPlayerManager::showTime(unsigned long long position)
{
    m_transport->showTime(position);
}

void YWPlayerManager::showTime2(unsigned long long position)
{
    m_transport->showTime2(position);
}

void YWPlayerManager::basePause()
{
    m_transport->basePause();
}

// Video wins over audio: wave data is switched on just for a source that has sound and no picture.
// With neither, no signal goes out, and the wave and audio-only settings stay as they were.
void YWPlayerManager::isNoVideoSet()
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    if (player->HasVideo_Player()) {
        player->EnableAudioWaveData_Player(0);
        emit emitIsHaveVideo(true);
        m_transport->setAudioOnly(false);
    } else if (player->HasAudio_Player()) {
        player->EnableAudioWaveData_Player(1);
        emit emitIsHaveVideo(false);
        m_transport->setAudioOnly(true);
    }
}

void YWPlayerManager::playFinished()
{
    m_transport->playFinished();
}

// ---- Transport ----

void YWPlayerManager::progressValueChange(double fraction)
{
    m_transport->seekFraction(fraction);
}

void YWPlayerManager::beginAsyncSeek()
{
    m_transport->beginAsyncSeek();
}

void YWPlayerManager::endAsyncSeek()
{
    m_transport->endAsyncSeek();
}

void YWPlayerManager::onStop()
{
    m_transport->stopAtRangeStart();
}

void YWPlayerManager::onPlay()
{
    m_transport->play();
}

void YWPlayerManager::onPause()
{
    m_transport->pause();
}

void YWPlayerManager::closePlay()
{
    // Stopping comes while the source is still open, so that the transport can return to the range
    // start before Close_Player() takes the source away.
    onStop();
    if (m_pPlayer)
        m_pPlayer->Close_Player();
    // Nothing is left to refresh or to tick.
    m_transport->stopTimers();
    playFinished();
    emit emitClosePlay();
    // Null data with length 0 tells listeners that there is no wave left to draw, so a receiver
    // must check before reading.
    emit emitAudioData(nullptr, 0);
}

void YWPlayerManager::startPlay()
{
    m_transport->startPlay();
}

void YWPlayerManager::pausePlay()
{
    m_transport->pausePlay();
}

void YWPlayerManager::onTrimPlay(float start, float end)
{
    m_transport->trimPlay(start, end);
}

void YWPlayerManager::onTrimPause()
{
    m_transport->trimPause();
}

void YWPlayerManager::onPreviousStep(bool seek, float fraction)
{
    m_transport->frameStep(seek, fraction, false);
}

void YWPlayerManager::onNextStep(bool seek, float fraction)
{
    m_transport->frameStep(seek, fraction, true);
}

void YWPlayerManager::onTrim(uint64_t start, uint64_t end)
{
    m_transport->setRange(start, end, true);
}

void YWPlayerManager::onTrimChapter(uint64_t start, uint64_t end)
{
    m_transport->setRange(start, end, true);
}

// The false flag and the zero bounds drop the range that onTrim() or onTrimChapter() set with
// true.
void YWPlayerManager::onReset()
{
    m_transport->setRange(0, 0, false);
}

void YWPlayerManager::setSoundVolume(int volume)
{
    // Negative values become 0, since -1 converted to uint32_t would be 4294967295. The value is
    // kept even without a player, and afterOpen() applies it to the next source.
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

void YWPlayerManager::videoPreviousStep()
{
    m_transport->plainStep(-1);
}

void YWPlayerManager::videoNextStep()
{
    m_transport->plainStep(1);
}

void YWPlayerManager::updateTime()
{
    m_transport->updateTime();
}

void YWPlayerManager::updataScreen()
{
    m_transport->updateScreen();
}

// ---- Overlays, sound and subtitles ----

void YWPlayerManager::setVideoEffectSettings(VEVideoEffectSettings settings)
{
    // Unlike the volumes, these settings are not stored here: without a created player the call
    // does nothing, and the caller must send them again after an open.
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
    // Remembers which slot the player has selected after this write; mouseWatermarkMoveEvent()
    // compares it with the edited slot before measuring.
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

// Makes a record the one that the mouse edits. It is stored before the push, so it becomes current
// even when no player exists. The slot check comes first: a negative slot leaves the former record
// in place and sends no signal.
void YWPlayerManager::applyCurrentWatermark(
    const VEWatermarkSettings& settings, int slot, bool measure, bool withSources)
{
    if (slot < 0)
        return;
    m_currentOverlay = settings;
    m_currentOverlaySlot = m_playerOverlaySlot = slot;
    applyWatermark(settings, slot, withSources);
    // Measuring follows the write because the player measures what it has been given. The result
    // replaces the stored record, so the signal and later drag steps start from it.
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
    // An empty list leaves the player's overlays untouched rather than clearing them. The picture
    // is shown once, after the complete list is written.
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
    m_transport->setWaveFreq(frequency);
}

void YWPlayerManager::setEditConfig(VEEditConfig config)
{
    YWPlayerClass* player = handle();
    if (!player)
        return;
    // Either bound switches trim mode on: start 0 with end 5,000,000 is a trim, 0 with 0 is the
    // full source. The mode is set before the times.
    m_transport->setIsTrim(config.trimStart != 0 || config.trimEnd != 0);
    // Sets the range and the trim play's bounds, and seeks to its start.
    m_transport->setTrimTime(config.trimStart, config.trimEnd);
    // The crop is settled against the output size stored by the last open; config.outputWidth and
    // config.outputHeight are not read here.
    setCropSettings(config.crop);
    setEqualizeSettings(config.audio.equalize);
    setAudioEffectSettings(VEAudioEffectSetting{config.audio.volume, config.audio.speed, config.audio.rate});
    setVideoEffectSettings(config.videoEffect);
    setAudioBackgroundSettingsSource(config.backgroundAudio, 0);
    // Slots 2 and 1 go first and slot 0 last, because a write selects its slot: the player is left
    // on slot 0, the one that the mouse edits.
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
    // The window is loaded anew for each frame, so a change by setMediaPreviewWindow() applies
    // from the next frame; the pointer may be null.
    return DrawVideo(frame, m_pPreviewWindow.load());
}

unsigned YWPlayerManager::DrawOrignalVideoFrame(void* frame)
{
    return DrawVideo(frame, m_pSourceWindow.load());
}

void YWPlayerManager::audioDataChanged()
{
    m_transport->readWave();
}

bool YWPlayerManager::captureImage(QString path, QString format)
{
    YWPlayerClass* player = handle();
    if (!player)
        return false;
    // The library applies edits off this thread: an edit made just before could still be on its way to
    // the picture. The refresh waits for the latest one and processes the picture with it (and shows it).
    player->RefreshVideoFrame_Player();
    // The image belongs to the library: whether saving works or not, it must go back through
    // FreeVideoImage_Player(), so the outcome is held in saved until then.
    unsigned char* bytes = player->CaptureVideoImage_Player(0, 0, 0);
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
    // The crop goes out in two parts. The pan-scan computation sits between them and writes into
    // settings, so pushTail() works with its result, and so does the caller.
    YWPlayerSettingsWriter::crop(*player, YWCropGeometry::pushHead(settings, unpackSize(player->GetVideoSize_Player())));
    if (calcPanScan && settings.panScan == 1)
        CalcCropPanScan(settings);
    YWPlayerSettingsWriter::crop(*player, YWCropGeometry::pushTail(settings, QSize(m_outputWidth, m_outputHeight)));
}

void YWPlayerManager::setCropSettings(VECropSettings settings)
{
    if (!handle())
        return;
    const CropRule::Picture picture = cropPicture();
    // Copied before the reset below, because settled() still needs the typed side. With pan-scan
    // off or without video the reset is skipped, and the choice waits for a later computation.
    const PanScanMode typed = m_panScanMode;
    // A typed side steers one computation only.
    if (settings.panScan == 1 && picture.hasVideo)
        m_panScanMode = PanScanAutomatic;
    showCrop(CropRule::settled(settings, typed, picture));
}

CropRule::Picture YWPlayerManager::cropPicture() const
{
    CropRule::Picture picture;
    YWPlayerClass* player = handle();
    if (!player)
        return picture;
    picture.video = unpackSize(player->GetVideoSize_Player());
    picture.displayAspect = unpackSize(player->GetVideoAspectRatio_Player());
    picture.output = QSize(m_outputWidth, m_outputHeight);
    picture.hasVideo = player->HasVideo_Player();
    return picture;
}

void YWPlayerManager::showCrop(VECropSettings settled)
{
    if (!handle())
        return;
    // The player gets the crop first, then m_crop takes it, then the signal goes out: a listener
    // that calls getCropSettings() reads the same values it was sent.
    pushCrop(settled, false);
    m_crop = settled;
    emit emitCropAreaChange(m_crop);
}

void YWPlayerManager::cropSettings(VECropSettings settings)
{
    // Pushes without storing into m_crop or sending a signal. The crop drag relies on this, as it
    // has already edited m_crop and announced it.
    pushCrop(settings, false);
}

void YWPlayerManager::CalcCropPanScan(VECropSettings& settings)
{
    YWPlayerClass* player = handle();
    if (!player || !player->HasVideo_Player())
        return;
    // Uses the side typed last, then returns to automatic so that it does not steer a second
    // computation. If the check above returns early, the typed side is kept.
    YWCropGeometry::computePan(settings, m_panScanMode, unpackSize(player->GetVideoSize_Player()),
        unpackSize(player->GetVideoAspectRatio_Player()), QSize(m_outputWidth, m_outputHeight));
    m_panScanMode = PanScanAutomatic;
}

void YWPlayerManager::CalcCropPanScan()
{
    YWPlayerClass* player = handle();
    if (!player || !player->HasVideo_Player())
        return;
    // Works on the stored crop in automatic mode and leaves a typed side pending. The result stays
    // in m_crop; nothing is pushed or signalled.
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

void YWPlayerManager::setDragRequests(bool requests)
{
    // Read by the two drag callbacks from the constructor, so a change takes effect at their next
    // call.
    m_dragRequests = requests;
}

void YWPlayerManager::MoveCropPanScan()
{
    m_cropDrag.keepAspect();
}

void YWPlayerManager::mousePressEvent(QMouseEvent* event)
{
    // sender() names the object whose signal is being handled. Qt knows it just while the slot
    // runs, so the context is built per event and not stored.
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
    // Passes m_pPlayer itself, not handle(): the same pointer that applyWatermark() writes to.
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
        // Say setWatermarkSettingsSource() wrote slot 1 while slot 0 is being edited: the getters
        // would then give the size of slot 1, and the hit test would use the wrong box. Slot 0 is
        // selected again and noted here, so further moves skip the call.
        m_playerOverlaySlot = m_currentOverlaySlot;
        m_pPlayer->SetWatermarkIndex_Player(unsigned(m_currentOverlaySlot));
    }
    m_overlayDrag.moveOver(overlayContext(), event);
}

void YWPlayerManager::mouseWatermarkReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    // The record reaches the player here in request mode too, since a release announces nothing
    // and so passes the request branch by.
    m_overlayDrag.release();
}
