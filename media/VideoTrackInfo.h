#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One video track of the probed program, as the media item lists it.
struct VideoTrackInfo
{
    int index = -1;
    std::string displayName;
    std::string title;
    std::string codecName;
    int codecId = 0;
    int width = 0;
    int height = 0;
    int paramA = 0;
    int paramB = 0;
    uint64_t value64 = 0;
    int aspectX = 0;
    int aspectY = 0;
    int paramC = 0;
    int frameRateNum = 0;
    int frameRateDen = 0;
    std::string language;
    // Codec configuration bytes; extraDataSize always equals extraData.size().
    uint32_t extraDataSize = 0;
    std::vector<unsigned char> extraData;

    void reset();
    // Keeps a copy of the bytes only when both the pointer and the size are non-zero.
    void setExtraData(const unsigned char* data, uint32_t size);

    bool operator==(const VideoTrackInfo& other) const;
    bool operator!=(const VideoTrackInfo& other) const { return !(*this == other); }
};
