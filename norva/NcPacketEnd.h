#pragma once

#include "NcContainerEnd.h"

#include <cstdint>

// Where the media of a file that may be cut short ends, for containers whose packets follow one another
// with nothing after them that points back: FLAC's frames (found by their sync code and checksums).
// NcHeldLength's readers beside NcContainerEnd's, on its File.
class NcPacketEnd
{
public:
    using File = NcContainerEnd::File;

    // Each: -1 when the file holds what its header promises (or its end cannot be read), else the end of
    // its last whole picture or sound in microseconds from the source's start. A FLAC stream starts on
    // its first frame's first sample.
    static int64_t flac(const File& file);
};
