/*
 * Turns the Adjust tab's aspect entries, quarter turns and flips into changes of a crop section
 * that the caller passes in, keeping no state of its own. applyEntry and entryOf convert between a
 * combo entry and the section, where pan scan is a flag beside mode 0. Turns and flips collapse
 * into one rotation and one mirror flag, so their order matters.
 */
#include "AdjustCropMath.h"

#include <algorithm>

VECropSettings AdjustCropMath::defaults()
{
    VECropSettings crop;
    crop.aspectMode = 0;
    crop.panScan = 0;
    crop.ratioWidth = 0;
    crop.ratioHeight = 0;
    crop.reserved1 = 0;
    crop.reserved2 = 1;
    crop.rotation = 0;
    crop.mirror = 0;
    crop.padEnabled = 1;
    crop.padColor = int(0xff000000);
    crop.cropX = crop.cropY = 0;
    crop.cropWidth = crop.cropHeight = 1;
    crop.panX = crop.panY = 0;
    crop.panWidth = crop.panHeight = 1;
    return crop;
}

int AdjustCropMath::entryOf(const VECropSettings& crop)
{
    return crop.panScan != 0 ? kPanScanEntry : crop.aspectMode;
}

int AdjustCropMath::croppedSide(int side, double fraction)
{
    // NaN fails both comparisons and ends as 0.
    const double f = fraction > 1 ? 1.0 : (fraction >= 0 ? fraction : 0.0);
    const long long fixed = static_cast<long long>(f * 65536 + 0.5);
    if (fixed == 65536)
        return side;
    // Adding a whole pixel before the low bit is cleared takes an odd side up to the next even
    // one: a quarter of 1084 is 271 and gives 272, while half of 1920 gives 961 and then 960.
    const long long v = (fixed * side + 65536) >> 16;
    return v < side ? int(v & ~1LL) : side;
}

QSize AdjustCropMath::croppedSize(const VECropSettings& crop, const QSize& video)
{
    return QSize(croppedSide(video.width(), crop.cropWidth), croppedSide(video.height(), crop.cropHeight));
}

bool AdjustCropMath::applyEntry(VECropSettings& crop, int entry, const QSize& video, const QSize& resolution)
{
    if (entry < 0 || entry >= kEntries)
        return false;
    if (entry == kPanScanEntry) {
        crop.aspectMode = 0;
        crop.panScan = 1;
        crop.ratioWidth = 0;
        crop.ratioHeight = 0;
        return true;
    }
    crop.panScan = 0;
    crop.aspectMode = entry;
    switch (entry) {
    case 1: {
        const QSize cropped = croppedSize(crop, video);
        // The floor of 2 keeps both ratio terms above zero when the crop is tiny.
        crop.ratioWidth = std::max(cropped.width(), 2);
        crop.ratioHeight = std::max(cropped.height(), 2);
        break;
    }
    case 2:
        crop.ratioWidth = resolution.width();
        crop.ratioHeight = resolution.height();
        break;
    case 3:
        crop.ratioWidth = 16;
        crop.ratioHeight = 9;
        break;
    case 4:
        crop.ratioWidth = 4;
        crop.ratioHeight = 3;
        break;
    default:
        crop.ratioWidth = 0;
        crop.ratioHeight = 0;
        break;
    }
    return true;
}

namespace {

void turn(VECropSettings& crop, int plain, int mirrored)
{
    // The mirror is applied after the rotation and reverses its sense, so a mirrored picture turns
    // clockwise by adding 270: from 90 that is 360 % 360 = 0.
    crop.rotation = (crop.rotation + (crop.mirror ? mirrored : plain)) % 360;
    if (crop.panScan == 1) {
        crop.ratioWidth = 0;
        crop.ratioHeight = 0;
    }
}

} // namespace

void AdjustCropMath::rotateClockwise(VECropSettings& crop)
{
    turn(crop, 90, 270);
}

void AdjustCropMath::rotateAnticlockwise(VECropSettings& crop)
{
    turn(crop, 270, 90);
}

void AdjustCropMath::flipHorizontal(VECropSettings& crop)
{
    crop.mirror = 1 - crop.mirror;
}

void AdjustCropMath::flipVertical(VECropSettings& crop)
{
    // A vertical flip equals a half turn followed by a horizontal mirror.
    crop.rotation = (crop.rotation + 180) % 360;
    crop.mirror = 1 - crop.mirror;
}
