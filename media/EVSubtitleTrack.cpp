/*
 * Two subtitle tracks are equal when checked flag and track info match.
 */
#include "EVSubtitleTrack.h"

bool EVSubtitleTrack::operator==(const EVSubtitleTrack& other) const
{
    return bChecked == other.bChecked && trackInfo == other.trackInfo;
}
