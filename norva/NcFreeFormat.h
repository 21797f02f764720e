#pragma once

#include <cstddef>

// MPEG audio frames of free format (bit rate index 0): the header gives no size, so a frame runs to the
// next header of its stream. A stream's free bit rate is constant: its frames are all of one size, plus a
// padding slot in those whose header sets the padding bit. A run of them is found where headers of one
// stream follow one another at that size; a lone header that looks like one (random bytes hold several per
// MiB) leads nowhere.
class NcFreeFormat
{
public:
    // The sizes a frame of a free bit rate may take: from the lowest rates' few tens of bytes to the
    // highest free rates of Layer III at 32 kHz, with room.
    static constexpr size_t kMinFrame = 24;
    static constexpr size_t kMaxFrame = 4096;

    // Whether a free-format header is at p (n bytes there).
    static bool header(const unsigned char* p, size_t n);
    // Whether `frames` free-format frames of one stream and one size follow one another from bytes[i],
    // all within bytes[0, n); or, where ends, such frames (two at least, so that their size is known) run
    // from there exactly to n.
    static bool runAt(const unsigned char* bytes, size_t n, size_t i, int frames, bool ends);
};
