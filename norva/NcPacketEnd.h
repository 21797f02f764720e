#pragma once

#include "NcMediaEnd.h"

class NcFileBytes;

// Where the media of a FLAC file ends, read from its frames: nothing else in a file cut short says where
// its last whole frame ends (each frame is found by its sync code and its checksums), and a stream written
// live or through a pipe counts no samples in its header. One of NcHeldLength's readers.
class NcPacketEnd
{
public:
    // A file cut short, or one whose header counts no samples: its last whole frame's end, from the first
    // frame's first sample (a stream cut from a longer one numbers its frames from where it was cut).
    static NcMediaEnd flac(const NcFileBytes& file);
};
