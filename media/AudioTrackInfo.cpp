/*
 * Clears, fills and compares the description of one audio track.
 */
#include "AudioTrackInfo.h"

#include <tuple>

void AudioTrackInfo::reset()
{
    *this = AudioTrackInfo();
}

void AudioTrackInfo::setExtraData(const unsigned char* data, uint32_t size)
{
    // Null data with size 16 stores size 0, so the count never stands without its bytes.
    if (data && size) {
        extraData.assign(data, data + size);
        extraDataSize = size;
    } else {
        extraData.clear();
        extraDataSize = 0;
    }
}

bool AudioTrackInfo::operator==(const AudioTrackInfo& o) const
{
    // Both lists must name the same fields in the same order; a field missing from them would not
    // count as a difference.
    return std::tie(index, reserved, displayName, title, codecName, reserved2, paramA, paramB, paramC, paramD,
               paramE, value64, language, extraDataSize, extraData)
        == std::tie(o.index, o.reserved, o.displayName, o.title, o.codecName, o.reserved2, o.paramA, o.paramB,
            o.paramC, o.paramD, o.paramE, o.value64, o.language, o.extraDataSize, o.extraData);
}
