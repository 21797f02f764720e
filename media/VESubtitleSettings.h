/*
 * Defines the subtitle style as a plain value whose initialisers double as the reset state, so
 * changing a default here changes reset() too.
 */
#pragma once

#include <cstdint>
#include <string>

// Appearance of the subtitles burnt into a segment.
struct VESubtitleSettings
{
    int alpha = 255;
    int scaleX = 100;
    int scaleY = 100;
    int64_t delay = 0;
    std::string font;
    int size = 18;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int strikeout = 0;
    // As a 32-bit pattern -1 is 0xffffffff; the two colours below are written in hex and need a
    // cast because their literals exceed the int range.
    int color = -1;
    int shadowColor = int(0x80000000);
    int outlineColor = int(0xff000000);
    double shadowOffset = 0.5;
    double outlineSize = 1.0;
    int align = 0;
    double spacingH = 0;
    double spacingV = 0;
    // Fractions of the picture.
    double marginH = 0.05;
    double marginV = 0.05;
    uint64_t reserved64A = 0;
    uint64_t reserved64B = 0;

    void reset();

    bool operator==(const VESubtitleSettings& other) const;
    bool operator!=(const VESubtitleSettings& other) const { return !(*this == other); }
};
