#pragma once

#include <cstdint>
#include <string>

// The text part of one overlay slot. Empty text means no text overlay.
struct VEWatermarkText
{
    std::string text;
    int alpha = 255;
    int angle = 0;
    int scaleX = 100;
    int scaleY = 100;
    double posX = 0;
    double posY = 0;
    // Frame around the text, drawn in the preview only.
    int border = 1;
    int layerTopmost = 1;
    std::string font;
    int size = 28;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int strikeout = 0;
    int color = -1;
    int shadowColor = int(0x80000000);
    int outlineColor = int(0xff000000);
    double shadowOffset = 0.5;
    double outlineSize = 1.0;
    uint64_t showStart = 0;
    uint64_t showEnd = 0;
    uint64_t reserved64A = 0;
    uint64_t reserved64B = 0;
    // Measured by the preview player, fractions of the picture.
    double boxWidth = 0;
    double boxHeight = 0;
    double spacingH = 0;
    double spacingV = 0;
    uint64_t reserved64C = 0;
    uint64_t reserved64D = 0;

    void reset();

    bool operator==(const VEWatermarkText& other) const;
    bool operator!=(const VEWatermarkText& other) const { return !(*this == other); }
};
