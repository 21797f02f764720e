#pragma once

#include <QImage>

class SkinRegistry;

// Images of the application dialogs and the main window's title bar: the dialogs' common skin, the light
// push button, the close / minimise / maximise strips, the count badge and the message title icon.
class DialogSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 380 x 170 logical. Dialogs slice it with corners of 80 or 50: rounded corners and the title band
    // stay within 50 pixels of the edges, and the strip from 50 to 80 is flat.
    static QImage commonBackground();
    // Four 75 x 23 cells, light face for dark button text.
    static QImage commonButton2();
    // Four 16 x 16 cells each.
    static QImage closeButton();
    static QImage minButton();
    static QImage maxButton();
    // 20 x 20 logical: a round badge under the count.
    static QImage countBadge();
    // 16 x 16 logical.
    static QImage messageTitleIcon();
};
