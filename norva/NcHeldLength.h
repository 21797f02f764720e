#pragma once

#include "NcChainedParts.h"

#include <cstdint>

struct AVFormatContext;

// The length of a source as its media holds it, read from the media: the one rule for every length the
// library reports (the info handle's, the player's, the converter's source). A header's length stands only
// where the media agrees with it. A file cut short (a partial download or copy) holds up to the end of its
// last whole picture or sound; zeros are no media, so a file whose last part was never written (made full
// size by its downloader) holds up to its last packet before them; parts joined one after another (MP3
// files with cat, chained Ogg links) each count, in order; other bytes after the media never count; a
// file with no length in its header (written live or through a pipe) runs to its last packet's end. For
// MP4 and MOV, the sample index against the file's bytes; NcContainerEnd, NcPacketEnd, NcSoundFrames,
// NcAsfPackets, NcTsPackets and NcOggLinks read the others' bytes, a piece at a time from the end back
// (NcBackScan). Each file is measured once (NcLengthCache); the source's stop ends the reading. A
// transport stream's packets are only told from other bytes after them (NcTsPackets): FFmpeg reads its
// ends itself, and WAV's data size, through a view that leaves out zeros after the media
// (NcFileBytes::visibleEnd). An MP4 or MOV whose index (moov) comes after its media data cannot
// be opened at all once cut: FFmpeg finds no index.
class NcHeldLength
{
public:
    // Media and header agree within this (a packet's length, or less).
    static constexpr int64_t kAgreeUs = 50000;

    struct Held
    {
        int64_t length = 0; // microseconds from the source's start; 0 when unknown
        // Where the times of a chained source's parts start again: its readers move them (empty for most).
        NcChainedParts parts;
        // Where the media's bytes end when other bytes follow them (-1 when none do): what its readers
        // read of the file (NcInputProbe's mediaEnd).
        int64_t mediaBytes = -1;
    };

    static Held measure(AVFormatContext* ctx);
    // measure(ctx).length.
    static int64_t of(AVFormatContext* ctx);
    // The header's length stands for the media's.
    static bool agrees(int64_t media, int64_t header);
};
