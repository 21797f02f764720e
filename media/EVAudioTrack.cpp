/*
 * Two audio tracks are equal when checked flag and track info match.
 */
#include "EVAudioTrack.h"

bool EVAudioTrack::operator==(const EVAudioTrack& other) const
{
    return bChecked == other.bChecked && trackInfo == other.trackInfo;
}
