// Placeholder until the dialogs branch lands.
#pragma once

#include "QNinePointsImageDialog.h"

// The Preferences dialog as the main window uses it: run modally; reports a changed update choice on OK
// and, as it closes, whether the language changed.
class QPreferencesDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QPreferencesDlg(QWidget* parent = nullptr);
    ~QPreferencesDlg() override;

    void done(int result) override;

signals:
    void emitAutoUpdate(bool update);
    void emitLangugeChangeSet(bool changed);
};
