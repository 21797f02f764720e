/*
 * Holds one VEEditConfig and runs edits through it: a section setter writes into m_config first
 * and calls announce() afterwards, so a directly connected slot already reads the new value.
 * Getters that fill a reference hand out a copy, which changes nothing until it is passed back.
 * With a source present, crop edits are fitted by CropRule; both ways a new range arrives,
 * requestTrim() and trimTimeChange(), share storeTrim(). Facts about the source are not stored
 * here but asked through m_facts at each call, with a fixed answer when that pointer is null.
 */
#include "QVideoEditingSettings.h"

#include "EditSourceFacts.h"
#include "OverlayStartRule.h"

QVideoEditingSettings::QVideoEditingSettings(QObject* parent)
    : QObject(parent)
{
    m_config.reset();
}

QVideoEditingSettings::~QVideoEditingSettings() = default;

// Only the pointer changes, without an announcement: the stored crop is not fitted to the new
// source until the next setCropSettings(), requestCropSize() or setEditConfig().
void QVideoEditingSettings::setSourceFacts(const EditSourceFacts* facts)
{
    m_facts = facts;
}

// Takes effect at the next storeTrim(); starts already stored are not moved by switching it.
void QVideoEditingSettings::setIsWatermarkAudioStartTime(bool follow)
{
    m_followTrim = follow;
}

bool QVideoEditingSettings::getIsWatermarkAudioStartTime() const
{
    return m_followTrim;
}

void QVideoEditingSettings::announce(Section section, int push)
{
    emit sectionChanged(section, push);
}

// Facts may be set while no source is open, so both conditions count before a crop is fitted to
// the picture.
bool QVideoEditingSettings::hasSource() const
{
    return m_facts && m_facts->hasSource();
}

CropRule::Picture QVideoEditingSettings::cropPicture() const
{
    return m_facts ? m_facts->cropPicture() : CropRule::Picture();
}

void QVideoEditingSettings::getEditConfig(VEEditConfig& config) const
{
    config = m_config;
}

// Writes through this pointer skip the rules and announce nothing; the caller passes the record or
// the changed section to a setter to make them known.
VEEditConfig* QVideoEditingSettings::getEditConfig()
{
    return &m_config;
}

void QVideoEditingSettings::setEditConfig(VEEditConfig& config)
{
    // The caller may pass the live record from getEditConfig(); then there is nothing to copy, but
    // the rules and the announcement below still apply.
    if (&config != &m_config)
        m_config = config;
    // Without a preview nothing starts anywhere: the record stays as given.
    if (!m_facts)
        return;
    // The overlays and the music start with the range, whatever the follow flag says.
    OverlayStartRule::onLoad(m_config);
    // Worked out from the range, replacing the flag that came with the record: 0 and 5000000 give
    // true, 0 and 0 give false.
    m_config.isTrimmed = m_config.trimStart != 0 || m_config.trimEnd != 0;
    if (hasSource())
        m_config.crop = CropRule::settled(m_config.crop, PanScanAutomatic, cropPicture());
    announce(All, WithSource | Measure);
}

// No rule runs here either: crop, starts and isTrimmed stay exactly as given, unlike in
// setEditConfig().
void QVideoEditingSettings::setConfigSettings(VEEditConfig& config)
{
    if (&config != &m_config)
        m_config = config;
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
    announce(VideoEffect);
}

void QVideoEditingSettings::getVideoEffectWkSettings(VEWatermarkSettings& settings) const
{
    settings = m_config.effectOverlay;
}

void QVideoEditingSettings::setVideoEffectWkSettings(VEWatermarkSettings& settings)
{
    m_config.effectOverlay = settings;
    announce(EffectOverlay, WithSource);
}

void QVideoEditingSettings::getFrameWkSettings(VEWatermarkSettings& settings) const
{
    settings = m_config.frameOverlay;
}

