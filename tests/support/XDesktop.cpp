#include "XDesktop.h"

#include "TestEnv.h"
#include "TestWait.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QX11Info>
#include <QtTest/QTest>

#include <xcb/xcb.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/types.h>

// X's event names, not Qt's.
#undef Expose
#undef KeyPress

#include <csignal>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

XDesktop* s_current = nullptr;

// The parent of w, 0 at a top-level window (the root's child) or when the server does not know w.
Window parentOf(Display* display, Window w)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent == root ? 0 : parent;
}

// How long a key or a click that went to no window of the application is waited for: it is not coming.
constexpr int kStrayMs = 300;

// What the application's X connection has read, as it reads it: its key and button releases, and the
// desktop's markers (a property of one of its windows changed by the desktop, see X::applicationRead).
class Arrivals : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & ~0x80;
        if (kind == XCB_KEY_RELEASE)
            ++keys;
        else if (kind == XCB_BUTTON_RELEASE)
            ++buttons;
        // Qt reads the pointer through the X input extension, whose events come as generic ones.
        else if (kind == XCB_GE_GENERIC && inputExtension
            && static_cast<const xcb_ge_generic_event_t*>(message)->extension == inputExtension
            && static_cast<const xcb_ge_generic_event_t*>(message)->event_type == kInputButtonRelease)
            ++buttons;
        else if (kind == XCB_PROPERTY_NOTIFY && marker
            && static_cast<const xcb_property_notify_event_t*>(message)->atom == marker)
            ++markers;
        return false;
    }
    static constexpr int kInputButtonRelease = 5;
    int inputExtension = 0;
    unsigned long marker = 0;
    int keys = 0;
    int buttons = 0;
    int markers = 0;
};

// Waits until done, handling the application's events but running none of its timers: nothing the
// application does on a timer of its own (the repair of an activation the toolkit dropped, the toolkit's
// giving up on a focus that left) comes in between. False after ms.
bool untilWithoutTimers(const std::function<bool()>& done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        if (done())
            return true;
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(1);
    }
}

KeySym keySym(Qt::Key key)
{
    static const std::pair<Qt::Key, KeySym> table[] = {
        { Qt::Key_Tab, XK_Tab },
        { Qt::Key_Backtab, XK_Tab },
        { Qt::Key_Escape, XK_Escape },
        { Qt::Key_Space, XK_space },
        { Qt::Key_Return, XK_Return },
        { Qt::Key_Enter, XK_KP_Enter },
        { Qt::Key_Backspace, XK_BackSpace },
        { Qt::Key_Delete, XK_Delete },
        { Qt::Key_Left, XK_Left },
        { Qt::Key_Right, XK_Right },
        { Qt::Key_Up, XK_Up },
        { Qt::Key_Down, XK_Down },
        { Qt::Key_Home, XK_Home },
        { Qt::Key_End, XK_End },
        { Qt::Key_PageUp, XK_Prior },
        { Qt::Key_PageDown, XK_Next },
        { Qt::Key_Minus, XK_minus },
        { Qt::Key_Plus, XK_plus },
        { Qt::Key_Period, XK_period },
        { Qt::Key_Colon, XK_colon },
    };
    for (const auto& [qt, sym] : table) {
        if (qt == key)
            return sym;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    return NoSymbol;
}

// Whether w is one of the application's windows or inside one.
bool ours(Display* display, Window w)
{
    for (; w && w != None;) {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle() && window->winId() == w)
                return true;
        }
        w = parentOf(display, w);
    }
    return false;
}

// Whether a window over the others keeps the keys from them: a modal window other than window, or a popup.
bool blocked(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal && modal->window() != window) || QApplication::activePopupWidget();
}

