// Resident memory of the main window holding segments of a 60 s 1080p file: one segment after the
// import, 100 segments (the rest added as the Add button does: the selected item copied, listed and
// given its row), then after deleting them all and importing and adding 100 again, for a few rounds.
// Targets: 100 segments at most 30 MB above one; each later round of 100 within 5 MB of the first.
//
// Usage (under xvfb-run): bench_segments_rss [--trim]   ($BENCH_1080P names a file made earlier by the same recipe, else
// one is made). --trim measures after malloc_trim, leaving out pages the allocator keeps free. Beside
// each figure, the heap in use tells memory still held by objects from pages the allocator keeps.
#include "BenchHome.h"
#include "AllocatorPolicy.h"
#include "BenchSource.h"
#include "MainWindow.h"
#include "QVideoCutManageDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

const int kSegments = 100;
const int kRounds = 4;

bool trim = false;

double rssMb()
{
    if (trim)
        malloc_trim(0);
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Bytes the allocator has handed out and not had back, over all arenas: tells retained objects from
// pages the allocator keeps.
double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Imports the file (its first segment), waits until the film strip is filled.
bool importOne(MainWindow& window, QVideoCutManageDlg& panel, const QString& path, int& strip)
{
    strip = 0;
    window.addImportFile({ path });
    if (!waitFor([&] { return !window.isImporting() && panel.rows().size() == 1; }, 60000))
        return false;
    waitFor([&] { return strip >= 10; }, 60000);
    settle(300);
    return true;
}

// RSS at 2 and at 50 segments, the slope between them apart from one-time costs of the first Add.
bool addSegments(MainWindow& window, QVideoCutManageDlg& panel, double& at2, double& at50)
{
    while (panel.rows().size() < kSegments) {
        if (panel.rows().size() == 2)
            at2 = rssMb();
        else if (panel.rows().size() == 50)
            at50 = rssMb();
        const int before = panel.rows().size();
        QMetaObject::invokeMethod(&window, "OnBtnAddItem");
        QApplication::processEvents();
        if (panel.rows().size() != before + 1)
            return false;
    }
    settle(300);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program's own main does, before any thread is made.
    AllocatorPolicy::apply();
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
    trim = QCoreApplication::arguments().contains(QStringLiteral("--trim"));

    QTemporaryDir work;
    const QString big = BenchSource::make1080p(work.path());
    if (big.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the input\n");
        return 1;
    }

    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto* panel = window.findChild<QVideoCutManageDlg*>();
    if (!panel) {
        std::fprintf(stderr, "no segment list\n");
        return 1;
    }
    int strip = 0;
    QObject::connect(
        panel, &QVideoCutManageDlg::seedLineImage, panel,
        [&](const QImage&, int generation) {
            if (quint32(generation) == panel->getFileID())
                ++strip;
        },
        Qt::QueuedConnection);

    std::vector<double> one, hundred;
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) {
            panel->ActionDeleteALL();
            settle(300);
            const double rss = rssMb();
            std::printf("         after delete-all %.1f MB (heap in use %.1f MB)\n", rss, heapMb());
        }
        if (!importOne(window, *panel, big, strip)) {
            std::fprintf(stderr, "the import did not list the file\n");
            return 1;
        }
        one.push_back(rssMb());
        double at2 = 0;
        double at50 = 0;
        if (!addSegments(window, *panel, at2, at50)) {
            std::fprintf(stderr, "Add stopped at %d segments\n", int(panel->rows().size()));
            return 1;
        }
        hundred.push_back(rssMb());
        const double heap = heapMb();
        std::printf("round %d: 1 segment %.1f MB, 2: %.1f MB, 50: %.1f MB, %d: %.1f MB (+%.1f MB; %.0f kB a "
                    "segment from 50 on; heap in use %.1f MB)\n",
            round + 1, one.back(), at2, at50, kSegments, hundred.back(), hundred.back() - one.back(),
            (hundred.back() - at50) * 1024 / (kSegments - 50), heap);
        std::fflush(stdout);
    }
    const double growth = hundred.front() - one.front();
    double drift = 0;
    for (size_t i = 1; i < hundred.size(); ++i)
        drift = std::max(drift, hundred[i] - hundred.front());
    std::printf("segment list memory, 60 s 1920x1080 H.264%s:\n", trim ? ", after malloc_trim" : "");
    std::printf("  %d segments above one: %.1f MB (target <= 30 MB)\n", kSegments, growth);
    std::printf("  after delete-all and %d again (%d rounds): at most %.1f MB above the first round (target "
                "<= 5 MB)\n",
        kSegments, kRounds - 1, drift);
    panel->ActionDeleteALL();
    return growth <= 30 && drift <= 5 ? 0 : 2;
}
