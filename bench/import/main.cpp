// Importing 20 copies of a fixture with MainWindow::addImportFile: the time until the 20th file is
// listed (opened in the player, given its row and time line; the import ends right after it), and the
// GUI thread's longest stall meanwhile, measured as the worst lateness of a 10 ms timer. Set against 20
// ffprobe runs of the same files, one after the other, and, since each of those starts and loads FFmpeg
// where our library is loaded once, against one ffmpeg process opening and probing the 20 files as its
// inputs, less an empty start of ffmpeg measured beside it. The three run in alternating order. Targets:
// at most 1.0x the ffprobe time, a stall of at most 150 ms. Medians are printed with the range over the
// runs, then the paired ratios. Run it under xvfb-run.
// On a loaded machine the lateness also counts time the GUI thread waited for a processor; the
// thread's own processor time between two ticks is printed beside it as the work part of the stall.
#include "BenchCost.h"
#include "BenchHome.h"
#include "MainWindow.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kFiles = 20;
const int kRuns = 5;

struct ImportRun
{
    double listed = 0; // seconds until the 20th file was listed
    double stall = 0; // worst lateness of the 10 ms timer, seconds
    // The first tick's lateness: the turn that starts the import (the previous list cleared, the
    // previous player closed, the progress dialog opened); and the worst one after it, the files' turns.
    double firstStall = 0;
    double filesStall = 0;
    double busy = 0; // most processor time the GUI thread used between two ticks, seconds
};

double threadCpu()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

ImportRun importOnce(MainWindow& window, const QStringList& paths)
{
    ImportRun run;
    QElapsedTimer clock;
    QElapsedTimer tick;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    double cpu = threadCpu();
    bool first = true;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double late = tick.nsecsElapsed() / 1e9 - 0.010;
        run.stall = std::max(run.stall, late);
        if (first)
            run.firstStall = late;
        else
            run.filesStall = std::max(run.filesStall, late);
        first = false;
        tick.restart();
        const double now = threadCpu();
        run.busy = std::max(run.busy, now - cpu);
        cpu = now;
    });
    tick.start();
    cpu = threadCpu();
    timer.start();
    clock.start();
    // Returns once the import has ended: its dialog closes after the last file is listed.
    window.addImportFile(paths);
    while (window.isImporting())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    run.listed = clock.nsecsElapsed() / 1e9;
    timer.stop();
    const int count = YwVideoConvertManager::getConvertManagerObject(nullptr)->GetItemCount();
    if (count != kFiles)
        std::fprintf(stderr, "only %d of %d files listed\n", count, kFiles);
    // The last file plays on: stopped, so that its decoding does not slow the ffprobe runs.
    emit window.emitStopPlay();
    QApplication::processEvents();
    return run;
}

double ffprobeAll(const QStringList& paths)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString& path : paths) {
        QProcess probe;
        probe.start("ffprobe", { "-v", "error", "-show_format", "-show_streams", path });
        probe.waitForFinished(-1);
        probe.readAllStandardOutput();
    }
    return clock.nsecsElapsed() / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "median (min-max)" with the values scaled.
QByteArray spread(const std::vector<double>& values, double scale, const char* format)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(QString::asprintf(format, median(values) * scale), QString::asprintf(format, *low * scale),
            QString::asprintf(format, *high * scale))
        .toLatin1();
}

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    // On an X display, as the program runs: offscreen the player's surface has no OpenGL and draws
    // nothing, which would leave out the drawing's share of the work.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    const QString source = QStringLiteral(BENCH_FIXTURES "/h264_aac.mp4");
    QTemporaryDir files;
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = files.path() + QStringLiteral("/copy%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
        if (!QFile::copy(source, path)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            return 1;
        }
        paths << path;
    }

    MainWindow window;
    window.show();
    QApplication::processEvents();

    ffprobeAll(paths); // warms the file cache for every side
    QStringList oneProbe { "-nostdin", "-v", "error", "-y" };
    for (const QString& path : paths)
        oneProbe << "-i" << path;
    // ffmpeg wants an output: one of no length ends it once the inputs are open.
    oneProbe << "-t" << "0" << "-f" << "null" << "-";
    std::vector<double> listed, stalls, firstStalls, filesStalls, busy, probes, ratios;
    QList<BenchCost> ours, eachProbe, oneFfmpeg;
    for (int run = 0; run < kRuns; ++run) {
        const QList<std::function<void()>> steps {
            [&] {
                ImportRun r;
                BenchCost c = BenchCost::measure(false, [&] {
                    r = importOnce(window, paths);
                    return true;
                });
                c.wall = r.listed;
                ours << c;
                listed.push_back(r.listed);
                stalls.push_back(r.stall);
                firstStalls.push_back(r.firstStall);
                filesStalls.push_back(r.filesStall);
                busy.push_back(r.busy);
            },
            [&] {
                eachProbe << BenchCost::measure(true, [&] {
                    probes.push_back(ffprobeAll(paths));
                    return true;
                });
            },
            [&] { oneFfmpeg << BenchCost::measureTool("ffmpeg", oneProbe); },
        };
        // Each run starts with the next side.
        for (int i = 0; i < steps.size(); ++i)
            steps[(i + run) % steps.size()]();
        ratios.push_back(listed.back() / probes.back());
    }
    std::printf(
        "import of %d files (h264_aac.mp4, 10 s 320x240), median (min-max) of %d runs:\n", kFiles, kRuns);
    std::printf("  20th file listed after   %s s\n", spread(listed, 1, "%.3f").constData());
    std::printf("  20 ffprobe runs          %s s\n", spread(probes, 1, "%.3f").constData());
    std::printf("  ratio                    %sx (target <= 1.0x)\n", spread(ratios, 1, "%.2f").constData());
    std::printf(
        "  worst GUI stall          %s ms (target <= 150 ms)\n", spread(stalls, 1000, "%.1f").constData());
    std::printf("  of which GUI thread busy %s ms\n", spread(busy, 1000, "%.1f").constData());
    std::printf("    the import's first turn %s ms (the previous list and player let go)\n",
        spread(firstStalls, 1000, "%.1f").constData());
    std::printf("    the files' turns        %s ms\n", spread(filesStalls, 1000, "%.1f").constData());
    BenchCost::reportPaired("import, 20 ffprobe processes", ours, eachProbe, "ffprobe");
    BenchCost::reportPaired("import, one ffmpeg process with the 20 files as inputs", ours, oneFfmpeg);
    return 0;
}
