/*
 * Converts the subtitle tab's stored values to and from whole percentages and slider positions,
 * clamping integer inputs and results to their ranges.
 */
#include "SubtitleTabMath.h"

#include <algorithm>
#include <cmath>

int SubtitleTabMath::alphaPercent(int alpha)
{
    // Integer arithmetic: alpha / 2.55 in doubles lands just under some whole numbers.
    return std::clamp(alpha, 0, 255) * 100 / 255;
}

int SubtitleTabMath::alphaFromPercent(int percent)
{
    // Adding 99 rounds the division up: 50 gives (12750 + 99) / 100 = 128, which alphaPercent
    // shows as 50, while 127 would show as 49.
    return (clampPercent(percent) * 255 + 99) / 100;
}

int SubtitleTabMath::alphaFromFraction(double fraction)
{
    return std::clamp(int(fraction * 255), 0, 255);
}

int SubtitleTabMath::marginPercent(double margin)
{
    return int(std::floor(margin * 100 + 1e-6));
}

int SubtitleTabMath::scaleSliderValue(double percent)
{
    // Zero and negative numbers have no logarithm.
    if (percent <= 0)
        return 0;
    return std::clamp(int(std::lround(2000 + 1000 * std::log2(percent / 100.0))), 0, 4000);
}

double SubtitleTabMath::scaleFromFraction(double f)
{
    // 0.75 gives e = 1000 and so 200 %.
    double e = 0;
    if (f >= 0.51)
        e = (f - 0.5) * 4000;
    else if (f <= 0.49)
        e = (0.5 - f) * -4000;
    return std::pow(2.0, e / 1000) * 100;
}

int SubtitleTabMath::clampScale(int percent)
{
    return std::clamp(percent, kScaleMinimum, kScaleMaximum);
}

int SubtitleTabMath::clampPercent(int percent)
{
    return std::clamp(percent, 0, 100);
}
