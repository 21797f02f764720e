#pragma once

#include <QImage>

class SkinRegistry;

// Images of the sliders: the value slider's track, fill and four-cell thumb, and the preview position
// bar's track and fill. Tracks and fills are drawn three-part, so their ends are the rounded caps.
class SliderSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 40 x 4 logical.
    static QImage sliderTrack();
    static QImage sliderFill();
    // Four 14 x 14 cells.
    static QImage sliderThumb();
    // 40 x 6 logical.
    static QImage playTrack();
    static QImage playFill();
};
