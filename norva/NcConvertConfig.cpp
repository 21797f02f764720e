/*
 * Grows the overlay and background lists on demand and fills the equalizer and chapter lists. The
 * slot getters read the configuration's current slot index and return a reference into a vector,
 * which a later call that grows the same vector can invalidate.
 */
#include "NcConvertConfig.h"

namespace {
// Slots beyond this are refused by growing no further; the program uses three.
constexpr int kMaxConfigSlots = 64;

int clampSlot(int index)
{
    // Index -3 gives slot 0 and index 100 gives slot 63.
    return index < 0 ? 0 : (index >= kMaxConfigSlots ? kMaxConfigSlots - 1 : index);
}
} // namespace

NcConvertConfig::Watermark& NcConvertConfig::watermark()
{
    const size_t slot = static_cast<size_t>(clampSlot(watermarkIndex));
    if (watermarks.size() <= slot)
        watermarks.resize(slot + 1);
    return watermarks[slot];
}

NcConvertConfig::BackgroundAudio& NcConvertConfig::background()
{
    const size_t slot = static_cast<size_t>(clampSlot(backgroundIndex));
    if (backgrounds.size() <= slot)
        backgrounds.resize(slot + 1);
    return backgrounds[slot];
}

bool NcConvertConfig::setEqualizer(const double* frequencies, const double* gains, int count)
{
    // Cleared before the checks, so a refused call also leaves no bands.
    eqFrequencies.clear();
    eqGains.clear();
    if (count <= 0)
        return true;
    if (!frequencies || !gains)
        return false;
    eqFrequencies.assign(frequencies, frequencies + count);
    eqGains.assign(gains, gains + count);
    return true;
}

void NcConvertConfig::addChapter(uint64_t start, uint64_t duration, const char* title)
{
    Chapter c;
    c.start = start;
    c.duration = duration;
    c.title = title ? title : "";
    chapters.push_back(std::move(c));
}
