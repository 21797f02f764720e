#pragma once

#include "VEAudioTrackInfo.h"

// One audio track of a segment's edit configuration and whether it goes into the output.
struct EVAudioTrack
{
    bool bChecked = false;
    VEAudioTrackInfo trackInfo;

    bool operator==(const EVAudioTrack& other) const;
    bool operator!=(const EVAudioTrack& other) const { return !(*this == other); }
};
