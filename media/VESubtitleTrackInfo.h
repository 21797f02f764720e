#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A subtitle track or side-car file as the edit configuration keeps it: the same fields as the
// item's record.
struct VESubtitleTrackInfo
{
    enum Kind
    {
        EmbeddedTrack = 0,
        SideCarFile = 1
    };

    int kind = EmbeddedTrack;
    int index = -1;
    std::string displayName;
    std::string title;
    std::string codecName;
    // 0x43432020 marks closed captions.
    int codecId = 0;
    std::string filePath;
    std::string language;
    uint64_t value64 = 0;
    // Codec configuration bytes; extraDataSize always equals extraData.size().
    uint32_t extraDataSize = 0;
    std::vector<unsigned char> extraData;

    void reset();
    // Keeps a copy of the bytes only when both the pointer and the size are non-zero.
    void setExtraData(const unsigned char* data, uint32_t size);

    bool operator==(const VESubtitleTrackInfo& other) const;
    bool operator!=(const VESubtitleTrackInfo& other) const { return !(*this == other); }
};
