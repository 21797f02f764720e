#pragma once

#include <QPointer>

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QPushButton;

// The keys of a dialog with OK and Cancel, held by the dialog bases of both kits: Enter or Return that no
// focused control takes presses OK, Escape presses Cancel, so a key ends the dialog by the same road as a
// click on the button. The dialog opens with the focus on itself and takes it back on a click on its
// background, so no button holds a focus the user cannot see.
class DialogKeys
{
public:
    // OK becomes the dialog's default button.
    void setButtons(QDialog* dialog, QPushButton* ok, QAbstractButton* cancel);
    // From the dialog's show: Cancel and OK end the Tab order, and the focus goes to the dialog itself, off
    // any control of the last opening.
    void shown(QDialog* dialog) const;
    // A key that reached the dialog; true when it was taken.
    bool keyPress(QKeyEvent* event) const;

private:
    QPointer<QPushButton> m_ok;
    QPointer<QAbstractButton> m_cancel;
};
