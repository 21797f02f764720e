#pragma once

#include "NcMediaEnd.h"

#include <cstdint>

struct AVFormatContext;
class NcFileBytes;

// Where a container's media data ends in a file that may be cut short, have other bytes (or zeros, where
// a download stopped) after its media or have no length in its header, read from its bytes, from the end
// back a piece at a time in memory of a fixed size: whether the file holds all its header promises (a
// structure's sizes against the file's size), and if not, the end of its last whole picture or sound, or
// where the media's bytes end. NcHeldLength's readers for the containers whose demuxer believes the header
// or the file's size: Matroska and WebM, FLV, AVI.
class NcContainerEnd
{
public:
    using End = NcMediaEnd;

    // Once a Matroska file's last cluster is found (however far back from its end), how much further back
    // its other tracks' last blocks are looked for: a cluster holds at most a few seconds, some megabytes
    // even at high bitrates, and a track with no block in that stretch ended before the others.
    static constexpr int64_t kTracksBehind = int64_t(32) << 20;

    // The source's start, which the readers' times count from.
    static int64_t startOf(const AVFormatContext* ctx);

    // Each: whole when the file holds what its header promises (or its end cannot be read); times from
    // the source's start (ctx's streams and start).
    // declared: the header gives a length. Without one (a stream written live), or where the source starts
    // after time zero, which the header's length counts from, the last cluster's end.
    static End matroska(const AVFormatContext* ctx, const NcFileBytes& file, bool declared);
    // Whole or not, the end of its last tags: its header's length counts from its writer's first decoding
    // time, which need not be the source's start, and stands only where the two agree (NcHeldLength).
    static End flv(const AVFormatContext* ctx, const NcFileBytes& file);
    // A cut AVI's chunks are counted from its start, a page read at a time: the walk gives up after
    // reads reads (the header's length, which FFmpeg scales by the part of the file there, then stands)
    // or when the file's reads are stopped. Never on the GUI thread: about 256 MiB at most.
    static constexpr int kAviWalkReads = 1 << 16;
    static End avi(const AVFormatContext* ctx, const NcFileBytes& file, int reads = kAviWalkReads);
    static constexpr int kAviPage = 4096;
};
