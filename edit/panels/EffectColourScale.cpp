#include "EffectColourScale.h"

int EffectColourScale::brightnessFromValue(int v)
{
    return int((v - 100) * 2.55);
}

int EffectColourScale::valueFromBrightness(int stored)
{
    return int((stored + 255) / 2.55);
}

int EffectColourScale::contrastFromValue(int v)
{
    return v <= 100 ? v : 2 * v - 100;
}

int EffectColourScale::valueFromContrast(int stored)
{
    return stored <= 100 ? stored : (stored - 100) / 2 + 100;
}

int EffectColourScale::hueFromValue(int v)
{
    return int((v - 100) * 1.8);
}

int EffectColourScale::valueFromHue(int stored)
{
    return int((stored + 180) / 1.8);
}

int EffectColourScale::typedValue(QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    if (text.isEmpty()) {
        text = QStringLiteral("0");
        return 0;
    }
    const int v = text.toInt();
    return v > kMaximum ? kMaximum : v;
}

int getTextValue(double fraction)
{
    if (fraction > 0.49 && fraction < 0.51)
        return EffectColourScale::kNeutral;
    return int(fraction * EffectColourScale::kMaximum);
}
