#pragma once

#include <QRect>

// Where a picture of a given size sits inside a window: as large as the window allows at the picture's
// aspect ratio, centred.
class MediaPictureFit
{
public:
    // The picture's rectangle for a w x h picture in a windowWidth x windowHeight window. The products are
    // formed in 64 bits, so extreme ratios (65535 x 1) fit without overflow. A window without area, whose
    // aspect is not a number, gets the picture at its own size.
    static QRect fit(int w, int h, int windowWidth, int windowHeight);
};
