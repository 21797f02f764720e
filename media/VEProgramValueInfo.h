#pragma once

#include <string>

// Program, audio and subtitle choice used for a segment's output.
struct VEProgramValueInfo
{
    int ProgramIndex = 0;
    // -1: no audio in the output; otherwise the checked audio track.
    int audioType = 0;
    int audioListIndex = 0;
    int subtitleListIndex = 0;
    int subtitleCount = 0;
    // -1 none, -2 the source's closed captions, -3 subtitleFile, 0 or more the checked subtitle track.
    int subtlType = -1;
    std::string subtitleFile;

    void reset();

    bool operator==(const VEProgramValueInfo& other) const;
    bool operator!=(const VEProgramValueInfo& other) const { return !(*this == other); }
};
