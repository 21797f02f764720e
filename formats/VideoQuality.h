#pragma once

#include <QMetaType>

// The quality preset of the format chooser: the profile's low bit rates, its high bit rates,
// or the user's own choices (a saved custom set).
enum VideoQuality : int
{
    SmallSize = 0,
    HighQuality = 1,
    Customized = 2,
};
// The name under which the chooser stores the preset.
using QualityItem = VideoQuality;

Q_DECLARE_METATYPE(VideoQuality)
