#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>

class YWInfoClass;

// One film-strip picture through an open info handle: the picture at a time (0 for a source that cannot
// seek), at the display aspect.
class StripPicture
{
public:
    // Decoded within the coded size. Null without a handle, or when the library gives no picture or one
    // that does not load.
    static QImage take(void* info, uint64_t time);
    // Ready for a strip slot of that size: scaled by the library until it covers the slot, cut around
    // its centre to the slot, premultiplied as the strip is painted. An empty slot gives take's picture.
    static QImage takeForSlot(void* info, uint64_t time, const QSize& slot);
    // The same through the wrapper of an open info handle.
    static QImage take(YWInfoClass& info, uint64_t time);
    static QImage takeForSlot(YWInfoClass& info, uint64_t time, const QSize& slot);
};
