// The real program ended by SIGTERM at every moment of a conversion run, on a loaded machine: a stand-in for
// the user, loaded into the unchanged program as a Qt input plugin (scripted_user), drops a source, marks
// segments, clicks Start and raises the signal at its moment (with the click on Start, at the first
// progress, once the first segment is done, right after a click on Stop), or this test sends it from
// outside at a progress it reads. Each case runs a few times while busy loops hold every core. The program
// must exit normally with code 0 and leave no partial file (the library's hidden ".ncpart" included) and
// no folder of its own that holds anything but finished files.

#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Busy loops on every core for as long as they live.
class Load
{
public:
    Load()
    {
        const int cores = std::max(2, QThread::idealThreadCount());
        for (int i = 0; i < cores; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
        }
    }
    ~Load()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

// What is left under a folder, relative to it: every file (hidden ones too) and every folder.
QStringList leftUnder(const QString& root)
{
    QStringList left;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(root).relativeFilePath(it.next());
    left.sort();
    return left;
}

// A finished output file: ffprobe reads a duration from it.
bool finishedFile(const QString& path)
{
    const QByteArray out = TestEnv::run(
        "ffprobe", { "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", path });
    return out.trimmed().toDouble() > 0;
}

} // namespace

class tst_QuitDuringARun : public QObject
{
    Q_OBJECT

private slots:
    // moment: the stand-in's ("start", "report", "second", "stopping") or "at N %" (this test sends the
    // signal once the stand-in has told that progress).
    void leavesNothingBehind_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("segments");
        QTest::addColumn<bool>("merge");
        QTest::newRow("with the click on Start") << "start" << 2 << false;
        QTest::newRow("with the click on Start, merged") << "start" << 2 << true;
        QTest::newRow("at the first report") << "report" << 1 << false;
        QTest::newRow("at the first report, merged") << "report" << 2 << true;
        QTest::newRow("between two segments") << "second" << 2 << false;
        QTest::newRow("between two segments, merged") << "second" << 2 << true;
        QTest::newRow("during the stop") << "stopping" << 2 << false;
        QTest::newRow("during the stop, merged") << "stopping" << 2 << true;
        QTest::newRow("from outside at 5 %") << "at 5 %" << 1 << false;
        QTest::newRow("from outside at 40 %") << "at 40 %" << 2 << false;
        QTest::newRow("from outside at 70 %, merged") << "at 70 %" << 2 << true;
    }

    void leavesNothingBehind()
    {
        QFETCH(QString, moment);
        QFETCH(int, segments);
        QFETCH(bool, merge);
        const QRegularExpression outside("^at (\\d+) %$");
        const QRegularExpressionMatch at = outside.match(moment);
        const Load load;
        for (int round = 0; round < kRounds; ++round) {
            QTemporaryDir home;
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("HOME", home.path());
            for (const char* gone : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR" })
                env.remove(gone);
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("SDL_AUDIODRIVER", "dummy");
            env.insert("QT_PLUGIN_PATH", NORVA_USER_PLUGINS);
            env.insert("QT_QPA_GENERIC_PLUGINS", "scripteduser");
            env.insert("NORVA_USER_SOURCE", TestEnv::fixture("run_640x360.mp4"));
            env.insert("NORVA_USER_SEGMENTS", QString::number(segments));
            env.insert("NORVA_USER_MERGE", merge ? "1" : "0");
            env.insert("NORVA_USER_QUIT", at.hasMatch() ? QStringLiteral("none") : moment);
            program.setProcessEnvironment(env);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QStringLiteral(NORVA_APP_PATH), QStringList());
            QVERIFY(program.waitForStarted(TestWait::kMs));

            // The stand-in's steps, as they come.
            QStringList told;
            QByteArray pending;
            auto read = [&] {
                pending += program.readAll();
                int end;
                while ((end = pending.indexOf('\n')) >= 0) {
                    const QString line = QString::fromUtf8(pending.left(end));
                    pending.remove(0, end + 1);
                    if (line.startsWith("user: "))
                        told << line.mid(6);
                }
            };
            bool sent = false;
            QElapsedTimer clock;
            clock.start();
            while (program.state() != QProcess::NotRunning && clock.elapsed() < TestWait::kMs) {
                program.waitForReadyRead(20);
                read();
                if (!at.hasMatch() || sent || !told.contains("started"))
                    continue;
                // From outside, once the run has shown that much progress or has ended.
                const int wanted = at.captured(1).toInt();
                for (const QString& step : told) {
                    if (step == "ended" || (step.startsWith("progress ") && step.mid(9).toInt() >= wanted)) {
                        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
                        sent = true;
                        break;
                    }
                }
            }
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished(TestWait::kMs);
                QFAIL(qPrintable("still running: " + told.join(", ")));
            }
            read();
            const QString steps = told.join(", ");
            // The moment the signal met, for the log: the steps but the progress figures.
            qInfo("%s", qPrintable(told.filter(QRegularExpression("^(?!progress )")).join(", ")));
            QVERIFY2(told.contains("started"), qPrintable(steps));
            QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(steps));
            QVERIFY2(program.exitCode() == 0,
                qPrintable(QStringLiteral("code %1: ").arg(program.exitCode()) + steps));

            // Nothing partial anywhere the program writes; a folder of its own holds finished files only.
            const QString converted = home.path() + "/Documents/Marloven Free Snipwell/Converted";
            const QStringList left = leftUnder(converted);
            for (const QString& entry : left) {
                const QFileInfo info(converted + "/" + entry);
                if (info.isDir()) {
                    QVERIFY2(!QDir(info.filePath())
                                  .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                        qPrintable(QStringLiteral("an empty folder left: %1 (%2)").arg(entry, steps)));
                    continue;
                }
                QVERIFY2(!info.isHidden() && !entry.endsWith(".ncpart") && finishedFile(info.filePath()),
                    qPrintable(QStringLiteral("left: %1 (%2)").arg(left.join(", "), steps)));
            }
        }
    }

private:
    static constexpr int kRounds = 3;
};

QTEST_GUILESS_MAIN(tst_QuitDuringARun)
#include "tst_QuitDuringARun.moc"
