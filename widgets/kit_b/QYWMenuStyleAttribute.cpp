/*
 * Gives a new look record grey surfaces with a blue selection, null images that select the plain
 * drawing, and item sizes of -1 that leave sizing to the base style.
 */
#include "QYWMenuStyleAttribute.h"

QYWMenuStyleAttribute::QYWMenuStyleAttribute()
    : frameWidth(3)
    , frameColor(225, 225, 225)
    , areaColor(225, 225, 225)
    , itemColor(225, 225, 225)
    , itemTextColor(0, 0, 0)
    , itemSelectColor(144, 200, 246)
    , itemTextSelectColor(255, 255, 255)
    , itemNotEnabledColor(225, 225, 225)
    , itemTextNotEnabledColor(109, 109, 109)
    , separatorColor(0, 223, 223)
    , smallIconSize(15)
    , itemWidth(-1)
    , itemHeight(-1)
{
}
