#pragma once

#include "NcMediaEnd.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
class NcFileBytes;

// Where the media of an Ogg file ends, and the links of a chained one. Ogg files may be chained: files
// joined one after another (with cat, or a radio stream's songs), each link with streams of its own
// serial numbers, whose times start again. FFmpeg reads one length from the last pages, the last link's
// alone. Each link counts here, in order: its bounds are found by halving on the serial numbers of its
// pages (a link's pages lie together), and where serial numbers come again, where the pages' numbers
// start again; its length is FFmpeg's for its bytes alone.
class NcOggLinks
{
public:
    struct Link
    {
        int64_t from = 0; // its bytes
        int64_t to = 0;
        int64_t start = 0; // its own first time in microseconds, as the demuxer stamps its packets
        int64_t length = 0; // microseconds
    };

    struct Result
    {
        NcMediaEnd end;
        // Two or more for a chained file, else none.
        std::vector<Link> links;
    };

    // Links past this many are not told apart: a file of so many is one link from the last one's bounds.
    static constexpr int kMaxLinks = 4096;
    // Links whose serial numbers are those of one before them (a file joined with itself, links taking
    // turns) are found by walking page headers over runs of up to this many bytes, and by samples over
    // longer ones; walkBytes() is the bound in force (a test lowers it).
    static constexpr int64_t kWalkBytes = int64_t(64) << 20;
    // The samples' spacing at least: links more than twice as long are always told apart.
    static constexpr int64_t kSampleSpacing = int64_t(64) << 10;
    static int64_t walkBytes();
    static void setWalkBytes(int64_t bytes);

    // ctx: the file's input, whose format reads each link and whose interrupt callback stops the reads
    // (the file's own callback stops its reads).
    static Result of(const AVFormatContext* ctx, const NcFileBytes& file, const std::string& path);
};
