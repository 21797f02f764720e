#pragma once

#include <QDialog>

class Ui_QWaitForDlg;

// An invisible modal dialog whose loop blocks the user while the edit window loads its media (the window
// shows its own spinner). The user cannot end it: Escape and close requests are ignored; its owner ends it
// with accept().
class QWaitForDlg : public QDialog
{
    Q_OBJECT

public:
    explicit QWaitForDlg(QWidget* parent = nullptr);
    ~QWaitForDlg() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui_QWaitForDlg* ui;
};
