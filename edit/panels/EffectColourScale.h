#pragma once

// The Effect tab's one 0..200 scale (100 neutral) and the values stored in the colour section. The
// conversions to the section truncate in double precision as stored configurations hold them: 2.55 is not
// exact, so the brightness ends are -254 and 254. A stored value shows as the scale value whose stored value
// is nearest it, so every scale value stored shows as itself again: a typed 200 reads back 200, and a step
// of one always moves.
class EffectColourScale
{
public:
    static constexpr int kMaximum = 200;
    static constexpr int kNeutral = 100;

    static int brightnessFromValue(int v);
    static int valueFromBrightness(int stored);
    static int contrastFromValue(int v);
    static int valueFromContrast(int stored);
    static int saturationFromValue(int v) { return v; }
    static int valueFromSaturation(int stored);
    static int hueFromValue(int v);
    static int valueFromHue(int stored);
};

// A slider fraction on the 0..200 scale; 49 % to 51 % snaps to the neutral 100.
int getTextValue(double fraction);
