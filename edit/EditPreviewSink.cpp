/*
 * Carries the model's announced sections into player calls, and the player's drags, measurements
 * and range reports back into the model. The constructor sets up both directions and registers
 * this object as the model's source facts; after that, a section number is enough, because each
 * push reads the current configuration again. Both ends are held by QPointer, so a query made
 * after the player is gone answers with an empty value instead of reaching a dead object. One
 * flag, shared by the range push and the range report, keeps a pushed range from coming back as an
 * edit.
 */
#include "EditPreviewSink.h"

#include "YWInfoClass.h"
#include "YWInfoManager.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

namespace {

// The player's overlay and music slots for the configuration's sections.
constexpr int kUserWatermarkSlot = 0;
constexpr int kEffectPackSlot = 1;
constexpr int kFramePackSlot = 2;
constexpr int kMusicSlot = 0;

// Copies volume, speed and rate only. The equalizer is not part of this setting and reaches the
// player through setEqualizeSettings.
VEAudioEffectSetting effectOf(const VEAudioSettings& audio)
{
    VEAudioEffectSetting effect;
    effect.volume = audio.volume;
    effect.speed = audio.speed;
    effect.rate = audio.rate;
    return effect;
}

// The low 32 bits hold the width and the high 32 the height: 0x0000043800000780 gives 1920 x 1080.
QSize sizeOfPacked(uint64_t packed)
{
    return QSize(int(packed & 0xffffffffu), int(packed >> 32));
}

} // namespace

