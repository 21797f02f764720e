#pragma once

#include <QColor>
#include <QImage>

// The look of the kit's flat scroll bar.
class QYWScrollBarStyleAttribute
{
public:
    QYWScrollBarStyleAttribute();

    QColor grooveColor;
    // The rounded track drawn behind the handle in the hover look.
    QColor grooveHoverColor;
    QImage arrowImage;
    int extent;
    // Use the hover look also while the mouse is elsewhere.
    bool alwaysShowTrack;
    // The first fills the two arrow-button areas; the others are carried with the record.
    QColor arrowAreaColors[5];
    bool arrowFlag;
    QColor handleColor;
    QColor handlePressedColor;
    QColor handleHoverColor;
    // Pixels taken off the handle on both sides across the bar.
    int handleInset;
    // Negative: half the bar's thickness.
    int cornerRadius;
};
