#pragma once

#include "AudioDataAttribute.h"

#include <QString>

class Ui_QVideoPlayDlg;

// The player panel's look: the images of its buttons and volume slider, the fonts and colours of its
// labels, and the style of its audio level view.
class PlayPanelSkin
{
public:
    // A file of the resource folder, by a path that begins with "/".
    static QString resource(const char* path);
    static AudioDataAttribute levelView();
    // Button and slider images, label fonts and colours; the slider reports 0..200.
    static void apply(Ui_QVideoPlayDlg& ui);
};
