#pragma once

class Ui_QPlayerOperationForm;

// The player bar's skin: its button strips, the time label's style and the progress slider's images, from
// the /VEditSource/ images. A missing image leaves its control without it.
class QPlayerOperationFormLook
{
public:
    QPlayerOperationFormLook() = delete;

    // Right after setupUi.
    static void apply(Ui_QPlayerOperationForm& ui);
};
