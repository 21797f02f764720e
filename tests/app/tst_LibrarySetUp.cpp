// Start-up work begun on a thread of its own: begin() returns while the work runs, the first caller that
// needs it waits, and the work runs once whichever way it is reached.

#include "LibrarySetUp.h"
#include "TestWait.h"

#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Holds the work until opened, so a test can see where and when it runs.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::atomic<int> runs { 0 };
    std::atomic<bool> entered { false };
    std::thread::id ranOn;

    void work()
    {
        ranOn = std::this_thread::get_id();
        entered = true;
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return open; });
        ++runs;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

} // namespace

class tst_LibrarySetUp : public QObject
{
    Q_OBJECT

private slots:
    void beginReturnsWhileTheWorkRuns()
    {
        Gate gate;
        LibrarySetUp setUp([&] { gate.work(); });
        QVERIFY(!setUp.isBegun());
        setUp.begin();
        QVERIFY(setUp.isBegun());
        QTRY_VERIFY_WITH_TIMEOUT(gate.entered.load(), TestWait::kMs);
        QCOMPARE(gate.runs.load(), 0);
        QVERIFY(gate.ranOn != std::this_thread::get_id());
        setUp.begin();
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.release();
        });
        setUp.wait();
        // wait() came back only once the work had finished.
        QCOMPARE(gate.runs.load(), 1);
        opener.join();
        setUp.wait();
        setUp.begin();
        QCOMPARE(gate.runs.load(), 1);
    }

    void waitRunsTheWorkWhenNothingBeganIt()
    {
        Gate gate;
        gate.release();
        LibrarySetUp setUp([&] { gate.work(); });
        setUp.wait();
        QCOMPARE(gate.runs.load(), 1);
        QVERIFY(gate.ranOn == std::this_thread::get_id());
        setUp.begin();
        setUp.wait();
        QCOMPARE(gate.runs.load(), 1);
    }

    void destroyedWhileTheWorkRunsWaitsForIt()
    {
        Gate gate;
        {
            LibrarySetUp setUp([&] { gate.work(); });
            setUp.begin();
            QTRY_VERIFY_WITH_TIMEOUT(gate.entered.load(), TestWait::kMs);
            gate.release();
        }
        QCOMPARE(gate.runs.load(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_LibrarySetUp)
#include "tst_LibrarySetUp.moc"
