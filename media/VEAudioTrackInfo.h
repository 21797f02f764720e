#pragma once

#include "AudioTrackInfo.h"

// An audio track as the edit configuration keeps it: the item's record itself, so the two can
// never drift apart.
using VEAudioTrackInfo = AudioTrackInfo;
