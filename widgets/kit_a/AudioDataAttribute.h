#pragma once

#include <QColor>

// The fixed look of an audio level view, copied by the view at construction.
struct AudioDataAttribute
{
    int barWidth = 1;
    int blockHeight = 1; // one level unit
    int gapX = 0;
    int gapY = 0;
    bool peaks = false;
    int acceleratingFall = 0; // non-zero: peaks fall faster and faster; 0: one px per block
    double cornerRadius = 0.0;
    QColor barColor { 255, 255, 255 };
    QColor peakColor { 255, 0, 0 };
    int style = 0; // 0 blocks, 1 line graph (no gaps), any other value draws no bars
};
