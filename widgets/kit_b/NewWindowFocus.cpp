#include "NewWindowFocus.h"

#include "ServerFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpression>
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
// The X input extension's presses (XI_KeyPress, XI_ButtonPress, XI_TouchBegin), which the toolkit reads the
// pointer and touch through; their time lies after the event's type and device.
constexpr uint16_t kInputKeyPress = 2;
constexpr uint16_t kInputButtonPress = 4;
constexpr uint16_t kInputTouchBegin = 18;
constexpr int kInputTimeOffset = 12;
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

// The first 32-bit value of a property of w, 0 when it has none.
uint32_t cardinalOf(xcb_window_t w, unsigned int property)
{
    if (!w || !property)
        return 0;
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, w, property, XCB_ATOM_ANY, 0, 1), nullptr);
    uint32_t value = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// The urgency hint in the flags of a window's WM_HINTS (ICCCM), which window managers, task bars and pagers
// read besides the toolkit's _NET_WM_STATE_DEMANDS_ATTENTION; the property holds nine values.
constexpr uint32_t kUrgencyHint = 1u << 8;
constexpr uint32_t kHintsLength = 9;

void setUrgency(xcb_window_t w, bool urgent)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintsLength), nullptr);
    uint32_t hints[kHintsLength] = {};
    if (reply && reply->format == 32) {
        const int count = qMin(xcb_get_property_value_length(reply) / 4, int(kHintsLength));
        std::memcpy(hints, xcb_get_property_value(reply), size_t(count) * 4);
    }
    std::free(reply);
    const uint32_t flags = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    if (flags == hints[0])
        return;
    hints[0] = flags;
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kHintsLength, hints);
    xcb_flush(connection);
}

// Server times go round every 49 days.
bool later(uint32_t a, uint32_t b)
{
    return int32_t(a - b) > 0;
}

// The moment the user asked for the program: a startup notification's time where the launcher gave one
// (DESKTOP_STARTUP_ID ends in _TIME and the server time of the click or key that started it), else now.
unsigned long launchTime()
{
    static const QRegularExpression stamp(QStringLiteral("_TIME([0-9]+)$"));
    const QRegularExpressionMatch match = stamp.match(QString::fromLatin1(QX11Info::nextStartupId()));
    bool ok = false;
    const unsigned long time = match.hasMatch() ? match.captured(1).toULong(&ok) : 0;
    return ok && time ? time : QX11Info::getTimestamp();
}

int inputExtension()
{
    xcb_connection_t* connection = QX11Info::connection();
    const char name[] = "XInputExtension";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, uint16_t(std::strlen(name)), name), nullptr);
    const int opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

} // namespace

