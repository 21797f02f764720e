#pragma once

#include "VESubtitleTrackInfo.h"

// One subtitle track of a segment's edit configuration and whether it goes into the output.
struct EVSubtitleTrack
{
    bool bChecked = false;
    VESubtitleTrackInfo trackInfo;

    bool operator==(const EVSubtitleTrack& other) const;
    bool operator!=(const EVSubtitleTrack& other) const { return !(*this == other); }
};
