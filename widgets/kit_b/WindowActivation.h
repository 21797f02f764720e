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

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};
