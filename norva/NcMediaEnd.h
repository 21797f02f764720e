#pragma once

#include <cstdint>

// What a reader of a file's bytes finds of where its media ends, for NcHeldLength.
struct NcMediaEnd
{
    // What the media holds in microseconds from the source's start, read from the media itself (a file cut
    // short: the end of its last whole picture or sound; parts joined one after another: their lengths
    // added; no length in the header: its last packet's end); -1 when the header's length stands.
    int64_t length = -1;
    // Other bytes after the media (a tag block, part of another file): where the media's bytes end, the
    // file's size for FFmpeg's reading of the source's length; -1 when nothing follows. With a length too,
    // FFmpeg's reading stands in for the header's.
    int64_t mediaBytes = -1;

    static NcMediaEnd whole() { return {}; }
    static NcMediaEnd held(int64_t us, int64_t bytes = -1) { return { us, bytes }; }
    static NcMediaEnd before(int64_t bytes) { return { -1, bytes }; }
};
