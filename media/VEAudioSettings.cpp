/*
 * Resets and compares segment audio; the defaults written out here must match the header's, or a
 * reset object differs from a new one.
 */
#include "VEAudioSettings.h"

void VEAudioSettings::reset()
{
    volume = 100;
    speed = 100;
    rate = 100;
    equalize.reset();
    effectIndex = 0;
}

bool VEAudioSettings::operator==(const VEAudioSettings& o) const
{
    return volume == o.volume && speed == o.speed && rate == o.rate && equalize == o.equalize
        && effectIndex == o.effectIndex;
}
