#pragma once

#include "NcMediaEnd.h"

#include <cstdint>

struct AVFormatContext;
class NcFileBytes;

// Where the media of a FLAC or WavPack file ends, read from its frames or blocks: nothing else in a file
// cut short says where its last whole one ends, and a stream written live or through a pipe counts no
// samples in its header. One of NcHeldLength's readers.
class NcPacketEnd
{
public:
    // A file cut short, or one whose header counts no samples: its last whole frame's end, from the first
    // frame's first sample (a stream cut from a longer one numbers its frames from where it was cut).
    // Each frame is found by its sync code and its checksums.
    static NcMediaEnd flac(const NcFileBytes& file);

    // A block of WavPack is at most 1 MiB: a file's last whole block lies within two of them from where
    // its sound ends, and is looked for no further back than this.
    static constexpr int64_t kWavPackBack = int64_t(4) << 20;
    // A WavPack file cut short, or written through a pipe (its first block's count of the stream's samples
    // left at 0, or at -1 for unknown): its last whole block's end, from the source's start (ctx's). Where
    // other bytes follow that block, whole file or not, where its demuxer is to stop reading (an APEv2 tag
    // that FFmpeg's demuxer reads stays in).
    static NcMediaEnd wavpack(const AVFormatContext* ctx, const NcFileBytes& file);
};
