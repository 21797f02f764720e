#pragma once

#include "VECropSettings.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

// The preview of the 1920x1080 grid fixture (a 4 x 4 grid of flat cells, red saying the column and green
// the row) checked against what the crop settings should show: the crop (or pan) window at its display
// aspect, padded or stretched to it, turned clockwise, fitted whole into the output frame, the rest in the
// pad colour (magenta in these tests).
class PreviewGridCheck
{
public:
    struct Expected
    {
        // Where in the frame the picture lies, fractions of the frame.
        QRectF picture;
        // The source rectangle that fills it, fractions of the source, before the turn.
        QRectF source;
        int rotation = 0;
    };

    static Expected expected(const VECropSettings& record, QSize output);
    // Empty when every sample of a 24 x 24 grid away from edges and cell borders shows the expected cell
    // or the pad colour; else the first differences. The counts say how many samples were checked.
    static QString compare(const QImage& image, const Expected& e, int* checkedInside = nullptr, int* checkedPad = nullptr);
};
