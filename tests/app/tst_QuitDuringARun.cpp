// The real program ended by SIGTERM at every moment of a conversion run: a stand-in for the user, loaded
// into the unchanged program as a Qt input plugin (scripted_user), drops a source, marks segments, clicks
// Start and raises the signal at its moment (with the click on Start, at the first progress, once the first
// segment is done, right after a click on Stop), or this test sends it from outside at a progress it reads.
// The program's log and the stand-in's steps, read in the order they were written, show the road taken:
// the quit came while the run was at work (after it told its start, before it told its end), a stop was
// taken (the quit's own, or the user's already under way), the run told its end, and only then did the
// event loop return, with the output folder as the program leaves it. The program must exit normally with
// code 0 and leave no partial file (the library's hidden ".ncpart" included) and no folder of its own that
// holds anything but finished files.
// Busy loops on a quarter of the cores, from the click on Start until the program has gone, slow the run's
// threads against the event loop where the roads could cross. The next case's program starts while a case is
// being followed, so that its start-up and import overlap the other's run.

#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The cases: the stand-in's moments ("start", "report", "second", "stopping") and "at N %" (this test
// sends the signal once the stand-in has told that progress).
struct Case
{
    const char* name;
    const char* moment;
    int segments;
    bool merge;
};
const Case kCases[] = {
    { "with the click on Start", "start", 2, false },
    { "with the click on Start, merged", "start", 2, true },
    { "at the first report", "report", 1, false },
    { "at the first report, merged", "report", 2, true },
    { "between two segments", "second", 2, false },
    { "between two segments, merged", "second", 2, true },
    { "during the stop", "stopping", 2, false },
    { "during the stop, merged", "stopping", 2, true },
    { "from outside at 5 %", "at 5 %", 1, false },
    { "from outside at 40 %", "at 40 %", 2, false },
    { "from outside at 70 %, merged", "at 70 %", 2, true },
};
constexpr int kCaseCount = int(sizeof kCases / sizeof kCases[0]);

