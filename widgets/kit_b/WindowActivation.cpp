#include "WindowActivation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Where the X server's input focus is, as far as the keys are concerned.
enum class Focus
{
    Nowhere, // no window, the root, or a window going (the window manager has yet to place it)
    Window, // the window itself
    Ours, // another window of the application
    Elsewhere, // a window of another program
};

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The top-level window of the application that w is or lies in, else 0.
xcb_window_t ourTopLevel(xcb_connection_t* connection, xcb_window_t w)
{
    while (w) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && window->winId() == w)
                return w;
        }
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, w), nullptr), &std::free);
        if (!tree || tree->parent == tree->root)
            return 0;
        w = tree->parent;
    }
    return 0;
}

Focus focusOf(const QWidget& window)
{
    xcb_connection_t* connection = QX11Info::connection();
    const Owned<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == QX11Info::appRootWindow())
        return Focus::Nowhere;
    const xcb_window_t top = ourTopLevel(connection, focus->focus);
    if (top && window.windowHandle() && top == window.windowHandle()->winId())
        return Focus::Window;
    if (top)
        return Focus::Ours;
    // A window being unmapped or destroyed keeps the focus only until the window manager moves it.
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, focus->focus), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE ? Focus::Elsewhere : Focus::Nowhere;
}

// The focus leaves window and comes back: the toolkit hears the window take it.
void refocus(xcb_window_t window)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

// The shown top-level window of ours that holds the server's input focus, else null.
QWindow* serverFocusWindow()
{
    xcb_connection_t* connection = QX11Info::connection();
    const Owned<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == QX11Info::appRootWindow())
        return nullptr;
    const xcb_window_t top = ourTopLevel(connection, focus->focus);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (top && window->handle() && window->winId() == top)
            return window->isVisible() ? window : nullptr;
    }
    return nullptr;
}

// Hands the toolkit the activation of the window the server focused, where it has none.
void reconcile()
{
    QWindow* active = QGuiApplication::focusWindow();
    if ((active && active->isVisible()) || QApplication::activePopupWidget())
        return;
    QWindow* focused = serverFocusWindow();
    if (!focused)
        return;
    // A modal window over the focused one takes its activation through the toolkit's own road.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->windowHandle() != focused)
        return;
    refocus(static_cast<xcb_window_t>(focused->winId()));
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
    switch (focusOf(*m_window)) {
    case Focus::Elsewhere:
        return;
    case Focus::Window:
        // The server's focus is on the window already, so no focus event comes, while the toolkit may hold
        // the blocker active, or nothing, or drop the activation of the blocker it lost.
        refocus(static_cast<xcb_window_t>(m_window->windowHandle()->winId()));
        return;
    case Focus::Nowhere:
    case Focus::Ours:
        m_window->activateWindow();
        return;
    }
}
