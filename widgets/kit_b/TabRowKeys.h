#pragma once

#include <QList>
#include <QObject>
#include <QVector>

#include <functional>

class QAbstractButton;
class QWidget;

// The keys of a row of tabs made of buttons, as Qt's own tab bars take them: the row is one Tab stop (a
// click chooses a tab without giving the row the focus, so no mark comes up under the pointer) and marks
// its chosen tab while it holds the focus; Left and Right (Up and Down in a column) choose the neighbouring
// tab, Home and End the first and the last, each as a click on that tab does. Hidden and disabled tabs are
// passed over. The tabs take no focus of their own.
class TabRowKeys : public QObject
{
    Q_OBJECT

public:
    using Tabs = std::function<QList<QAbstractButton*>()>;
    using Chosen = std::function<QAbstractButton*()>;

    TabRowKeys(QWidget* row, Tabs tabs, Chosen chosen, Qt::Orientation orientation = Qt::Horizontal);

    // After the row made its tabs again: each takes no focus and shows the mark while it is the chosen one.
    void tabsChanged();
    // Ctrl+Tab and Ctrl+Page Down choose the next tab, Ctrl+Shift+Tab and Ctrl+Page Up the previous one,
    // round the ends, from wherever the focus is in the row's window, while the row is shown and enabled.
    void switchFromWindow();
    // Chooses the tab steps away from the chosen one; false when there is none to go to.
    bool step(int steps, bool wrap);

    // The index steps away from current among the tabs that can be chosen, -1 for none. Without wrap the
    // walk stops at the last one it can reach; steps of INT_MIN or INT_MAX reach the first or the last.
    static int target(const QVector<bool>& choosable, int current, int steps, bool wrap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_row;
    Tabs m_tabs;
    Chosen m_chosen;
    Qt::Orientation m_orientation;
};
