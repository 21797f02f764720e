/*
 * Resets and compares a whole overlay slot by passing the work to its text and image.
 */
#include "VEWatermarkSettings.h"

void VEWatermarkSettings::reset()
{
    *this = VEWatermarkSettings();
}

bool VEWatermarkSettings::operator==(const VEWatermarkSettings& o) const
{
    return text == o.text && image == o.image && selectionA == o.selectionA && selectionB == o.selectionB;
}
