#pragma once

#include <QString>

// One overlay picture of a pack: its file (relative to the pack folder), its size in pixels and the image
// type the effect panel copies into the overlay it builds.
struct FrameInfoItem
{
    QString fileName;
    int width = 0;
    int height = 0;
    int type = 0;
};
