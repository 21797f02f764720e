#pragma once

#include "NcAv.h"

#include <cstdint>
#include <string>

// Overlay texts drawn into pictures of their own by one text renderer (libass) kept for the process; the
// edit graph lays them over the video. FFmpeg's text filters set a renderer up for each graph they are in,
// and that set-up (reading the font configuration, then finding the fonts again) took several times the
// drawing itself at every rebuild of a dragged overlay. The renderer is set up as those filters set
// theirs up (same fonts, same layout) and the script's images are composed as they blend them. Calls may
// come from any thread; they take turns on the renderer.
class NcTextPicture
{
public:
    struct Placed
    {
        nc::FramePtr picture; // RGBA, straight alpha; null when nothing shows
        int x = 0, y = 0; // where its top-left corner lands on the width x height picture
    };

    // The events of an ASS script as they show at timeMs on a width x height picture, cut to the pixels
    // they cover. False when the renderer cannot be set up, the script is unreadable or the picture cannot
    // be allocated; true with a null picture when nothing shows at that time.
    static bool draw(const std::string& script, int width, int height, int64_t timeMs, Placed& out);
};