// The moments after which a user's next key may go somewhere new: a window of the application came up, a
// blocker over the others (a modal window or a popup) went, the user clicked or chose a window; numbered in
// the order they came. After each, as soon as the application's loop comes round (its posted events come
// before its timers), a look at which windows hold the keys once the events of that moment are answered
// (catchUp). Each moment posts its own look: one posted earlier may come round while the application is
// still handling a later moment (the same round of posted events, before the code after a nested loop that
// the moment ended), so it stands only for the moments before it was posted.
class Moments : public QObject
{
public:
    Moments(std::function<bool(QWidget*)> holdsKeys, std::function<bool()> catchUp,
        std::function<QString()> describe)
        : m_holdsKeys(std::move(holdsKeys))
        , m_catchUp(std::move(catchUp))
        , m_describe(std::move(describe))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || window->parent())
            return false;
        if (event->type() == QEvent::Expose) {
            // Up once exposed; an expose of a window already up (a part uncovered) is no new moment.
            const bool was = m_exposed.value(window);
            m_exposed.insert(window, window->isExposed());
            if (window->isExposed() && !was) {
                m_upAt.insert(window, ++m_count);
                lookSoon();
            }
        } else if (event->type() == QEvent::Hide) {
            m_exposed.insert(window, false);
            if (window->modality() != Qt::NonModal || window->type() == Qt::Popup) {
                m_blockerGoneAt = ++m_count;
                lookSoon();
            }
        }
        return false;
    }

    // The user clicked or chose a window.
    void userActed()
    {
        m_userActedAt = ++m_count;
        lookSoon();
    }
    // Whether the keys were looked at after window's latest moment (it came up, a blocker went, the user
    // acted), and whether it held them then.
    bool lookedAfter(QWindow* window) const
    {
        const auto look = m_looks.constFind(window);
        return look != m_looks.cend() && look->after >= latest(window);
    }
    bool heldAfter(QWindow* window) const { return lookedAfter(window) && m_looks.value(window).held; }
    // Where the keys were at that look, when they were not with the window.
    QString seenAt(QWindow* window) const { return m_looks.value(window).seen; }

    // Looks now: where the keys are once everything before is answered, for every shown window. The
    // application's posted events run meanwhile (a test's body posted to run at once among them, which may
    // look again itself): a look keeps only what is newer than what a look inside it found.
    void look() { look(m_count); }
    // While the window manager is held, a look that falls due waits until it goes on.
    void setManagerHeld(bool held)
    {
        m_managerHeld = held;
        if (!held && m_pendingAt)
            QCoreApplication::postEvent(this, new LookEvent(m_pendingAt));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != lookType())
            return QObject::event(event);
        const quint64 postedAt = static_cast<LookEvent*>(event)->postedAt;
        // One a later moment posted stands for this one's moments too. While the window manager is held
        // nothing can be answered: the look stays due until it goes on.
        if (postedAt == m_pendingAt && !m_managerHeld) {
            m_pendingAt = 0;
            look(postedAt);
        }
        return true;
    }

private:
    struct LookEvent : QEvent
    {
        explicit LookEvent(quint64 at)
            : QEvent(lookType())
            , postedAt(at)
        {
        }
        quint64 postedAt;
    };
    // A look standing for the moments up to after.
    void look(quint64 after)
    {
        const bool answered = m_catchUp();
        QString seen;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->windowHandle() || m_looks.value(w->windowHandle()).after > after)
                continue;
            const bool held = answered && m_holdsKeys(w);
            if (!held && seen.isEmpty())
                seen = (answered ? QString() : QStringLiteral("unanswered; ")) + m_describe();
            m_looks.insert(w->windowHandle(), { after, held, held ? QString() : seen });
        }
    }

    static QEvent::Type lookType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    quint64 latest(QWindow* window) const
    {
        return qMax(qMax(m_upAt.value(window), m_blockerGoneAt), m_userActedAt);
    }
    void lookSoon()
    {
        if (m_pendingAt == m_count)
            return;
        m_pendingAt = m_count;
        QCoreApplication::postEvent(this, new LookEvent(m_count));
    }

    struct Look
    {
        quint64 after = 0;
        bool held = false;
        QString seen;
    };
    std::function<bool(QWidget*)> m_holdsKeys;
    std::function<bool()> m_catchUp;
    std::function<QString()> m_describe;
    quint64 m_count = 0;
    QHash<QWindow*, bool> m_exposed;
    QHash<QWindow*, quint64> m_upAt;
    quint64 m_blockerGoneAt = 0;
    quint64 m_userActedAt = 0;
    QHash<QWindow*, Look> m_looks;
    // The moment the latest posted look stands for, while it has not come round (0 for none).
    quint64 m_pendingAt = 0;
    bool m_managerHeld = false;
};

// Whether window held the keys when a key's press was handled: the state the key met, after every event
// that came before it.
class KeyMeeting : public QObject
{
public:
    KeyMeeting(Qt::Key key, std::function<bool()> holds)
        : m_key(key)
        , m_holds(std::move(holds))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_met && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) {
            m_met = true;
            m_held = m_holds();
        }
        return false;
    }
    bool met() const { return m_met; }
    bool held() const { return m_held; }

