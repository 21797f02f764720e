#include "WindowActivation.h"

#include "ServerFocus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

namespace {

// Hands the toolkit the activation of the window the server focused, where it has none.
void reconcile()
{
    QWindow* active = QGuiApplication::focusWindow();
    if ((active && active->isVisible()) || QApplication::activePopupWidget())
        return;
    const ServerFocus focus = ServerFocus::now();
    QWindow* focused = focus.window();
    if (!focused || !focused->isVisible())
        return;
    // A modal window over the focused one takes its activation through the toolkit's own road.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->windowHandle() != focused)
        return;
    focus.refocus(focused);
}

// Longer than the toolkit's own wait for a focus event after a window lost the focus (400 ms), after which
// it drops the activation.
constexpr int kSettleMs = 600;

} // namespace

void WindowActivation::followServerFocus()
{
    static bool following = false;
    if (following || !QX11Info::isPlatformX11())
        return;
    following = true;
    auto* check = new QTimer(qApp);
    check->setSingleShot(true);
    check->setInterval(kSettleMs);
    QObject::connect(check, &QTimer::timeout, check, reconcile);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, check, [check] { check->start(); });
}

WindowActivation::WindowActivation(QWidget* window)
    : m_window(window)
    , m_held(QGuiApplication::applicationState() == Qt::ApplicationActive)
{
}

void WindowActivation::handBack()
{
    if (!m_held || !m_window || !m_window->isVisible())
        return;
    if (!QX11Info::isPlatformX11()) {
        m_window->activateWindow();
        return;
    }
    const ServerFocus focus = ServerFocus::now();
    if (focus.kind() == ServerFocus::Elsewhere)
        return;
    if (focus.window() && focus.window() == m_window->windowHandle()) {
        // The server's focus is on the window already, so no focus event comes, while the toolkit may hold
        // the blocker active, or nothing, or drop the activation of the blocker it lost.
        focus.refocus(focus.window());
        return;
    }
    m_window->activateWindow();
    // With no window holding the focus (the window manager gave it to none of its clients as the blocker
    // went), the window takes it too: the manager may refuse the request while it still counts the going
    // windows, and would then leave the keys nowhere.
    if (focus.kind() == ServerFocus::Nowhere)
        focus.refocus(m_window->windowHandle());
}