NewWindowFocus::NewWindowFocus()
    : QObject(qApp)
    , m_inputTime(launchTime())
    , m_inputExtension(inputExtension())
    , m_atoms { internAtom("_NET_ACTIVE_WINDOW"), internAtom("WM_PROTOCOLS"), internAtom("WM_TAKE_FOCUS"),
        internAtom("XdndDrop"), internAtom("_NET_WM_USER_TIME"), internAtom("_NET_WM_USER_TIME_WINDOW") }
{
    m_clock.start();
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

bool NewWindowFocus::userWentAway(const ServerFocus& focus) const
{
    if (focus.kind() != ServerFocus::Elsewhere)
        return false;
    // The focus left a shown window of ours for the other program, and the application has yet to hear it.
    if (m_focusIn && m_focusIn->isVisible())
        return true;
    if (m_leftAt >= 0 && m_leftAt > m_inputAt)
        return true;
    // The other program's last key or click, where it tells it (the application may never have had the
    // focus: the user went there after starting it).
    const auto client = static_cast<xcb_window_t>(focus.client());
    const uint32_t timeWindow = cardinalOf(client, m_atoms.userTimeWindow);
    const uint32_t otherInput = cardinalOf(timeWindow ? timeWindow : client, m_atoms.userTime);
    return otherInput && later(otherInput, uint32_t(m_inputTime));
}

void NewWindowFocus::userActed(unsigned long serverTime)
{
    m_inputAt = m_clock.elapsed();
    if (serverTime)
        m_inputTime = serverTime;
}

void NewWindowFocus::focusEvent(bool in, unsigned long xWindow)
{
    QWindow* window = ServerFocus::topLevelOf(xWindow);
    if (!window)
        return;
    if (in) {
        m_focusIn = window;
        m_leftAt = -1;
        // The user has come to the window that asked for attention (the toolkit clears its own state as it
        // activates the window).
        if (m_urgent.removeAll(window) > 0)
            setUrgency(static_cast<xcb_window_t>(window->winId()), false);
        return;
    }
    if (m_focusIn == window)
        m_focusIn = nullptr;
    // A window that hides loses the focus by the window's own going, not by the user's leaving; the focus
    // moving on to another window of ours cancels the leaving as it is heard.
    if (window->isVisible())
        m_leftAt = m_clock.elapsed();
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
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    if (type == QEvent::Hide) {
        // A window shown again later asks anew, if at all.
        if (m_urgent.removeAll(window) > 0 && window->handle())
            setUrgency(static_cast<xcb_window_t>(window->winId()), false);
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
    if (userWentAway(ServerFocus::now()))
        holdOff(shown);
    m_shown.append(shown);
    return false;
}

bool NewWindowFocus::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & ~0x80;
    switch (kind) {
    case XCB_KEY_PRESS:
        userActed(reinterpret_cast<const xcb_key_press_event_t*>(event)->time);
        return false;
    case XCB_BUTTON_PRESS:
        userActed(reinterpret_cast<const xcb_button_press_event_t*>(event)->time);
        return false;
    case XCB_GE_GENERIC: {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (m_inputExtension && generic->extension == m_inputExtension
            && (generic->event_type == kInputKeyPress || generic->event_type == kInputButtonPress
                || generic->event_type == kInputTouchBegin)) {
            uint32_t time = 0;
            std::memcpy(&time, reinterpret_cast<const char*>(event) + kInputTimeOffset, sizeof time);
            userActed(time);
        }
        return false;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // Focus events of the focus moving inside a window, following the pointer, or a keyboard grab
        // coming and going (the window manager's window switcher) say nothing of where the user works.
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB
            || focus->detail == XCB_NOTIFY_DETAIL_POINTER
            || (kind == XCB_FOCUS_OUT && focus->detail == XCB_NOTIFY_DETAIL_INFERIOR))
            return false;
        focusEvent(kind == XCB_FOCUS_IN, focus->event);
        return false;
    }
    default:
        break;
    }
    if (kind == XCB_CLIENT_MESSAGE) {
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        // Files dropped on a window of ours, stamped with the time of the drag's end.
        if (client->format == 32 && client->type == m_atoms.xdndDrop
            && ServerFocus::topLevelOf(client->window))
            userActed(client->data.data32[2]);
    }
    if (m_shown.isEmpty())
        return false;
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
        if (!shown->held && userWentAway(ServerFocus::now()))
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
            askAttention(window);
        return;
    }
}

void NewWindowFocus::askAttention(QWindow* window)
{
    // Both ways a window manager or task bar may read it: the toolkit's alert sets the window's
    // _NET_WM_STATE_DEMANDS_ATTENTION, and the urgency hint is set here.
    window->alert(0);
    if (!m_urgent.contains(window))
        m_urgent.append(window);
    setUrgency(static_cast<xcb_window_t>(window->winId()), true);
}

void NewWindowFocus::forget(QWindow* window)
{
    for (int i = m_shown.size() - 1; i >= 0; --i) {
        if (!m_shown.at(i).window || m_shown.at(i).window == window)
            m_shown.removeAt(i);
    }
}