void QVideoEditingSettings::setFrameWkSettings(VEWatermarkSettings& settings)
{
    m_config.frameOverlay = settings;
    announce(FrameOverlay, WithSource);
}

void QVideoEditingSettings::getCropSettings(VECropSettings& settings) const
{
    settings = m_config.crop;
}

void QVideoEditingSettings::setCropSettings(VECropSettings& settings)
{
    // Without a source the record is kept as written: there is no picture to hold it inside.
    m_config.crop = hasSource() ? CropRule::settled(settings, PanScanAutomatic, cropPicture()) : settings;
    announce(Crop);
}

bool QVideoEditingSettings::requestCropSize(QSize pixels, bool widthTyped)
{
    // Works on a copy, so a refused size leaves the stored crop untouched. The pan-scan mode
    // starts as automatic and goes through typedSize() before settled() uses it.
    VECropSettings crop = m_config.crop;
    PanScanMode typed = PanScanAutomatic;
    const CropRule::Picture picture = cropPicture();
    if (!CropRule::typedSize(crop, pixels, widthTyped, getCropMinSize(), picture.video, typed))
        return false;
    m_config.crop = CropRule::settled(crop, typed, picture);
    announce(Crop);
    return true;
}

void QVideoEditingSettings::getWatermarkSettings(VEWatermarkSettings& settings) const
{
    settings = m_config.watermark;
}

// The watermark has a signal of its own carrying the values; it goes out before sectionChanged,
// and both follow the store.
void QVideoEditingSettings::setWatermarkSettings(VEWatermarkSettings& settings, bool refresh, bool withSource)
{
    m_config.watermark = settings;
    emit emitWatermarkSettingsChange(m_config.watermark);
    // The two flags combine as bits: refresh and withSource together push 3, withSource alone 1,
    // neither 0 (Plain).
    announce(Watermark, (refresh ? Measure : Plain) | (withSource ? WithSource : Plain));
}

void QVideoEditingSettings::getSubtitleSettings(VESubtitleSettings& settings) const
{
    settings = m_config.subtitleStyle;
}

void QVideoEditingSettings::setSubtitleSettings(VESubtitleSettings& settings)
{
    m_config.subtitleStyle = settings;
    announce(SubtitleStyle);
}

void QVideoEditingSettings::getSubtitleInfo(VESubtitleValue_Info& info) const
{
    info = m_config.subtitleValue;
}

void QVideoEditingSettings::setSubtitleInfo(VESubtitleValue_Info& info)
{
    m_config.subtitleValue = info;
    announce(SubtitleChoice);
}

void QVideoEditingSettings::getProgramValueInfo(VEProgramValueInfo& info) const
{
    info = m_config.programValue;
}

void QVideoEditingSettings::setProgramValueInfo(VEProgramValueInfo& info)
{
    m_config.programValue = info;
    announce(ProgramValue);
}

QList<EVSubtitleTrack> QVideoEditingSettings::getSubtitleTrackList() const
{
    return m_config.subtitleTracks;
}

void QVideoEditingSettings::setSubtitleTrackList(QList<EVSubtitleTrack>& tracks)
{
    // A list edited in place through getEditConfig() can be handed back itself: the copy is
    // skipped, the announcement is not.
    if (&tracks != &m_config.subtitleTracks)
        m_config.subtitleTracks = tracks;
    announce(SubtitleTracks);
}

void QVideoEditingSettings::getAudioBackgroundSettings(VEAudioBackgroundSettings& settings) const
{
    settings = m_config.backgroundAudio;
}

void QVideoEditingSettings::setAudioBackgroundSettings(VEAudioBackgroundSettings& settings, bool withSource)
{
    m_config.backgroundAudio = settings;
    announce(BackgroundAudio, withSource ? WithSource : Plain);
}

void QVideoEditingSettings::getAudioSettings(VEAudioSettings& settings) const
{
    settings = m_config.audio;
}

