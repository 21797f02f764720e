#pragma once

#include "VEEqualizeSettings.h"

// Audio of a segment: volume (percent, up to 200), speed and rate (percent), equaliser bands.
struct VEAudioSettings
{
    int volume = 100;
    int speed = 100;
    int rate = 100;
    VEEqualizeSettings equalize;
    // Audio-effect pack entry chosen in the edit window; only its bands reach the converter.
    int effectIndex = 0;

    void reset();

    bool operator==(const VEAudioSettings& other) const;
    bool operator!=(const VEAudioSettings& other) const { return !(*this == other); }
};
