// The worker that runs seeks and picture fetches off the GUI thread: jobs held at a gate show which run,
// on which thread, and what settle and destruction wait for.

#include "CoalescingWorker.h"
#include "Semaphore.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// What the jobs did, written from the worker's thread. Under a standard mutex, which the race checker sees
// (QMutex locks inside Qt, out of its sight).
struct Log
{
    std::mutex lock;
    QList<uint64_t> ran;
    QList<QThread*> threads;
    QList<uint64_t> finished; // on the GUI thread
    bool finishOffGuiThread = false;

    QList<uint64_t> ranSoFar()
    {
        std::lock_guard<std::mutex> l(lock);
        return ran;
    }
};

// A job that waits at the gate (at most 5 s, so a worker that runs it on the caller's thread fails
// rather than hangs), then logs its target.
CoalescingWorker::Job gated(Log& log, Semaphore& gate, uint64_t target)
{
    return [&log, &gate, target] {
        gate.tryAcquire(1, 5000);
        {
            std::lock_guard<std::mutex> l(log.lock);
            log.ran << target;
            log.threads << QThread::currentThread();
        }
        return CoalescingWorker::Finish([&log, target] {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                log.finishOffGuiThread = true;
            log.finished << target;
        });
    };
}

// Opens the gate from another thread after a while: the GUI thread is then blocked in the call tested.
class Opener
{
public:
    Opener(Semaphore& gate, int count)
        : m_thread([&gate, count] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            gate.release(count);
        })
    {
    }
    ~Opener() { m_thread.join(); }

private:
    std::thread m_thread;
};

} // namespace

