#pragma once

#include <QImage>

class SkinRegistry;

// Images of the message box: its nine-grid skin, the push-button and close-button strips, and the
// warning, success, error and help icons.
class MessageBoxSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 180 x 180 logical: a 4-pixel shadow margin, a 22-pixel title band and a 50-pixel button band,
    // laid out for nine-grid corners of 58.
    static QImage background();
    // Four 80 x 28 cells.
    static QImage commonButton();
    // Four 14 x 14 cells.
    static QImage closeButton();
    // 48 x 48 each.
    static QImage warningIcon();
    static QImage successIcon();
    static QImage errorIcon();
    static QImage helpIcon();
};
