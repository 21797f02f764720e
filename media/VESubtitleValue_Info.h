#pragma once

#include <string>

// The audio and subtitle shown in the edit window's preview.
struct VESubtitleValue_Info
{
    int valueA = 0;
    int valueB = 0;
    int audioIndex = 0;
    // 0 none; 1..n the source's subtitle track n-1; n+1 closed captions; above that subtitleFile
    // (n = subtitleCount).
    int subtitleIndex = 0;
    int subtitleCount = 0;
    int valueC = -1;
    std::string subtitleFile;

    void reset();

    bool operator==(const VESubtitleValue_Info& other) const;
    bool operator!=(const VESubtitleValue_Info& other) const { return !(*this == other); }
};