class tst_CoalescingWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<uint64_t>("uint64_t"); }

    // Requests made while the first job is held return at once; of the burst only the latest runs
    // after it, on the worker's thread, and each finish runs on the GUI thread in order.
    void burstRunsTheFirstAndTheLatest()
    {
        Log log;
        Semaphore gate;
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        for (uint64_t t : { 10, 20, 30, 40 })
            worker.request(t, gated(log, gate, t));
        QVERIFY(worker.busy());
        QVERIFY2(log.ranSoFar().isEmpty(), "a job ran before its gate opened: it ran on the caller's thread");
        gate.release(10);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 10, 40 }));
        QCOMPARE(log.finished, (QList<uint64_t> { 10, 40 }));
        QVERIFY(!log.finishOffGuiThread);
        for (QThread* t : log.threads)
            QVERIFY(t != QThread::currentThread());
        QCOMPARE(finished.at(0).at(0).value<uint64_t>(), uint64_t(10));
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QCOMPARE(finished.at(1).at(0).value<uint64_t>(), uint64_t(40));
        QCOMPARE(finished.at(1).at(1).toBool(), true);
        QVERIFY(!worker.busy());

        // Idle again: the next request runs at once.
        worker.request(50, gated(log, gate, 50));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, TestWait::kMs);
        QCOMPARE(log.ranSoFar().last(), uint64_t(50));
    }

    // A request made while a job runs asks that job, and only that one, to give way, on the GUI thread;
    // the waiting one it replaces is never asked. Once the job ends the latest runs, and a request made
    // then asks the latest (started by the worker's thread on its own) to give way; a job running alone
    // is never asked.
    void newerRequestAsksTheRunningJobToGiveWay()
    {
        Log log;
        Semaphore gate;
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        QList<uint64_t> askedToGiveWay;
        bool giveWayOffGuiThread = false;
        auto request = [&](uint64_t t) {
            worker.request(t, gated(log, gate, t), [&, t] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    giveWayOffGuiThread = true;
                askedToGiveWay << t;
            });
        };
        request(10);
        QCOMPARE(askedToGiveWay, QList<uint64_t>());
        request(20);
        QCOMPARE(askedToGiveWay, QList<uint64_t> { 10 });
        request(30);
        QCOMPARE(askedToGiveWay, (QList<uint64_t> { 10, 10 }));
        gate.release(1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        request(40);
        QCOMPARE(askedToGiveWay, (QList<uint64_t> { 10, 10, 30 }));
        gate.release(10);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, TestWait::kMs);
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 10, 30, 40 }));
        QVERIFY(!giveWayOffGuiThread);
        // Idle: the next one runs alone.
        request(50);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 4, TestWait::kMs);
        QCOMPARE(askedToGiveWay, (QList<uint64_t> { 10, 10, 30 }));
    }

    // The give-way reaches the job that ran when the request came, never the one queued behind it, even
    // when the running job ends while the give-way is on its way: a player's cancel stops every seek
    // issued so far, and reaching the queued one would stop the latest target. Here the running job ends
    // as soon as it is asked, and the give-way takes a while before it looks at which job runs.
    void giveWayNeverReachesTheQueuedJob()
    {
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        std::atomic<uint64_t> running { 0 };
        std::atomic<bool> asked { false };
        std::atomic<uint64_t> runningWhenAsked { 0 };
        worker.request(1, [&] {
            running = 1;
            QElapsedTimer waited;
            waited.start();
            while (!asked && waited.elapsed() < 5000)
                QThread::msleep(1);
            return CoalescingWorker::Finish();
        }, [&] {
            asked = true;
            QThread::msleep(100);
            runningWhenAsked = running.load();
        });
        QTRY_COMPARE_WITH_TIMEOUT(running.load(), uint64_t(1), TestWait::kMs);
        worker.request(2, [&] {
            running = 2;
            return CoalescingWorker::Finish();
        });
        QCOMPARE(runningWhenAsked.load(), uint64_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        QCOMPARE(running.load(), uint64_t(2));
    }

    // The waiting job starts as soon as the running one ends, while the GUI thread handles no events (as
    // when it paints): it does not wait for the finish to be handled. The finishes still come in order.
    void waitingJobStartsWhileTheGuiThreadIsBusy()
    {
        Log log;
        Semaphore gate;
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        worker.request(1, gated(log, gate, 1));
        worker.request(2, gated(log, gate, 2));
        gate.release(2);
        QElapsedTimer waited;
        waited.start();
        while (log.ranSoFar().size() < 2 && waited.elapsed() < TestWait::kMs)
            QThread::msleep(5); // no events handled meanwhile
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1, 2 }));
        QVERIFY(worker.busy());
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        QCOMPARE(log.finished, (QList<uint64_t> { 1, 2 }));
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QCOMPARE(finished.at(1).at(1).toBool(), true);
        QVERIFY(!worker.busy());
    }

    // A job's work reaches the GUI thread through the worker's own lock, however that thread comes to handle
    // its events: here it handles what was posted to it at once (as showing a window does), without the event
    // loop's wake-up. Under the race checker the work made on the worker's thread must be ordered before the
    // finish that reads it.
    void finishSeesTheJobsWorkWhenEventsAreHandledAtOnce()
    {
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        std::atomic<bool> started { false };
        int seen = 0;
        worker.request(1, [&] {
            started = true;
            // Made after the flag the GUI thread waits for, so that only the hand-over orders it.
            auto work = std::make_shared<std::vector<int>>(64, 7);
            return CoalescingWorker::Finish([work, &seen] { seen = std::accumulate(work->begin(), work->end(), 0); });
        });
        QElapsedTimer waited;
        waited.start();
        while (!started && waited.elapsed() < TestWait::kMs)
            QThread::msleep(1);
        QThread::msleep(100); // the job ends and hands its finish over meanwhile
        QCoreApplication::sendPostedEvents();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(seen, 64 * 7);
    }

    // A finish that asks for more (as a seek's end may) is served after it, still one at a time.
    void requestFromAFinish()
    {
        Log log;
        Semaphore gate(100);
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        worker.request(
            1, [&] { return CoalescingWorker::Finish([&] { worker.request(2, gated(log, gate, 2)); }); });
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 2 }));
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QCOMPARE(finished.at(1).at(1).toBool(), true);
    }

    void droppedWaitNeverRuns()
    {
        Log log;
        Semaphore gate;
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        worker.request(1, gated(log, gate, 1));
        worker.request(2, gated(log, gate, 2));
        worker.dropPending();
        gate.release(10);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        QTest::qWait(100);
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1 }));
    }

    // Settle returns only once the running job has ended; neither its finish nor the waiting job run
    // afterwards, and the worker takes new requests at once.
    void settleWaitsForTheRunningJob()
    {
        Log log;
        Semaphore gate;
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        worker.request(1, gated(log, gate, 1));
        worker.request(2, gated(log, gate, 2));
        Opener opener(gate, 1);
        worker.settle();
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1 }));
        QVERIFY(!worker.busy());
        QTest::qWait(150);
        QCOMPARE(finished.count(), 0);
        QVERIFY(log.finished.isEmpty());
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1 }));

        gate.release(10);
        worker.request(3, gated(log, gate, 3));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(finished.at(0).at(0).value<uint64_t>(), uint64_t(3));
        QCOMPARE(log.finished, (QList<uint64_t> { 3 }));
    }

    // Settling an idle worker returns at once and changes nothing.
    void settleWhileIdle()
    {
        CoalescingWorker worker;
        worker.settle();
        QVERIFY(!worker.busy());
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        std::atomic<int> runs { 0 };
        worker.request(5, [&] {
            ++runs;
            return CoalescingWorker::Finish();
        });
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(runs.load(), 1);
    }

    // Drain waits for the job in flight, then runs the latest waiting one here, with its finish; the
    // requests between never run.
    void drainRunsTheLatestHere()
    {
        Log log;
        Semaphore gate;
        CoalescingWorker worker;
        QSignalSpy finished(&worker, &CoalescingWorker::finished);
        worker.request(1, gated(log, gate, 1));
        worker.request(2, gated(log, gate, 2));
        worker.request(3, gated(log, gate, 3));
        Opener opener(gate, 10);
        worker.drain();
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1, 3 }));
        QCOMPARE(log.threads.last(), QThread::currentThread());
        QVERIFY(log.threads.first() != QThread::currentThread());
        QCOMPARE(log.finished, (QList<uint64_t> { 3 }));
        QVERIFY(!worker.busy());
        QTest::qWait(150); // the finish of the job drained must not come on its own later
        QCOMPARE(log.finished, (QList<uint64_t> { 3 }));
        QCOMPARE(finished.count(), 0);

        // Nothing waiting: drain only waits.
        worker.request(4, gated(log, gate, 4));
        worker.drain();
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1, 3, 4 }));
    }

    // Destruction waits for the running job and never starts the waiting one, nor runs a finish.
    void destructionWaitsForTheRunningJob()
    {
        Log log;
        Semaphore gate;
        auto* worker = new CoalescingWorker;
        worker->request(1, gated(log, gate, 1));
        worker->request(2, gated(log, gate, 2));
        Opener opener(gate, 10);
        delete worker;
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1 }));
        QTest::qWait(150);
        QCOMPARE(log.ranSoFar(), (QList<uint64_t> { 1 }));
        QVERIFY(log.finished.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CoalescingWorker)
#include "tst_CoalescingWorker.moc"
