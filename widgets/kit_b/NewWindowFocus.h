#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QWindow;
class ServerFocus;

// Whether a window of the application takes the keys as it shows is decided by what the user did, not by
// where the X focus happens to be. The toolkit stamps every window it shows with a user time (which window
// managers weigh against the user's last action elsewhere) that is merely the latest server time it has
// seen, whatever event brought it: a window that shows long after the user's last key or click in the
// application looks as freshly asked for as one the user has just opened, and window managers also give the
// focus to a modal window the toolkit asks them to activate, whatever the times. So a user who clicked the
// pencil and went on in another program while the edit window loaded would lose the keys typed there.
//
// A window the user asked for is shown as the toolkit shows it, and takes the keys: at launch (a startup
// notification's time is the moment the user asked), after the user's last key or click in one of the
// application's windows, after a drop on one, even though another program's window holds the X focus then
// (the terminal the program was started from, the file manager a drop came from). Only a window that shows
// after the user went to another program later than the last input to ours (the X focus left a window of
// ours that stays shown, or the other program's own user time is later) is held back: it is shown with a
// user time of 0 and as one that takes no focus, and the toolkit's own activation request for it is kept
// from the toolkit's side too; once the window manager has placed it, it takes the focus again when the
// user comes to it, and asks for the user's attention meanwhile (the toolkit's alert and the urgency hint).
// X11 only; GUI thread.
class NewWindowFocus : public QObject, public QAbstractNativeEventFilter
{
public:
    // For the whole application, once, before its first window shows.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    NewWindowFocus();

    struct Shown
    {
        QPointer<QWindow> window;
        // Which showing of the window this is, so that a late step of an earlier one leaves it alone.
        quint64 id = 0;
        bool held = false;
        // What holding it off changed, to be put back.
        bool setFlag = false;
        bool setProperty = false;
        // The window manager has mapped it; for a modal window the toolkit's activation request follows.
        bool mapped = false;
    };

    Shown* find(unsigned long xWindow);
    // Whether the user went to the program that holds the focus later than to the application.
    bool userWentAway(const ServerFocus& focus) const;
    void userActed(unsigned long serverTime);
    void focusEvent(bool in, unsigned long xWindow);
    static void holdOff(Shown& shown);
    // Puts back what holding the showing off changed, and forgets it.
    void letGo(quint64 id);
    // Until the user comes to the window (or it hides).
    void askAttention(QWindow* window);
    void forget(QWindow* window);

    QList<Shown> m_shown;
    // The windows that asked for attention with the urgency hint, until the user comes to them.
    QList<QPointer<QWindow>> m_urgent;
    quint64 m_lastId = 0;
    // The order of what the user did, on the application's own clock.
    QElapsedTimer m_clock;
    qint64 m_inputAt = 0;
    // The server time of the user's last input to the application (the launch, before any).
    unsigned long m_inputTime = 0;
    // When the X focus last left a shown window of ours for no other of ours; -1 when it has not since
    // it last came to one.
    qint64 m_leftAt = -1;
    // The window of ours the X focus was last heard to come to, until it is heard to leave.
    QPointer<QWindow> m_focusIn;
    int m_inputExtension = 0;
    struct Atoms
    {
        unsigned int activeWindow = 0;
        unsigned int protocols = 0;
        unsigned int takeFocus = 0;
        unsigned int xdndDrop = 0;
        unsigned int userTime = 0;
        unsigned int userTimeWindow = 0;
    } m_atoms;
};
