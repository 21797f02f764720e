/*
 * Runs QYWUpdater against a FeedServer whose fields decide how it answers, and checks the Result
 * that arrives with checkFinished. Each test sets up the server, hands its URL to the updater,
 * starts a check and lets a QSignalSpy spin the event loop until the signal comes. Argument 0 of
 * the signal is the Result, and argument 3 is true for a check started by the automatic setting
 * and false for one asked for directly.
 */
#include "FeedServer.h"
#include "QYWUpdater.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QSignalSpy>
#include <QtTest/QTest>

class tst_QYWUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        // QSignalSpy keeps signal arguments as QVariants, so the enum must be registered before
        // the first spy is made.
        qRegisterMetaType<QYWUpdater::Result>();
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "2.2.0.42" << "2.2.0.42" << 0;
        // The parts are compared as numbers: 10 is greater than 9, although as text "2.10" sorts
        // before "2.9".
        QTest::newRow("numeric, not text") << "2.10" << "2.9" << 1;
        QTest::newRow("missing parts are 0") << "2.2" << "2.2.0.0" << 0;
        QTest::newRow("older") << "2.1.9" << "2.2.0.42" << -1;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // Only the sign of the comparison counts, so any positive or negative result is clamped to
        // 1 or -1 before the check.
        QCOMPARE(qBound(-1, QYWUpdater::compareVersions(a, b), 1), order);
    }

    void feedAnswers_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::newRow("newer") << QByteArray("200 OK") << QByteArray("{\"version\":\"2.3.0.1\",\"url\":\"https://x/d\"}")
                               << int(QYWUpdater::UpdateAvailable);
        QTest::newRow("same") << QByteArray("200 OK") << QByteArray("{\"version\":\"2.2.0.42\"}") << int(QYWUpdater::UpToDate);
        QTest::newRow("garbage") << QByteArray("200 OK") << QByteArray("<html>") << int(QYWUpdater::CheckFailed);
        // The body offers a version 9 that would count as an update, so this row shows that the
        // status is judged before the body.
        QTest::newRow("server error") << QByteArray("500 Internal Server Error") << QByteArray("{\"version\":\"9\"}")
                                      << int(QYWUpdater::CheckFailed);
    }
    void feedAnswers()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        FeedServer server;
        server.status = status;
        server.body = body;
        QYWUpdater updater;
        updater.setFeedUrl(server.url());
        QSignalSpy spy(&updater, &QYWUpdater::checkFinished);
        updater.checkForUpdates();
        updater.checkForUpdates(); // a running check is not doubled
        QVERIFY(spy.wait(TestWait::kMs));
        // A second check would report after the first, so the loop runs 50 ms longer to give a
        // surplus signal time to arrive before the count.
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QYWUpdater::Result>(), QYWUpdater::Result(result));
        QCOMPARE(spy.at(0).at(3).toBool(), false);
    }

    // Every way a feed can fail to answer ends the check within its timeout, as one answer.
    void noAnswerWithinTheTimeout_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<int>("result");
        // The check's timeout. Where the feed sends its headers, they must be in before it: long enough
        // for the loopback exchange on a loaded machine, short of the trickle's 10 s.
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("closed port") << "closed" << int(QYWUpdater::Unreachable) << 700;
        QTest::newRow("never answers") << "silent" << int(QYWUpdater::Unreachable) << 700;
        // Once the headers are in, the server has been reached, so a body that never completes
        // gives CheckFailed, while the two rows above give Unreachable.
        QTest::newRow("body never ends") << "stall" << int(QYWUpdater::CheckFailed) << 5000;
        // Never silent long enough for the transfer timeout: only the check's own deadline ends it.
        QTest::newRow("body trickles") << "trickle" << int(QYWUpdater::CheckFailed) << 5000;
    }
    void noAnswerWithinTheTimeout()
    {
        QFETCH(QString, feed);
        QFETCH(int, result);
        QFETCH(int, timeoutMs);
        FeedServer server;
        server.silent = feed == "silent";
        server.stallBody = feed == "stall";
        server.trickle = feed == "trickle";
        QUrl url = server.url();
        if (feed == "closed")
            url = FeedServer::closedPortUrl();
        QYWUpdater updater;
        updater.setFeedUrl(url);
        updater.setTimeout(timeoutMs);
        QSignalSpy spy(&updater, &QYWUpdater::checkFinished);
        updater.checkForUpdates();
        // The check must still be running when checkForUpdates returns. QSignalSpy::wait only
        // notices signals emitted after it starts, so a result sent straight from that call would
        // be missed.
        QVERIFY(updater.isChecking());
        QVERIFY(spy.wait(TestWait::kMs));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QYWUpdater::Result>(), QYWUpdater::Result(result));
        QVERIFY(!updater.isChecking());
        // The deadline of the finished check does not end the next one early.
        server.silent = false;
        server.stallBody = false;
        server.trickle = false;
        server.body = "{\"version\":\"2.2.0.42\"}";
        updater.setFeedUrl(server.url());
        updater.setTimeout(TestWait::kMs);
        updater.checkForUpdates();
        QVERIFY(spy.wait(TestWait::kMs));
        // The same spy is still attached, so index 0 is the result that timed out and index 1 is
        // this check.
        QCOMPARE(spy.at(1).at(0).value<QYWUpdater::Result>(), QYWUpdater::UpToDate);
    }

    void automaticChoiceIsKept()
    {
        FeedServer server;
        server.body = "{\"version\":\"2.2.0.42\"}";
        {
            // The inner scope destroys this updater, so the next one can only know the choice from
            // what was saved.
            QYWUpdater updater;
            updater.setFeedUrl(server.url());
            QVERIFY(!updater.automaticallyChecksForUpdates());
            QSignalSpy spy(&updater, &QYWUpdater::checkFinished);
            // Switching the setting on starts a check by itself; nothing here calls
            // checkForUpdates.
            updater.setAutomaticallyChecksForUpdates(true);
            QVERIFY(spy.wait(TestWait::kMs));
            QVERIFY(spy.at(0).at(3).toBool());
        }
        QYWUpdater again;
        QVERIFY(again.automaticallyChecksForUpdates());
        // Switching it off must be saved too, which the fresh temporary object on the next line
        // reads back.
        again.setAutomaticallyChecksForUpdates(false);
        QVERIFY(!QYWUpdater().automaticallyChecksForUpdates());
    }
};

QTEST_GUILESS_MAIN(tst_QYWUpdater)
#include "tst_QYWUpdater.moc"
