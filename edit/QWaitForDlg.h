#pragma once

#include <QDialog>

class Ui_QWaitForDlg;

// An invisible modal dialog whose loop blocks the user while the edit window loads its media (the window
// shows its own spinner). The user cannot end it: Escape and close requests are ignored; its owner ends it
// with accept() (reject() when the load failed or the window went).
class QWaitForDlg : public QDialog
{
    Q_OBJECT

public:
    explicit QWaitForDlg(QWidget* parent = nullptr);
    ~QWaitForDlg() override;

    // Ends the loop as QDialog does; the window is gone (not only hidden) when accepted() or finished()
    // comes.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui_QWaitForDlg* ui;
};
