#include "CoalescingWorker.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Takes one from a semaphore event descriptor's count; false when it held none.
bool takeOne(int fd)
{
    uint64_t one = 0;
    return fd >= 0 && read(fd, &one, sizeof one) == sizeof one;
}

} // namespace

CoalescingWorker::CoalescingWorker(QObject* parent)
    : QObject(parent)
    , m_endedFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK | EFD_SEMAPHORE))
{
    if (m_endedFd >= 0) {
        m_endedNotifier = new QSocketNotifier(m_endedFd, QSocketNotifier::Read, this);
        connect(m_endedNotifier, &QSocketNotifier::activated, this, &CoalescingWorker::handleEnded);
    }
    m_thread = std::thread(&CoalescingWorker::threadLoop, this);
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
    // The ends not handled yet go with the object.
    delete m_endedNotifier;
    if (m_endedFd >= 0)
        close(m_endedFd);
}

void CoalescingWorker::request(uint64_t target, Job job, GiveWay giveWay)
{
    ++m_open;
    std::lock_guard<std::mutex> lock(m_lock);
    Entry entry { std::move(job), std::move(giveWay), target };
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
    std::deque<Ended> dropped;
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return !m_running && !m_next.job; });
    m_seeks.reset();
    m_flightGiveWay = nullptr;
    // The finishes not handled yet never run; their wake-ups find nothing.
    dropped.swap(m_ended);
    lock.unlock();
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
        lock.lock();
        m_ended.push_back({ entry.target, std::move(finish) });
        m_running = false;
        // The waiting job starts now: the owner's thread may be busy for a while before it handles the
        // finish just held.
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
        lock.unlock();
        // Wakes the owner's thread for the end just held (the object outlives this thread). Without the
        // descriptor the call is posted, which works the same but hides the hand-over from the race checker.
        const uint64_t one = 1;
        if (m_endedFd < 0 || write(m_endedFd, &one, sizeof one) != sizeof one)
            QMetaObject::invokeMethod(this, &CoalescingWorker::handleEnded, Qt::QueuedConnection);
        lock.lock();
    }
}

void CoalescingWorker::handleEnded()
{
    // A posted call comes without a wake-up to take.
    takeOne(m_endedFd);
    Ended ended;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_ended.empty())
            return; // settled since
        ended = std::move(m_ended.front());
        m_ended.pop_front();
    }
    if (ended.finish)
        ended.finish();
    if (m_open > 0)
        --m_open;
    emit finished(ended.target, m_open == 0);
}
