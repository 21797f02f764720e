// Placeholder until the dialogs branch lands.
#pragma once

#include "QNinePointsImageDialog.h"

// The About box: product title and version, run modally by the main window.
class QAboutDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QAboutDlg(QWidget* parent = nullptr);
    ~QAboutDlg() override;
};
