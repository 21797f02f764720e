/*
 * Turns key presses on a row of buttons into clicks on one of them. Arrow, Home and End keys
 * arrive through an event filter on the row, window-wide keys through shortcuts, and both end in
 * step(). That asks the two callbacks for the current tabs and choice, lets target() pick an index
 * and clicks the button there, so no copy of the selection is kept here.
 */
#include "TabRowKeys.h"

#include "FocusMark.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <climits>

// Both callbacks must work already, since tabsChanged() calls m_tabs at once. The row becomes the
// parent and so deletes this object.
TabRowKeys::TabRowKeys(QWidget* row, Tabs tabs, Chosen chosen, Qt::Orientation orientation)
    : QObject(row)
    , m_row(row)
    , m_tabs(std::move(tabs))
    , m_chosen(std::move(chosen))
    , m_orientation(orientation)
{
    row->setFocusPolicy(Qt::TabFocus);
    row->installEventFilter(this);
    tabsChanged();
}

void TabRowKeys::tabsChanged()
{
    for (QAbstractButton* tab : m_tabs()) {
        tab->setFocusPolicy(Qt::NoFocus);
        FocusMark::follow(tab, m_row, [this, tab] { return m_chosen() == tab; });
    }
}

// Call it once per row: a second set of the same keys would make them ambiguous, and Qt then does
// not emit activated().
void TabRowKeys::switchFromWindow()
{
    // The shortcuts live on the row: Qt makes a window shortcut act only while its widget is shown and
    // enabled, so a hidden row (the other mode's) or a row disabled while loading stays still.
    const struct
    {
        QKeySequence keys;
        int steps;
    } roads[] = {
        { QKeySequence(Qt::CTRL | Qt::Key_Tab), 1 },
        { QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1 },
        // Shift+Tab arrives as Backtab.
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1 },
        { QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1 },
    };
    for (const auto& road : roads) {
        auto* shortcut = new QShortcut(road.keys, m_row);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        // Copied because road refers to a local array that is gone by the time the shortcut fires.
        const int steps = road.steps;
        connect(shortcut, &QShortcut::activated, this, [this, steps] { step(steps, true); });
    }
}

bool TabRowKeys::step(int steps, bool wrap)
{
    const QList<QAbstractButton*> tabs = m_tabs();
    QAbstractButton* chosen = m_chosen();
    QVector<bool> choosable;
    choosable.reserve(tabs.size());
    // The chosen tab counts even while hidden or disabled, so it keeps its place as the start of
    // the walk.
    for (QAbstractButton* tab : tabs)
        choosable << (tab == chosen || (!tab->isHidden() && tab->isEnabled()));
    const int current = tabs.indexOf(chosen);
    const int to = target(choosable, current, steps, wrap);
    if (to < 0 || to == current)
        return false;
    tabs.at(to)->click();
    return true;
}

int TabRowKeys::target(const QVector<bool>& choosable, int current, int steps, bool wrap)
{
    const int count = choosable.size();
    if (count == 0 || !choosable.contains(true))
        return -1;
    // Taken before the walk below, where negating INT_MIN would overflow.
    if (steps == INT_MIN || steps == INT_MAX) {
        const int from = steps == INT_MIN ? 0 : count - 1;
        const int by = steps == INT_MIN ? 1 : -1;
        for (int i = from; i >= 0 && i < count; i += by) {
            if (choosable.at(i))
                return i;
        }
        return -1;
    }
    if (current < 0 || current >= count) {
        // Nothing chosen: the first step lands on the first or last that can be chosen.
        return target(choosable, -1, steps > 0 ? INT_MIN : INT_MAX, wrap);
    }
    const int by = steps > 0 ? 1 : -1;
    int at = current;
    // Each round moves to the next tab that can be chosen. With choosable {1, 0, 1, 1}, current 0
    // and steps 2, the first round passes over 1 and lands on 2, the second lands on 3.
    for (int left = steps > 0 ? steps : -steps; left > 0; --left) {
        int next = at;
        for (int tried = 0; tried < count; ++tried) {
            next += by;
            if (next < 0 || next >= count) {
                if (!wrap)
                    return at;
                // With five tabs, -1 becomes 4 and 5 becomes 0.
                next = (next + count) % count;
            }
            if (choosable.at(next))
                break;
        }
        at = next;
    }
    return at;
}

bool TabRowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_row || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad arrows carry KeypadModifier, so it is masked out; a press with another modifier is
    // left to the row.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool across = m_orientation == Qt::Horizontal;
    int steps = 0;
    switch (key->key()) {
    case Qt::Key_Left:
        steps = across ? -1 : 0;
        break;
    case Qt::Key_Right:
        steps = across ? 1 : 0;
        break;
    case Qt::Key_Up:
        steps = across ? 0 : -1;
        break;
    case Qt::Key_Down:
        steps = across ? 0 : 1;
        break;
    case Qt::Key_Home:
        steps = INT_MIN;
        break;
    case Qt::Key_End:
        steps = INT_MAX;
        break;
    default:
        return false;
    }
    if (steps == 0)
        return false;
    // The key is consumed even when step() finds nowhere to go, so an arrow at the end of the row
    // does not travel on to the parent.
    step(steps, false);
    return true;
}
