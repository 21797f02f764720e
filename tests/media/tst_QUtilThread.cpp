#include "QUtilThread.h"

#include <QtTest/QTest>

#include <atomic>
#include <thread>

// The worker-thread base: the body runs on a thread of its own, and a worker is always joined.
class tst_QUtilThread : public QObject
{
    Q_OBJECT

    class Worker : public QUtilThread
    {
    public:
        ~Worker() override
        {
            release = true;
            Stop();
        }
        std::atomic<int> runs { 0 };
        std::atomic<bool> release { true };
        std::atomic<bool> sameThread { false };
        std::thread::id owner = std::this_thread::get_id();

    protected:
        void OnExecute() override
        {
            sameThread = std::this_thread::get_id() == owner;
            while (!release)
                std::this_thread::yield();
            ++runs;
        }
    };

private slots:
    void bodyRunsOnItsOwnThread()
    {
        Worker w;
        QVERIFY(w.Start());
        QVERIFY(w.IsStarted());
        w.Stop();
        QVERIFY(!w.IsStarted());
        QCOMPARE(w.runs.load(), 1);
        QVERIFY(!w.sameThread);
    }

    void startTwiceRunsTwice()
    {
        Worker w;
        QVERIFY(w.Start());
        QVERIFY(w.Start());
        w.Stop();
        QCOMPARE(w.runs.load(), 2);
    }

    // Stop waits for the body: once it returns the body has ended, so the owner may go.
    void stopWaitsForTheBody()
    {
        Worker w;
        w.release = false;
        QVERIFY(w.Start());
        std::thread releaser([&w] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            w.release = true;
        });
        w.Stop();
        QCOMPARE(w.runs.load(), 1);
        releaser.join();
    }

    void neverStarted()
    {
        Worker w;
        QVERIFY(w.Stop());
        QCOMPARE(w.runs.load(), 0);
        QVERIFY(QUtilThread::ThreadProc(nullptr) == nullptr);
    }

    // The object's destruction waits for a body still running: nothing outlives its owner.
    void destroyingJoins()
    {
        static std::atomic<int> finished;
        finished = 0;
        class SlowWorker : public QUtilThread
        {
        public:
            ~SlowWorker() override { Stop(); }

        protected:
            void OnExecute() override
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                finished = 1;
            }
        };
        auto* w = new SlowWorker;
        QVERIFY(w->Start());
        delete w;
        QCOMPARE(finished.load(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_QUtilThread)
#include "tst_QUtilThread.moc"
