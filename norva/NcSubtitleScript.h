#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avio.h>
}

// Subtitles as the edit graph draws them. libavfilter has no subtitle input, so the cues are read here:
// text subtitles and closed captions become one ASS script for the renderer, picture subtitles a
// lossless picture stream that the graph lays over the video. Times are moved earlier by shiftUs, so that
// the segment's start is 0; untilMs (0 = to the end) is the segment's length, past which reading stops.
// Each call answers false with a reason in `why`; the interrupt callback (may be null) ends long reads.
class NcSubtitleScript
{
public:
    // The cues of a text subtitle stream (the file's first one when stream is negative) as one script:
    // the renderer takes damaged cues in its stride this way, where reading the file itself it gives up
    // on the first one it cannot decode. `picture` tells a picture subtitle stream, which has no text.
    static bool text(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
        std::string& script, std::string& why, const AVIOInterruptCB* interrupt, bool& picture);

    // The closed captions carried in video stream `stream` of a source (its first video stream when
    // negative) as one script. Only the part from fromUs to toUs (source times; toUs 0 = the end) is read,
    // with a lead-in for captions loaded or shown before it. A video without captions gives no cues.
    static bool captions(const std::string& path, int stream, int64_t fromUs, int64_t toUs, int64_t shiftUs,
        std::string& script, std::string& why, const AVIOInterruptCB* interrupt);

    // The picture cues of a subtitle stream (the file's first one when stream is negative) written to
    // `out` as a picture stream whose canvas stands for the whole picture.
    static bool pictureCues(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
        const std::string& out, std::string& why, const AVIOInterruptCB* interrupt);

    // The script size of an ASS header (text subtitles are laid out on it); 384 x 288 when it has none.
    static void playRes(const std::string& header, int& x, int& y);
};