EditPreviewSink::EditPreviewSink(QVideoEditingSettings* model, YWPlayerManager* player, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_player(player)
{
    // With either side null nothing is connected or registered, so no section ever arrives here.
    if (!model || !player)
        return;
    model->setSourceFacts(this);
    player->setDragRequests(true);
    connect(model, &QVideoEditingSettings::sectionChanged, this, &EditPreviewSink::sectionChanged);
    // QObject emits destroyed from its own destructor, when the YWPlayerManager part no longer
    // exists. The slot therefore works on the model alone and must not call the player.
    connect(player, &QObject::destroyed, this, &EditPreviewSink::playerGone);
    // What the preview produces goes to the model as requests; the model stores and announces it.
    connect(player, &YWPlayerManager::emitTrimTimeChange, this, &EditPreviewSink::rangeReported);
    connect(player, &YWPlayerManager::emitCropDragged, model, &QVideoEditingSettings::cropAreaChange);
    connect(player, &YWPlayerManager::emitWatermarkSettingChange, model,
        &QVideoEditingSettings::watermarkRectChange);
    // A refresh measures the drawn text and image boxes; the user watermark keeps those sizes, so panels
    // reading it see the boxes as drawn.
    connect(player, &YWPlayerManager::emitWatermarkRectChange, model, [model](VEWatermarkSettings measured, int slot) {
        if (slot == kUserWatermarkSlot)
            model->watermarkMeasured(measured);
    });
}

EditPreviewSink::~EditPreviewSink()
{
    if (m_player)
        m_player->setDragRequests(false);
    // Clears the registration only while it is still this object's. If another sink has registered
    // itself since, resetting it here would leave the model without that sink's answers.
    if (m_model && m_model->sourceFacts() == this)
        m_model->setSourceFacts(nullptr);
}

void EditPreviewSink::playerGone()
{
    if (m_model && m_model->sourceFacts() == this)
        m_model->setSourceFacts(nullptr);
}

void EditPreviewSink::sectionChanged(QVideoEditingSettings::Section section, int push)
{
    YWPlayerManager* p = m_player.data();
    QVideoEditingSettings* model = m_model.data();
    if (!p || !model)
        return;
    const VEEditConfig& c = *model->getEditConfig();
    // push is a set of flags. WithSource selects the calls that hand over the file as well;
    // without it the NotSource variants send only the other settings.
    const bool withSource = push & QVideoEditingSettings::WithSource;
    switch (section) {
    case QVideoEditingSettings::All:
        showAll();
        break;
    case QVideoEditingSettings::Trim:
        // The flag covers just the reports the player emits while these calls run. Both calls must
        // stay between the two assignments, and the range connection must stay direct: a queued
        // report would arrive with the flag already down.
        m_pushingRange = true;
        if (c.isTrimmed)
            p->onTrim(c.trimStart, c.trimEnd);
        else
            p->onReset();
        m_pushingRange = false;
        // The starts go out after the range, since they are positions that follow it.
        if (model->getIsWatermarkAudioStartTime())
            showStarts();
        break;
    case QVideoEditingSettings::Crop:
        p->showCrop(c.crop);
        break;
    case QVideoEditingSettings::VideoEffect:
        p->setVideoEffectSettings(c.videoEffect);
        break;
    case QVideoEditingSettings::EffectOverlay:
        p->setWatermarkSettingsSource(c.effectOverlay, kEffectPackSlot);
        break;
    case QVideoEditingSettings::FrameOverlay:
        p->setWatermarkSettingsSource(c.frameOverlay, kFramePackSlot);
        break;
    case QVideoEditingSettings::Watermark: {
        const bool measure = push & QVideoEditingSettings::Measure;
        if (withSource)
            p->setCurrentWatermarkSettings(c.watermark, kUserWatermarkSlot, measure);
        else
            p->setCurrentWatermarkSettingsNotSource(c.watermark, kUserWatermarkSlot, measure);
        break;
    }
    case QVideoEditingSettings::SubtitleStyle:
        p->setSubtitleSettings(c.subtitleStyle);
        break;
    // A new choice sends the style again after the value; a change of style alone sends only the
    // style.
    case QVideoEditingSettings::SubtitleChoice:
        p->setSubtitleValueInfo(c.subtitleValue);
        p->setSubtitleSettings(c.subtitleStyle);
        break;
    case QVideoEditingSettings::ProgramValue:
        p->setProgramValueInfo(c.programValue);
        break;
    case QVideoEditingSettings::BackgroundAudio:
        if (withSource)
            p->setAudioBackgroundSettingsSource(c.backgroundAudio, kMusicSlot);
        else
            p->setAudioBackgroundSettingsNotSource(c.backgroundAudio, kMusicSlot);
        break;
    case QVideoEditingSettings::Audio:
        p->setAudioEffectSettings(effectOf(c.audio));
        p->setEqualizeSettings(c.audio.equalize);
        break;
    // A volume change concerns the source's sound and the music, so both are sent. The music goes
    // without its file, which spares a reload, and the equalizer is left as it is.
    case QVideoEditingSettings::Volume:
        p->setAudioEffectSettings(effectOf(c.audio));
        p->setAudioBackgroundSettingsNotSource(c.backgroundAudio, kMusicSlot);
        break;
    case QVideoEditingSettings::Starts:
        showStarts();
        break;
    // These two need no player call. Naming them instead of writing a default lets the compiler
    // warn about a new section that has no case.
    case QVideoEditingSettings::SubtitleTracks:
    case QVideoEditingSettings::AudioTag:
        break;
    }
}

// Passing on a report that arrives during a push would make the model treat its own range as a new
// edit, and announcing that would push it once more.
void EditPreviewSink::rangeReported(uint64_t start, uint64_t end)
{
    if (!m_pushingRange && m_model)
        m_model->trimTimeChange(start, end);
}

// Neither this nor showStarts checks the pointers: sectionChanged, their only caller, has done so.
// A new caller must check them first.
void EditPreviewSink::showAll()
{
    YWPlayerManager* p = m_player.data();
    const VEEditConfig& c = *m_model->getEditConfig();
    // Either time being nonzero turns trimming on: 0 to 5000 does, 0 to 0 does not.
    p->setIsTrim(c.trimStart != 0 || c.trimEnd != 0);
    p->setTrimTime(c.trimStart, c.trimEnd);
    p->showCrop(c.crop);
    p->setEqualizeSettings(c.audio.equalize);
    p->setAudioEffectSettings(effectOf(c.audio));
    p->setVideoEffectSettings(c.videoEffect);
    p->setAudioBackgroundSettingsSource(c.backgroundAudio, kMusicSlot);
    p->setWatermarkSettingsSource(c.frameOverlay, kFramePackSlot);
    p->setWatermarkSettingsSource(c.effectOverlay, kEffectPackSlot);
    p->setCurrentWatermarkSettings(c.watermark, kUserWatermarkSlot, true);
    p->setProgramValueInfo(c.programValue);
    p->setSubtitleSettings(c.subtitleStyle);
}

void EditPreviewSink::showStarts()
{
    YWPlayerManager* p = m_player.data();
    const VEEditConfig& c = *m_model->getEditConfig();
    // Positions and times only: nothing is loaded again.
    p->setCurrentWatermarkSettingsNotSource(c.watermark, kUserWatermarkSlot, true);
    p->setWatermarkSettingsNotSource(c.effectOverlay, kEffectPackSlot);
    p->setWatermarkSettingsNotSource(c.frameOverlay, kFramePackSlot);
    p->setAudioBackgroundSettingsNotSource(c.backgroundAudio, kMusicSlot);
}

bool EditPreviewSink::hasSource() const
{
    // The steps are tested in order, as the player can exist before it has a player class, and
    // that class before its player is created.
    return m_player && m_player->getPlayerClass() && m_player->getPlayerClass()->IsCreatePlayer();
}

QSize EditPreviewSink::videoSize() const
{
    // An explicit 0 x 0, because a default QSize would be -1 x -1.
    return m_player ? sizeOfPacked(m_player->getVideoSize()) : QSize(0, 0);
}

uint64_t EditPreviewSink::duration() const
{
    return m_player ? m_player->getDuration() : 0;
}

uint64_t EditPreviewSink::playLength() const
{
    return m_player ? m_player->getPlaylength() : 0;
}

CropRule::Picture EditPreviewSink::cropPicture() const
{
    return m_player ? m_player->cropPicture() : CropRule::Picture();
}

QSize EditPreviewSink::cropMinSize() const
{
    return m_player ? m_player->getCropMinSize() : QSize(0, 0);
}

bool EditPreviewSink::readsSubtitleFile(const QString& path) const
{
    // The library reads a subtitle file beside the source it belongs to, as the edit graph does: the
    // source the preview plays. Without a preview there is nothing to read it against.
    YWPlayerClass* wrapper = m_player ? m_player->getPlayerClass() : nullptr;
    // True here means only that the file could not be checked, not that it was read.
    if (!wrapper || !wrapper->getPlayer())
        return true;
    YWInfoManager info;
    info.createrPlayer();
    YWInfoClass* handle = info.getInfoClass();
    // The order matters: the player supplies the source the file is read against, so it is set
    // first, and a failure at any step gives false. The UTF-8 bytes are a temporary that lives
    // until the end of this expression, long enough for the call.
    return handle && info.setPlayer(wrapper->getPlayer()) && handle->SetSubtlFile_Info(path.toUtf8().constData());
}
