/*
 * Resets and compares the preview's track choice; subtitleIndex is read against subtitleCount, so
 * the two have to be set together.
 */
#include "VESubtitleValue_Info.h"

#include <tuple>

void VESubtitleValue_Info::reset()
{
    *this = VESubtitleValue_Info();
}

bool VESubtitleValue_Info::operator==(const VESubtitleValue_Info& o) const
{
    return std::tie(valueA, valueB, audioIndex, subtitleIndex, subtitleCount, valueC, subtitleFile)
        == std::tie(
            o.valueA, o.valueB, o.audioIndex, o.subtitleIndex, o.subtitleCount, o.valueC, o.subtitleFile);
}
