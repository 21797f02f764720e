// The program started from another one (a terminal, a launcher, a file manager) while that program holds the
// keys takes them with its window, as every program does: on a desktop with a real window manager, the real
// program started as a user starts it, the keys' place read from the X server. A startup notification's
// time is the moment the user asked: a user who typed in the other program after it keeps the keys there,
// and the window asks for attention instead.

#include "TestWait.h"
#include "XDesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

// Where the other program's user time is put against the launch's (server milliseconds).
enum Startup
{
    NoNotification, // started without a startup notification, the other program's last key before it
    LaunchedAfterTheLastKey, // the notification's time after the other program's last key
    KeyAfterTheLaunch, // the user typed in the other program after asking for this one
};

// A user's look at the screen once the window has come up: the window manager has long acted by then.
constexpr int kGlanceMs = 1000;

} // namespace

class tst_LaunchKeys : public QObject
{
    Q_OBJECT

    XDesktop& m_desktop = *XDesktop::current();
    unsigned long m_other = 0;

private slots:
    void initTestCase()
    {
        m_other = m_desktop.showOtherWindow(QStringLiteral("Terminal"));
        QVERIFY(m_other);
    }

    void startedProgramTakesTheKeys_data()
    {
        QTest::addColumn<int>("startup");
        QTest::addColumn<bool>("takes");
        QTest::newRow("no startup notification") << int(NoNotification) << true;
        QTest::newRow("startup notification") << int(LaunchedAfterTheLastKey) << true;
        QTest::newRow("a key in the other program after the launch") << int(KeyAfterTheLaunch) << false;
    }

    void startedProgramTakesTheKeys()
    {
        QFETCH(int, startup);
        QFETCH(bool, takes);
        // The user works in the other program, and starts this one from it.
        QVERIFY(m_desktop.goTo(m_other));
        const unsigned long now = m_desktop.serverTime();
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.remove("DESKTOP_STARTUP_ID");
        env.insert("QT_QPA_PLATFORM", "xcb");
        switch (Startup(startup)) {
        case NoNotification:
            m_desktop.setUserTime(m_other, now - 2000);
            break;
        case LaunchedAfterTheLastKey:
            m_desktop.setUserTime(m_other, now - 2000);
            env.insert("DESKTOP_STARTUP_ID", QStringLiteral("tst_LaunchKeys-%1_TIME%2").arg(startup).arg(now));
            break;
        case KeyAfterTheLaunch:
            m_desktop.setUserTime(m_other, now);
            env.insert(
                "DESKTOP_STARTUP_ID", QStringLiteral("tst_LaunchKeys-%1_TIME%2").arg(startup).arg(now - 2000));
            break;
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(NORVA_APP_PATH), QStringList());
        QVERIFY(program.waitForStarted(TestWait::kMs));
        unsigned long window = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            (window = m_desktop.windowOfProcess(program.processId())) || program.state() != QProcess::Running,
            TestWait::kMs);
        QVERIFY2(window, "the program's window never came up");
        // Where the keys are once the window manager has placed the window and the program has answered.
        QElapsedTimer glance;
        glance.start();
        bool inWindow = false;
        while (glance.elapsed() < kGlanceMs && !(takes && inWindow)) {
            m_desktop.settle();
            QTest::qWait(20);
            inWindow = m_desktop.focusIn(window);
        }
        const QString focus = m_desktop.describeFocus();
        const bool stayed = m_desktop.focusIn(m_other);
        const bool attention = m_desktop.demandsAttention(window);
        program.terminate();
        if (!program.waitForFinished(TestWait::kMs)) {
            program.kill();
            program.waitForFinished(TestWait::kMs);
        }
        if (takes) {
            QVERIFY2(inWindow, qPrintable("the program's window did not take the keys: the X focus on " + focus));
        } else {
            QVERIFY2(stayed, qPrintable("the program's window took the keys: the X focus on " + focus));
            QVERIFY2(attention, "the program's window did not ask for attention");
        }
    }
};

XDESKTOP_TEST_MAIN(tst_LaunchKeys)
#include "tst_LaunchKeys.moc"
