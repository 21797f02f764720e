/*
 * Sets the defaults of a popup item's look: white background, light blue hover and selection
 * colours, left-aligned text, no gap bands.
 */
#include "QComboBoxItemAttribute.h"

QComboBoxItemAttribute::QComboBoxItemAttribute()
    : background(255, 255, 255)
    , hoverColor(229, 243, 255)
    , selectedColor(205, 232, 255)
    , reservedWidth(-1)
    , reservedColor(0, 0, 0)
    , spacing(0)
    , spacingColor(0, 0, 0)
    , alignment(Qt::AlignLeft | Qt::AlignVCenter)
    , hoverColorSet(false)
    , widgetPos(-1, -1)
    , separatorColor(0, 0, 0)
{
}
