#pragma once

class QYWScrollBar;
class Ui_QTrimOperationForm;

// The Trim tab's skin: its button strips, label styles, the range slider's images and the chapter list's
// look, all from the /VEditSource/ images. A missing image leaves its control without it.
class QTrimOperationFormLook
{
public:
    QTrimOperationFormLook() = delete;

    // Right after setupUi. The chapter list's view takes the returned scroll bar.
    static QYWScrollBar* apply(Ui_QTrimOperationForm& ui);
};
