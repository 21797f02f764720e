#pragma once

#include <QPointer>

class QWidget;

// The keys of a window that puts a blocker over itself for a while (a modal loop of its own, as a loading
// window does): taken as the blocker comes up, whether the application held them; handed back once the
// blocker has gone, only then, and never while another program holds the X server's input focus (the user
// went there meanwhile). Under X11 the toolkit's active window can part from the server's focus: a focus
// event of a blocked window is forwarded to the blocker as a request for its activation, which the window
// manager may refuse or carry out after the blocker has gone, while the server keeps its focus on the window
// and sends no further event; the keys then reach a window that takes no Tab. GUI thread only.
class WindowActivation
{
public:
    explicit WindowActivation(QWidget* window);
    void handBack();

    // For the whole application, once: whenever the toolkit is left with no active window while the X
    // server's input focus stays on a shown top-level window of ours (a modal window that went, its
    // activation dropped after the server had already put the focus back, so no focus event follows), the
    // focus leaves that window and comes back, and the toolkit hears the window take it. Nothing is done
    // while the focus is on another program's window, a popup is open, or a modal window blocks the
    // focused one.
    static void followServerFocus();

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};
