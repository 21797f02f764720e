#pragma once

#include <QMetaType>

// Crop, rotation, mirror, padding and pan-scan of a segment. Rectangles are fractions of the picture.
struct VECropSettings
{
    // 0 original display aspect, 1 original resolution, 2 full screen, 3 16:9, 4 4:3.
    int aspectMode = 0;
    int panScan = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;
    int reserved1 = 0;
    int reserved2 = 1;
    // Clockwise degrees: 0, 90, 180 or 270.
    int rotation = 0;
    int mirror = 0;
    int padEnabled = 1;
    int padColor = int(0xff000000);
    double cropX = 0;
    double cropY = 0;
    double cropWidth = 1;
    double cropHeight = 1;
    double panX = 0;
    double panY = 0;
    double panWidth = 1;
    double panHeight = 1;

    void reset();

    // The full-screen mode: the picture fills the output, so there is no padding.
    bool fullScreen() const { return aspectMode == 2; }
    // Turned a quarter or three quarters: the output's width and height trade places.
    bool sideways() const { return rotation % 180 != 0; }
    // Padding on, pan-scan chosen and not full screen: the pan window, not the crop, is what is shown.
    bool panScanInEffect() const { return padEnabled != 0 && panScan == 1 && !fullScreen(); }

    bool operator==(const VECropSettings& other) const;
    bool operator!=(const VECropSettings& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(VECropSettings)
