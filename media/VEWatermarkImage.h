#pragma once

#include <cstdint>
#include <string>

// The image part of one overlay slot. An empty file means no image overlay.
struct VEWatermarkImage
{
    std::string file;
    int loop = 1;
    int angle = 0;
    int alpha = 255;
    int scaleX = 100;
    int scaleY = 100;
    double posX = 0;
    double posY = 0;
    // Frame around the image, drawn in the preview only.
    int border = 1;
    std::string maskFile;
    int mirror = 0;
    int reservedA = 0;
    int reservedB = 0;
    int reservedC = 100;
    int reservedD = 100;
    int reservedE = 0;
    int mixMode = 0;
    uint64_t showStart = 0;
    uint64_t showEnd = 0;
    uint64_t splitStart = 0;
    uint64_t splitEnd = 0;
    double cropX = 0;
    double cropY = 0;
    double cropWidth = 1;
    double cropHeight = 1;
    double sizeWidth = 0;
    double sizeHeight = 0;
    // Measured by the preview player, fractions of the picture.
    double boxWidth = 0;
    double boxHeight = 0;

    void reset();

    bool operator==(const VEWatermarkImage& other) const;
    bool operator!=(const VEWatermarkImage& other) const { return !(*this == other); }
};
