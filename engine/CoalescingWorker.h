#pragma once

#include "SeekCoalescer.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Runs slow jobs keyed by a media time (a player's seek, a picture fetch) on a thread of its own, so the
// GUI thread never waits for them. At most one runs; a request made meanwhile replaces the one waiting, so
// a burst of requests ends with the latest one run. The thread starts the waiting job as soon as the
// running one ends, without waiting for the owner's event loop (busy painting while a time is typed): the
// coalescing (SeekCoalescer) is kept under the lock the thread shares. Requests and finishes are on the
// thread that owns the object.
class CoalescingWorker : public QObject
{
    Q_OBJECT

public:
    // Run on the owner's thread after its job, unless the worker settled in between.
    using Finish = std::function<void()>;
    // Run on the worker's thread.
    using Job = std::function<Finish()>;
    // Run on the owner's thread when a newer request comes while the job runs: asks the job to end early,
    // so the latest target need not wait for a stale one. It runs under the worker's lock, so it must be
    // short and must not call back into the worker.
    using GiveWay = std::function<void()>;

    explicit CoalescingWorker(QObject* parent = nullptr);
    // Waits for the job in flight; a waiting one never runs.
    ~CoalescingWorker() override;

    void request(uint64_t target, Job job, GiveWay giveWay = GiveWay());
    // The waiting job never runs; the running one still finishes.
    void dropPending();
    // Waits until no job runs and drops the waiting one; no finish of an earlier job runs after this.
    // Before whatever the jobs use goes away.
    void settle();
    // Settles, then runs the latest request still waiting (and its finish) on the calling thread: for an
    // action that must come after everything asked for before it.
    void drain();

    // A job runs, waits, or waits for its finish to be handled.
    bool busy() const { return m_open > 0; }

signals:
    // After each finish, with the job's target; idle tells whether nothing runs any more.
    void finished(uint64_t target, bool idle);

private:
    struct Entry
    {
        Job job;
        GiveWay giveWay;
        uint64_t target = 0;
        unsigned generation = 0;
    };
    // Under m_lock: takes the waiting job out; false when none waits.
    bool takeWaiting(Entry& entry);
    void threadLoop();
    void jobEnded(unsigned generation, uint64_t target, const Finish& finish);

    // Owner's thread only.
    // Bumped by settle: finishes of jobs started before are dropped.
    unsigned m_generation = 0;
    // Jobs taken whose finish has not been handled, less those replaced or dropped while waiting.
    int m_open = 0;

    std::mutex m_lock;
    std::condition_variable m_wake;
    SeekCoalescer m_seeks; // busy from a hand-over until the thread finds nothing waiting
    Entry m_next; // handed to the thread, which runs it; no job when it has none
    Entry m_waiting; // the coalescer's pending target's job
    GiveWay m_flightGiveWay; // of the job handed or running
    bool m_running = false; // the thread runs a job
    bool m_quit = false;
    std::thread m_thread;
};
