#pragma once

#include "NcMediaEnd.h"

struct AVFormatContext;
class NcFileBytes;

// Where the media of an ASF file (WMV, WMA) ends. Its header gives the file's size and the play length,
// and FFmpeg believes that length only while the file is as large as the header says: other bytes after
// the media lose it, and so does a file cut short. The data packets are all of one size, one after the
// other: a file cut short holds those that end in it, and its length is where their pictures and sound
// end, read from the last packets' payloads. One of NcHeldLength's readers.
class NcAsfPackets
{
public:
    // Times from the source's start (ctx's start); whole when the file holds all its header says.
    static NcMediaEnd end(const AVFormatContext* ctx, const NcFileBytes& file);
    // The last packets read for their payloads' times.
    static constexpr int kLastPackets = 64;
};
