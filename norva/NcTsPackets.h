#pragma once

#include "NcMediaEnd.h"

class NcFileBytes;

// Where an MPEG transport stream's packets end in its file: the end of the last packet of a run of them
// (each starting with its sync byte a packet's size after the one before), found from the media's end back
// a piece at a time. Bytes after it (part of another file, a piece of a download that came first) are no
// stream: the demuxer, which resynchronises on any byte that looks like a sync byte, is not to read them.
class NcTsPackets
{
public:
    // Packets in a row that make a run: a stray sync byte in other bytes is not a stream.
    static constexpr int kRun = 5;

    // before(end) where other bytes follow the last packet, whole otherwise (or where the packets cannot
    // be told: a file that does not start with a run of them).
    static NcMediaEnd end(const NcFileBytes& file);
};
