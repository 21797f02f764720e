#pragma once

#include "QNinePointsImageDialog.h"

class Ui_QMessageCommonDlg;

// A small skinned dialog with a message, a link to the product's download page and an OK button.
class QMessageCommonDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QMessageCommonDlg(QWidget* parent = nullptr);
    ~QMessageCommonDlg() override;

    void setMsgText(const QString& text);
    static QString downloadPage();

public slots:
    void OnClickLink(const QString& link);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Init();

    Ui_QMessageCommonDlg* ui;
};
