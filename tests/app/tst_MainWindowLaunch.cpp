// The application started as a user starts it, from a bundle with damaged parts: skin images and a
// translation missing, a settings file that does not parse. Start-up must complete all the same.

#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <csignal>

// Runs the built program as a child process under a throwaway HOME and judges it from outside, by
// a file it writes, its process state and its exit status. Both tests take Info.plist appearing in
// the data folder as the sign that start-up has got far enough, and only then go on. The first
// test runs a copy in a temporary bundle that it can damage; the second runs the program in place
// and sends it one signal per data row.
class tst_MainWindowLaunch : public QObject
{
    Q_OBJECT

private slots:
    void startsFromADamagedBundle()
    {
        QTemporaryDir bundle;
        const QFileInfo app(QStringLiteral(NORVA_APP_PATH));
        QVERIFY(app.exists());
        QDir(bundle.path()).mkpath("bin");
        QVERIFY(QFile::copy(app.filePath(), bundle.filePath("bin/FreeSnipwell")));
        int code = -1;
        TestEnv::run("cp", { "-r", app.dir().filePath("../Resources"), bundle.path() }, &code);
        QCOMPARE(code, 0);
        // remove() fails on a file that isn't there, so a renamed resource stops the test here
        // instead of leaving the bundle undamaged.
        for (const char* gone : { "Resources/image/backgroud.png", "Resources/image/btn_meun.png",
                 "Resources/image/btn_main_close.png", "Resources/Language/FreeSnipwell_de.qm" })
            QVERIFY(QFile::remove(bundle.filePath(gone)));

        QTemporaryDir home;
        const QString data = home.filePath(".local/share/Marloven Free Snipwell");
        QVERIFY(QDir().mkpath(data));
        QFile settings(data + "/VideoDefaultSetting.xml");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The text stops inside the second element and the root is never closed. The language
        // named is the one whose .qm was removed above.
        settings.write(
            "<ROOTITEM><Language_item Language_Name=\"Deutsch\"/><VIDEO_QUALITY_ITEM quality_value=\"x\"");
        settings.close();

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        // If set, this would take precedence over HOME/.local/share, and the wait below would
        // watch the wrong folder.
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(bundle.filePath("bin/FreeSnipwell"), QStringList());
        QVERIFY(process.waitForStarted());
        // The bundle keys are written near the end of the window's construction.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(data + "/Info.plist") || process.state() != QProcess::Running, TestWait::kMs);
        // The wait also ends when the process dies, so a crash fails here at once instead of after
        // the full timeout.
        QCOMPARE(process.state(), QProcess::Running);
        // Still alive once the event loop runs: the window came up.
        QTest::qWait(200);
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        QVERIFY(process.waitForFinished(20000));
    }

    // A logout, kill or a closed terminal ends the program as closing it does: a normal exit.
    void signalEndsItNormally_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalEndsItNormally()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        const QString data = home.filePath(".local/share/Marloven Free Snipwell");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(NORVA_APP_PATH), QStringList());
        QVERIFY(process.waitForStarted(TestWait::kMs));
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(data + "/Info.plist") || process.state() != QProcess::Running, TestWait::kMs);
        QCOMPARE(process.state(), QProcess::Running);
        // The state check must come first: processId() is 0 once the process has ended, and kill()
        // with pid 0 signals the test's own process group.
        QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
        // The result is kept so that a process that outlives the signal is killed and reaped
        // before QVERIFY2 leaves the function.
        const bool ended = process.waitForFinished(TestWait::kMs);
        if (!ended) {
            process.kill();
            process.waitForFinished(TestWait::kMs);
        }
        QVERIFY2(ended, "still running after the signal");
        // Death by a signal's default action is reported as CrashExit, so this passes only if the
        // program handled the signal and exited itself.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_MainWindowLaunch)
#include "tst_MainWindowLaunch.moc"
