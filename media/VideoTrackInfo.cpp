/*
 * Resets, fills and compares a video track record, keeping the codec bytes and their count in
 * step.
 */
#include "VideoTrackInfo.h"

#include <tuple>

// The index goes back to -1, not 0, so a reset record does not pass for the first track.
void VideoTrackInfo::reset()
{
    *this = VideoTrackInfo();
}

void VideoTrackInfo::setExtraData(const unsigned char* data, uint32_t size)
{
    // assign copies the bytes, so the caller may free its buffer afterwards; a null pointer or
    // zero size empties the record's own.
    if (data && size) {
        extraData.assign(data, data + size);
        extraDataSize = size;
    } else {
        extraData.clear();
        extraDataSize = 0;
    }
}

bool VideoTrackInfo::operator==(const VideoTrackInfo& o) const
{
    return std::tie(index, displayName, title, codecName, codecId, width, height, paramA, paramB, value64,
               aspectX, aspectY, paramC, frameRateNum, frameRateDen, language, extraDataSize, extraData)
        == std::tie(o.index, o.displayName, o.title, o.codecName, o.codecId, o.width, o.height, o.paramA,
            o.paramB, o.value64, o.aspectX, o.aspectY, o.paramC, o.frameRateNum, o.frameRateDen, o.language,
            o.extraDataSize, o.extraData);
}
