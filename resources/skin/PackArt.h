#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>

class QPainter;
class QRectF;

// What the pack pictures share: the overlay shapes every effect and frame pack is drawn in, the sample
// picture the pack thumbnails show their effect on, the "none" mark, and a seeded random sequence (the
// same on every machine, so a build draws the same pictures).
class PackArt
{
public:
    struct Shape
    {
        QSize size;
        QString suffix; // of the file name: "16x9"
    };
    // 1920 x 1080, 1440 x 1080, 1080 x 1080 and 1080 x 1920, in the order the packs list them.
    static QList<Shape> shapes();
    // Square thumbnails of the pack lists, in pixels: a rounded picture inside a clear margin, so the
    // tile frame drawn over it stands apart from its neighbours.
    static int thumbSize() { return 112; }
    static int thumbMargin() { return 4; }
    static int thumbPictureSize() { return thumbSize() - 2 * thumbMargin(); }

    // A landscape at dusk filling a square picture of the given size: what a pack's effect is shown on.
    static QImage samplePicture(int size);
    // The thumbnail of a picture of thumbPictureSize(): rounded corners, inside the clear margin.
    static QImage rounded(const QImage& picture);
    // The "nothing applied" mark: a circle crossed by a slash, in the rectangle.
    static void drawNoneMark(QPainter& p, const QRectF& rect);

    class Random
    {
    public:
        explicit Random(uint32_t seed);
        double next(); // [0, 1)
        double range(double low, double high) { return low + (high - low) * next(); }

    private:
        uint64_t m_state;
    };
};
