#pragma once

#include <QPoint>
#include <QStringList>

#include <atomic>
#include <thread>

// Files dragged from another client's window and dropped on a window of the screen, as a file manager
// drags them: the XDND protocol (version 5) spoken from a connection of its own, on a thread of its own,
// so that it answers the target's request for the files while the target's thread waits for them. The
// target is the top-level window that takes drops (XdndAware); the point is on the screen, over it.
class XdndDrag
{
public:
    XdndDrag() = default;
    // Waits until the drag has ended (it gives up after a long while).
    ~XdndDrag();
    XdndDrag(const XdndDrag&) = delete;
    XdndDrag& operator=(const XdndDrag&) = delete;

    // Starts the drag towards target and returns at once; false when one has started already.
    bool dropOn(unsigned long target, const QPoint& global, const QStringList& files);

    enum Outcome
    {
        Running,
        Finished, // the target took the drop and said it was done with it
        Refused, // the target did not accept the files
        Failed, // no server, or the target stopped answering
    };
    Outcome outcome() const { return m_outcome.load(); }
    // The server time the drop was stamped with (0 until it was sent).
    unsigned long dropTime() const { return m_dropTime.load(); }

private:
    void run(unsigned long target, QPoint global, QByteArray uris);

    std::thread m_thread;
    std::atomic<Outcome> m_outcome { Running };
    std::atomic<unsigned long> m_dropTime { 0 };
};
