/*
 * Stores equaliser bands as two parallel arrays plus a count; setBands() replaces all three
 * together or falls back to reset().
 */
#include "VEEqualizeSettings.h"

#include <algorithm>

void VEEqualizeSettings::setBands(const double* bandFrequencies, const double* bandGains, int bandCount)
{
    if (bandCount <= 0 || !bandFrequencies || !bandGains) {
        reset();
        return;
    }
    frequencies.assign(bandFrequencies, bandFrequencies + bandCount);
    gains.assign(bandGains, bandGains + bandCount);
    count = bandCount;
}

int VEEqualizeSettings::bandCount() const
{
    // The fields are public and can be changed separately, so the smallest wins: count 10 with 10
    // frequencies and 8 gains gives 8, and a negative count gives 0.
    return std::max(0, std::min({ count, int(frequencies.size()), int(gains.size()) }));
}

void VEEqualizeSettings::reset()
{
    // swap releases the memory, where clear() would keep it.
    std::vector<double>().swap(frequencies);
    std::vector<double>().swap(gains);
    count = 0;
}

bool VEEqualizeSettings::operator==(const VEEqualizeSettings& o) const
{
    return count == o.count && frequencies == o.frequencies && gains == o.gains;
}
