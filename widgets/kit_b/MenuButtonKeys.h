#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QMenu;

// The keys of a button that opens a menu: Space, Enter and Down open it (open places it) with its first
// entry chosen, so the arrows move from there and Enter takes the chosen entry; Escape closes it and the
// focus is on the button again. A click keeps the button's own road.
class MenuButtonKeys : public QObject
{
    Q_OBJECT

public:
    MenuButtonKeys(QAbstractButton* button, QMenu* menu, std::function<void()> open);

    // Chooses the menu's first entry that can be taken (none in an empty menu).
    static void chooseFirst(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* m_button;
    QMenu* m_menu;
    std::function<void()> m_open;
};
