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
    // The Watermark tab's image well and the delete badge over its corner (18 x 18). The well fits the
    // tab's image column under its caption at the height the edit window gives the tab (128).
    static constexpr int kWatermarkWell = 80;
    static QImage addWatermarkImage();
    static QImage deleteWatermarkImage();
    // The same well at the Tag tab's cover size, drawn at that size.
    static constexpr int kCoverWell = 125;
    static QImage addCoverImage();
    // The text style button beside the folder button: four cells of 24 x 22.
    static QImage textFontButton();
};
