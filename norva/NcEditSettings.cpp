/*
 * Copies a conversion's edit values into the plain settings the edit graph reads, neither checked
 * nor scaled; only the overlay list may be cut short.
 */
#include "NcEditSettings.h"

NcEditSettings NcEditSettings::fromConfig(const NcConvertConfig& c)
{
    NcEditSettings s;
    s.brightness = c.yOffset;
    s.saturation = c.saturation;
    s.contrast = c.contrast;
    s.hue = c.hue;
    s.cropX = c.cropX;
    s.cropY = c.cropY;
    s.cropWidth = c.cropWidth;
    s.cropHeight = c.cropHeight;
    s.aspectX = c.aspectX;
    s.aspectY = c.aspectY;
    s.pad = c.pad;
    s.padColor = c.padColor;
    s.rotate = c.rotate;
    s.mirror = c.mirror;
    s.watermarks = c.watermarks;
    // Slots past the announced count are not drawn; the program announces three.
    const size_t slots = c.watermarkMaxCount > 0 ? static_cast<size_t>(c.watermarkMaxCount) : 3;
    // Only shortens: with a count of 2, three slots lose the last, while a single slot stays
    // single.
    if (s.watermarks.size() > slots)
        s.watermarks.resize(slots);
    s.subtitleFile = c.subtitleFile;
    s.subtitleStyle = c.subtitleStyle;
    s.volume = c.volume;
    s.rate = c.rate;
    s.speed = c.speed;
    s.eqFrequencies = c.eqFrequencies;
    s.eqGains = c.eqGains;
    s.backgrounds = c.backgrounds;
    // The preview's frames, subtitleSource and the caption fields still hold their defaults here.
    return s;
}
