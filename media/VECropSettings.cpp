/*
 * Restores the default framing and compares two settings exactly, doubles included, so rectangles
 * that differ only by rounding count as different.
 */
#include "VECropSettings.h"

#include <tuple>

void VECropSettings::reset()
{
    *this = VECropSettings();
}

bool VECropSettings::operator==(const VECropSettings& o) const
{
    // Both lists must name the fields in the same order, because tuples compare by position.
    return std::tie(aspectMode, panScan, ratioWidth, ratioHeight, reserved1, reserved2, rotation, mirror,
               padEnabled, padColor, cropX, cropY, cropWidth, cropHeight, panX, panY, panWidth, panHeight)
        == std::tie(o.aspectMode, o.panScan, o.ratioWidth, o.ratioHeight, o.reserved1, o.reserved2,
            o.rotation, o.mirror, o.padEnabled, o.padColor, o.cropX, o.cropY, o.cropWidth, o.cropHeight,
            o.panX, o.panY, o.panWidth, o.panHeight);
}
