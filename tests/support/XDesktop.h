#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <Qt>

class QWidget;

#include <memory>

// A user's desktop in the test's X server (DISPLAY): a real window manager (openbox, with the repository's
// configuration) managing the windows as on a user's screen, and keys and clicks that come through the X
// server (XTEST) as a keyboard's and a mouse's do, to whichever window holds the input focus, never to a
// window the test names. Its own connection to the server makes it another client than the application.
// One at a time; while it is up, TabChain's keys go through it.
class XDesktop
{
public:
    XDesktop();
    // Ends the window manager and the windows it made.
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Starts the window manager and waits until it manages the screen; false, with why(), when it could not.
    // Called before the application is made, the manager is there when it connects, as on a user's desktop
    // (the toolkit asks at its start what the window manager supports).
    bool start();
    QString why() const;
    // The desktop that is up, else null.
    static XDesktop* current();

    // A key with its modifiers, each pressed as a real key, to the window with the input focus. Returns once
    // the application has handled it; false when the key came to no window of the application (the focus is
    // elsewhere), after a short wait.
    bool key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click of the left button at point at of widget (its own coordinates; its centre without one), on the
    // screen as the window manager has placed its window once it has done what it was asked: a window just
    // shown may yet be moved. False when no window of the application took it.
    bool click(const QWidget* widget, const QPoint& at);
    bool click(const QWidget* widget);

    // Follows the application's windows from here on: the moments after which a user's next key may go
    // somewhere new (a window came up (exposed), a blocker over the others (a modal window or a popup) went,
    // the user clicked or chose a window (click, goTo, activate)), and after each, which windows held the
    // keys once the events of that moment were answered: the application's requests done by the server,
    // everything before answered by the window manager, and what the server sent the application handled
    // by it, with none of the application's timers run in between (a repair of its own on a timer is no
    // answer of the events). The test main calls it once the application is made.
    void followWindows();

    // Whether window holds the keys as a user's window does, judged by the order of events after its latest
    // moment (it came up, the last blocker went, the user last clicked or chose a window): once they were
    // answered, the X input focus was in it, the window manager named it active (_NET_ACTIVE_WINDOW) and
    // the toolkit had it active; and a key that changes nothing, pressed through the server after all that,
    // meets it so. Waits first, as long as the machine needs, until it is up (shown, exposed, nothing modal
    // or popped up over it); asked later than its moment, it answers where the keys went then, and whether
    // they are still there. False, with the focus named in a warning, when it had not. The test never asks
    // for the activation itself.
    bool waitForKeys(QWidget* window) const;

    // Whether the keys have been looked at after window's latest moment, in that order of events; a look
    // that is due is taken now. False while the window is not up.
    bool keysLookedAt(QWidget* window);

    // The window holding the X input focus (0 for none).
    unsigned long focusWindow() const;
    // The window the window manager names active (_NET_ACTIVE_WINDOW), 0 for none.
    unsigned long activeWindow() const;
    // Whether the input focus is on window or inside it.
    bool focusIn(unsigned long window) const;
    // Where a window is on the screen, its frame left out.
    QRect geometry(unsigned long window) const;
    // The focus window described for a failure message: its id, name, size and whether it is mapped.
    QString describeFocus() const;
    // Where the keys are, for a failure message: the X focus, the window manager's active window and the
    // toolkit's.
    QString describeKeys() const;

    // A small top-level window of this other client, shown at the screen's bottom right and managed by the
    // window manager; its id, 0 when it could not be shown. It goes with the desktop.
    unsigned long showOtherWindow(const QString& title);
    // The user's last key or click in another client's window was at time (a server time): written as that
    // client's _NET_WM_USER_TIME, as toolkits write it.
    void setUserTime(unsigned long window, unsigned long time);
    // The X server's time now.
    unsigned long serverTime();
    // The shown top-level window of the client that runs as process pid (its _NET_WM_PID), 0 for none.
    unsigned long windowOfProcess(qint64 pid) const;
    // Whether window asks for the user's attention (_NET_WM_STATE_DEMANDS_ATTENTION).
    bool demandsAttention(unsigned long window) const;
    // Whether window's WM_HINTS carry the urgency hint (ICCCM).
    bool urgent(unsigned long window) const;
    // Asks the window manager to activate a window as a user's choice does (a pager's or a task bar's).
    void activate(unsigned long window);
    // Asks the window manager to close a window as a task bar's Close does (the manager asks the window's
    // client to delete it).
    void close(unsigned long window);
    // Waits until the window manager has handled every request sent to it before this call (a request of
    // our own is answered after them); false when it did not answer.
    bool settle();
    // The window manager stops (held) or goes on, as on a machine too busy to run it for a while: what the
    // application and the server ask of it meanwhile waits, in order, until it goes on; so does a look at
    // the keys that falls due meanwhile (followWindows).
    void holdManager(bool held);

    // The user goes to another client's window, chosen from a task bar and clicked into: returns once the X
    // focus is in it, false when it never came. The application's events are not handled meanwhile, so it
    // may be called while the application is inside an event of its own (a window about to show).
    bool goTo(unsigned long window);

private:
    // Whether window is shown and exposed, with nothing modal or popped up over it.
    static bool up(const QWidget* window);
    // Whether window holds the keys: the X input focus in it, the window manager's active window and the
    // toolkit's.
    bool holdsKeys(QWidget* window) const;
    // A request of the user's to the window manager about window (a client message to the root), with its
    // first two values.
    void askManager(unsigned long window, const char* request, long first, long second);

    struct X;
    std::unique_ptr<X> m_x;
    QProcess m_manager;
    QString m_why;
};

// The main of a test program whose windows are on a desktop: the window manager runs before the application
// connects to the X server, as on a user's desktop (the toolkit asks at its start what the manager supports).
#define XDESKTOP_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        XDesktop desktop;                                                                                    \
        if (!desktop.start()) {                                                                              \
            qCritical("no desktop: %s", qPrintable(desktop.why()));                                          \
            return 1;                                                                                        \
        }                                                                                                    \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        desktop.followWindows();                                                                             \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
