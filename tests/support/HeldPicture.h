#pragma once

#include "Semaphore.h"
#include "TestWait.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

// A player's frame callback that holds a picture on its way to the screen: once armed, the next picture
// delivered waits inside the callback until the test releases it, so a seek stays under way for as long
// as the test needs (a slow seek, such as one in a file without an index on a loaded machine, made
// deterministic: what shows meanwhile is judged by the order of events, never by a clock). Every picture
// goes on to the owner's own callback, if any. The events (the held picture's arrival and whatever the
// test notes) are kept in order, from any thread.
class HeldPicture
{
public:
    using Callback = unsigned (*)(void* user, void* frame);

    explicit HeldPicture(Callback next = nullptr, void* nextUser = nullptr)
        : m_next(next)
        , m_nextUser(nextUser)
    {
    }

    // For the player: user is this object.
    static unsigned callback(void* user, void* frame)
    {
        auto* self = static_cast<HeldPicture*>(user);
        if (self->m_armed.exchange(false)) {
            self->note(QStringLiteral("picture"));
            self->m_arrived = true;
            // Bounded, so that a test that fails before its release does not hang the player.
            self->m_gate.tryAcquire(1, TestWait::kMs);
        }
        return self->m_next ? self->m_next(self->m_nextUser, frame) : 1;
    }

    void arm()
    {
        m_arrived = false;
        m_armed = true;
    }
    // The armed picture has reached the callback and waits there.
    bool arrived() const { return m_arrived; }
    void release() { m_gate.release(); }

    void note(const QString& event)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_events << event;
    }
    QStringList events() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }

private:
    Callback m_next;
    void* m_nextUser;
    std::atomic<bool> m_armed { false };
    std::atomic<bool> m_arrived { false };
    Semaphore m_gate;
    mutable std::mutex m_lock;
    QStringList m_events;
};
