#pragma once

#include <QImage>
#include <QString>

class SkinRegistry;

// Images of the output-format selection: the parameter panel's background, tab and Default
// buttons, its combo box button, and one 74 x 74 pixel icon per format kind.
class FormatSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // The icon names the profiles use ("mp4", "phone", ...).
    static const QStringList& iconNames();

    // 120 x 90 logical, sliced nine-grid with corners of up to 30.
    static QImage panelBackground();
    // Four 90 x 26 cells; the button draws its own text (light on normal, dark on hover and press).
    static QImage tabButton();
    // Four 20 x 20 cells: a round "back to defaults" arrow.
    static QImage defaultButton();
    // Four 60 x 22 cells, sliced nine-grid: a field with its drop-down arrow at the right.
    static QImage comboButton();
    // 37 x 37 logical (74 x 74 pixels): a tile with the format's name.
    static QImage formatIcon(const QString& name);
};
