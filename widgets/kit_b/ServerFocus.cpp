#include "ServerFocus.h"

#include <QGuiApplication>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The application's top-level window that w is or lies in, else null (w is another program's, or the
// window manager's).
QWindow* ourTopLevel(xcb_connection_t* connection, xcb_window_t w)
{
    while (w) {
        if (QWindow* window = ServerFocus::topLevelOf(w))
            return window;
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, w), nullptr), &std::free);
        if (!tree || tree->parent == tree->root)
            return nullptr;
        w = tree->parent;
    }
    return nullptr;
}

// The client window the window manager manages (one it marked with WM_STATE) that w is or lies in, else 0
// (a window of the manager's own, such as the one it gives the focus to when no client has it).
xcb_window_t managedClient(xcb_connection_t* connection, xcb_window_t w)
{
    static const xcb_atom_t wmState = [connection] {
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_NONE);
    }();
    while (w && wmState != XCB_NONE) {
        const Owned<xcb_get_property_reply_t> state(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, w, wmState, XCB_ATOM_ANY, 0, 0), nullptr),
            &std::free);
        if (state && state->type != XCB_NONE)
            return w;
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, w), nullptr), &std::free);
        if (!tree || tree->parent == tree->root)
            return 0;
        w = tree->parent;
    }
    return 0;
}

} // namespace

QWindow* ServerFocus::topLevelOf(unsigned long xWindow)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->winId() == xWindow)
            return window;
    }
    return nullptr;
}

ServerFocus ServerFocus::now()
{
    ServerFocus reading;
    reading.m_time = QX11Info::getTimestamp();
    xcb_connection_t* connection = QX11Info::connection();
    const Owned<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == QX11Info::appRootWindow())
        return reading;
    reading.m_window = ourTopLevel(connection, focus->focus);
    if (reading.m_window) {
        reading.m_kind = Ours;
        return reading;
    }
    // A window being unmapped or destroyed keeps the focus only until the window manager moves it.
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, focus->focus), nullptr),
        &std::free);
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
        reading.m_client = managedClient(connection, focus->focus);
        if (reading.m_client)
            reading.m_kind = Elsewhere;
    }
    return reading;
}

void ServerFocus::refocus(QWindow* window) const
{
    if (!window || !window->handle())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, XCB_NONE, m_time);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, m_time);
    xcb_flush(connection);
}
