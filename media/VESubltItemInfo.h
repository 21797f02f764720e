#pragma once

#include <string>

// One subtitle choice offered by the edit window: its label and, for a file beside the source, the
// file's full path (empty otherwise). Both UTF-8.
struct VESubltItemInfo
{
    std::string label;
    std::string file;

    bool operator==(const VESubltItemInfo& other) const;
    bool operator!=(const VESubltItemInfo& other) const { return !(*this == other); }
};
