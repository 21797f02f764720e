#pragma once

#include "rectSize.h"

#include <QImage>
#include <QSize>

class QPainter;

// The kit's two nine-grid rules for ratio-2 skin images, both anchored at the origin:
// - corners: four given corner sizes (window frames); corners drawn at their own size, edges stretched
//   along one axis, the centre along both;
// - thirds: corners a third of the smaller of target and image in each direction (panels and controls).
class QNineGridDraw
{
public:
    // corners: top-left, top-right, bottom-left, bottom-right.
    static void drawCorners(
        QPainter& painter, const QSize& target, const QImage& image, const rectSize corners[4]);
    static void drawThirds(QPainter& painter, const QSize& target, const QImage& image);
    // A third of the image's logical size, the corner size the bases store when an image is set.
    static rectSize thirdOf(const QImage& image);
};
