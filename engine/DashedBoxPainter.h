#pragma once

#include <QImage>
#include <QSize>

class QPainter;

// Draws a selection box of a given size: eight 6 x 6 handles at the corners and edge middles and an
// optional 16 x 16 centre mark, all cut from one sprite, then dotted white edges between the handles.
// Sprite regions are in the sprite's logical pixels, so a skin image at device-pixel ratio 2 and a plain
// image are cut alike.
class DashedBoxPainter
{
public:
    static const int kHandle = 6;
    static const int kCentreMark = 16;

    // A null sprite leaves out the handles and the mark; the edges are still drawn.
    static void paint(QPainter& painter, const QSize& box, const QImage& sprite, bool showCentre);
};
