#pragma once

#include "VEAudioEffectSetting.h"
#include "YWCropGeometry.h"

#include <QList>

class YWInfoClass;
class YWPlayerClass;
struct VEAudioBackgroundSettings;
struct VEEqualizeSettings;
struct VEProgramValueInfo;
struct VESubtitleSettings;
struct VESubtitleValue_Info;
struct VEVideoEffectSettings;
struct VEWatermarkSettings;

// Writes the preview's edit records into a player, field by field in the order the player expects (the
// setters of the style sections come from VEEditSetters.def, which the output's configuration shares), and
// chooses tracks through the info handle first so that both handles keep the same selection. "With
// sources" also hands over the files and the text (which the player loads and lays out again); without
// them only the placement and look change, as during a box drag. The caller holds the handles.
class YWPlayerSettingsWriter
{
public:
    static void videoEffect(YWPlayerClass& player, const VEVideoEffectSettings& settings);
    static void equalizer(YWPlayerClass& player, const VEEqualizeSettings& settings);
    static void audioEffect(YWPlayerClass& player, const VEAudioEffectSetting& settings);
    // One settings batch on background slot `slot`.
    static void audioBackground(
        YWPlayerClass& player, const VEAudioBackgroundSettings& settings, unsigned slot, bool withSource);
    // The overlay slot selected in the player now.
    static void watermark(YWPlayerClass& player, const VEWatermarkSettings& settings, bool withSources);
    // One settings batch that selects overlay slot `slot` and writes settings into it.
    static void watermarkSlot(YWPlayerClass& player, const VEWatermarkSettings& settings, unsigned slot,
        bool withSources);
    // Every slot from list, in one batch, with sources; the player gets as many slots as the list has.
    static void watermarkList(YWPlayerClass& player, const QList<VEWatermarkSettings>& list);
    // A copy of settings with the boxes the player drew for the current slot. With sources, an empty text
    // or image reads as a box of 0 x 0 and the text's position is read too; without, both sizes and the
    // image's position are read whatever the record holds.
    static VEWatermarkSettings measured(YWPlayerClass& player, const VEWatermarkSettings& settings, bool withSources);
    static void programValue(YWPlayerClass& player, YWInfoClass& info, const VEProgramValueInfo& value);
    static void subtitleValue(YWPlayerClass& player, YWInfoClass& info, const VESubtitleValue_Info& value);
    static void subtitleStyle(YWPlayerClass& player, const VESubtitleSettings& settings);
    // The rotation, mirror, pad, crop and aspect calls of a crop push, in the plan's order.
    static void crop(YWPlayerClass& player, const YWCropGeometry::Plan& plan);
};
