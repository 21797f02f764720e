/*
 * Gives the parameter set value semantics: copying and assigning both go through setFormatName, so
 * each object owns its own heap copy of the format name.
 */
#include "CAVEncodeParam.h"

#include <cstring>

// The default member initializers run first, so the assignment finds a null formatName to release.
CAVEncodeParam::CAVEncodeParam(const CAVEncodeParam& other)
{
    *this = other;
}

CAVEncodeParam& CAVEncodeParam::operator=(const CAVEncodeParam& o)
{
    if (this == &o)
        return *this;
    // The list is kept by hand: a field added to the class but not here is lost in copies.
    setFormatName(o.formatName);
    videoCodecId = o.videoCodecId;
    width = o.width;
    height = o.height;
    frameRate = o.frameRate;
    containerFlag = o.containerFlag;
    frameRateNum = o.frameRateNum;
    frameRateDen = o.frameRateDen;
    videoBitRate = o.videoBitRate;
    videoQuality = o.videoQuality;
    audioCodecId = o.audioCodecId;
    sampleRate = o.sampleRate;
    channels = o.channels;
    audioBitRate = o.audioBitRate;
    audioQuality = o.audioQuality;
    cutStart = o.cutStart;
    cutEnd = o.cutEnd;
    cutLength = o.cutLength;
    optionString = o.optionString;
    isDisc = o.isDisc;
    isLossless = o.isLossless;
    editConfig = o.editConfig;
    return *this;
}

CAVEncodeParam::~CAVEncodeParam()
{
    delete[] formatName;
}

void CAVEncodeParam::setFormatName(const char* name)
{
    char* copy = nullptr;
    if (name) {
        const size_t size = std::strlen(name) + 1;
        copy = new char[size];
        std::memcpy(copy, name, size);
    }
    // Released only after the copy is made, so name may point into the current formatName.
    delete[] formatName;
    formatName = copy;
}
