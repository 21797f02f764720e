#pragma once

#include "NcMediaEnd.h"

#include <cstddef>
#include <cstdint>

class NcFileBytes;
struct AVFormatContext;

// Sound stored as frames one after another, each with a header that gives its size and its samples: MPEG
// audio (MP3), ADTS (raw AAC), AC-3, E-AC-3 and DTS. Nothing in such a file says how long the whole is: FFmpeg takes the
// length from the first frame's bit rate and the file's size, which is wrong for a variable bit rate, for
// other bytes after the sound and for files joined one after another. An MP3 part's first frame may carry
// a Xing, Info or VBRI header that counts the part's frames and bytes; it stands only where the media
// agrees (its bytes end where the next part or the end of the sound starts). Everything else is measured
// from the frames: walked one after the other, past gaps (zeroed stretches, tags) to the last frames in
// the file, each part counting at its own rate.
class NcSoundFrames
{
public:
    // Frames are walked one by one over at most this many bytes; a longer stretch (hours of sound) is
    // measured from kSamples pieces of kSampleBytes spread over it, so that a file of gigabytes on a cold
    // disk is measured in a fraction of a second; within a part whose own header agrees with the media,
    // the header's count of frames stands for the rest of that part.
    static constexpr int64_t kWalkBytes = int64_t(256) << 20;
    // The bound in force (kWalkBytes unless a test lowered it).
    static int64_t walkBytes();
    static void setWalkBytes(int64_t bytes);
    static constexpr int kSamples = 1024;
    static constexpr int64_t kSampleBytes = int64_t(64) << 10;

    // The media's length from the first frame's time (the demuxer's start), held(); whole() when the file
    // holds no run of frames. A stop (the file's callback) ends the reading: the result then tells nothing.
    static NcMediaEnd mp3(const NcFileBytes& file);
    static NcMediaEnd adts(const NcFileBytes& file);
    // AC-3 and E-AC-3, DTS (its core frames).
    static NcMediaEnd ac3(const NcFileBytes& file);
    static NcMediaEnd dts(const NcFileBytes& file);

    // Sync words searched for a run of frames from where the MP3 demuxer starts reading.
    static constexpr size_t kSearch = size_t(1) << 20;
    // True unless the input is MPEG audio whose frames do not follow one another from its read position
    // within kSearch bytes (a run of frames, or frames that run to the data's end): FFmpeg's demuxer takes
    // a file named .mp3 that holds none (zeros, other data) and reads it to its read bound in search of
    // one, and takes random bytes for sound where it finds headers by chance. Reads through the input's
    // own I/O context and goes back to that position.
    static bool holdsStream(AVFormatContext* input);
    // Whether a run of MPEG audio frames starts within the first kSearch of these bytes, free-format ones
    // chained by their next headers (NcFreeFormat); where ends (the data ends with them), frames that run
    // exactly to the end count too.
    static bool holdsStream(const unsigned char* data, size_t size, bool ends);
};
