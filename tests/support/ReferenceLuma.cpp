/*
 * Obtains a reference brightness plane by running ffmpeg and compares another plane with it pixel
 * by pixel. The packed bytes returned by firstPicture() are what matches() expects as its
 * reference, and an empty result from a failed decode matches nothing.
 */
#include "ReferenceLuma.h"

#include "TestEnv.h"

#include <QStringList>

#include <cstdlib>

namespace ReferenceLuma {

QByteArray firstPicture(const QString& path, int width, int height)
{
    // Chroma sides round up for odd sizes: 5x3 needs 15 + 2 * 3 * 2 = 27 bytes.
    const QByteArray raw = TestEnv::run(QStringLiteral("ffmpeg"),
        { "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-frames:v", "1", "-f", "rawvideo",
            "-pix_fmt", "yuv420p", "-" });
    // Planar 4:2:0: the luma plane comes first, the two chroma planes after it.
    return raw.size() == width * height + 2 * ((width + 1) / 2) * ((height + 1) / 2)
        ? raw.left(width * height)
        : QByteArray();
}

bool matches(const unsigned char* plane, int lineSize, int width, int height, const QByteArray& reference)
{
    if (!plane || width <= 0 || height <= 0 || reference.size() != width * height)
        return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Plain char may be signed, so without the cast a luma of 200 could read as -56.
            const int wanted = static_cast<unsigned char>(reference[y * width + x]);
            if (std::abs(plane[y * lineSize + x] - wanted) > 2)
                return false;
        }
    }
    return true;
}

} // namespace ReferenceLuma
