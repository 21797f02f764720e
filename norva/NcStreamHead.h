#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVFormatContext;

// The first bytes of an opened input from its read position, read through its own I/O context (so bounded
// and stopped as its reads are) before the input goes back to that position: what the checks that a raw
// sound stream's frames follow one another look at, after FFmpeg's demuxer took the file for one.
struct NcStreamHead
{
    std::vector<uint8_t> bytes;
    // The input's data ends with these bytes (its end, not a read cut short).
    bool ends = false;
    // The bytes could be read and the input went back; false otherwise (a read ended by the bound or a
    // stop, no read position, no way back).
    bool read = false;

    // Up to n bytes.
    static NcStreamHead of(AVFormatContext* input, size_t n);
};
