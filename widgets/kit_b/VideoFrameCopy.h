#pragma once

#include <QString>

#include <memory>

// One picture queued by the video surface: a copy the producer's thread makes at once, so the producer's
// buffers are free again when its call returns. A record with no planes is a clear request.
struct VideoFrameCopy
{
    // The layout travels with the record, so a draw slot never reads one layout as the other.
    enum Layout
    {
        Packed, // 32-bit pixels in B, G, R, A byte order, one plane
        Planar // YUV 4:2:0 in three planes
    };

    Layout layout = Packed;
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char[]> plane0;
    std::unique_ptr<unsigned char[]> plane1;
    std::unique_ptr<unsigned char[]> plane2;
    int lineSize0 = 0;
    int lineSize1 = 0;
    int lineSize2 = 0;

    bool isClear() const { return !plane0; }
    // Same layout, size, line sizes and bytes.
    bool sameAs(const VideoFrameCopy& other) const;

    static VideoFrameCopy clear(Layout layout, int width, int height);
    // Copies height x lineSize bytes.
    static VideoFrameCopy packed(const unsigned char* data, int width, int height, int lineSize);
    // Copies the three planes; an odd height gets its last luma row twice, and every chroma row is set to
    // 128 from half the width (rounded up) to its end, so nothing undefined reaches the texture.
    static VideoFrameCopy planar(unsigned char* const* planes, int width, int height, const int* lineSizes);

    // Why a picture cannot be drawn, or an empty text when it can. maxTexture 0 means not known yet.
    static QString packedFault(int width, int height, int lineSize, int maxTexture);
    static QString planarFault(
        unsigned char* const* planes, int width, int height, const int* lineSizes, int maxTexture);
};
