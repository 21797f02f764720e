#pragma once

#include <cstddef>
#include <cstdint>

struct AVFormatContext;

// Raw AAC in ADTS frames has no container to vouch for it: FFmpeg's demuxer starts at the first sync word
// it finds and its parser takes every later one for a frame, so random bytes named .aac (a sync word every
// few KiB) open and decode to noise. A real stream's frames chain: each frame's declared length leads to
// the next header, whose fixed fields (layer, profile, rate, channels) are the first one's. The MP3
// demuxer and parser already ask the same of consecutive frames; ADTS is held to it here.
class NcAdtsSync
{
public:
    // Sync words searched for a chain from where the demuxer starts reading (junk before a stream).
    static constexpr size_t kSearch = size_t(1) << 20;
    // Headers in a row that make a stream.
    static constexpr int kChained = 3;
    // A header's bytes (a CRC of two more may follow), and the most a frame may have (a 13-bit length).
    static constexpr size_t kHeader = 7;
    static constexpr size_t kMaxFrame = 8191;

    // The frame's length when h holds a valid ADTS header (kHeader bytes), else 0.
    static size_t frameLength(const uint8_t* h);
    // The fields every frame of one stream shares: MPEG version, layer, profile, rate index, channels.
    static uint32_t fixedFields(const uint8_t* h);
    // The sampling rate a header's index names (one of 13).
    static int rate(const uint8_t* h);

    // Frames chain from a sync word within the first kSearch bytes of data: kChained headers in a row,
    // or a shorter chain that ends with the data when dataEnds (the file ends there): exactly, or after
    // two headers inside a last frame cut short.
    static bool chains(const uint8_t* data, size_t size, bool dataEnds);
    // True unless the input is raw ADTS whose frames do not chain from its read position; reads through
    // the input's own I/O context (bounded and stopped as its reads are) and goes back to that position.
    static bool holdsStream(AVFormatContext* input);
};