// Writes the source sound's section only and leaves the music's volume alone; requestVolume() is
// the call that keeps the two equal.
void QVideoEditingSettings::setAudioSettings(VEAudioSettings& settings)
{
    m_config.audio = settings;
    announce(Audio);
}

bool QVideoEditingSettings::requestVolume(int volume)
{
    // Both sections have to match before the call is dropped: with 80 for the sound and 50 for the
    // music, a request for 80 still writes and announces.
    if (m_config.audio.volume == volume && m_config.backgroundAudio.volume == volume)
        return false;
    m_config.audio.volume = volume;
    m_config.backgroundAudio.volume = volume;
    announce(Volume);
    return true;
}

void QVideoEditingSettings::getAudioTagInfo(VEAudioTagInfo& info) const
{
    info = m_config.audioTag;
}

void QVideoEditingSettings::setAudioTagInfo(VEAudioTagInfo& info)
{
    m_config.audioTag = info;
    announce(AudioTag);
}

// Read from the configuration's output size, not from the source, so it needs no m_facts.
QSize QVideoEditingSettings::getResolutionSize() const
{
    return QSize(m_config.outputWidth, m_config.outputHeight);
}

QSize QVideoEditingSettings::getVideoSize() const
{
    return m_facts ? m_facts->videoSize() : QSize(0, 0);
}

uint64_t QVideoEditingSettings::getDuration() const
{
    return m_facts ? m_facts->duration() : 0;
}

uint64_t QVideoEditingSettings::getPlaylength() const
{
    return m_facts ? m_facts->playLength() : 0;
}

QSize QVideoEditingSettings::getCropMinSize() const
{
    return m_facts ? m_facts->cropMinSize() : QSize(0, 0);
}

bool QVideoEditingSettings::isReadableSubtitle(const QString& path) const
{
    return m_facts ? m_facts->readsSubtitleFile(path) : true;
}

// The range is stored in either case; the result only tells whether the follow flag also moved the
// starts, which trimTimeChange() uses to decide on announcing.
bool QVideoEditingSettings::storeTrim(uint64_t start, uint64_t end)
{
    m_config.trimStart = start;
    m_config.trimEnd = end;
    if (!m_followTrim)
        return false;
    OverlayStartRule::followTrim(m_config, start);
    return true;
}

void QVideoEditingSettings::requestTrim(uint64_t start, uint64_t end, bool trimmed)
{
    storeTrim(start, end);
    // Set before the announcement, so that listeners see range and flag together. The result of
    // storeTrim() is not needed, since Trim is announced with or without moved starts.
    m_config.isTrimmed = trimmed;
    announce(Trim);
}

// With the follow flag off the range is stored silently. isTrimmed keeps its value here.
void QVideoEditingSettings::trimTimeChange(uint64_t start, uint64_t end)
{
    // Positions and times only: nothing is loaded again.
    if (storeTrim(start, end))
        announce(Starts);
}

void QVideoEditingSettings::cropAreaChange(VECropSettings settings)
{
    // The drag moved the pan window itself: held inside the picture, not fitted again.
    m_config.crop = CropRule::held(settings);
    announce(Crop);
}

void QVideoEditingSettings::watermarkRectChange(VEWatermarkSettings settings, int /*slot*/)
{
    m_config.watermark = settings;
    emit emitWatermarkSettingsChange(m_config.watermark);
    // Positions only; the boxes are measured again as drawn.
    announce(Watermark, Measure);
}

// Copies four sizes and leaves the rest of the stored watermark alone. Nothing is announced: the
// numbers come from the preview, and a Measure push in reply would ask it to measure again.
void QVideoEditingSettings::watermarkMeasured(VEWatermarkSettings measured)
{
    m_config.watermark.text.boxWidth = measured.text.boxWidth;
    m_config.watermark.text.boxHeight = measured.text.boxHeight;
    m_config.watermark.image.boxWidth = measured.image.boxWidth;
    m_config.watermark.image.boxHeight = measured.image.boxHeight;
}
