#pragma once

#include "SubtitleTrackInfo.h"

// A subtitle track or side-car file as the edit configuration keeps it: the item's record itself,
// so the two can never drift apart.
using VESubtitleTrackInfo = SubtitleTrackInfo;