// Busy loops on a quarter of the cores (one at least) while anyone holds them.
class Load
{
public:
    static std::shared_ptr<Load> share()
    {
        static std::weak_ptr<Load> shared;
        std::shared_ptr<Load> load = shared.lock();
        if (!load) {
            load = std::make_shared<Load>();
            shared = load;
        }
        return load;
    }
    Load()
    {
        const int threads = std::max(1, QThread::idealThreadCount() / 4);
        for (int i = 0; i < threads; ++i) {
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

// The program's standard error as it comes, kept as the steps that tell the road: the stand-in's
// ("user: <step>") and the program's note of a quit signal, told here as "quit". A library thread may
// write part of a line of its own first, so a mark is looked for anywhere in a line.
class Steps
{
public:
    void take(const QByteArray& bytes)
    {
        m_pending += bytes;
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
            const int user = line.indexOf(QLatin1String("user: "));
            if (user >= 0)
                m_steps << line.mid(user + 6);
            else if (line.contains(QLatin1String("quitting on signal ")))
                m_steps << QStringLiteral("quit");
        }
    }
    const QStringList& all() const { return m_steps; }
    int at(const QString& step) const { return m_steps.indexOf(step); }
    bool startsWith(const QString& start) const
    {
        return std::any_of(
            m_steps.begin(), m_steps.end(), [&](const QString& step) { return step.startsWith(start); });
    }
    // The highest progress told so far.
    int progress() const
    {
        int highest = -1;
        for (const QString& step : m_steps) {
            if (step.startsWith(QLatin1String("progress ")))
                highest = std::max(highest, step.mid(9).toInt());
        }
        return highest;
    }
    // The last progress told before a step, -1 without one.
    int progressBefore(int index) const
    {
        for (int i = index - 1; i >= 0; --i) {
            if (m_steps[i].startsWith(QLatin1String("progress ")))
                return m_steps[i].mid(9).toInt();
        }
        return -1;
    }
    // What the stand-in found under the output folder as the loop ended.
    QStringList leftAtLoopEnd() const
    {
        QStringList left;
        const int from = at(QStringLiteral("loop ended"));
        for (int i = from < 0 ? m_steps.size() : from + 1; i < m_steps.size(); ++i) {
            if (m_steps[i].startsWith(QLatin1String("left ")))
                left << m_steps[i].mid(5);
        }
        left.sort();
        return left;
    }
    // For messages: the steps but the progress figures and the files.
    QString road() const { return m_steps.filter(QRegularExpression("^(?!progress |left )")).join(", "); }

private:
    QByteArray m_pending;
    QStringList m_steps;
};

// One case's program, followed from its start to its exit as the test's event loop turns.
class Run
{
public:
    explicit Run(const Case& c)
    {
        const QRegularExpressionMatch at = QRegularExpression("^at (\\d+) %$").match(c.moment);
        m_outsideAt = at.hasMatch() ? at.captured(1).toInt() : -1;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        // The program's log as Qt writes it by default: the quit's note is read from it.
        for (const char* gone : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "QT_LOGGING_RULES",
                 "QT_MESSAGE_PATTERN" })
            env.remove(gone);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("QT_PLUGIN_PATH", NORVA_USER_PLUGINS);
        env.insert("QT_QPA_GENERIC_PLUGINS", "scripteduser");
        env.insert("NORVA_USER_SOURCE", TestEnv::fixture("run_640x360.mp4"));
        env.insert("NORVA_USER_SEGMENTS", QString::number(c.segments));
        env.insert("NORVA_USER_MERGE", c.merge ? "1" : "0");
        env.insert("NORVA_USER_QUIT", m_outsideAt >= 0 ? QStringLiteral("none") : QString(c.moment));
        env.insert("NORVA_USER_OUTPUT", converted());
        m_program.setProcessEnvironment(env);
        // The library's reports on the standard output are not read; a full pipe would stall the run.
        m_program.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&m_program, &QProcess::readyReadStandardError, [this] { follow(); });
        QObject::connect(&m_program, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), [this] {
            follow();
            m_load.reset();
            m_exited = true;
        });
        QObject::connect(&m_program, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                m_exited = true;
        });
        m_program.start(QStringLiteral(NORVA_APP_PATH), QStringList());
    }

    // A program still running (its case not run, or failed early) is ended without a word to this half-gone
    // run.
    ~Run()
    {
        QObject::disconnect(&m_program, nullptr, nullptr, nullptr);
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(TestWait::kMs);
        }
    }

    QString converted() const { return m_home.path() + "/Documents/Marloven Free Snipwell/Converted"; }
    bool exited() const { return m_exited; }
    const QProcess& program() const { return m_program; }
    const Steps& steps() const { return m_steps; }

private:
    void follow()
    {
        m_steps.take(m_program.readAllStandardError());
        // The segments are marked: the next step is the click on Start.
        if (!m_loaded && m_steps.startsWith(QStringLiteral("segments "))) {
            m_load = Load::share();
            m_loaded = true;
        }
        // From outside, once the run has shown that much progress (or has ended: the checks then tell
        // that the signal came too late).
        if (m_outsideAt < 0 || m_sent || m_steps.at(QStringLiteral("started")) < 0)
            return;
        if (m_steps.progress() >= m_outsideAt || m_steps.at(QStringLiteral("ended")) >= 0) {
            ::kill(pid_t(m_program.processId()), SIGTERM);
            m_sent = true;
        }
    }

    QTemporaryDir m_home;
    QProcess m_program;
    Steps m_steps;
    int m_outsideAt = -1;
    bool m_sent = false;
    bool m_loaded = false;
    bool m_exited = false;
    std::shared_ptr<Load> m_load;
};

} // namespace

