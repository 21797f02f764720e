#pragma once

#include "QNinePointsImageDialog.h"

class Ui_QEditTipDlg;

// The note shown after an edit is confirmed while the output is lossless: edits do not reach such an
// output. It stores nothing; the segment list reads isNoShowThisDlg() after an accepted exec().
class QEditTipDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QEditTipDlg(QWidget* parent = nullptr);
    ~QEditTipDlg() override;

    bool isNoShowThisDlg() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui_QEditTipDlg* ui;
};
