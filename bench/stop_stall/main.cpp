// The longest stall of the GUI thread around a Stop during a 1080p encode, in the main window. A 60 s
// 1080p H.264/AAC source is re-encoded at 1080p; once the encode has run for a while, the cut bar's Stop
// is clicked. From just before the click until the window hears of the run's end, a 0-ms timer on the
// GUI thread records the longest gap between two of its turns (the longest time the window could not
// answer), and the time from the click to the end. For comparison, the same heartbeat runs for a second
// of the encode right before the Stop: the stalls the machine's load alone gives the GUI thread; and one
// repaint of the Stop button is timed, as the click repaints it at once three times (press, release,
// disabled). Each try also checks that the stop left nothing behind in the output folder.
// Prints each try, then the median and the worst over the tries, in milliseconds.
//
// Usage: bench_stop_stall [tries [encode-ms]]   (10 tries, 1500 ms of encoding before each Stop)
// $BENCH_1080P names a source made earlier by the benches' recipe; otherwise one is made in a temporary
// folder. Needs a display for the player's video surface: run under xvfb-run when there is none. There
// every repaint composes the whole window through Mesa's software OpenGL, which on a loaded machine
// costs tens of milliseconds a time; with QT_QPA_PLATFORM=offscreen the window is drawn without OpenGL
// (the video surface stays empty and Qt warns of it), which leaves the stop's own share. To see the
// window on a loaded machine with few processors, pin it: taskset -c 0,1 bench_stop_stall.

#include "AttributeSetting.h"
#include "BenchHome.h"
#include "BenchSource.h"
#include "BenchStats.h"
#include "MainWindow.h"
#include "QConverterOperate.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "SmallMp4Output.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <vector>

namespace {

// The heartbeat's look at the encode alone, right before each Stop.
constexpr int kBaselineMs = 1000;

using BenchStats::maximum;
using BenchStats::median;

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Files and folders below root.
int entriesUnder(const QString& root)
{
    int count = 0;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

void click(QWidget* button)
{
    if (!button->isVisible() || !button->isEnabled())
        fail(qPrintable(button->objectName() + " cannot be clicked"));
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    const int tries = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int encodeMs = argc > 2 ? std::max(0, atoi(argv[2])) : 1500;
    QTemporaryDir work;
    const QString path = BenchSource::make1080p(work.path());
    if (path.isEmpty())
        fail("could not make the source");

    MainWindow window;
    window.resize(1280, 800);
    window.show();
    // The output goes under the bench's own folder: the import names the source's folder in it.
    QConverterOperate::setConverterPath(work.path() + QStringLiteral("/Converted/"));
    const QString root = QConverterOperate::getConverterPath();
    window.addImportFile(QStringList { path });
    if (!QTest::qWaitFor([&] { return !window.isImporting(); }, 60000))
        fail("the import did not end");
    auto* bar = window.findChild<QVideoCutDlg*>();
    auto* list = window.findChild<QVideoCutManageDlg*>();
    if (!bar || !list || !bar->getItemInfo())
        fail("the source was not imported");
    QWidget* start = bar->findChild<QWidget*>(QStringLiteral("m_btnConvert"));
    QWidget* stop = bar->findChild<QWidget*>(QStringLiteral("m_btnCancel"));
    if (!start || !stop)
        fail("no Start or Stop button");
    // A 1080p output at the bit rates a camera would use.
    useMp4Output(1920, 1080, 8000, 48000, 128);

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    qint64 longestEndedAt = 0;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (now - last > longest) {
            longest = now - last;
            longestEndedAt = now;
        }
        last = now;
    });
    qint64 endedAt = -1;
    QEventLoop waitForEnd;
    QObject::connect(list, &QVideoCutManageDlg::emitIsStartConverter, [&](bool converting) {
        if (converting || endedAt >= 0)
            return;
        endedAt = clock.nsecsElapsed();
        // The turn that ends here counts too.
        if (endedAt - last > longest) {
            longest = endedAt - last;
            longestEndedAt = endedAt;
        }
        waitForEnd.quit();
    });

    cpu_set_t cpus;
    const int processors = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    std::printf("Stop during a 1080p encode (1080p H.264/AAC out), %d tries, %d ms of encoding before each "
                "Stop, %d processors\n",
        tries, encodeMs, processors);
    std::vector<double> stalls, ends, baselines, paints;
    for (int t = 0; t < tries; ++t) {
        click(start);
        if (!MainWindow::isConverting())
            fail("the run did not start");
        QTest::qWait(encodeMs);
        if (!MainWindow::isConverting())
            fail("the run ended before its Stop");
        // The same heartbeat over the encode just before the Stop: what the machine's load alone costs.
        longest = 0;
        last = clock.nsecsElapsed();
        heartbeat.start();
        QEventLoop idle;
        QTimer::singleShot(kBaselineMs, &idle, &QEventLoop::quit);
        idle.exec();
        heartbeat.stop();
        const double baseline = double(std::max(longest, clock.nsecsElapsed() - last)) / 1e6;
        // The Stop button draws itself at once on press, release and disable: one such drawing, whose cost
        // (the whole window composed again) is the click's least.
        const qint64 paintFrom = clock.nsecsElapsed();
        stop->repaint();
        const double paint = double(clock.nsecsElapsed() - paintFrom) / 1e6;
        if (!MainWindow::isConverting())
            fail("the run ended before its Stop");
        endedAt = -1;
        longest = 0;
        last = clock.nsecsElapsed();
        const qint64 clicked = last;
        heartbeat.start();
        click(stop);
        const double inClick = double(clock.nsecsElapsed() - clicked) / 1e6;
        if (endedAt < 0) {
            QTimer::singleShot(60000, &waitForEnd, &QEventLoop::quit);
            waitForEnd.exec();
        }
        heartbeat.stop();
        if (endedAt < 0)
            fail("the run did not end within a minute of its Stop");
        const double stall = double(longest) / 1e6;
        const double end = double(endedAt - clicked) / 1e6;
        stalls.push_back(stall);
        ends.push_back(end);
        baselines.push_back(baseline);
        paints.push_back(paint);
        // The stopped run's last reports still on their way.
        QTest::qWait(200);
        const int left = entriesUnder(root);
        // Where the longest stall ended, from the click; and how long the click itself took.
        const double stallEnd = double(longestEndedAt - clicked) / 1e6;
        std::printf(
            "  try %2d: longest GUI stall %7.1f (ending %7.1f after the click)   in the click %7.1f   "
            "Stop -> run's end %7.1f   before the Stop %7.1f   one repaint of Stop %6.1f%s\n",
            t + 1, stall, stallEnd, inClick, end, baseline, paint,
            left ? qPrintable(QString::asprintf("   (%d entries left in the output folder)", left)) : "");
        std::fflush(stdout);
    }
    std::printf("longest GUI stall from the Stop click to the run's end (ms): median %7.1f  worst %7.1f\n",
        median(stalls), maximum(stalls));
    std::printf("Stop click to the run's end (ms):                           median %7.1f  worst %7.1f\n",
        median(ends), maximum(ends));
    std::printf("longest GUI stall in the %d ms of encoding before the Stop:  median %7.1f  worst %7.1f\n",
        kBaselineMs, median(baselines), maximum(baselines));
    std::printf("one repaint of the Stop button before the Stop (ms):          median %7.1f  worst %7.1f\n",
        median(paints), maximum(paints));
    return 0;
}