private:
    Qt::Key m_key;
    std::function<bool()> m_holds;
    bool m_met = false;
    bool m_held = false;
};

// The innermost window under the pointer (the manager's frame around a client, the client inside it); 0 for
// the root alone.
Window underPointer(Display* display)
{
    Window root = 0;
    Window child = 0;
    Window under = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    Window at = DefaultRootWindow(display);
    while (XQueryPointer(display, at, &root, &child, &rootX, &rootY, &x, &y, &mask) && child) {
        under = child;
        at = child;
    }
    return under;
}

Window inputFocus(Display* display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

} // namespace

struct XDesktop::X
{
    std::unique_ptr<Moments> moments;
    // Presses code with the keys of held down first, each as a real key, to the window with the input focus;
    // true once the application has read their releases, false when they came to no window of it (after a
    // short wait). Without timers, none of the application's runs meanwhile (untilWithoutTimers).
    bool type(const QList<KeyCode>& held, KeyCode code, bool timers = true)
    {
        watch();
        // The application may be reading the releases of earlier keys: the count goes on from here.
        const int before = arrivals.keys;
        for (KeyCode modifier : held)
            XTestFakeKeyEvent(display, modifier, True, CurrentTime);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        for (auto it = held.crbegin(); it != held.crend(); ++it)
            XTestFakeKeyEvent(display, *it, False, CurrentTime);
        XSync(display, False);
        // The server has sent the events on: to the application when it holds the focus.
        const int expected = before + 1 + held.size();
        const int bound = ours(display, inputFocus(display)) ? TestWait::kMs : kStrayMs;
        const auto read = [&] { return arrivals.keys >= expected; };
        const bool arrived = timers ? QTest::qWaitFor(read, bound) : untilWithoutTimers(read, bound);
        // The releases are read; the key events they make are handled by the next round of the loop.
        const QEventLoop::ProcessEventsFlags flags
            = timers ? QEventLoop::AllEvents : QEventLoop::X11ExcludeTimers;
        QCoreApplication::processEvents(flags);
        QCoreApplication::processEvents(flags);
        return arrived;
    }
    Display* display = nullptr;
    Arrivals arrivals;
    bool reading = false;
    // What the application reads is watched from its first key, click or look on: it may start after the
    // desktop.
    void watch()
    {
        if (!reading && QCoreApplication::instance()) {
            arrivals.marker = atom("XDESKTOP_MARKER");
            QCoreApplication::instance()->installNativeEventFilter(&arrivals);
            reading = true;
        }
    }
    QList<Window> windows;
    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    // The window the window manager names active (_NET_ACTIVE_WINDOW), 0 for none.
    Window activeWindow() const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window active = 0;
        if (XGetWindowProperty(display, DefaultRootWindow(display), atom("_NET_ACTIVE_WINDOW"), 0, 1, False,
                XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && data && count == 1 && format == 32)
            active = *reinterpret_cast<Window*>(data);
        if (data)
            XFree(data);
        return active;
    }

