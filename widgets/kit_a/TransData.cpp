/*
 * Cuts the samples into one nearly equal share per bar, writes each share's mean magnitude, and
 * judges silence in the same pass.
 */
#include "TransData.h"

#include <algorithm>
#include <cstdlib>

namespace {

int sampleAt(const unsigned char* bytes, long long index)
{
    // Joins two bytes and restores the sign: FF FF is 65535, less 65536 gives -1.
    const unsigned value = unsigned(bytes[2 * index]) | (unsigned(bytes[2 * index + 1]) << 8);
    return value >= 0x8000 ? int(value) - 0x10000 : int(value);
}

} // namespace

bool TransData(const unsigned short* samples, int sampleCount, unsigned int* levels, int count, int scale,
    bool checkFlat)
{
    // Without bars nothing is written and the run counts as silent.
    if (!levels || count <= 0)
        return true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples);
    const long long n = (bytes && sampleCount > 0) ? sampleCount : 0;
    bool silent = true;
    const int first = n > 0 ? sampleAt(bytes, 0) : 0;
    for (int i = 0; i < count; ++i) {
        if (n == 0) {
            levels[i] = 0;
            continue;
        }
        // Neighbouring shares meet without gaps: 10 samples in 4 bars give 0-2, 2-5, 5-7 and 7-10,
        // ends excluded.
        long long from = std::min(n, i * n / count);
        long long to = std::min(n, (i + 1) * n / count);
        if (to <= from) {
            // Fewer samples than bars: the empty share repeats the sample at its start.
            from = std::min(from, n - 1);
            to = from + 1;
        }
        long long sum = 0;
        for (long long k = from; k < to; ++k) {
            const int value = sampleAt(bytes, k);
            sum += std::abs(value);
            // Measured from the first sample, so a constant offset still counts as flat.
            if (checkFlat && std::abs(value - first) > 10)
                silent = false;
        }
        const long long average = sum / (to - from);
        if (!checkFlat && average > 0)
            silent = false;
        // An average of 16384 at scale 10 gives 163840 / 32767 = 5.
        if (scale >= 1)
            levels[i] = unsigned(std::min<long long>(scale, average * scale / 32767));
        else
            levels[i] = unsigned(average);
    }
    return silent;
}
