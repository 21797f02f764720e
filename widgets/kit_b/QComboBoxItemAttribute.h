#pragma once

#include <QColor>
#include <QPoint>

// The look of one popup item of the kit's combo box, copied whole into every item.
class QComboBoxItemAttribute
{
public:
    QComboBoxItemAttribute();

    QColor background;
    // Background of the item under the mouse, once set explicitly (hoverColorSet).
    QColor hoverColor;
    // Background of the hovered item while no hover colour is set; afterwards of the current item.
    QColor selectedColor;
    int reservedWidth;
    QColor reservedColor;
    // Height of the gap bands between items, and their colour.
    int spacing;
    QColor spacingColor;
    int alignment;
    bool hoverColorSet;
    // Place of an item's child widget; a negative coordinate means the default.
    QPoint widgetPos;
    QColor separatorColor;
};
