#pragma once

#include "VEEditConfig.h"

#include <cstdint>
#include <string>

// Everything the converter needs to turn one segment into output: container, codecs (the media
// library's own codec ids), picture, rates, the cut range in microseconds and the segment's edits.
// A value: copies own their own format name.
class CAVEncodeParam
{
public:
    CAVEncodeParam() = default;
    CAVEncodeParam(const CAVEncodeParam& other);
    CAVEncodeParam& operator=(const CAVEncodeParam& other);
    ~CAVEncodeParam();

    // Replaces the owned format name with a copy of name (null leaves none).
    void setFormatName(const char* name);

    // Output container name in lower case; null when none was set.
    char* formatName = nullptr;
    int videoCodecId = 0;
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int containerFlag = 0;
    int frameRateNum = 0;
    int frameRateDen = 0;
    int videoBitRate = 0;
    int videoQuality = 0;
    int audioCodecId = 0;
    int sampleRate = 0;
    int channels = 0;
    int audioBitRate = 0;
    int audioQuality = 0;
    uint64_t cutStart = 0;
    uint64_t cutEnd = 0;
    // 0 runs to the end of the source.
    uint64_t cutLength = 0;
    std::string optionString;
    bool isDisc = false;
    bool isLossless = false;
    VEEditConfig editConfig;
};
