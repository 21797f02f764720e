#pragma once

#include "QTextImageButton.h"

// The arrow button of the kit's spin box: an image button as it is, kept as its own type for style sheets
// and forms.
class QCustomSpinButton : public QTextImageButton
{
    Q_OBJECT

public:
    using QTextImageButton::QTextImageButton;
};
