#pragma once

#include <cstdint>

class QImage;
class QString;

// A thumbnail from an opened media-info handle of the codec library: the picture at a time (at 0 when
// the source cannot seek), decoded and fitted into 120 x 120.
class VideoThumbnail
{
public:
    // A new image the caller owns, or null when the library gives no picture. fitAspect: ask for the
    // picture at the display aspect ratio rather than the stored size.
    static QImage* take(void* info, uint64_t time, bool fitAspect);
    // The same from a file opened on a handle of its own, at the stored size; null when the file cannot
    // be opened. Any thread.
    static QImage* ofFile(const QString& path, uint64_t time);
    // The picture at the stored size, made small by the library and handed over uncompressed: for a
    // thread that makes many (the import's worker), where a whole picture compressed and read back only
    // to be scaled down cost more than decoding it.
    static QImage* takeFitted(void* info, uint64_t time);
};
