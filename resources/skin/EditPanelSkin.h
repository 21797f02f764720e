#pragma once

#include <QImage>

class SkinRegistry;

// The edit panels' own pictures: the thumbnail tile frame (four state frames side by side: normal, hover,
// selected, other), the Adjust tab's turn and flip buttons, the image wells of the Watermark and Tag tabs
// and the Subtitle tab's text style button (four-state strips).
class EditPanelSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // Four frames of 56 x 56 logical pixels, clear inside, drawn over a pack thumbnail of the same size.
    static QImage tileFrame();
    // Four cells of 60 x 26 logical pixels each.
    static QImage rotateLeft();
    static QImage rotateRight();
    static QImage flipHorizontal();
    static QImage flipVertical();
    // The Watermark tab's image well (65 x 65) and the delete badge over its corner (18 x 18).
    static QImage addWatermarkImage();
    static QImage deleteWatermarkImage();
    // The same well at the Tag tab's cover size (125 x 125), drawn at that size.
    // The text style button beside the folder button: four cells of 24 x 22.
    static QImage textFontButton();
};
