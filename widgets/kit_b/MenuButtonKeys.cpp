/*
 * Opens a button's menu from the keyboard: an event filter on the button takes four keys, runs the
 * caller's opener, then makes the first usable entry active.
 */
#include "MenuButtonKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

MenuButtonKeys::MenuButtonKeys(QAbstractButton* button, QMenu* menu, std::function<void()> open)
    : QObject(button)
    , m_button(button)
    , m_menu(menu)
    , m_open(std::move(open))
{
    button->installEventFilter(this);
}

void MenuButtonKeys::chooseFirst(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
            menu->setActiveAction(action);
            return;
        }
    }
}

bool MenuButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_button || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so it still counts as plain; Ctrl+Space goes on to the
    // button.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // A held key opens it once; its repeats go to the open menu.
        if (!key->isAutoRepeat() && m_button->isEnabled() && !m_menu->isVisible()) {
            m_open();
            // If the opener returns with the menu hidden, no entry is chosen.
            if (m_menu->isVisible())
                chooseFirst(m_menu);
        }
        // Consumed even when nothing opened, so a repeat does not reach the button's own key
        // handling.
        return true;
    default:
        return false;
    }
}
