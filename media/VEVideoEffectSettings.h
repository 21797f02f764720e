#pragma once

// Colour adjustment of a segment; percentages use 100 for no change.
struct VEVideoEffectSettings
{
    int brightness = 0;
    int reserved = 0;
    int saturation = 100;
    int contrast = 100;
    int hue = 0;

    void reset();

    bool operator==(const VEVideoEffectSettings& other) const;
    bool operator!=(const VEVideoEffectSettings& other) const { return !(*this == other); }
};
