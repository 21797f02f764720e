/*
 * Returns background music settings to their in-class defaults and compares them field by field; a
 * new field needs an entry in both tie lists.
 */
#include "VEAudioBackgroundSettings.h"

#include <tuple>

void VEAudioBackgroundSettings::reset()
{
    *this = VEAudioBackgroundSettings();
}

bool VEAudioBackgroundSettings::operator==(const VEAudioBackgroundSettings& o) const
{
    return std::tie(file, mixMode, loop, volume, weight, showStart, showEnd, splitStart, splitEnd)
        == std::tie(
            o.file, o.mixMode, o.loop, o.volume, o.weight, o.showStart, o.showEnd, o.splitStart, o.splitEnd);
}
