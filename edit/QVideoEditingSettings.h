#pragma once

#include "CropRule.h"
#include "VEEditConfig.h"

#include <QObject>
#include <QSize>

#include <cstdint>

class EditSourceFacts;

// The edit window's model: the one writer of the segment's edits. Panels and the preview's mouse drags
// hand it requests (a section's values, a typed crop size, a dragged box, a new trim range); it applies the
// rules (crop limits and pan-scan, the smallest crop, overlay starts following the range) in one place
// each, stores the result and announces which section changed. It knows no player: the preview follows
// the announcements through its own sink, and answers the model's questions about the source through
// EditSourceFacts.
//
// GUI thread only.
class QVideoEditingSettings : public QObject
{
    Q_OBJECT

public:
    // What an announcement is about. All: the whole configuration, in the order the preview needs it.
    enum Section
    {
        All,
        // The trim range (and with the follow flag the overlays' and the music's starts).
        Trim,
        Crop,
        VideoEffect,
        EffectOverlay,
        FrameOverlay,
        Watermark,
        SubtitleStyle,
        SubtitleChoice,
        SubtitleTracks,
        ProgramValue,
        BackgroundAudio,
        Audio,
        AudioTag,
        // The overlays' and the music's starts moved with a new trim range.
        Starts,
        // The volume, which the source's sound and the music share.
        Volume,
    };
    Q_ENUM(Section)
    // How the preview takes a change: with its sources (picture, font, music file) read again, and with
    // the overlay's boxes measured again.
    enum Push
    {
        Plain = 0,
        WithSource = 1,
        Measure = 2,
    };
    Q_ENUM(Push)

    explicit QVideoEditingSettings(QObject* parent = nullptr);
    ~QVideoEditingSettings() override;

    // ---- The source ----
    // Not owned; null for none. Its owner takes it away before it goes.
    void setSourceFacts(const EditSourceFacts* facts);
    const EditSourceFacts* sourceFacts() const { return m_facts; }
    // When on, a new trim range moves the overlays' and the background music's start to the range start.
    void setIsWatermarkAudioStartTime(bool follow);
    bool getIsWatermarkAudioStartTime() const;

    // ---- Whole configuration ----
    void getEditConfig(VEEditConfig& config) const;
    // The live configuration; callers may change list entries in place.
    VEEditConfig* getEditConfig();
    // Stores everything and announces it whole (the pictures' and the music's starts at the range start).
    void setEditConfig(VEEditConfig& config);
    // Stores only, without an announcement.
    void setConfigSettings(VEEditConfig& config);

    // ---- Sections ----
    uint64_t getTrimStartTime() const;
    uint64_t getTrimEndTime() const;
    // A new range from the Trim tab; trimmed false is the whole source again (Reset). With the follow
    // flag on, the overlays' and the music's starts move to the range start.
    void requestTrim(uint64_t start, uint64_t end, bool trimmed);

    void getEffectSettings(VEVideoEffectSettings& settings) const;
    void setEffectSettings(VEVideoEffectSettings& settings);
    void getVideoEffectWkSettings(VEWatermarkSettings& settings) const;
    void setVideoEffectWkSettings(VEWatermarkSettings& settings);
    void getFrameWkSettings(VEWatermarkSettings& settings) const;
    void setFrameWkSettings(VEWatermarkSettings& settings);
    void getCropSettings(VECropSettings& settings) const;
    // The crop as a whole (aspect entry, turn, flip, reset): limited, pan window worked out.
    void setCropSettings(VECropSettings& settings);
    // A size typed in pixels: raised to the smallest crop, as fractions of the picture, the typed side
    // kept by the pan window. False when nothing was written (no picture).
    bool requestCropSize(QSize pixels, bool widthTyped);
    void getWatermarkSettings(VEWatermarkSettings& settings) const;
    // refresh: the preview redraws and measures the boxes; withSource: image and text are loaded anew.
    void setWatermarkSettings(VEWatermarkSettings& settings, bool refresh, bool withSource);
    void getSubtitleSettings(VESubtitleSettings& settings) const;
    void setSubtitleSettings(VESubtitleSettings& settings);
    void getSubtitleInfo(VESubtitleValue_Info& info) const;
    // The choice, then the stored style again, so a new track shows in the current style.
    void setSubtitleInfo(VESubtitleValue_Info& info);
    void getProgramValueInfo(VEProgramValueInfo& info) const;
    void setProgramValueInfo(VEProgramValueInfo& info);
    QList<EVSubtitleTrack> getSubtitleTrackList() const;
    void setSubtitleTrackList(QList<EVSubtitleTrack>& tracks);
    void getAudioBackgroundSettings(VEAudioBackgroundSettings& settings) const;
    // withSource: the music file is loaded again.
    void setAudioBackgroundSettings(VEAudioBackgroundSettings& settings, bool withSource);
    void getAudioSettings(VEAudioSettings& settings) const;
    void setAudioSettings(VEAudioSettings& settings);
    // A new volume: the music plays at the source's, so both sections keep the number, announced once
    // (Volume). False, and no announcement, when both had it already.
    bool requestVolume(int volume);
    void getAudioTagInfo(VEAudioTagInfo& info) const;
    void setAudioTagInfo(VEAudioTagInfo& info);
    QSize getResolutionSize() const;

    // ---- Questions about the source (0 or an empty size without one) ----
    QSize getVideoSize() const;
    uint64_t getDuration() const;
    uint64_t getPlaylength() const;
    QSize getCropMinSize() const;
    // Whether the library reads a subtitle file against the previewed source; true without a preview.
    bool isReadableSubtitle(const QString& path) const;

signals:
    void sectionChanged(QVideoEditingSettings::Section section, int push);
    void emitWatermarkSettingsChange(VEWatermarkSettings settings);

public slots:
    // A range a player driven on its own reports: stored by the same rule, the starts shown again; the
    // range itself is the player's already.
    void trimTimeChange(uint64_t start, uint64_t end);
    // A crop box dragged in the preview.
    void cropAreaChange(VECropSettings settings);
    // An overlay box dragged in the preview.
    void watermarkRectChange(VEWatermarkSettings settings, int slot);
    // The boxes of the user watermark's text and image as the preview measured them: only the sizes.
    void watermarkMeasured(VEWatermarkSettings measured);

private:
    bool hasSource() const;
    // Stores a range; true when the starts followed it.
    bool storeTrim(uint64_t start, uint64_t end);
    CropRule::Picture cropPicture() const;
    void announce(Section section, int push = Plain);

    const EditSourceFacts* m_facts = nullptr;
    VEEditConfig m_config;
    bool m_followTrim = false;
};
