#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;

// Turns a decoded picture into the library's picture formats: scaled and converted frames, BMP files and
// JPEG pictures.
class NcPictureEncoder
{
public:
    // A new frame of the given size and pixel format; null on failure.
    static AVFrame* convert(const AVFrame* source, int width, int height, AVPixelFormat format);
    // A 24-bit bottom-up BMP file; empty on failure.
    static std::vector<uint8_t> bmp(const AVFrame* source, int width, int height);
    // A baseline JPEG picture; empty on failure.
    static std::vector<uint8_t> jpeg(const AVFrame* source, int width, int height);
};
