#pragma once

#include "VEAudioBackgroundSettings.h"
#include "VEAudioSettings.h"
#include "VEAudioTagInfo.h"
#include "VECropSettings.h"
#include "VEEditConfig.h"
#include "VEEqualizeSettings.h"
#include "VESubtitleSettings.h"
#include "VEWatermarkSettings.h"

// Turns a segment's edit configuration into settings of a converter configuration of the media
// library, so the output gets the edits the preview shows (the setters of the style sections come from
// VEEditSetters.def, which the preview's player writer shares); and writes a segment's tags into a
// finished file. Static operations only. Setter results are not checked: a value the library
// refuses leaves its default.
class YWConfigManager
{
public:
    YWConfigManager() = delete;

    static void setEditConfig(void* config, VEEditConfig c);
    static void setConfigSubtitleSettings(void* config, VESubtitleSettings s);
    static void setConfigWatermarkSettings(void* config, VEWatermarkSettings w, int slot);
    static void setConfigAudioBackgroundSettings(void* config, VEAudioBackgroundSettings b, int slot);
    static void setConfigCropSettings(void* config, VECropSettings c, int width, int height);
    static void setAudioSettings(void* config, VEAudioSettings a);
    static void setConfigEqualizeSettings(void* config, VEEqualizeSettings e);

    // Replaces the tags of the file at the UTF-8 path with those of tags. A file the tag library
    // cannot open is left as it is. Always true: the conversion's outcome does not depend on it.
    static bool setAudioTagInfoSettings(const char* path, VEAudioTagInfo tags);
    // The tags as output metadata of a configuration (for a converter that writes them itself).
    static void setAudioTagInfoSettings(void* config, VEAudioTagInfo tags);
    static void setEditConfigContainAudioTag(void* config, VEEditConfig c);
};
