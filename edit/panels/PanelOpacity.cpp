/*
 * Converts alpha to and from percentages, rounding up one way because the other truncates: 50
 * gives 128, whereas 127 would show as 49.
 */
#include "PanelOpacity.h"

#include <cmath>

int PanelOpacity::percentOf(int alpha)
{
    // alpha / 2.55 == alpha * 100 / 255, kept in integers so 255 is exactly 100.
    return alpha * 100 / 255;
}

int PanelOpacity::alphaOfFraction(double fraction)
{
    return int(std::floor(fraction * 255 + 0.5));
}

int PanelOpacity::alphaOfPercent(int percent)
{
    if (percent <= 0)
        return 0;
    if (percent >= 100)
        return 255;
    return (percent * 255 + 99) / 100;
}
