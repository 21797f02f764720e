#pragma once

#include <cstdint>
#include <string>

// Background music of a segment. An empty file means none.
struct VEAudioBackgroundSettings
{
    std::string file;
    int mixMode = 0;
    int loop = 1;
    int volume = 100;
    // Music level against the source audio, 0 to 100.
    int weight = 50;
    uint64_t showStart = 0;
    uint64_t showEnd = 0;
    uint64_t splitStart = 0;
    uint64_t splitEnd = 0;

    void reset();

    bool operator==(const VEAudioBackgroundSettings& other) const;
    bool operator!=(const VEAudioBackgroundSettings& other) const { return !(*this == other); }
};
