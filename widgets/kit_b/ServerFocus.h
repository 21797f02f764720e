#pragma once

class QWindow;

// Where the X server's input focus is, as far as the application's keys are concerned, read in one round
// of questions to the server; and the one way the application moves that focus itself. X11 only, GUI
// thread.
class ServerFocus
{
public:
    enum Kind
    {
        // No window, the root, a window of the window manager's own, or a window going (the manager has yet
        // to move the focus on).
        Nowhere,
        Ours, // a window of the application, or inside one
        Elsewhere, // a shown window of another program that the window manager manages
    };

    // The focus now. A timestamp taken first says when: a focus change the window manager makes after it
    // is later than the timestamp.
    static ServerFocus now();
    // The application's top-level window whose X window is xWindow (the window itself, not one inside it),
    // else null.
    static QWindow* topLevelOf(unsigned long xWindow);

    Kind kind() const { return m_kind; }
    // For Ours, the application's top-level window the focus is in (shown or not), else null.
    QWindow* window() const { return m_window; }
    // For Elsewhere, the other program's client window the focus is in, else 0.
    unsigned long client() const { return m_client; }
    // The server time taken before the focus was read.
    unsigned long time() const { return m_time; }

    // The focus leaves window and comes back, so that the toolkit hears the window take it; stamped with
    // this reading's time, so the server drops it when the focus moved after the reading (the user went to
    // another program meanwhile).
    void refocus(QWindow* window) const;

private:
    Kind m_kind = Nowhere;
    QWindow* m_window = nullptr;
    unsigned long m_client = 0;
    unsigned long m_time = 0;
};
