/*
 * Resets and compares the image part of an overlay; assigning a new object also empties both file
 * names, which switches the image off.
 */
#include "VEWatermarkImage.h"

#include <tuple>

void VEWatermarkImage::reset()
{
    *this = VEWatermarkImage();
}

bool VEWatermarkImage::operator==(const VEWatermarkImage& o) const
{
    // The box measured by the preview counts too, so two images with the same settings can compare
    // unequal once one has been measured.
    return std::tie(file, loop, angle, alpha, scaleX, scaleY, posX, posY, border, maskFile, mirror, reservedA,
               reservedB, reservedC, reservedD, reservedE, mixMode, showStart, showEnd, splitStart, splitEnd,
               cropX, cropY, cropWidth, cropHeight, sizeWidth, sizeHeight, boxWidth, boxHeight)
        == std::tie(o.file, o.loop, o.angle, o.alpha, o.scaleX, o.scaleY, o.posX, o.posY, o.border,
            o.maskFile, o.mirror, o.reservedA, o.reservedB, o.reservedC, o.reservedD, o.reservedE, o.mixMode,
            o.showStart, o.showEnd, o.splitStart, o.splitEnd, o.cropX, o.cropY, o.cropWidth, o.cropHeight,
            o.sizeWidth, o.sizeHeight, o.boxWidth, o.boxHeight);
}
