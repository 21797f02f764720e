/*
 * Empties, fills and compares a subtitle track record; the codec bytes and their count change
 * together, and equality checks both.
 */
#include "SubtitleTrackInfo.h"

#include <tuple>

void SubtitleTrackInfo::reset()
{
    *this = SubtitleTrackInfo();
}

void SubtitleTrackInfo::setExtraData(const unsigned char* data, uint32_t size)
{
    // A null pointer or zero size clears the buffer, so bytes from an earlier call cannot linger.
    if (data && size) {
        extraData.assign(data, data + size);
        extraDataSize = size;
    } else {
        extraData.clear();
        extraDataSize = 0;
    }
}

bool SubtitleTrackInfo::operator==(const SubtitleTrackInfo& o) const
{
    return std::tie(kind, index, displayName, title, codecName, codecId, filePath, language, value64,
               extraDataSize, extraData)
        == std::tie(o.kind, o.index, o.displayName, o.title, o.codecName, o.codecId, o.filePath, o.language,
            o.value64, o.extraDataSize, o.extraData);
}
