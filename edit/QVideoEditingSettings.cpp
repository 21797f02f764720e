#include "QVideoEditingSettings.h"

#include "OverlayStartRule.h"
#include "YWPlayerManager.h"

namespace {

// The player's overlay and music slots for the configuration's sections.
constexpr int kUserWatermarkSlot = 0;
constexpr int kEffectPackSlot = 1;
constexpr int kFramePackSlot = 2;
constexpr int kMusicSlot = 0;

VEAudioEffectSetting effectOf(const VEAudioSettings& audio)
{
    VEAudioEffectSetting effect;
    effect.volume = audio.volume;
    effect.speed = audio.speed;
    effect.rate = audio.rate;
    return effect;
}

QSize sizeOfPacked(uint64_t packed)
{
    return QSize(int(packed & 0xffffffffu), int(packed >> 32));
}

} // namespace

QVideoEditingSettings::QVideoEditingSettings(QObject* parent)
    : QObject(parent)
{
    m_config.reset();
}

QVideoEditingSettings::~QVideoEditingSettings() = default;

YWPlayerManager* QVideoEditingSettings::player() const
{
    return m_player.data();
}

void QVideoEditingSettings::setPlayerManager(YWPlayerManager* player)
{
    if (!player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    connect(player, &YWPlayerManager::emitPlayerChange, this, &QVideoEditingSettings::playerChange);
    connect(player, &YWPlayerManager::emitTrimTimeChange, this, &QVideoEditingSettings::trimTimeChange);
    connect(player, &YWPlayerManager::emitCropAreaChange, this, &QVideoEditingSettings::cropAreaChange);
    connect(player, &YWPlayerManager::emitWatermarkSettingChange, this,
        &QVideoEditingSettings::watermarkRectChange);
    // A refresh measures the drawn text and image boxes; the user watermark keeps those sizes, so panels
    // reading it see the boxes as drawn. Only the sizes: everything else stays as the model wrote it.
    connect(player, &YWPlayerManager::emitWatermarkRectChange, this,
        [this](VEWatermarkSettings measured, int slot) {
            if (slot != kUserWatermarkSlot)
                return;
            m_config.watermark.text.boxWidth = measured.text.boxWidth;
            m_config.watermark.text.boxHeight = measured.text.boxHeight;
            m_config.watermark.image.boxWidth = measured.image.boxWidth;
            m_config.watermark.image.boxHeight = measured.image.boxHeight;
        });
}

YWPlayerManager* QVideoEditingSettings::getPlayerManager() const
{
    return player();
}

void QVideoEditingSettings::setIsWatermarkAudioStartTime(bool follow)
{
    m_followTrim = follow;
}

bool QVideoEditingSettings::getIsWatermarkAudioStartTime() const
{
    return m_followTrim;
}

void QVideoEditingSettings::getEditConfig(VEEditConfig& config) const
{
    config = m_config;
}

VEEditConfig* QVideoEditingSettings::getEditConfig()
{
    return &m_config;
}

void QVideoEditingSettings::setEditConfig(VEEditConfig& config)
{
    if (&config != &m_config)
        m_config = config;
    setPlayerManagerSettings();
}

void QVideoEditingSettings::setConfigSettings(VEEditConfig& config)
{
    if (&config != &m_config)
        m_config = config;
}

void QVideoEditingSettings::setPlayerManagerSettings()
{
    YWPlayerManager* p = player();
    if (!p)
        return;
    p->setIsTrim(m_config.trimStart != 0 || m_config.trimEnd != 0);
    p->setTrimTime(m_config.trimStart, m_config.trimEnd);
    // The player answers the crop with the record as it keeps it (clamped); cropAreaChange stores that.
    p->setCropSettings(m_config.crop);
    p->setEqualizeSettings(m_config.audio.equalize);
    p->setAudioEffectSettings(effectOf(m_config.audio));
    p->setVideoEffectSettings(m_config.videoEffect);
    // The overlays and the music start with the range, whatever the follow flag says.
    OverlayStartRule::onLoad(m_config);
    p->setAudioBackgroundSettingsSource(m_config.backgroundAudio, kMusicSlot);
    p->setWatermarkSettingsSource(m_config.frameOverlay, kFramePackSlot);
    p->setWatermarkSettingsSource(m_config.effectOverlay, kEffectPackSlot);
    p->setCurrentWatermarkSettings(m_config.watermark, kUserWatermarkSlot, true);
    p->setProgramValueInfo(m_config.programValue);
    p->setSubtitleSettings(m_config.subtitleStyle);
}

uint64_t QVideoEditingSettings::getTrimStartTime() const
{
    return m_config.trimStart;
}

uint64_t QVideoEditingSettings::getTrimEndTime() const
{
    return m_config.trimEnd;
}

void QVideoEditingSettings::getEffectSettings(VEVideoEffectSettings& settings) const
{
    settings = m_config.videoEffect;
}

void QVideoEditingSettings::setEffectSettings(VEVideoEffectSettings& settings)
{
    m_config.videoEffect = settings;
    if (YWPlayerManager* p = player())
        p->setVideoEffectSettings(m_config.videoEffect);
}

void QVideoEditingSettings::getVideoEffectWkSettings(VEWatermarkSettings& settings) const
{
    settings = m_config.effectOverlay;
}

void QVideoEditingSettings::setVideoEffectWkSettings(VEWatermarkSettings& settings)
{
    m_config.effectOverlay = settings;
    if (YWPlayerManager* p = player())
        p->setWatermarkSettingsSource(m_config.effectOverlay, kEffectPackSlot);
}

void QVideoEditingSettings::getFrameWkSettings(VEWatermarkSettings& settings) const
{
    settings = m_config.frameOverlay;
}

void QVideoEditingSettings::setFrameWkSettings(VEWatermarkSettings& settings)
{
    m_config.frameOverlay = settings;
    if (YWPlayerManager* p = player())
        p->setWatermarkSettingsSource(m_config.frameOverlay, kFramePackSlot);
}

void QVideoEditingSettings::getCropSettings(VECropSettings& settings) const
{
    settings = m_config.crop;
}

void QVideoEditingSettings::setCropSettings(VECropSettings& settings)
{
    m_config.crop = settings;
    if (YWPlayerManager* p = player())
        p->setCropSettings(m_config.crop);
}

void QVideoEditingSettings::getWatermarkSettings(VEWatermarkSettings& settings) const
{
    settings = m_config.watermark;
}

void QVideoEditingSettings::setWatermarkSettings(VEWatermarkSettings& settings, bool refresh, bool withSource)
{
    m_config.watermark = settings;
    emit emitWatermarkSettingsChange(m_config.watermark);
    YWPlayerManager* p = player();
    if (!p)
        return;
    if (withSource)
        p->setCurrentWatermarkSettings(m_config.watermark, kUserWatermarkSlot, refresh);
    else
        p->setCurrentWatermarkSettingsNotSource(m_config.watermark, kUserWatermarkSlot, refresh);
}

void QVideoEditingSettings::getSubtitleSettings(VESubtitleSettings& settings) const
{
    settings = m_config.subtitleStyle;
}

void QVideoEditingSettings::setSubtitleSettings(VESubtitleSettings& settings)
{
    m_config.subtitleStyle = settings;
    if (YWPlayerManager* p = player())
        p->setSubtitleSettings(m_config.subtitleStyle);
}

void QVideoEditingSettings::getSubtitleInfo(VESubtitleValue_Info& info) const
{
    info = m_config.subtitleValue;
}

void QVideoEditingSettings::setSubtitleInfo(VESubtitleValue_Info& info)
{
    m_config.subtitleValue = info;
    if (YWPlayerManager* p = player()) {
        p->setSubtitleValueInfo(m_config.subtitleValue);
        p->setSubtitleSettings(m_config.subtitleStyle);
    }
}

void QVideoEditingSettings::getProgramValueInfo(VEProgramValueInfo& info) const
{
    info = m_config.programValue;
}

void QVideoEditingSettings::setProgramValueInfo(VEProgramValueInfo& info)
{
    m_config.programValue = info;
    if (YWPlayerManager* p = player())
        p->setProgramValueInfo(m_config.programValue);
}

QList<EVSubtitleTrack> QVideoEditingSettings::getSubtitleTrackList() const
{
    return m_config.subtitleTracks;
}

void QVideoEditingSettings::setSubtitleTrackList(QList<EVSubtitleTrack>& tracks)
{
    if (&tracks != &m_config.subtitleTracks)
        m_config.subtitleTracks = tracks;
}

void QVideoEditingSettings::getAudioBackgroundSettings(VEAudioBackgroundSettings& settings) const
{
    settings = m_config.backgroundAudio;
}

void QVideoEditingSettings::setAudioBackgroundSettings(VEAudioBackgroundSettings& settings, bool withSource)
{
    m_config.backgroundAudio = settings;
    YWPlayerManager* p = player();
    if (!p)
        return;
    if (withSource)
        p->setAudioBackgroundSettingsSource(m_config.backgroundAudio, kMusicSlot);
    else
        p->setAudioBackgroundSettingsNotSource(m_config.backgroundAudio, kMusicSlot);
}

void QVideoEditingSettings::getAudioSettings(VEAudioSettings& settings) const
{
    settings = m_config.audio;
}

void QVideoEditingSettings::setAudioSettings(VEAudioSettings& settings)
{
    m_config.audio = settings;
    if (YWPlayerManager* p = player()) {
        p->setAudioEffectSettings(effectOf(m_config.audio));
        p->setEqualizeSettings(m_config.audio.equalize);
    }
}

void QVideoEditingSettings::getAudioTagInfo(VEAudioTagInfo& info) const
{
    info = m_config.audioTag;
}

void QVideoEditingSettings::setAudioTagInfo(VEAudioTagInfo& info)
{
    m_config.audioTag = info;
}

QSize QVideoEditingSettings::getResolutionSize() const
{
    return QSize(m_config.outputWidth, m_config.outputHeight);
}

QSize QVideoEditingSettings::getVideoSize() const
{
    YWPlayerManager* p = player();
    return p ? sizeOfPacked(p->getVideoSize()) : QSize(0, 0);
}

uint64_t QVideoEditingSettings::getDuration() const
{
    YWPlayerManager* p = player();
    return p ? p->getDuration() : 0;
}

uint64_t QVideoEditingSettings::getPlaylength() const
{
    YWPlayerManager* p = player();
    return p ? p->getPlaylength() : 0;
}

QSize QVideoEditingSettings::getCropMinSize() const
{
    YWPlayerManager* p = player();
    return p ? p->getCropMinSize() : QSize(0, 0);
}

void QVideoEditingSettings::setPanScanMode(PanScanMode mode)
{
    if (YWPlayerManager* p = player())
        p->setPanScanMode(mode);
}

void QVideoEditingSettings::trimTimeChange(uint64_t start, uint64_t end)
{
    m_config.trimStart = start;
    m_config.trimEnd = end;
    if (!m_followTrim)
        return;
    OverlayStartRule::followTrim(m_config, start);
    YWPlayerManager* p = player();
    if (!p)
        return;
    // Positions and times only: nothing is loaded again.
    p->setCurrentWatermarkSettingsNotSource(m_config.watermark, kUserWatermarkSlot, true);
    p->setWatermarkSettingsNotSource(m_config.effectOverlay, kEffectPackSlot);
    p->setWatermarkSettingsNotSource(m_config.frameOverlay, kFramePackSlot);
    p->setAudioBackgroundSettingsNotSource(m_config.backgroundAudio, kMusicSlot);
}

void QVideoEditingSettings::playerChange()
{
}

void QVideoEditingSettings::cropAreaChange(VECropSettings settings)
{
    // From the player: stored, never sent back.
    m_config.crop = settings;
}

void QVideoEditingSettings::watermarkRectChange(VEWatermarkSettings settings, int /*slot*/)
{
    m_config.watermark = settings;
    emit emitWatermarkSettingsChange(m_config.watermark);
}
