#pragma once

// Reduces a run of signed 16-bit little-endian samples (read byte-wise, so any address will do) to one level
// per bar: the bar's share of the samples is averaged by magnitude (0..32768) and, with a scale of 1 or more,
// turned into min(scale, average x scale / 32767), so full scale reaches the top row; a scale below 1
// gives the plain average. A share without samples takes the sample at its start; no samples at all give
// 0. Returns true for silence: with checkFlat no sample differs from the first by more than 10, without it
// no bar's average is above 0.
bool TransData(const unsigned short* samples, int sampleCount, unsigned int* levels, int count, int scale,
    bool checkFlat);
