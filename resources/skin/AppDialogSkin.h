#pragma once

#include <QImage>

class SkinRegistry;

// Images of the application dialogs (Preferences, About, import progress, close question, web page) that
// the common dialog skin does not cover: the Preferences skin and its tab button, the light check box, the
// product logo, the language combo box and its arrow, and the import and web page progress bars.
class AppDialogSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 433 x 277 logical, the Preferences dialog's own size: a 22-pixel title band under the 4-pixel
    // shadow margin (so the band ends where the dialog's layout starts, at 26) and a 30-pixel button band
    // ending 4 pixels above the bottom. Sliced with corners of 80, both bands stay inside the corners.
    static QImage preferencesBackground();
    // Four 87 x 21 cells: the tab buttons of the Preferences dialog's left column.
    static QImage preferencesTab();
    // 14 x 14 logical.
    static QImage checkOn();
    static QImage checkOff();
    // 64 x 64 logical: the product's sign, drawn scaled into 60 x 60.
    static QImage logo();
    // Four 159 x 24 cells: the closed language combo box, the arrow column left free at the right.
    static QImage comboBackground();
    // Four 10 x 10 cells: the combo box's drop-down arrow.
    static QImage comboArrow();
    // 380 x 8 logical: the import progress bar's track and its fill, rounded within 7-pixel end caps.
    static QImage loadingTrack();
    static QImage loadingFill();
    // 380 x 4 logical: the web page dialog's bar along the bottom of its 380-pixel view, drawn like the
    // import bar.
    static QImage webLoadingTrack();
    static QImage webLoadingFill();
};
