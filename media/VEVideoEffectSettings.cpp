/*
 * Resets and compares five integer colour values; the percentages return to 100, not 0.
 */
#include "VEVideoEffectSettings.h"

void VEVideoEffectSettings::reset()
{
    *this = VEVideoEffectSettings();
}

bool VEVideoEffectSettings::operator==(const VEVideoEffectSettings& o) const
{
    return brightness == o.brightness && reserved == o.reserved && saturation == o.saturation
        && contrast == o.contrast && hue == o.hue;
}
