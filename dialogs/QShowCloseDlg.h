// Placeholder until the dialogs branch lands.
#pragma once

#include "QNinePointsImageDialog.h"

class QCheckButton;
class QTextImageButton;

// The close question: minimise or exit, and "Don't show this window again"; preset from the stored
// close choice. exec() returns 1 for OK.
class QShowCloseDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QShowCloseDlg(QWidget* parent = nullptr);
    ~QShowCloseDlg() override;

    bool isNoShowThisDlg() const;
    bool isCloseDlg() const;

public slots:
    void OnClickRadio();

private:
    QTextImageButton* m_btnOk;
    QTextImageButton* m_btnCancel;
    QCheckButton* m_radioMin;
    QCheckButton* m_radioClose;
    QCheckButton* m_chkNote;
};