class tst_QuitDuringARun : public QObject
{
    Q_OBJECT

private slots:
    void stopsTheRunBeforeLeaving_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kCaseCount; ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void stopsTheRunBeforeLeaving()
    {
        QFETCH(int, index);
        const bool userStops = qstrcmp(kCases[index].moment, "stopping") == 0;
        const Run& run = runFor(index);
        if (index + 1 < kCaseCount)
            runFor(index + 1);
        QTRY_VERIFY2_WITH_TIMEOUT(
            run.exited(), qPrintable("still running: " + run.steps().road()), TestWait::kMs);
        const Steps& steps = run.steps();
        const QString road = steps.road();
        const int quit = steps.at(QStringLiteral("quit"));
        const int quitProgress = steps.progressBefore(quit);
        qInfo("quit at %s: %s",
            qPrintable(
                quitProgress < 0 ? QStringLiteral("the start") : QStringLiteral("%1 %").arg(quitProgress)),
            qPrintable(road));
        QVERIFY2(run.program().error() != QProcess::FailedToStart, qPrintable(run.program().errorString()));
        QVERIFY2(run.program().exitStatus() == QProcess::NormalExit, qPrintable(road));
        QVERIFY2(run.program().exitCode() == 0,
            qPrintable(QStringLiteral("code %1: ").arg(run.program().exitCode()) + road));

        // The signal met a live run: the quit was handled after the run told its start and before it
        // told its end, the span in which ConversionRun::isRunning holds.
        const int converting = steps.at(QStringLiteral("converting"));
        const int ended = steps.at(QStringLiteral("ended"));
        const int loopEnded = steps.at(QStringLiteral("loop ended"));
        QVERIFY2(quit >= 0 && steps.all().count(QStringLiteral("quit")) == 1,
            qPrintable("not one quit noted: " + road));
        QVERIFY2(converting >= 0 && converting < quit, qPrintable("the quit came before the run: " + road));
        QVERIFY2(ended < 0 || quit < ended, qPrintable("the quit came after the run had ended: " + road));
        // The run was stopped: by the quit, or by the user's stop that was under way when it came.
        const int stopping = steps.at(QStringLiteral("stopping"));
        if (userStops)
            QVERIFY2(stopping >= 0 && stopping < quit, qPrintable("no stop under way at the quit: " + road));
        else
            QVERIFY2(stopping > quit, qPrintable("the quit did not stop the run: " + road));
        // ... and had ended, its files cleared away, before the event loop returned.
        QVERIFY2(ended >= 0, qPrintable("the run never told its end: " + road));
        QVERIFY2(ended > stopping, qPrintable("the run ended before its stop: " + road));
        QVERIFY2(loopEnded > ended, qPrintable("the loop ended before the run did: " + road));
        // What was cleared away was cleared by then, not by the objects going after the loop.
        const QString converted = run.converted();
        const QStringList left = leftUnder(converted);
        QVERIFY2(steps.leftAtLoopEnd() == left,
            qPrintable(QStringLiteral("at the loop's end: %1; at the program's: %2 (%3)")
                           .arg(steps.leftAtLoopEnd().join(", "), left.join(", "), road)));

        // Nothing partial anywhere the program writes; a folder of its own holds finished files only.
        for (const QString& entry : left) {
            const QFileInfo info(converted + "/" + entry);
            if (info.isDir()) {
                QVERIFY2(
                    !QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                    qPrintable(QStringLiteral("an empty folder left: %1 (%2)").arg(entry, road)));
                continue;
            }
            QVERIFY2(!info.isHidden() && !entry.endsWith(".ncpart") && finishedFile(info.filePath()),
                qPrintable(QStringLiteral("left: %1 (%2)").arg(left.join(", "), road)));
        }
    }

    void cleanupTestCase() { m_runs.clear(); }

private:
    // A case's run, started on first demand.
    const Run& runFor(int index)
    {
        std::unique_ptr<Run>& run = m_runs[index];
        if (!run)
            run = std::make_unique<Run>(kCases[index]);
        return *run;
    }

    std::map<int, std::unique_ptr<Run>> m_runs;
};

QTEST_GUILESS_MAIN(tst_QuitDuringARun)
#include "tst_QuitDuringARun.moc"
