#pragma once

#include "AudioDataAttribute.h"

#include <QString>

class Ui_QVideoPlayDlg;

// The player panel's look: the images of its buttons and volume slider, the fonts and colours of its
// labels, and the style of its audio level view.
class PlayPanelSkin
{
public:
    static AudioDataAttribute levelView();
    // Button and slider images, label fonts and colours; the slider reports 0..200.
    static void apply(Ui_QVideoPlayDlg& ui);
};
