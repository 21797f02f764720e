#pragma once

#include "VECropSettings.h"

#include <QSize>

// The Adjust tab's arithmetic on the crop section, without a window: the aspect entries, quarter turns and
// flips. Typed sizes are the crop rules' (CropRule).
class AdjustCropMath
{
public:
    // The combo entries, in order: Original Display, Original Resolution, Full Screen, 16:9, 4:3, Pan Scan.
    static constexpr int kEntries = 6;
    static constexpr int kPanScanEntry = 5;

    // The section's defaults as "Reset" writes them.
    static VECropSettings defaults();
    // The combo entry that shows the section.
    static int entryOf(const VECropSettings& crop);
    // One side of the cropped picture in pixels, even below the full side (16-bit fixed point, as the
    // output's crop rounds it).
    static int croppedSide(int side, double fraction);
    static QSize croppedSize(const VECropSettings& crop, const QSize& video);
    // Writes the aspect mode, pan-scan flag and ratio of the entry; false for an entry outside the combo.
    static bool applyEntry(VECropSettings& crop, int entry, const QSize& video, const QSize& resolution);

    // The section keeps a clockwise turn followed by an optional horizontal mirror.
    static void rotateClockwise(VECropSettings& crop);
    static void rotateAnticlockwise(VECropSettings& crop);
    static void flipHorizontal(VECropSettings& crop);
    static void flipVertical(VECropSettings& crop);
};
