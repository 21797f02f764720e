#pragma once

#include <QImage>

class SkinRegistry;

// Images of the video-edit window's own controls under VEditSource/: its light push button, tab button,
// dialog skin and title-bar buttons, the folder button, the Trim tab's and player bar's tool buttons, and
// the range slider's three handles. Buttons are four-state strips (normal, hover, pressed, disabled).
class EditWindowSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // Four 64 x 28 cells, light face for the dark button text; stretched nine-grid.
    static QImage commonButton();
    // Four 90 x 25 cells, the face in the top 17 pixels where the text goes: the pressed cell is the
    // selected tab (stretched nine-grid).
    static QImage tabButton();
    // 150 x 150 logical, sliced with corners of 50: title band within the top 40 pixels.
    static QImage dialogBackground();
    // The edit window's skin at its fixed 826 x 546, sliced with corners of 70: a 47-pixel top band
    // under the title-bar buttons and the tab bar, a 50-pixel bottom band for OK and Cancel.
    static QImage windowBackground();
    // Four 31 x 23 cells each: double arrows of the (hidden) previous and next file buttons.
    static QImage previousFile();
    static QImage nextFile();
    // Four 24 x 22 cells: a folder on a field face, beside a path field.
    static QImage folderButton();

    // Dark tool buttons of the Trim tab and the player bar: four 21 x 23 cells ...
    static QImage previousFrame();
    static QImage nextFrame();
    static QImage pause();
    static QImage playSection();
    static QImage stop();
    static QImage play();
    static QImage trim();
    // ... four 31 x 23 cells ...
    static QImage snapshot();
    static QImage reset();
    // ... four 16 x 23 cells.
    static QImage snapshotMenu();

    // Range slider handles, four 11 x 22 cells: a marker on the inner edge crossing the track and a grip
    // hanging under it.
    static QImage sliderStart();
    static QImage sliderEnd();
    // Four 11 x 16 cells: a play head whose point touches the track's bottom edge.
    static QImage sliderPlay();
};
