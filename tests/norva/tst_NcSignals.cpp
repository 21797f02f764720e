// A program playing sound through the library still ends on the signals a logout, kill, a service
// manager or a closed terminal send: the library installs no handler of its own (nor lets SDL do so).

#include "TestEnv.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest/QTest>

#include <csignal>

class tst_NcSignals : public QObject
{
    Q_OBJECT

private slots:
    void playingProcessEndsOnTheSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void playingProcessEndsOnTheSignal()
    {
        QFETCH(int, signalNumber);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationDirPath() + "/nc_play_until_signal",
            { TestEnv::fixture("audio.flac") });
        QVERIFY(child.waitForStarted(TestWait::kMs));
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += child.readAllStandardOutput()).contains("playing") || child.state() != QProcess::Running,
            TestWait::kMs);
        QCOMPARE(child.state(), QProcess::Running);

        QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
        const bool ended = child.waitForFinished(TestWait::kMs);
        if (!ended) {
            child.kill();
            child.waitForFinished(TestWait::kMs);
        }
        QVERIFY2(ended, "the signal did not end the process");
        // Ended by the signal itself (its default action), not by an exit of its own.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_GUILESS_MAIN(tst_NcSignals)
#include "tst_NcSignals.moc"