    // Whether the window manager has handled every request sent to it before (a request of our own is
    // answered after them). While it works, the application's events are handled, or (without) left unread.
    bool managerAnswered(bool handleApplication)
    {
        // A window the manager does not manage yet asks for its frame's extents; the manager answers with a
        // property once it has come to this request, after every one sent before.
        const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        const Atom extents = atom("_NET_FRAME_EXTENTS");
        XSelectInput(display, probe, PropertyChangeMask);
        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = probe;
        request.xclient.message_type = atom("_NET_REQUEST_FRAME_EXTENTS");
        request.xclient.format = 32;
        XSendEvent(display, DefaultRootWindow(display), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XSync(display, False);
        const auto there = [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool set = XGetWindowProperty(display, probe, extents, 0, 4, False, AnyPropertyType, &type,
                                 &format, &count, &after, &data)
                    == Success
                && type != None;
            if (data)
                XFree(data);
            return set;
        };
        bool answered = false;
        if (handleApplication) {
            answered = QTest::qWaitFor(there, TestWait::kMs);
        } else {
            QElapsedTimer waited;
            waited.start();
            while (!(answered = there()) && waited.elapsed() < TestWait::kMs)
                QThread::msleep(1);
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
        return answered;
    }

    // Whether the application has read everything the server sent it until now: a property of one of its
    // windows is changed from here, and the notice of it comes to the application after all that came
    // before. None of its timers runs meanwhile.
    bool applicationRead()
    {
        watch();
        QWindow* any = nullptr;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && !any)
                any = window;
        }
        if (!any)
            return true;
        const int before = arrivals.markers;
        const long stamp = before + 1;
        XChangeProperty(display, any->winId(), arrivals.marker, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&stamp), 1);
        XSync(display, False);
        return untilWithoutTimers([&] { return arrivals.markers > before; }, TestWait::kMs);
    }

    // Until what was asked before is answered: the server has done the application's requests (an
    // activation asked of the window manager, a focus set), the window manager has handled everything sent
    // to it, and the application has handled what the server sent it meanwhile; round after round, since
    // each may ask for more (a focus relayed to a modal window), until one moves the keys no more (six at
    // most). No timer of the application runs meanwhile: the answer is the events', not a repair's. False
    // when the window manager or the application did not answer.
    bool catchUp()
    {
        constexpr int kMostRounds = 6;
        struct Keys
        {
            Window focus = 0;
            Window active = 0;
            QWindow* toolkit = nullptr;
            bool operator==(const Keys& o) const
            {
                return focus == o.focus && active == o.active && toolkit == o.toolkit;
            }
        };
        Keys last;
        for (int round = 0; round < kMostRounds; ++round) {
            // A round of questions on the application's own connection: the server has done what it asked.
            xcb_connection_t* connection = QX11Info::connection();
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            if (!managerAnswered(false) || !applicationRead())
                return false;
            // The events read have been handled; what they post (an activation's notices) on the next rounds.
            QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
            QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
            const Keys now { inputFocus(display), activeWindow(), QGuiApplication::focusWindow() };
            if (round > 0 && now == last)
                return true;
            last = now;
        }
        return true;
    }
};

XDesktop::XDesktop()
    : m_x(new X)
{
    m_x->display = XOpenDisplay(nullptr);
}

XDesktop::~XDesktop()
{
    if (s_current == this)
        s_current = nullptr;
    if (QCoreApplication::instance() && m_x->moments)
        QCoreApplication::instance()->removeEventFilter(m_x->moments.get());
    m_x->moments.reset();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&m_x->arrivals);
    if (m_manager.state() != QProcess::NotRunning) {
        // A manager a failed case left held hears no request to end.
        holdManager(false);
        m_manager.terminate();
        if (!m_manager.waitForFinished(TestWait::kMs))
            m_manager.kill();
        m_manager.waitForFinished(TestWait::kMs);
    }
    if (m_x->display) {
        for (Window w : qAsConst(m_x->windows))
            XDestroyWindow(m_x->display, w);
        XCloseDisplay(m_x->display);
    }
}

QString XDesktop::why() const
{
    return m_why;
}

XDesktop* XDesktop::current()
{
    return s_current;
}

