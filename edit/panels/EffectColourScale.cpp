/*
 * Converts between the 0..200 slider scale and stored colour values. Each reverse conversion
 * searches the scale with the matching forward function, so the two directions cannot drift apart.
 */
#include "EffectColourScale.h"

#include <cstdlib>

namespace {

// The scale value whose stored value is nearest the stored one; the lower of two as near.
int nearestValue(int stored, int (*fromValue)(int))
{
    int best = 0;
    int bestDistance = std::abs(fromValue(0) - stored);
    // The strict comparison keeps the lower of two equal matches, and an exact match ends the
    // search. Brightness 50 finds 120, which stores 51, over 119, which stores 48.
    for (int v = 1; v <= EffectColourScale::kMaximum && bestDistance != 0; ++v) {
        const int distance = std::abs(fromValue(v) - stored);
        if (distance < bestDistance) {
            best = v;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int EffectColourScale::brightnessFromValue(int v)
{
    return int((v - 100) * 2.55);
}

int EffectColourScale::valueFromBrightness(int stored)
{
    return nearestValue(stored, &brightnessFromValue);
}

int EffectColourScale::contrastFromValue(int v)
{
    // The upper half runs twice as steep: 150 stores 200 and 200 stores 300.
    return v <= 100 ? v : 2 * v - 100;
}

int EffectColourScale::valueFromContrast(int stored)
{
    return nearestValue(stored, &contrastFromValue);
}

int EffectColourScale::valueFromSaturation(int stored)
{
    return nearestValue(stored, &saturationFromValue);
}

int EffectColourScale::hueFromValue(int v)
{
    return int((v - 100) * 1.8);
}

int EffectColourScale::valueFromHue(int stored)
{
    return nearestValue(stored, &hueFromValue);
}

int getTextValue(double fraction)
{
    if (fraction > 0.49 && fraction < 0.51)
        return EffectColourScale::kNeutral;
    return int(fraction * EffectColourScale::kMaximum);
}
