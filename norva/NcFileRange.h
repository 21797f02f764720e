#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;

// FFmpeg's own reading of part of a file, as if the file held only those bytes: its demuxer's start and
// length for them (its reading of the end or of the size included). What a source's length is reckoned
// from where other bytes follow its media, and each part of a chained file.
class NcFileRange
{
public:
    struct Read
    {
        bool opened = false;
        int64_t start = 0; // microseconds, as the demuxer stamps the part's packets
        int64_t length = 0; // microseconds; 0 when unknown
    };

    // The bytes [from, to) of the file at path, read as ctx's format, stopped as ctx's reads are.
    static Read of(const AVFormatContext* ctx, const std::string& path, int64_t from, int64_t to);
    // What an input's header says of its length (microseconds, 0 when nothing): the format's length, else
    // its longest stream's.
    static int64_t declared(const AVFormatContext* ctx);
};
