// The format chooser's cost to the user: its share of the application's start-up (create the
// chooser, which loads both profile lists, apply the stored choice and compute the encode record)
// and the time from a "Format" click to the dialog on screen. Each start-up runs in a fresh child
// process (the chooser exists once per process), in a throw-away HOME; the openings repeat in one.

#include "BenchStats.h"
#include "FormatWidget.h"
#include "QVideoSettingXml.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const int kStartups = 7;
const int kOpenings = 15;

QString get(const char* section, const char* key, const char* fallback)
{
    return QVideoSettingXml::GetItemValue(section, key, fallback);
}

// The main window's calls at start-up.
FormatWidget* startUp()
{
    get("LOSSLESS_ITEM", "Lossless_convert", "N");
    QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "N");
    const bool lossless = get("LOSSLESS_ITEM", "Lossless_convert", "Y") == "Y";
    FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
    if (!lossless)
        chooser->setFormatId(
            get("FormatSet", "Format_cate", "General Video"), get("FormatSet", "Format_ID", "4000"), true);
    else
        chooser->setFormatIdLossLess(get("FormatSet", "Format_cate_lossless", "General Video"),
            get("FormatSet", "Format_ID_lossless", "3000"), true);
    chooser->setDefaultSet();
    const int quality = get("VIDEO_QUALITY_ITEM", "quality_value", "1").toInt();
    if (!lossless)
        chooser->InitCustomizeFormat();
    else
        chooser->InitLossless();
    chooser->setDefaultQuality(QualityItem(quality));
    chooser->saveDefaultQuality();
    return chooser;
}

// Ends the modal loop at the first paint after the dialog is shown, noting when that was.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QElapsedTimer& clock)
        : m_clock(clock)
    {
    }
    double ms = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && ms < 0) {
            ms = m_clock.nsecsElapsed() / 1e6;
            auto* chooser = static_cast<FormatWidget*>(watched);
            QTimer::singleShot(0, chooser, [chooser] { chooser->OnBtnCancel(); });
        }
        return false;
    }

private:
    QElapsedTimer& m_clock;
};

// The main window's "Format" action, up to the dialog painted.
double openOnce(FormatWidget* chooser)
{
    QElapsedTimer clock;
    FirstPaint paint(clock);
    chooser->installEventFilter(&paint);
    clock.start();
    const bool lossless = get("LOSSLESS_ITEM", "Lossless_convert", "Y") == "Y";
    if (!lossless)
        chooser->setFormatId(
            get("FormatSet", "Format_cate", "General Video"), get("FormatSet", "Format_ID", "4000"), true);
    else
        chooser->setFormatIdLossLess(get("FormatSet", "Format_cate_lossless", "General Video"),
            get("FormatSet", "Format_ID_lossless", "3000"), true);
    chooser->setDefaultSet();
    chooser->move(100, 100);
    chooser->OnShowSettingDlg(false);
    if (!lossless)
        chooser->InitCustomizeFormat();
    else
        chooser->InitLossless();
    chooser->setDefaultQuality(QualityItem(get("VIDEO_QUALITY_ITEM", "quality_value", "1").toInt()));
    chooser->exec();
    chooser->removeEventFilter(&paint);
    return paint.ms;
}

// Processor time of this thread, in ms: on a busy machine the wall time also counts the waits for
// a core, this does not.
double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

using BenchStats::median;

// One start-up, then the openings; prints "startup <ms>" and "open <ms>" lines for the parent.
int child()
{
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsSet("BENCH_BREAKDOWN")) {
        // Where a start-up's time goes: the two lists, the dialog, one key-store read.
        FormatWidget::encodingReader();
        FormatWidget::losslessReader();
        std::printf("lists %.3f\n", clock.nsecsElapsed() / 1e6);
        clock.restart();
        QVideoSettingXml::GetItemValue("X", "y", "z");
        std::printf("one key read %.3f\n", clock.nsecsElapsed() / 1e6);
        clock.restart();
        FormatWidget::getFormatWidget(nullptr);
        std::printf("dialog %.3f\n", clock.nsecsElapsed() / 1e6);
        clock.restart();
    }
    const double cpu = cpuMs();
    startUp();
    std::printf("startup %.3f\n", clock.nsecsElapsed() / 1e6);
    std::printf("startupcpu %.3f\n", cpuMs() - cpu);
    FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
    for (int i = 0; i < kOpenings; ++i)
        std::printf("open %.3f\n", openOnce(chooser));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child") {
        QApplication app(argc, argv);
        return child();
    }

    QCoreApplication app(argc, argv);
    std::vector<double> startups;
    std::vector<double> startupCpu;
    std::vector<double> firstOpenings;
    std::vector<double> openings;
    for (int run = 0; run < kStartups; ++run) {
        // A fresh HOME each run: a first start with no settings files, as after installation.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        if (!env.contains("QT_QPA_PLATFORM"))
            env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), { "--child" });
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            std::fprintf(stderr, "child run failed: %s\n", process.readAllStandardError().constData());
            return 1;
        }
        bool first = true;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            const double ms = parts.at(1).toDouble();
            if (parts.at(0) == "startup") {
                startups.push_back(ms);
            } else if (parts.at(0) == "startupcpu") {
                startupCpu.push_back(ms);
            } else if (parts.at(0) == "open") {
                (first ? firstOpenings : openings).push_back(ms);
                first = false;
            }
        }
    }
    if (startups.empty() || firstOpenings.empty()) {
        std::fprintf(stderr, "no measurements\n");
        return 1;
    }
    std::printf("format chooser, %d fresh start-ups, %d openings each (offscreen)\n", kStartups, kOpenings);
    std::printf("start-up share (create, both lists, stored choice, record): median %.1f ms, best %.1f ms, "
                "CPU median %.1f ms (target 150 ms)\n",
        median(startups), *std::min_element(startups.begin(), startups.end()), median(startupCpu));
    std::printf(
        "\"Format\" click to shown, first opening:   median %.1f ms (target 50 ms)\n", median(firstOpenings));
    std::printf(
        "\"Format\" click to shown, later openings:  median %.1f ms (target 50 ms)\n", median(openings));
    return 0;
}
