#pragma once

#include "NcMediaEnd.h"

#include <cstdint>

struct AVFormatContext;
class NcFileBytes;

// Where a container's media data ends in a file that may be cut short, have other bytes after its media or
// have no length in its header, read from its bytes: whether the file holds all its header promises (a
// structure's sizes against the file's size), and if not, the end of its last whole picture or sound, or
// where the media's bytes end. NcHeldLength's readers for the containers whose demuxer believes the header
// or the file's size: Matroska and WebM, FLV, AVI.
class NcContainerEnd
{
public:
    using End = NcMediaEnd;

    // How far back from a file's end its last whole pictures and sound are looked for, a part at a time: a
    // Matroska cluster or an FLV tag holds at most a few seconds, some megabytes even at high bitrates.
    static constexpr int64_t kTailBytes[] = { int64_t(1) << 20, int64_t(8) << 20, int64_t(32) << 20 };

    // The source's start, which the readers' times count from.
    static int64_t startOf(const AVFormatContext* ctx);

    // Each: whole when the file holds what its header promises (or its end cannot be read); times from
    // the source's start (ctx's streams and start).
    // declared: the header gives a length. Without one (a stream written live), the last cluster's end.
    static End matroska(const AVFormatContext* ctx, const NcFileBytes& file, bool declared);
    static End flv(const AVFormatContext* ctx, const NcFileBytes& file);
    // A cut AVI's chunks are counted from its start, a page read at a time: the walk gives up after
    // reads reads (the header's length, which FFmpeg scales by the part of the file there, then stands)
    // or when the file's reads are stopped. Never on the GUI thread: about 256 MiB at most.
    static constexpr int kAviWalkReads = 1 << 16;
    static End avi(const AVFormatContext* ctx, const NcFileBytes& file, int reads = kAviWalkReads);
    static constexpr int kAviPage = 4096;
};
