#pragma once

#include <cstdint>
#include <string>

// One chapter of the source; number 0 is the entry that spans the whole source.
struct VEChapterInfo
{
    int number = 0;
    uint64_t start = 0;
    uint64_t duration = 0;
    uint64_t end = 0;
    std::string title;
    std::string text;

    bool operator==(const VEChapterInfo& other) const;
    bool operator!=(const VEChapterInfo& other) const { return !(*this == other); }
};
