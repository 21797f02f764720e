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
    using End = NcContainerEnd::End;

    // Each as NcContainerEnd's readers. A FLAC stream starts on its first frame's first sample.
    static End flac(const File& file);
    // Ogg pages: FFmpeg reads the last ones within 64 KiB of the file's end; past other bytes there, it
    // takes the length from the bit rate and the file's size.
    static End ogg(const File& file);
};
