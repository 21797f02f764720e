#pragma once

#include "AttributeSetting.h"

// Output settings for the programs that convert: an H.264/AAC mp4 at 25 fps of the size and bit rates
// given. Header only, for the programs that link the services library only.
inline void useMp4Output(int width, int height, int videoKbps, int sampleRate, int audioKbps)
{
    AttributeSetting* s = AttributeSetting::createShared();
    *s = AttributeSetting();
    s->fileFormat = "mp4";
    s->fileExtend = "mp4";
    s->VEncoder = "H264";
    s->VCodecsId = 28;
    s->VWidth = width;
    s->VHeight = height;
    s->VFrameRate_fps = 25;
    s->VFrameRate_scale = 1;
    s->VBitRate = videoKbps;
    s->AEncoder = "AAC";
    s->ACodecsId = 86018;
    s->AChannel = 2;
    s->ASampleRate = sampleRate;
    s->ABitRate = audioKbps;
}

// A small one for tests, quick to write.
inline void useSmallMp4Output()
{
    useMp4Output(160, 120, 300, 44100, 64);
}
