#pragma once

#include "QNinePointsImageDialog.h"

class Ui_QShowCloseDlg;

// The question the main window's close button asks: minimise or exit, and whether to ask again. It
// stores nothing; the caller reads the answers after exec(), which gives Accepted only for OK.
class QShowCloseDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QShowCloseDlg(QWidget* parent = nullptr);
    ~QShowCloseDlg() override;

    bool isNoShowThisDlg() const;
    bool isCloseDlg() const;

public slots:
    // Keeps exactly one of the two radio buttons checked: the one clicked.
    void OnClickRadio();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_QShowCloseDlg* ui;
};
