#include "XDesktop.h"

#include "TestEnv.h"
#include "TestWait.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <xcb/xcb.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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

// The application's key and button releases as its X connection reads them, by key code or button.
class Releases : public QAbstractNativeEventFilter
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
        return false;
    }
    static constexpr int kInputButtonRelease = 5;
    int inputExtension = 0;
    int keys = 0;
    int buttons = 0;
};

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

} // namespace

struct XDesktop::X
{
    Display* display = nullptr;
    Releases releases;
    bool reading = false;
    // The application's releases are watched from its first key or click on: it may start after the desktop.
    void watch()
    {
        if (!reading && QCoreApplication::instance()) {
            QCoreApplication::instance()->installNativeEventFilter(&releases);
            reading = true;
        }
    }
    QList<Window> windows;
    Atom atom(const char* name) const { return XInternAtom(display, name, False); }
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
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&m_x->releases);
    if (m_manager.state() != QProcess::NotRunning) {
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
    int opcode = 0;
    if (XQueryExtension(m_x->display, "XInputExtension", &opcode, &event, &error))
        m_x->releases.inputExtension = opcode;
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
    m_x->watch();
    // The application may be reading the releases of earlier keys: the count goes on from here.
    const int before = m_x->releases.keys;
    for (KeyCode modifier : qAsConst(held))
        XTestFakeKeyEvent(m_x->display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(m_x->display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_x->display, code, False, CurrentTime);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        XTestFakeKeyEvent(m_x->display, *it, False, CurrentTime);
    XSync(m_x->display, False);
    // The server has sent the events on: to the application when it holds the focus.
    const int expected = before + 1 + held.size();
    const int bound = ours(m_x->display, focusWindow()) ? TestWait::kMs : kStrayMs;
    const bool arrived = QTest::qWaitFor([&] { return m_x->releases.keys >= expected; }, bound);
    // The releases are read; the key events they make are handled by the next round of the loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return arrived;
}

bool XDesktop::click(const QPoint& global)
{
    m_x->watch();
    const int before = m_x->releases.buttons;
    XTestFakeMotionEvent(m_x->display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(m_x->display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x->display, 1, False, CurrentTime);
    XSync(m_x->display, False);
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(
        m_x->display, DefaultRootWindow(m_x->display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    // The window under the pointer: the manager's frame around a client, the client inside it.
    Window under = child;
    while (under) {
        Window inner = 0;
        if (!XQueryPointer(m_x->display, under, &root, &inner, &rootX, &rootY, &x, &y, &mask) || !inner)
            break;
        under = inner;
    }
    const int bound = under && ours(m_x->display, under) ? TestWait::kMs : kStrayMs;
    const bool arrived = QTest::qWaitFor([&] { return m_x->releases.buttons > before; }, bound);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return arrived;
}

unsigned long XDesktop::focusWindow() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x->display, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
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

void XDesktop::activate(unsigned long window)
{
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = m_x->atom("_NET_ACTIVE_WINDOW");
    request.xclient.format = 32;
    // From a pager: the user's own choice, which the window manager carries out.
    request.xclient.data.l[0] = 2;
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_x->display, DefaultRootWindow(m_x->display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(m_x->display, False);
}

bool XDesktop::settle()
{
    // A window the manager does not manage yet asks for its frame's extents; the manager answers with a
    // property once it has come to this request, after every one sent before.
    Display* display = m_x->display;
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const Atom extents = m_x->atom("_NET_FRAME_EXTENTS");
    XSelectInput(display, probe, PropertyChangeMask);
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = m_x->atom("_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
        &request);
    XSync(display, False);
    const bool answered = QTest::qWaitFor(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool there = XGetWindowProperty(display, probe, extents, 0, 4, False, AnyPropertyType,
                                   &type, &format, &count, &after, &data)
                    == Success
                && type != None;
            if (data)
                XFree(data);
            return there;
        },
        TestWait::kMs);
    XDestroyWindow(display, probe);
    XSync(display, False);
    return answered;
}

bool XDesktop::waitForKeys(QWidget* window) const
{
    const bool held = QTest::qWaitFor(
        [&] { return focusIn(window->winId()) && window->isActiveWindow(); }, TestWait::kMs);
    if (!held)
        qWarning("the keys never came to %s; the X focus is on %s", window->metaObject()->className(),
            qPrintable(describeFocus()));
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
    const auto under = [display] {
        Window root = 0;
        Window child = DefaultRootWindow(display);
        Window w = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        while (child) {
            w = child;
            if (!XQueryPointer(display, w, &root, &child, &rootX, &rootY, &x, &y, &mask))
                break;
        }
        return w;
    };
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
    if (!waitFor([&] { return under() == window && focusIn(window); }))
        return false;
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return waitFor([&] { return focusIn(window); });
}
