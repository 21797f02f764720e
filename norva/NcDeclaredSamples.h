#pragma once

#include <cstdint>

struct AVFormatContext;

// Where the uncompressed sound a container declares ends in its file: a data chunk's size, a sample
// count in the header, or a sample table's entries. Samples of zero there are silence, not the zeros of a
// download that never came, so a view of the file that leaves out zeros after the media keeps them.
class NcDeclaredSamples
{
public:
    // For an input whose header has just been read, dataStart being where its reading stands then (the
    // first sample of a container that lays its sound out in one run): the end of the last declared sample
    // of any PCM stream, -1 where it holds none or declares no count.
    static int64_t end(const AVFormatContext* ctx, int64_t dataStart);
    // Whether the stream's codec is PCM: its samples are stored as they sound.
    static bool pcm(int codecId);
};
