#pragma once

#include <string>

// One subtitle choice of a media item: its label and, for a file beside the source, its full path.
// Both UTF-8.
struct subltItemInfo
{
    std::string label;
    std::string file;

    bool operator==(const subltItemInfo& other) const { return label == other.label && file == other.file; }
};
