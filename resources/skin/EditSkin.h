#pragma once

#include <QImage>

class SkinRegistry;

// Images of the text-entry controls: the nine-grid field of line edits and combo boxes, the spin box
// field with its arrow column, the spin box arrows and the combo box drop-down button.
class EditSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 36 x 22 logical, corners of a third.
    static QImage editBackground();
    // 60 x 22 logical; the arrow column is the right 16 pixels, inside the nine-grid's right corner.
    static QImage spinBackground();
    // Four 16 x 11 cells each.
    static QImage spinUp();
    static QImage spinDown();
    // Four 18 x 18 cells.
    static QImage comboArrow();
};
