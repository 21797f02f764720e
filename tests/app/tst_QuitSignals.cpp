// The termination signals reach the program as a Qt signal on its own thread, one report each, and
// the handlers the process had come back once the watcher goes.

#include "QuitSignals.h"
#include "TestWait.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <csignal>

class tst_QuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void eachSignalIsReportedThenHandedBack_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void eachSignalIsReportedThenHandedBack()
    {
        QFETCH(int, signalNumber);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before {};
        QCOMPARE(sigaction(signalNumber, &ignore, &before), 0);
        {
            QuitSignals watcher;
            QVERIFY(watcher.isWatching());
            QSignalSpy spy(&watcher, &QuitSignals::received);
            QCOMPARE(::raise(signalNumber), 0);
            // Reported from the event loop, not from inside the handler.
            QCOMPARE(spy.count(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, TestWait::kMs);
            QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
            // A second watcher while one is active would fight over the same handlers: it refuses.
            QuitSignals second;
            QVERIFY(!second.isWatching());
        }
        struct sigaction after {};
        QCOMPARE(sigaction(signalNumber, &before, &after), 0);
        QVERIFY(after.sa_handler == SIG_IGN);
    }
};

QTEST_GUILESS_MAIN(tst_QuitSignals)
#include "tst_QuitSignals.moc"
