#include "CoalescingWorker.h"

#include <QMetaObject>

CoalescingWorker::CoalescingWorker(QObject* parent)
    : QObject(parent)
    , m_thread(&CoalescingWorker::threadLoop, this)
{
}

CoalescingWorker::~CoalescingWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
        m_waiting = Entry();
    }
    m_wake.notify_all();
    m_thread.join();
}

void CoalescingWorker::request(uint64_t target, Job job, GiveWay giveWay)
{
    ++m_open;
    std::lock_guard<std::mutex> lock(m_lock);
    Entry entry { std::move(job), std::move(giveWay), target, m_generation };
    if (m_seeks.request(target)) {
        m_flightGiveWay = entry.giveWay;
        m_next = std::move(entry);
        m_wake.notify_all();
        return;
    }
    if (m_waiting.job)
        --m_open; // replaced: it never runs
    m_waiting = std::move(entry);
    // Asked under the lock: released first, the thread could start the job just queued, and a give-way
    // that cannot tell jobs apart (a player's "cancel the seeks so far") would stop the latest target.
    if (m_flightGiveWay)
        m_flightGiveWay();
}

bool CoalescingWorker::takeWaiting(Entry& entry)
{
    m_seeks.dropPending();
    if (!m_waiting.job)
        return false;
    entry = std::move(m_waiting);
    m_waiting = Entry();
    return true;
}

void CoalescingWorker::dropPending()
{
    std::lock_guard<std::mutex> lock(m_lock);
    Entry dropped;
    if (takeWaiting(dropped))
        --m_open;
}

void CoalescingWorker::settle()
{
    dropPending();
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return !m_running && !m_next.job; });
    m_seeks.reset();
    m_flightGiveWay = nullptr;
    lock.unlock();
    // The finish of the job just waited for is still queued: it is recognised by its generation.
    ++m_generation;
    m_open = 0;
}

void CoalescingWorker::drain()
{
    Entry latest;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        takeWaiting(latest);
    }
    settle();
    if (!latest.job)
        return;
    if (const Finish finish = latest.job())
        finish();
}

void CoalescingWorker::threadLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_next.job; });
        // A job handed over is in flight: it runs even when the owner is going.
        if (!m_next.job)
            return;
        Entry entry = std::move(m_next);
        m_next = Entry();
        m_running = true;
        lock.unlock();
        Finish finish = entry.job();
        const unsigned generation = entry.generation;
        const uint64_t target = entry.target;
        // Handled on the owner's thread; dropped with the object if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, generation, target, finish] { jobEnded(generation, target, finish); },
            Qt::QueuedConnection);
        lock.lock();
        m_running = false;
        // The waiting job starts now: the owner's thread may be busy for a while before it handles the
        // finish just posted.
        uint64_t next = 0;
        if (!m_quit && m_seeks.done(next)) {
            m_next = std::move(m_waiting);
            m_waiting = Entry();
            m_flightGiveWay = m_next.giveWay;
        } else {
            m_seeks.reset();
            m_flightGiveWay = nullptr;
        }
        m_wake.notify_all();
    }
}

void CoalescingWorker::jobEnded(unsigned generation, uint64_t target, const Finish& finish)
{
    if (generation != m_generation)
        return;
    if (finish)
        finish();
    if (m_open > 0)
        --m_open;
    emit finished(target, m_open == 0);
}
