/*
 * Compares two chapters by number, times and texts, all of them exactly.
 */
#include "VEChapterInfo.h"

#include <tuple>

bool VEChapterInfo::operator==(const VEChapterInfo& o) const
{
    return std::tie(number, start, duration, end, title, text)
        == std::tie(o.number, o.start, o.duration, o.end, o.title, o.text);
}
