#pragma once

#include "AttributeSetting.h"

// Output settings for tests that convert: a small H.264/AAC mp4, quick to write. Tests that link the
// services library only.
inline void useSmallMp4Output()
{
    AttributeSetting* s = AttributeSetting::createShared();
    *s = AttributeSetting();
    s->fileFormat = "mp4";
    s->fileExtend = "mp4";
    s->VEncoder = "H264";
    s->VCodecsId = 28;
    s->VWidth = 160;
    s->VHeight = 120;
    s->VFrameRate_fps = 25;
    s->VFrameRate_scale = 1;
    s->VBitRate = 300;
    s->AEncoder = "AAC";
    s->ACodecsId = 86018;
    s->AChannel = 2;
    s->ASampleRate = 44100;
    s->ABitRate = 64;
}
