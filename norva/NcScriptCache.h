#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avio.h>
}

// The scripts NcSubtitleScript makes, kept for the next build of the edit graph: each change of the
// preview rebuilds it, and reading the cues again (for a track of the source, the whole file) costs
// more than the rest of the subtitles' share of a rebuild. A script is kept with what it was made from,
// the file's identity (device, inode, size and modification time) among it; what is not a regular file
// is read each time. Calls may come from any thread.
class NcScriptCache
{
public:
    // As NcSubtitleScript::text and ::captions.
    static bool text(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
        std::string& script, std::string& why, const AVIOInterruptCB* interrupt, bool& picture);
    static bool captions(const std::string& path, int stream, int64_t fromUs, int64_t toUs, int64_t shiftUs,
        std::string& script, std::string& why, const AVIOInterruptCB* interrupt);

    // Scripts made by reading the cues, in this process.
    static int reads();
};
