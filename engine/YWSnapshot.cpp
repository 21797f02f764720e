#include "YWSnapshot.h"

#include <QImage>
#include <QImageWriter>

#include <cstdint>

namespace {

constexpr uint32_t kBmpHeaderSize = 54;

uint32_t readLE32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

bool YWSnapshot::save(const unsigned char* bmp, const QString& path, const QString& format)
{
    // The size comes from the BMP's own header: read only when the header is there.
    if (!bmp || bmp[0] != 'B' || bmp[1] != 'M')
        return false;
    const uint32_t size = readLE32(bmp + 2);
    if (size < kBmpHeaderSize || size > uint32_t(INT32_MAX))
        return false;
    QImage image;
    if (!image.loadFromData(bmp, int(size)) || image.isNull())
        return false;
    const QByteArray writeFormat = format.toLower().toUtf8();
    // An unknown format would leave an empty file behind in some writers: refused before opening.
    if (!writeFormat.isEmpty() && !QImageWriter::supportedImageFormats().contains(writeFormat))
        return false;
    return image.save(path, writeFormat.isEmpty() ? nullptr : writeFormat.constData(), -1);
}
