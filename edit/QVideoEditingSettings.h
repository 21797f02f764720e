#pragma once

#include "PanScanMode.h"
#include "VEEditConfig.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <cstdint>

class YWPlayerManager;

// The edit window's model: the one configuration of the segment being edited. Every setter stores its
// section and, with a preview player attached, applies that section to the player at once, so the preview
// always shows what is stored. Panels never write the configuration elsewhere; they read a section,
// change it and write it back here. Three changes start in the player (trim range, crop box, watermark
// box); the model follows those and stores what the player reports, without sending it back.
//
// GUI thread only, the full push included: the player may only be driven from there.
class QVideoEditingSettings : public QObject
{
    Q_OBJECT

public:
    explicit QVideoEditingSettings(QObject* parent = nullptr);
    ~QVideoEditingSettings() override;

    // ---- Player link ----
    // Null is ignored; otherwise the player's trim, crop and watermark-box reports are followed.
    void setPlayerManager(YWPlayerManager* player);
    YWPlayerManager* getPlayerManager() const;
    // When on, a new trim range moves the overlays' and the background music's start to the range start.
    void setIsWatermarkAudioStartTime(bool follow);
    bool getIsWatermarkAudioStartTime() const;

    // ---- Whole configuration ----
    void getEditConfig(VEEditConfig& config) const;
    // The live configuration; callers may change list entries in place.
    VEEditConfig* getEditConfig();
    // Stores and pushes everything to the player.
    void setEditConfig(VEEditConfig& config);
    // Stores only.
    void setConfigSettings(VEEditConfig& config);

    // ---- Sections ----
    uint64_t getTrimStartTime() const;
    uint64_t getTrimEndTime() const;

    void getEffectSettings(VEVideoEffectSettings& settings) const;
    void setEffectSettings(VEVideoEffectSettings& settings);
    void getVideoEffectWkSettings(VEWatermarkSettings& settings) const;
    void setVideoEffectWkSettings(VEWatermarkSettings& settings);
    void getFrameWkSettings(VEWatermarkSettings& settings) const;
    void setFrameWkSettings(VEWatermarkSettings& settings);
    void getCropSettings(VECropSettings& settings) const;
    void setCropSettings(VECropSettings& settings);
    void getWatermarkSettings(VEWatermarkSettings& settings) const;
    // refresh: the player redraws and measures the boxes; withSource: image and text are loaded anew.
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
    void getAudioTagInfo(VEAudioTagInfo& info) const;
    void setAudioTagInfo(VEAudioTagInfo& info);
    QSize getResolutionSize() const;

    // ---- Questions to the player (0 or an empty size without one) ----
    QSize getVideoSize() const;
    uint64_t getDuration() const;
    uint64_t getPlaylength() const;
    QSize getCropMinSize() const;
    // Only forwarded: the crop section does not reflect it.
    void setPanScanMode(PanScanMode mode);

signals:
    void emitWatermarkSettingsChange(VEWatermarkSettings settings);

public slots:
    void trimTimeChange(uint64_t start, uint64_t end);
    void playerChange();
    void cropAreaChange(VECropSettings settings);
    void watermarkRectChange(VEWatermarkSettings settings, int slot);

private:
    // Everything, in the order the player needs it (trim first: the overlays' starts follow it).
    void setPlayerManagerSettings();
    YWPlayerManager* player() const;

    // Guarded: the window deletes the player before the model, and a stale one must not be called.
    QPointer<YWPlayerManager> m_player;
    VEEditConfig m_config;
    bool m_followTrim = false;
};
