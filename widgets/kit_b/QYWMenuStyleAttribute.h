#pragma once

#include <QColor>
#include <QImage>

// The look of the kit's menu: flat colours, optional images for the frame and the marks, the icon size
// and optional fixed item sizes.
class QYWMenuStyleAttribute
{
public:
    QYWMenuStyleAttribute();

    QImage backgroundImage;
    int frameWidth;
    QColor frameColor;
    QColor areaColor;
    QColor itemColor;
    QColor itemTextColor;
    QColor itemSelectColor;
    QColor itemTextSelectColor;
    QColor itemNotEnabledColor;
    QColor itemTextNotEnabledColor;
    QColor separatorColor;
    QImage radioImage;
    QImage uncheckedImage;
    QImage checkedImage;
    int smallIconSize;
    // Fixed item sizes when above 0.
    int itemWidth;
    int itemHeight;
};