bool XDesktop::start()
{
    if (!m_x->display) {
        m_why = QStringLiteral("no X server at DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
        return false;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_x->display, &event, &error, &major, &minor)) {
        m_why = QStringLiteral("the X server has no XTEST");
        return false;
    }
    m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager.start(QStringLiteral("openbox"),
        { QStringLiteral("--sm-disable"), QStringLiteral("--config-file"),
            QDir(TestEnv::sourceDir()).filePath(QStringLiteral("tests/support/openbox-rc.xml")) });
    if (!m_manager.waitForStarted(TestWait::kMs)) {
        m_why = QStringLiteral("openbox did not start: %1").arg(m_manager.errorString());
        return false;
    }
    // A window manager names its check window on the root window, and the window names itself.
    const Atom check = m_x->atom("_NET_SUPPORTING_WM_CHECK");
    const auto checkOf = [this, check](Window w) -> Window {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window found = 0;
        if (XGetWindowProperty(
                m_x->display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && data && count == 1 && format == 32)
            found = *reinterpret_cast<Window*>(data);
        if (data)
            XFree(data);
        return found;
    };
    const bool managing = QTest::qWaitFor(
        [&] {
            if (m_manager.state() == QProcess::NotRunning)
                return true;
            const Window w = checkOf(DefaultRootWindow(m_x->display));
            return w && checkOf(w) == w;
        },
        TestWait::kMs);
    if (!managing || m_manager.state() == QProcess::NotRunning) {
        m_why = QStringLiteral("openbox did not come to manage the screen (exit code %1)")
                    .arg(m_manager.exitCode());
        return false;
    }
    // openbox names its check window before it has finished starting, and a window mapped in between is
    // never managed (it stays unmapped, a child of the root): wait until a window of ours is framed.
    Display* display = m_x->display;
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    QElapsedTimer sinceMap;
    const bool framed = QTest::qWaitFor(
        [&] {
            if (!sinceMap.isValid() || sinceMap.elapsed() > 500) {
                XMapWindow(display, probe);
                XSync(display, False);
                sinceMap.start();
            }
            return parentOf(display, probe) != 0;
        },
        TestWait::kMs);
    XDestroyWindow(display, probe);
    XSync(display, False);
    if (!framed) {
        m_why = QStringLiteral("openbox never framed a window");
        return false;
    }
    int opcode = 0;
    if (XQueryExtension(m_x->display, "XInputExtension", &opcode, &event, &error))
        m_x->arrivals.inputExtension = opcode;
    s_current = this;
    return true;
}

bool XDesktop::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    const KeyCode code = XKeysymToKeycode(m_x->display, keySym(key));
    if (!code) {
        qWarning("XDesktop: no key code for Qt key 0x%x", int(key));
        return false;
    }
    QList<KeyCode> held;
    for (const auto& [modifier, sym] : { std::pair { Qt::ControlModifier, XK_Control_L },
             { Qt::ShiftModifier, XK_Shift_L }, { Qt::AltModifier, XK_Alt_L } }) {
        if (modifiers & modifier)
            held << XKeysymToKeycode(m_x->display, sym);
    }
    return m_x->type(held, code);
}

bool XDesktop::click(const QWidget* widget)
{
    return click(widget, widget->rect().center());
}

bool XDesktop::click(const QWidget* widget, const QPoint& at)
{
    m_x->watch();
    // What the application has asked of the server and the window manager (a window closed, and the focus
    // handed on from it) is done before the click: a user clicks on the screen as drawn. Its connection is
    // another client's, whose requests the server need not have come to when this one's arrive.
    QGuiApplication::sync();
    settle();
    const QWidget* window = widget->window();
    const QPoint global = geometry(window->winId()).topLeft() + widget->mapTo(window, at);
    const int before = m_x->arrivals.buttons;
    XTestFakeMotionEvent(m_x->display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(m_x->display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x->display, 1, False, CurrentTime);
    XSync(m_x->display, False);
    const Window under = underPointer(m_x->display);
    const int bound = under && ours(m_x->display, under) ? TestWait::kMs : kStrayMs;
    const bool arrived = QTest::qWaitFor([&] { return m_x->arrivals.buttons > before; }, bound);
    // The click came back through the server and the application read it: the keys go where it sent them.
    if (m_x->moments)
        m_x->moments->userActed();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return arrived;
}

unsigned long XDesktop::focusWindow() const
{
    return inputFocus(m_x->display);
}

unsigned long XDesktop::activeWindow() const
{
    return m_x->activeWindow();
}

bool XDesktop::focusIn(unsigned long window) const
{
    for (Window w = focusWindow(); w;) {
        if (w == window)
            return true;
        w = parentOf(m_x->display, w);
    }
    return false;
}

QRect XDesktop::geometry(unsigned long window) const
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(m_x->display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_x->display, window, DefaultRootWindow(m_x->display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QString XDesktop::describeFocus() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x->display, &focus, &revert);
    if (focus == None)
        return QStringLiteral("no window");
    if (focus == PointerRoot)
        return QStringLiteral("the pointer's window");
    if (focus == DefaultRootWindow(m_x->display))
        return QStringLiteral("the root window");
    QString name;
    char* text = nullptr;
    if (XFetchName(m_x->display, focus, &text) && text) {
        name = QString::fromLocal8Bit(text);
        XFree(text);
    }
    XWindowAttributes attributes {};
    XGetWindowAttributes(m_x->display, focus, &attributes);
    QString owner = ours(m_x->display, focus) ? QStringLiteral("the application's")
                                              : QStringLiteral("another client's");
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == focus)
            owner = QStringLiteral("the application's %1").arg(window->objectName());
    }
    return QStringLiteral("0x%1 \"%2\" %3x%4 %5, %6")
        .arg(focus, 0, 16)
        .arg(name)
        .arg(attributes.width)
        .arg(attributes.height)
        .arg(attributes.map_state == IsViewable ? QStringLiteral("mapped") : QStringLiteral("unmapped"),
            owner);
}

