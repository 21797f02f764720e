#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The format chooser's sizes that depend on the interface language: the Show/Hide buttons, the
// quality combo's icon and text band, and the mode captions (none: the caption keeps the band it
// was given, from x 15 to the button's right edge).
struct FormatChooserLanguage
{
    int showHidePixelSize = 12;
    QSize showHideSize;
    QPoint comboIcon;
    int comboTextLeft = 10;
    int comboTextRight = 89;
    std::optional<QRect> losslessCaption;
    std::optional<QRect> encodingCaption;
    int captionPixelSize = 12;

    // 0 English, 1 Chinese, 2 German, 3 French, 4 Japanese; any other code as Chinese.
    static FormatChooserLanguage forLanguage(int code);
};
