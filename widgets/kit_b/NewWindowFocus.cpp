#include "NewWindowFocus.h"

#include "ServerFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The toolkit writes a user time of 0, which tells the window manager not to focus the window it maps.
const char* const kShowWithoutActivating = "_q_showWithoutActivating";
// Source "application" of an activation request.
constexpr uint32_t kFromApplication = 1;
// A held modal window is let go once the window manager has offered it the focus its activation request
// asked for; one whose manager refused the request (or handles none) after this long.
constexpr int kRequestMs = 500;

bool takesFocus(const QWindow* window)
{
    const Qt::WindowType type = window->type();
    return window->isTopLevel() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet)
        && !(window->flags() & (Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint))
        && !window->property(kShowWithoutActivating).toBool();
}

unsigned int internAtom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const unsigned int atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

} // namespace

NewWindowFocus::NewWindowFocus()
    : QObject(qApp)
    , m_atoms { internAtom("_NET_ACTIVE_WINDOW"), internAtom("WM_PROTOCOLS"), internAtom("WM_TAKE_FOCUS") }
{
}

void NewWindowFocus::install()
{
    static bool installed = false;
    if (installed || !QX11Info::isPlatformX11())
        return;
    installed = true;
    auto* filter = new NewWindowFocus;
    qApp->installEventFilter(filter);
    qApp->installNativeEventFilter(filter);
}

NewWindowFocus::Shown* NewWindowFocus::find(unsigned long xWindow)
{
    for (Shown& shown : m_shown) {
        if (shown.window && shown.window->handle() && shown.window->winId() == xWindow)
            return &shown;
    }
    return nullptr;
}

void NewWindowFocus::holdOff(Shown& shown)
{
    shown.held = true;
    QWindow* window = shown.window;
    if (!(window->flags() & Qt::WindowDoesNotAcceptFocus)) {
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        shown.setFlag = true;
    }
    if (!shown.mapped && !window->property(kShowWithoutActivating).toBool()) {
        window->setProperty(kShowWithoutActivating, true);
        shown.setProperty = true;
    }
}

bool NewWindowFocus::eventFilter(QObject* watched, QEvent* event)
{
    // Sent to the window before the toolkit asks the server to map it, and again when it hides.
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    if (event->type() == QEvent::Hide) {
        for (const Shown& shown : qAsConst(m_shown)) {
            if (shown.window == window) {
                letGo(shown.id);
                break;
            }
        }
        return false;
    }
    if (!takesFocus(window))
        return false;
    forget(window);
    Shown shown;
    shown.window = window;
    shown.id = ++m_lastId;
    if (ServerFocus::now().kind() == ServerFocus::Elsewhere)
        holdOff(shown);
    m_shown.append(shown);
    return false;
}

bool NewWindowFocus::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (m_shown.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & ~0x80;
    if (kind == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        Shown* shown = find(map->window);
        if (!shown || shown->mapped)
            return false;
        shown->mapped = true;
        QPointer<QWindow> window = shown->window;
        const quint64 id = shown->id;
        // The user may have gone to another program while the window was being mapped: the toolkit's
        // activation request, sent when it handles this event, must not take the focus back either.
        if (!shown->held && ServerFocus::now().kind() == ServerFocus::Elsewhere)
            holdOff(*shown);
        if (!shown->held) {
            forget(window);
            return false;
        }
        // A modal window's activation request is sent as the toolkit handles this event, and the window takes
        // no focus until the window manager has dealt with it (it then offers the window the focus, which
        // the toolkit leaves alone); any other window is let go after this event.
        const bool requestFollows = window->modality() != Qt::NonModal;
        QTimer::singleShot(requestFollows ? kRequestMs : 0, this, [this, id] { letGo(id); });
        return false;
    }
    if (kind == XCB_CLIENT_MESSAGE) {
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        Shown* shown = client->format == 32 ? find(client->window) : nullptr;
        if (!shown || !shown->held || !shown->mapped)
            return false;
        const quint64 id = shown->id;
        if (client->type == m_atoms.activeWindow && client->data.data32[0] == kFromApplication) {
            // The server hands the toolkit its own request back, which it reads as its window taking the
            // focus: the window manager has not given it, so the toolkit must not believe it either.
            return true;
        }
        if (client->type == m_atoms.protocols && client->data.data32[0] == m_atoms.takeFocus) {
            // The window manager has dealt with the request; from here on the window takes the focus when
            // the user comes to it.
            QTimer::singleShot(0, this, [this, id] { letGo(id); });
        }
        return false;
    }
    return false;
}

void NewWindowFocus::letGo(quint64 id)
{
    for (int i = 0; i < m_shown.size(); ++i) {
        if (m_shown.at(i).id != id)
            continue;
        const Shown shown = m_shown.takeAt(i);
        QWindow* window = shown.window;
        if (!window)
            return;
        if (shown.setProperty)
            window->setProperty(kShowWithoutActivating, QVariant());
        if (shown.setFlag)
            window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        // The task bar or pager marks the window until the user comes to it.
        if (shown.held && window->isVisible())
            window->alert(0);
        return;
    }
}

void NewWindowFocus::forget(QWindow* window)
{
    for (int i = m_shown.size() - 1; i >= 0; --i) {
        if (!m_shown.at(i).window || m_shown.at(i).window == window)
            m_shown.removeAt(i);
    }
}
