#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An audio track as the edit configuration keeps it: the same fields as the item's record.
struct VEAudioTrackInfo
{
    int index = -1;
    int reserved = 0;
    std::string displayName;
    std::string title;
    std::string codecName;
    int reserved2 = 0;
    int paramA = 0;
    int paramB = 0;
    int paramC = 0;
    int paramD = 0;
    int paramE = 0;
    uint64_t value64 = 0;
    std::string language;
    // Codec configuration bytes; extraDataSize always equals extraData.size().
    uint32_t extraDataSize = 0;
    std::vector<unsigned char> extraData;

    void reset();
    // Keeps a copy of the bytes only when both the pointer and the size are non-zero.
    void setExtraData(const unsigned char* data, uint32_t size);

    bool operator==(const VEAudioTrackInfo& other) const;
    bool operator!=(const VEAudioTrackInfo& other) const { return !(*this == other); }
};
