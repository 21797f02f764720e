#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>

class QWindow;

// A window of the application that appears while the user works in another program leaves the keys there.
// The user clicks the pencil and goes on in another program while the edit window loads: when it shows, it
// must not take the keys the user is typing elsewhere. Window managers give a new window the focus unless
// its user time says otherwise, and the toolkit asks them to activate every modal window it maps (which
// some grant whatever the times). So a window about to be shown while the X focus is on another program's
// window is shown with a user time of 0 and as one that takes no focus, and the toolkit's own activation
// request for it is kept from the toolkit's side too; once the window manager has placed it, it takes the
// focus again when the user comes to it, and asks for the user's attention meanwhile. A window shown while
// the focus is on one of ours, or nowhere, is shown as before: a user who stayed gets the keys at once.
// X11 only; GUI thread.
class NewWindowFocus : public QObject, public QAbstractNativeEventFilter
{
public:
    // For the whole application, once.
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
    static void holdOff(Shown& shown);
    // Puts back what holding the showing off changed, and forgets it.
    void letGo(quint64 id);
    void forget(QWindow* window);

    QList<Shown> m_shown;
    quint64 m_lastId = 0;
    struct Atoms
    {
        unsigned int activeWindow = 0;
        unsigned int protocols = 0;
        unsigned int takeFocus = 0;
    } m_atoms;
};