QString XDesktop::describeKeys() const
{
    return QStringLiteral(
        "the X focus is on %1, the window manager's active window is 0x%2, the toolkit's is %3")
        .arg(describeFocus())
        .arg(m_x->activeWindow(), 0, 16)
        .arg(QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
}

unsigned long XDesktop::showOtherWindow(const QString& title)
{
    Display* display = m_x->display;
    const int screen = DefaultScreen(display);
    const QSize size(160, 100);
    const QPoint at(DisplayWidth(display, screen) - size.width() - 20,
        DisplayHeight(display, screen) - size.height() - 40);
    const Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), at.x(), at.y(), size.width(),
        size.height(), 0, BlackPixel(display, screen), WhitePixel(display, screen));
    XSizeHints hints {};
    hints.flags = USPosition | USSize;
    hints.x = at.x();
    hints.y = at.y();
    hints.width = size.width();
    hints.height = size.height();
    XSetWMNormalHints(display, w, &hints);
    XWMHints wm {};
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(display, w, &wm);
    const QByteArray name = title.toUtf8();
    XStoreName(display, w, name.constData());
    XSelectInput(display, w, ExposureMask | StructureNotifyMask);
    XMapRaised(display, w);
    XSync(display, False);
    m_x->windows << w;
    // Managed once the window manager has put it in its frame and it shows.
    const bool shown = QTest::qWaitFor(
        [&] {
            XWindowAttributes attributes {};
            return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
        },
        TestWait::kMs);
    return shown ? w : 0;
}

void XDesktop::setUserTime(unsigned long window, unsigned long time)
{
    const unsigned long value = time;
    XChangeProperty(m_x->display, window, m_x->atom("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(m_x->display, False);
}

unsigned long XDesktop::serverTime()
{
    // A property change on a window of this client comes back stamped with the server's time.
    Display* display = m_x->display;
    const Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, w, PropertyChangeMask);
    const Atom stamp = m_x->atom("XDESKTOP_TIME_STAMP");
    XChangeProperty(display, w, stamp, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event {};
    XWindowEvent(display, w, PropertyChangeMask, &event);
    XDestroyWindow(display, w);
    XSync(display, False);
    return event.xproperty.time;
}

unsigned long XDesktop::windowOfProcess(qint64 pid) const
{
    Display* display = m_x->display;
    const Atom pidAtom = m_x->atom("_NET_WM_PID");
    const Atom wmState = m_x->atom("WM_STATE");
    const auto cardinal = [display](Window w, Atom property, unsigned long* value) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool there = XGetWindowProperty(display, w, property, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &after, &data)
                == Success
            && type != None && count == 1 && format == 32;
        if (there && value)
            *value = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return there;
    };
    // The window manager's frames are the root's children; the clients lie inside them.
    std::function<Window(Window, int)> find = [&](Window w, int depth) -> Window {
        unsigned long owner = 0;
        XWindowAttributes attributes {};
        if (cardinal(w, wmState, nullptr) && cardinal(w, pidAtom, &owner) && qint64(owner) == pid
            && XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable)
            return w;
        if (depth == 0)
            return 0;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i)
            found = find(children[i], depth - 1);
        if (children)
            XFree(children);
        return found;
    };
    return find(DefaultRootWindow(display), 3);
}

