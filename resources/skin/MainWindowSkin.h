#pragma once

#include <QImage>

class SkinRegistry;

// Images of the main window: its frame with the title band, the title-band menu button and
// the close and restore buttons that only the main window uses.
class MainWindowSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 240 x 150 logical; the window takes corners of a third (80 x 50), so the 22-pixel title band and
    // the rounded corners stay inside them.
    static QImage frame();
    // Four 16 x 16 cells each.
    static QImage menuButton();
    static QImage closeButton();
    static QImage restoreButton();
};
