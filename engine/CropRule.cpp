/*
 * Limits crop settings, recomputes pan and scan when it is on and there is video, and turns sizes
 * typed in pixels into fractions of the video's sides.
 */
#include "CropRule.h"

#include "YWCropGeometry.h"

VECropSettings CropRule::settled(VECropSettings crop, PanScanMode typed, const Picture& picture)
{
    YWCropGeometry::limit(crop);
    if (crop.panScan == 1 && picture.hasVideo)
        YWCropGeometry::computePan(crop, typed, picture.video, picture.displayAspect, picture.output);
    return crop;
}

VECropSettings CropRule::held(VECropSettings crop)
{
    YWCropGeometry::limit(crop);
    return crop;
}

bool CropRule::typedSize(
    VECropSettings& crop, QSize pixels, bool widthTyped, QSize minimum, QSize video, PanScanMode& mode)
{
    const int width = raisedToMinimum(pixels.width(), minimum.width());
    const int height = raisedToMinimum(pixels.height(), minimum.height());
    bool written = sideFraction(width, video.width(), crop.cropWidth);
    // The call stands left of || so that the height is converted even when the width was already
    // written.
    written = sideFraction(height, video.height(), crop.cropHeight) || written;
    mode = written && crop.panScanInEffect() ? (widthTyped ? PanScanWidthTyped : PanScanHeightTyped)
                                            : PanScanAutomatic;
    return written;
}

int CropRule::raisedToMinimum(int pixels, int minimum)
{
    return pixels <= minimum ? minimum : pixels;
}

// Pixels over side, so 960 of 1920 gives 0.5; a zero or negative value leaves the fraction as it
// was.
bool CropRule::sideFraction(int pixels, int side, double& fraction)
{
    if (pixels <= 0 || side <= 0)
        return false;
    fraction = double(pixels) / side;
    return true;
}
