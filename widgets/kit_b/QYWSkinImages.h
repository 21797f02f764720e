#pragma once

#include <QString>

// Full paths of the kit's standard control images in the resource folder, the look the edit window and
// its panels give their controls.
class QYWSkinImages
{
public:
    // Nine-grid frame of line edits and combo boxes.
    static QString editBackground();
    // Four-cell drop-down arrow of combo boxes.
    static QString comboArrow();
    // Spin box frame and its four-cell up and down buttons.
    static QString spinBackground();
    static QString spinUp();
    static QString spinDown();
    // Value slider: track, fill and four-cell thumb.
    static QString sliderTrack();
    static QString sliderFill();
    static QString sliderThumb();
    // Position bar of the preview: track and fill.
    static QString playTrack();
    static QString playFill();
    // Check box and radio marks, one picture per state.
    static QString checkOn();
    static QString checkOff();
    static QString radioOn();
    static QString radioOff();

private:
    static QString path(const char* relative);
};
