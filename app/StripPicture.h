#pragma once

#include <QImage>

#include <cstdint>

// One film-strip picture through an open info handle: the picture at a time (0 for a source that cannot
// seek), decoded at the display aspect within the coded size.
class StripPicture
{
public:
    // Null without a handle, or when the library gives no picture or one that does not load.
    static QImage take(void* info, uint64_t time);
};
