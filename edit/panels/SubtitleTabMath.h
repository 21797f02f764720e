#pragma once

// The Subtitle tab's numbers: opacity, margin and scale between the stored style, the sliders and the
// percentage fields.
class SubtitleTabMath
{
public:
    static constexpr int kScaleMinimum = 25;
    static constexpr int kScaleMaximum = 400;

    // Whole percent shown for an alpha 0..255 (255 shows 100, 254 shows 99).
    static int alphaPercent(int alpha);
    // The smallest alpha that shows as p, so a typed p reads back as p; 100 gives 255. p is clamped to 0..100.
    static int alphaFromPercent(int percent);
    // The slider's fraction of 0..255 as alpha (integer part).
    static int alphaFromFraction(double fraction);

    // Whole percent of a margin fraction (0.05 shows 5), tolerant of the fraction's binary rounding.
    static int marginPercent(double margin);

    // The scale slider 0..4000 is logarithmic: 25 % at 0, 100 % at 2000, 400 % at 4000.
    static int scaleSliderValue(double percent);
    // The percent at a slider fraction; the band 0.49 < f < 0.51 snaps to 100.
    static double scaleFromFraction(double fraction);
    static int clampScale(int percent);
    static int clampPercent(int percent);
};