bool XDesktop::demandsAttention(unsigned long window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool demands = false;
    const Atom wanted = m_x->atom("_NET_WM_STATE_DEMANDS_ATTENTION");
    if (XGetWindowProperty(m_x->display, window, m_x->atom("_NET_WM_STATE"), 0, 32, False, XA_ATOM, &type,
            &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            demands = demands || atoms[i] == wanted;
    }
    if (data)
        XFree(data);
    return demands;
}

bool XDesktop::urgent(unsigned long window) const
{
    XWMHints* hints = XGetWMHints(m_x->display, window);
    const bool urgent = hints && (hints->flags & XUrgencyHint);
    if (hints)
        XFree(hints);
    return urgent;
}

void XDesktop::activate(unsigned long window)
{
    // From a pager: the user's own choice, which the window manager carries out.
    askManager(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void XDesktop::close(unsigned long window)
{
    // The request's time, and its source: a pager or task bar.
    askManager(window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

void XDesktop::askManager(unsigned long window, const char* request, long first, long second)
{
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = m_x->atom(request);
    message.xclient.format = 32;
    message.xclient.data.l[0] = first;
    message.xclient.data.l[1] = second;
    XSendEvent(m_x->display, DefaultRootWindow(m_x->display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XSync(m_x->display, False);
    if (m_x->moments)
        m_x->moments->userActed();
}

bool XDesktop::settle()
{
    return m_x->managerAnswered(true);
}

void XDesktop::holdManager(bool held)
{
    if (m_manager.state() != QProcess::NotRunning)
        ::kill(pid_t(m_manager.processId()), held ? SIGSTOP : SIGCONT);
    if (m_x->moments)
        m_x->moments->setManagerHeld(held);
}

void XDesktop::followWindows()
{
    if (m_x->moments || !QCoreApplication::instance())
        return;
    m_x->moments = std::make_unique<Moments>([this](QWidget* window) { return holdsKeys(window); },
        [this] { return m_x->catchUp(); }, [this] { return describeKeys(); });
    QCoreApplication::instance()->installEventFilter(m_x->moments.get());
}

bool XDesktop::holdsKeys(QWidget* window) const
{
    return focusIn(window->winId()) && m_x->activeWindow() == window->winId() && window->isActiveWindow();
}

bool XDesktop::keysLookedAt(QWidget* window)
{
    if (!up(window))
        return false;
    Moments* moments = m_x->moments.get();
    if (!moments)
        return m_x->catchUp();
    if (!moments->lookedAfter(window->windowHandle()))
        moments->look();
    return true;
}

bool XDesktop::up(const QWidget* window)
{
    return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()
        && !blocked(window);
}

bool XDesktop::waitForKeys(QWidget* window) const
{
    if (!QTest::qWaitFor([window] { return up(window); }, TestWait::kMs)) {
        qWarning("%s never came up, or something stayed over it", window->metaObject()->className());
        return false;
    }
    // Where the keys went after the window's latest moment, looked at once the events of that moment were
    // answered (and before the application's timers ran, were the look not taken yet).
    bool heldThen = true;
    if (Moments* moments = m_x->moments.get()) {
        if (!moments->lookedAfter(window->windowHandle()))
            moments->look();
        heldThen = moments->heldAfter(window->windowHandle());
    }
    // A user's key after that: one that changes nothing, pressed through the server once everything before
    // is answered; whether the window held the keys when the application handled it.
    m_x->catchUp();
    KeyMeeting meeting(Qt::Key_Shift, [this, window] { return holdsKeys(window); });
    QCoreApplication::instance()->installEventFilter(&meeting);
    const bool arrived = m_x->type({}, XKeysymToKeycode(m_x->display, XK_Shift_L), false);
    QCoreApplication::instance()->removeEventFilter(&meeting);
    const bool held = heldThen && arrived && meeting.met() && meeting.held();
    if (!held) {
        const QString then = heldThen
            ? QStringLiteral(" (they left it later)")
            : QStringLiteral(" (%1 then)")
                  .arg(m_x->moments ? m_x->moments->seenAt(window->windowHandle()) : QString());
        qWarning("the keys were not with %s once the events after it came up, its blocker went or the user "
                 "acted were answered%s; now %s",
            window->metaObject()->className(), qPrintable(then), qPrintable(describeKeys()));
    }
    return held;
}

bool XDesktop::goTo(unsigned long window)
{
    const QRect at = geometry(window);
    if (at.isEmpty())
        return false;
    Display* display = m_x->display;
    // Chosen as from a task bar (which raises it over the application's windows), then clicked into.
    activate(window);
    XTestFakeMotionEvent(display, -1, at.center().x(), at.center().y(), CurrentTime);
    XSync(display, False);
    QElapsedTimer waited;
    waited.start();
    const auto waitFor = [&waited](const std::function<bool()>& done) {
        while (!done()) {
            if (waited.elapsed() > TestWait::kMs)
                return false;
            QThread::msleep(5);
        }
        return true;
    };
    if (!waitFor([&] { return underPointer(display) == window && focusIn(window); }))
        return false;
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return waitFor([&] { return focusIn(window); });
}
