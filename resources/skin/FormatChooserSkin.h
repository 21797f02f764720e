#pragma once

#include <QImage>

class SkinRegistry;

// Images of the output-format chooser: its window skin, the shared light push button, the mode
// marks, the quality combo and its arrow, the category tabs, the format tile frames, the tile's
// settings button and the tile grid's scroll arrows.
class FormatChooserSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 180 x 180 logical, sliced with corners of 60: the title band and the button band lie within
    // 60 pixels of the top and bottom edges.
    static QImage windowBackground();
    // Four 64 x 28 cells, light face for dark button text.
    static QImage commonButton();
    // Four 90 x 21 cells: a sunken field; the arrow is the combo's own icon.
    static QImage comboField();
    // Four 9 x 7 cells: the combo's down arrow.
    static QImage qualityArrow();
    // Four 90 x 25 cells: the face in the top 17 pixels under the 15 pixel text band; the pressed
    // (checked) cell adds a marker pointing at the grid.
    static QImage tabButton();
    // Four 98 x 76 frames: normal, hover, selected, and an unused fourth.
    static QImage tileFrames();
    // Four 18 x 18 cells: a cog on a round pad.
    static QImage settingsButton();
    // 8 x 9 logical arrows of the scroll bar, normal and hovered.
    static QImage scrollArrow(bool up, bool hover);
};
