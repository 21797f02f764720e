#pragma once

#include <QMetaType>

// Volume, speed and rate of the preview's sound in percent (100 = unchanged), filled by the edit model
// from the segment's audio settings.
struct VEAudioEffectSetting
{
    int volume = 100;
    int speed = 100;
    int rate = 100;
};
Q_DECLARE_METATYPE(VEAudioEffectSetting)
