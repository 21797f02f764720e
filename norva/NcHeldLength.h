#pragma once

#include <cstdint>

struct AVFormatContext;

// The length of a source as its file holds it: the one rule for every length the library reports (the
// info handle's, the player's, the converter's source). A header may promise more than the file holds
// (a partial download or copy): the length then runs to the end of the last whole picture or sound,
// found by a cheap read of the file's end once per open (for MP4 and MOV, the sample index against the
// file's size). A whole file keeps its header's length exactly. MPEG-TS, Ogg and WAV need nothing here:
// FFmpeg reads their ends (or data size) itself. An MP4 or MOV whose index (moov) comes after its media
// data cannot be opened at all once cut: FFmpeg finds no index.
class NcHeldLength
{
public:
    // Microseconds from the source's start; 0 when unknown.
    static int64_t of(AVFormatContext* ctx);
    // What the header says: the format's length, else its longest stream's.
    static int64_t declared(const AVFormatContext* ctx);
};
