/*
 * Makes, compares and checks the picture records of the video surface. The fault functions look
 * only at sizes, line sizes and pointers and return a text; packed() and planar() do no checks of
 * their own, so their arguments must have passed the matching fault function first. Both start
 * from clear() and then fill in the planes, whose presence tells a picture from a clear request.
 */
#include "VideoFrameCopy.h"

#include <algorithm>
#include <cstring>

namespace {

// capacity must be at least bytes. Whatever lies beyond bytes stays uninitialised for the caller
// to fill, as planar() does with its extra luma row.
std::unique_ptr<unsigned char[]> copyRows(const unsigned char* source, size_t bytes, size_t capacity)
{
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[std::max<size_t>(capacity, 1)]);
    std::memcpy(buffer.get(), source, bytes);
    return buffer;
}

} // namespace

VideoFrameCopy VideoFrameCopy::clear(Layout layout, int width, int height)
{
    VideoFrameCopy copy;
    copy.layout = layout;
    copy.width = width;
    copy.height = height;
    return copy;
}

VideoFrameCopy VideoFrameCopy::packed(const unsigned char* data, int width, int height, int lineSize)
{
    VideoFrameCopy copy = clear(Packed, width, height);
    // Widened before multiplying, so a large picture does not overflow int.
    const size_t bytes = size_t(height) * size_t(lineSize);
    copy.plane0 = copyRows(data, bytes, bytes);
    copy.lineSize0 = lineSize;
    return copy;
}

VideoFrameCopy VideoFrameCopy::planar(
    unsigned char* const* planes, int width, int height, const int* lineSizes)
{
    VideoFrameCopy copy = clear(Planar, width, height);
    // A height of 5 gives 6 luma rows and 3 chroma rows; the sixth luma row repeats the fifth.
    const int evenHeight = height + (height & 1);
    const size_t ls0 = size_t(lineSizes[0]);
    const size_t ls1 = size_t(lineSizes[1]);
    const size_t ls2 = size_t(lineSizes[2]);
    const size_t chromaRows = size_t(evenHeight / 2);

    copy.plane0 = copyRows(planes[0], ls0 * size_t(height), ls0 * size_t(evenHeight));
    if (height & 1)
        std::memcpy(copy.plane0.get() + ls0 * size_t(height), planes[0] + ls0 * size_t(height - 1), ls0);
    copy.plane1 = copyRows(planes[1], ls1 * chromaRows, ls1 * chromaRows);
    copy.plane2 = copyRows(planes[2], ls2 * chromaRows, ls2 * chromaRows);
    copy.lineSize0 = lineSizes[0];
    copy.lineSize1 = lineSizes[1];
    copy.lineSize2 = lineSizes[2];

    // The shader samples chroma past the picture's right edge at the seam; neutral grey keeps it black.
    const size_t chromaWidth = size_t((width + (width & 1)) / 2);
    if (evenHeight >= 2) {
        for (size_t row = 0; row < chromaRows; ++row) {
            // The test also keeps the subtraction from wrapping round, as both are unsigned. For a
            // width of 5 and a line size of 8, chromaWidth is 3 and bytes 3 to 7 of each row are
            // set.
            if (ls1 > chromaWidth)
                std::memset(copy.plane1.get() + row * ls1 + chromaWidth, 128, ls1 - chromaWidth);
            if (ls2 > chromaWidth)
                std::memset(copy.plane2.get() + row * ls2 + chromaWidth, 128, ls2 - chromaWidth);
        }
    }
    return copy;
}

// Row padding is compared too, so two pictures that look alike can still differ here. A clear
// request equals nothing, not even another clear request.
bool VideoFrameCopy::sameAs(const VideoFrameCopy& other) const
{
    // Equal sizes and line sizes mean equally large buffers, which the memcmp calls below rely on.
    if (isClear() || other.isClear() || layout != other.layout || width != other.width
        || height != other.height || lineSize0 != other.lineSize0 || lineSize1 != other.lineSize1
        || lineSize2 != other.lineSize2)
        return false;
    if (layout == Packed)
        return std::memcmp(plane0.get(), other.plane0.get(), size_t(lineSize0) * size_t(height)) == 0;
    // Counts the repeated luma row. Being even, it halves exactly for chroma: 6 rows at a line
    // size of 8 give 24 bytes, or 3 rows.
    const size_t rows = size_t(height + (height & 1));
    return std::memcmp(plane0.get(), other.plane0.get(), size_t(lineSize0) * rows) == 0
        && std::memcmp(plane1.get(), other.plane1.get(), size_t(lineSize1) * rows / 2) == 0
        && std::memcmp(plane2.get(), other.plane2.get(), size_t(lineSize2) * rows / 2) == 0;
}

QString VideoFrameCopy::packedFault(int width, int height, int lineSize, int maxTexture)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("size %1 x %2").arg(width).arg(height);
    // Compared in 64 bits because four times a large width can overflow int.
    if (qint64(lineSize) < qint64(width) * 4)
        return QStringLiteral("line size %1 below 4 x width %2").arg(lineSize).arg(width);
    // The limit applies to the whole row in pixels, padding included: a line size of 7680 counts
    // as 1920.
    if (maxTexture > 0 && (lineSize / 4 > maxTexture || height > maxTexture))
        return QStringLiteral("line size %1, height %2 above the texture limit %3")
            .arg(lineSize)
            .arg(height)
            .arg(maxTexture);
    return QString();
}

QString VideoFrameCopy::planarFault(
    unsigned char* const* planes, int width, int height, const int* lineSizes, int maxTexture)
{
    // Comes first because the later tests read lineSizes. planes itself must not be null.
    if (!lineSizes || !planes[0] || !planes[1] || !planes[2])
        return QStringLiteral("a null plane");
    if (width <= 0 || height <= 0)
        return QStringLiteral("size %1 x %2").arg(width).arg(height);
    const int chromaWidth = (width + 1) / 2;
    if (lineSizes[0] < width || lineSizes[1] < chromaWidth || lineSizes[2] < chromaWidth)
        return QStringLiteral("line sizes %1, %2, %3 below width %4")
            .arg(lineSizes[0])
            .arg(lineSizes[1])
            .arg(lineSizes[2])
            .arg(width);
    // Chroma line sizes are doubled to compare at luma scale: 1920 for luma and 1000 for chroma
    // give 2000, which is also the figure the message reports.
    const qint64 widest = std::max<qint64>(lineSizes[0], 2 * qint64(std::max(lineSizes[1], lineSizes[2])));
    if (maxTexture > 0 && (widest > maxTexture || height > maxTexture))
        return QStringLiteral("line size %1, height %2 above the texture limit %3")
            .arg(widest)
            .arg(height)
            .arg(maxTexture);
    return QString();
}
