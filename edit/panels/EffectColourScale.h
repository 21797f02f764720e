#pragma once

#include <QString>

// The Effect tab's one 0..200 scale (100 neutral) and the values stored in the colour section. The
// conversions truncate in double precision as stored configurations hold them: 2.55 is not exact, so the
// brightness ends are -254 and 254, and a stored 254 shows as 199.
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
    static int valueFromSaturation(int stored) { return stored; }
    static int hueFromValue(int v);
    static int valueFromHue(int stored);

    // A typed field: one leading zero of a longer text dropped (the text to show back), an empty text
    // shown as "0"; the value capped at 200.
    static int typedValue(QString& text);
};

// A slider fraction on the 0..200 scale; 49 % to 51 % snaps to the neutral 100.
int getTextValue(double fraction);
