#include "DialogKeys.h"

#include "TabOrder.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// A button answers a key as it answers a click: only while the user can see and use it.
bool pressIfUsable(QAbstractButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->click();
    return true;
}

} // namespace

void DialogKeys::setButtons(QDialog* dialog, QPushButton* ok, QAbstractButton* cancel)
{
    m_ok = ok;
    m_cancel = cancel;
    if (ok)
        ok->setDefault(true);
    // Not NoFocus: QDialog would hand the first show's focus to OK, where Space would press it unmarked.
    dialog->setFocusPolicy(Qt::ClickFocus);
    dialog->setFocus(Qt::OtherFocusReason);
}

void DialogKeys::shown(QDialog* dialog) const
{
    if (!m_ok && !m_cancel)
        return;
    // Tab walks the controls first and ends on Cancel and OK, as they stand at the dialog's foot, whatever
    // order the dialog made them in (Qt orders only widgets that take a focus).
    QWidget* last = nullptr;
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && w != m_ok && w != m_cancel)
            last = w;
    }
    TabOrder::chain({ last, m_cancel.data(), m_ok.data() });
    dialog->setFocus(Qt::OtherFocusReason);
}

bool DialogKeys::keyPress(QKeyEvent* event) const
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_ok && pressIfUsable(m_ok);
    case Qt::Key_Escape:
        return m_cancel && pressIfUsable(m_cancel);
    default:
        return false;
    }
}
