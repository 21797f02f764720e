#pragma once

#include "SeekCoalescer.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QSocketNotifier;

// Runs slow jobs keyed by a media time (a player's seek, a picture fetch) on a thread of its own, so the
// GUI thread never waits for them. At most one runs; a request made meanwhile replaces the one waiting, so
// a burst of requests ends with the latest one run. The thread starts the waiting job as soon as the
// running one ends, without waiting for the owner's event loop (busy painting while a time is typed): the
// coalescing (SeekCoalescer) is kept under the lock the thread shares. Requests and finishes are on the
// thread that owns the object.
//
// A job's finish reaches the owner's thread through that lock too, woken by an event descriptor the owner's
// event loop watches: nothing of the job passes through Qt's posted-event queue, which is ordered by Qt's
// own locks, out of the race checker's sight (a posted call is made on this thread and read on the owner's).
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
    };
    struct Ended
    {
        uint64_t target = 0;
        Finish finish;
    };
    // Under m_lock: takes the waiting job out; false when none waits.
    bool takeWaiting(Entry& entry);
    void threadLoop();
    // On the owner's thread, once for each job ended: handles the oldest ended job still held.
    void handleEnded();

    // Owner's thread only.
    // Jobs taken whose finish has not been handled, less those replaced or dropped while waiting.
    int m_open = 0;

    // Counts the jobs ended (a semaphore: each read takes one); written by the thread, read on the owner's
    // thread when its notifier fires. -1 when none could be made: the ends are then posted.
    int m_endedFd = -1;
    QSocketNotifier* m_endedNotifier = nullptr;

    std::mutex m_lock;
    std::condition_variable m_wake;
    SeekCoalescer m_seeks; // busy from a hand-over until the thread finds nothing waiting
    Entry m_next; // handed to the thread, which runs it; no job when it has none
    Entry m_waiting; // the coalescer's pending target's job
    std::deque<Ended> m_ended; // ended jobs whose finish the owner has not handled; emptied by settle
    GiveWay m_flightGiveWay; // of the job handed or running
    bool m_running = false; // the thread runs a job
    bool m_quit = false;
    std::thread m_thread;
};
