#pragma once

#include <QString>

// The preview's snapshot: the BMP file image the player captured, checked, decoded and written as an
// image file. Nothing is written unless the bytes are a BMP and the format is one Qt can write.
class YWSnapshot
{
public:
    // format: "png", "jpg" ... in any case; empty takes the path's suffix.
    static bool save(const unsigned char* bmp, const QString& path, const QString& format);
};
