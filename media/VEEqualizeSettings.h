#pragma once

#include <vector>

// Equaliser bands of a segment: centre frequencies in Hz and the gain of each band. Both vectors always
// hold exactly count entries, so copies own their own bands.
struct VEEqualizeSettings
{
    std::vector<double> frequencies;
    std::vector<double> gains;
    int count = 0;

    // Replaces the bands; a non-positive count or a missing array leaves no band.
    void setBands(const double* bandFrequencies, const double* bandGains, int bandCount);
    // The bands both arrays hold: count, never more than either array, never negative.
    int bandCount() const;
    void reset();

    bool operator==(const VEEqualizeSettings& other) const;
    bool operator!=(const VEEqualizeSettings& other) const { return !(*this == other); }
};
