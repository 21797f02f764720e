// A stand-in for the user inside the real program, loaded as a Qt input plugin
// (QT_QPA_GENERIC_PLUGINS=scripteduser): it drops a source on the main window, adds segments, ticks
// "Merge Segments" when told, clicks Start, and at the moment it was told raises the quit signal (after
// clicking Stop, when told so). Each step is told on the standard error as "user: <step>", so that a test
// can follow the run from outside, in order with the program's own log lines: the run's "converting",
// "stopping" (a stop was taken) and "ended", as the run tells them, and "loop ended" once the program's
// event loop has returned, before its objects go, followed by "left <path>" for each file and folder then
// under the output folder. Told through the environment:
//   NORVA_USER_SOURCE    the file to drop
//   NORVA_USER_SEGMENTS  how many segments to convert: the import's one and copies of it
//   NORVA_USER_MERGE     1: into one merged file
//   NORVA_USER_QUIT      when the signal comes: "start" (with the click on Start, before any report),
//                        "report" (the first progress), "second" (once the first segment is done),
//                        "stopping" (right after a click on Stop at the first progress), or "none" (whoever
//                        started the program sends it). A moment the run does not reach (it ended first)
//                        sends it after the end.
//   NORVA_USER_OUTPUT    the folder whose contents are told at the loop's end

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QGenericPlugin>
#include <QMetaMethod>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtTest/QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void tell(const QString& step)
{
    std::fprintf(stderr, "user: %s\n", qPrintable(step));
    std::fflush(stderr);
}

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("MainWindow") && w->isVisible())
            return w;
    }
    return nullptr;
}

class ScriptedUser : public QObject
{
    Q_OBJECT

public:
    ScriptedUser()
        : m_source(qEnvironmentVariable("NORVA_USER_SOURCE"))
        , m_quit(qEnvironmentVariable("NORVA_USER_QUIT"))
        , m_segments(std::max(1, qEnvironmentVariableIntValue("NORVA_USER_SEGMENTS")))
        , m_merge(qEnvironmentVariableIntValue("NORVA_USER_MERGE") == 1)
        , m_output(qEnvironmentVariable("NORVA_USER_OUTPUT"))
    {
        connect(&m_timer, &QTimer::timeout, this, &ScriptedUser::step);
        m_timer.start(5);
        // Emitted as exec() returns, before main() lets the window go: what is left now was left by the
        // roads that ran inside the loop, not by the window's destructor.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &ScriptedUser::onLoopEnded);
    }

private slots:
    // The segment list's conversion run reports here; connected by name, as the program's types are not
    // visible to a plugin.
    void onProgress(int percent)
    {
        tell(QStringLiteral("progress %1").arg(percent));
        if (m_quitSent || percent <= 0)
            return;
        if (m_quit == QLatin1String("report")) {
            quit();
        } else if (m_quit == QLatin1String("second") && m_merge && percent >= 100 / m_segments) {
            quit();
        } else if (m_quit == QLatin1String("stopping")) {
            click(part("m_btnCancel"));
            tell(QStringLiteral("stop clicked"));
            quit();
        }
    }
    void onFileDone()
    {
        tell(QStringLiteral("file done"));
        if (!m_quitSent && m_quit == QLatin1String("second"))
            quit();
    }
    void onStopping() { tell(QStringLiteral("stopping")); }
    void onLoopEnded()
    {
        tell(QStringLiteral("loop ended"));
        if (m_output.isEmpty())
            return;
        QDirIterator it(m_output, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            tell(QStringLiteral("left ") + QDir(m_output).relativeFilePath(it.next()));
    }
    void onStateChanged(bool converting)
    {
        tell(converting ? QStringLiteral("converting") : QStringLiteral("ended"));
        if (!converting && !m_quitSent && m_quit != QLatin1String("none"))
            quit();
    }

private:
    enum class State
    {
        Drop,
        Import,
        Segments,
        Start,
        Running
    };

    // A control of the cut bar or of the segment list.
    QWidget* part(const char* name) const
    {
        QWidget* window = mainWindow();
        if (!window)
            return nullptr;
        for (const char* panel : { "m_videoCutToolbar", "m_videoItemDlg" }) {
            auto* holder = window->findChild<QWidget*>(QLatin1String(panel));
            if (QWidget* found = holder ? holder->findChild<QWidget*>(QLatin1String(name)) : nullptr)
                return found;
        }
        return nullptr;
    }
    static bool ready(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
    static void click(QWidget* w)
    {
        if (w)
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    void quit()
    {
        tell(QStringLiteral("signal"));
        m_quitSent = true;
        ::kill(::getpid(), SIGTERM);
    }

    void drop(QWidget* window)
    {
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(m_source) });
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        tell(QStringLiteral("dropped"));
    }

    bool follow(QWidget* window)
    {
        QObject* run = nullptr;
        for (QObject* o : window->findChildren<QObject*>()) {
            if (qstrcmp(o->metaObject()->className(), "ConversionRun") == 0)
                run = o;
        }
        if (!run)
            return false;
        const QMetaObject* from = run->metaObject();
        const QMetaObject* to = metaObject();
        const char* const links[][2]
            = { { "progress(int)", "onProgress(int)" }, { "fileDone()", "onFileDone()" },
                  { "stateChanged(bool)", "onStateChanged(bool)" }, { "stopping()", "onStopping()" } };
        for (const auto& link : links)
            connect(
                run, from->method(from->indexOfSignal(link[0])), this, to->method(to->indexOfSlot(link[1])));
        return true;
    }

    void step()
    {
        // A modal dialog (the import's progress, a message) is the program's business.
        if (QApplication::activeModalWidget() || m_state == State::Running)
            return;
        QWidget* window = mainWindow();
        if (!window)
            return;
        switch (m_state) {
        case State::Drop:
            drop(window);
            m_state = State::Import;
            break;
        case State::Import:
            if (!ready(part("m_btnConvert")))
                return;
            tell(QStringLiteral("imported"));
            m_state = State::Segments;
            break;
        case State::Segments:
            if (m_added + 1 < m_segments) {
                if (!ready(part("m_btnAddItem")))
                    return;
                click(part("m_btnAddItem"));
                ++m_added;
                return;
            }
            if (m_merge) {
                if (!ready(part("m_chkMerger")))
                    return;
                click(part("m_chkMerger"));
            }
            tell(QStringLiteral("segments %1%2").arg(m_segments).arg(m_merge ? " merged" : ""));
            m_state = State::Start;
            break;
        case State::Start:
            if (!follow(window))
                return;
            m_state = State::Running;
            click(part("m_btnConvert"));
            tell(QStringLiteral("started"));
            if (m_quit == QLatin1String("start"))
                quit();
            break;
        case State::Running:
            break;
        }
    }

    QTimer m_timer;
    const QString m_source;
    const QString m_quit;
    const int m_segments;
    const bool m_merge;
    const QString m_output;
    State m_state = State::Drop;
    int m_added = 0;
    bool m_quitSent = false;
};

} // namespace

// The plugin's entry: Qt makes the stand-in when the program starts.
class ScriptedUserPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ScriptedUser.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key == QLatin1String("scripteduser") ? new ScriptedUser : nullptr;
    }
};

#include "ScriptedUser.moc"
