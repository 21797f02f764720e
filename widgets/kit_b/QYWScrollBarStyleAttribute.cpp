/*
 * Gives a new look record its defaults: an 11-pixel bar whose handle is the same grey idle,
 * hovered or pressed, with radius -1 for rounding by thickness.
 */
#include "QYWScrollBarStyleAttribute.h"

QYWScrollBarStyleAttribute::QYWScrollBarStyleAttribute()
    : grooveColor(240, 240, 240)
    , grooveHoverColor(149, 149, 153)
    , extent(11)
    , alwaysShowTrack(false)
    , arrowAreaColors { QColor(240, 240, 240), QColor(111, 115, 123), QColor(89, 90, 93),
        QColor(124, 125, 128), QColor(240, 240, 240) }
    , arrowFlag(true)
    , handleColor(96, 96, 96)
    , handlePressedColor(96, 96, 96)
    , handleHoverColor(96, 96, 96)
    , handleInset(0)
    , cornerRadius(-1)
{
}
