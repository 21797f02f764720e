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
    }
    m_wake.notify_all();
    m_thread.join();
}

void CoalescingWorker::request(uint64_t target, Job job, GiveWay giveWay)
{
    if (m_seeks.request(target)) {
        start(target, std::move(job), std::move(giveWay));
        return;
    }
    m_pendingJob = std::move(job);
    m_pendingGiveWay = std::move(giveWay);
    if (m_runningGiveWay)
        m_runningGiveWay();
}

void CoalescingWorker::dropPending()
{
    m_seeks.dropPending();
    m_pendingJob = nullptr;
    m_pendingGiveWay = nullptr;
}

void CoalescingWorker::settle()
{
    dropPending();
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return !m_running && !m_job; });
    lock.unlock();
    // The finish of the job just waited for is still queued: it is recognised by its generation.
    ++m_generation;
    m_seeks.reset();
    m_runningGiveWay = nullptr;
}

void CoalescingWorker::drain()
{
    const Job latest = m_seeks.hasPending() ? m_pendingJob : Job();
    settle();
    if (!latest)
        return;
    if (const Finish finish = latest())
        finish();
}

void CoalescingWorker::start(uint64_t target, Job job, GiveWay giveWay)
{
    m_runningGiveWay = std::move(giveWay);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_job = std::move(job);
        m_jobTarget = target;
        m_jobGeneration = m_generation;
    }
    m_wake.notify_all();
}

void CoalescingWorker::threadLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_job; });
        // A job handed over is in flight: it runs even when the owner is going.
        if (!m_job)
            return;
        Job job = std::move(m_job);
        m_job = nullptr;
        const uint64_t target = m_jobTarget;
        const unsigned generation = m_jobGeneration;
        m_running = true;
        lock.unlock();
        Finish finish = job();
        // Handled on the owner's thread; dropped with the object if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, generation, target, finish] { jobEnded(generation, target, finish); },
            Qt::QueuedConnection);
        lock.lock();
        m_running = false;
        m_wake.notify_all();
    }
}

void CoalescingWorker::jobEnded(unsigned generation, uint64_t target, const Finish& finish)
{
    if (generation != m_generation)
        return;
    if (finish)
        finish();
    m_runningGiveWay = nullptr;
    uint64_t next = 0;
    const bool more = m_seeks.done(next);
    if (more)
        start(next, std::move(m_pendingJob), std::move(m_pendingGiveWay));
    m_pendingJob = nullptr;
    m_pendingGiveWay = nullptr;
    emit finished(target, !more);
}
