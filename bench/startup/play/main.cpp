// bench_startup_play [--long] [--media FILE]
//
// The player panel as the main window drives it, on a generated 60 s 1080p30 H.264/AAC file:
//  - open: from QPlayObject::SetVideoFile to the first picture swapped onto the screen (median of 5);
//  - resident memory while paused, and with --long after 60 s of play (growth per minute);
//  - pictures dropped during 10 s of play: expected from the position's advance at 30 fps, against the
//    pictures the surface uploaded and the frames it swapped;
//  - processor time of the whole process while paused (the still picture is handed over every 50 ms).
// Run under xvfb-run with SDL_AUDIODRIVER=dummy. Targets: first picture <= 0.25 s, RSS <= 300 MB growing
// < 10 MB/min, <= 2 % dropped, paused <= 15 % of a core.

#include "NorvaCodec.h"
#include "QPlayObject.h"
#include "QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "VideoShowState.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const double kFps = 30.0;

double rssMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool makeMedia(const QString& path)
{
    if (QFileInfo(path).size() > 0)
        return true;
    std::printf("making %s (60 s, 1920x1080, 30 fps, H.264/AAC) ...\n", qPrintable(path));
    std::fflush(stdout);
    const QStringList args { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=1920x1080:rate=30", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t",
        "60", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "60", "-c:a", "aac",
        "-b:a", "128k", "-ac", "2", path + ".part.mp4" };
    if (QProcess::execute(QStringLiteral("ffmpeg"), args) != 0)
        return false;
    return QFile::rename(path + ".part.mp4", path);
}

// Waits in an event loop, so the wait itself costs no processor time.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitExposed(QWidget& widget)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (widget.windowHandle() && widget.windowHandle()->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool longRun = args.contains(QStringLiteral("--long"));
    QString media = QDir(QStringLiteral(BENCH_MEDIA_DIR)).filePath(QStringLiteral("play_1080p30_60s.mp4"));
    const int mediaArg = args.indexOf(QStringLiteral("--media"));
    if (mediaArg > 0 && mediaArg + 1 < args.size())
        media = args.at(mediaArg + 1);
    if (!makeMedia(media)) {
        std::fprintf(stderr, "cannot make the media file (ffmpeg with libx264 needed)\n");
        return 1;
    }

    NcSetGlobalFlags_Global(1, 1);
    const int formats[] = { 0, 30 };
    NcSetVideoFrameFormats_Global(formats, 2);

    QVideoPlayDlg panel;
    panel.setGeometry(0, 0, 960, 600);
    panel.show();
    if (!waitExposed(panel)) {
        std::fprintf(stderr, "the panel was never exposed\n");
        return 1;
    }
    waitMs(200);
    const double rssEmpty = rssMegabytes();

    // Open to the first picture on screen: a swap after a picture was uploaded.
    std::unique_ptr<QPlayObject> owner;
    std::vector<double> opens;
    double rssFirstPaused = 0;
    for (int run = 0; run < 5; ++run) {
        owner.reset();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        owner.reset(new QPlayObject);
        const bool opened = owner->SetVideoFile(media, 0, 0);
        const double openedAt = double(clock.nsecsElapsed()) / 1e9;
        if (!opened || !panel.SetVideoPlay(media, owner->m_player)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(media));
            return 1;
        }
        const double lentAt = double(clock.nsecsElapsed()) / 1e9;
        auto* surface = panel.findChild<QYWVideoShowWidget*>();
        // The surface counts uploads over its life: this run's picture is one past the count at its start.
        const int uploadsBefore = surface->state().uploadedFrames;
        bool shown = false;
        double uploadedAt = 0;
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        const auto noteUpload = [&] {
            if (uploadedAt == 0 && surface->state().uploadedFrames > uploadsBefore)
                uploadedAt = double(clock.nsecsElapsed()) / 1e9;
        };
        const QMetaObject::Connection packed
            = QObject::connect(surface, &QYWVideoShowWidget::emitDrawImageData, surface, noteUpload);
        const QMetaObject::Connection planar
            = QObject::connect(surface, &QYWVideoShowWidget::emitDrawYUVImageData, surface, noteUpload);
        const QMetaObject::Connection watch = QObject::connect(surface, &QOpenGLWidget::frameSwapped, [&] {
            if (surface->state().uploadedFrames > uploadsBefore && !shown) {
                shown = true;
                loop.quit();
            }
        });
        if (!shown)
            loop.exec();
        QObject::disconnect(packed);
        QObject::disconnect(planar);
        QObject::disconnect(watch);
        if (!shown) {
            std::fprintf(stderr, "no picture within 10 s\n");
            return 1;
        }
        opens.push_back(double(clock.nsecsElapsed()) / 1e9);
        std::printf(
            "  run %d: opened %.3f s, lent and playing %.3f s, first upload %.3f s, on screen %.3f s\n", run,
            openedAt, lentAt, uploadedAt, opens.back());
        if (run == 0) {
            // As the application holds it: one source, paused.
            panel.OnBtnPause();
            waitMs(2000);
            rssFirstPaused = rssMegabytes();
        }
        waitMs(300);
    }
    std::sort(opens.begin(), opens.end());
    std::printf("open to first picture on screen: median %.3f s (min %.3f, max %.3f; target <= 0.25 s)\n",
        opens[opens.size() / 2], opens.front(), opens.back());

    auto* surface = panel.findChild<QYWVideoShowWidget*>();
    int swaps = 0;
    QObject::connect(surface, &QOpenGLWidget::frameSwapped, [&] { ++swaps; });

    // Pictures dropped in 10 s of play from the start.
    panel.PlayProValueChange(0.0);
    panel.OnBtnPlay();
    waitMs(500);
    const uint64_t startPosition = NcGetPlayTime_Player(owner->m_player);
    const int startUploads = surface->state().uploadedFrames;
    const int startDrops = surface->droppedFrames();
    const int startSwaps = swaps;
    QElapsedTimer playClock;
    playClock.start();
    waitMs(10000);
    const uint64_t endPosition = NcGetPlayTime_Player(owner->m_player);
    const int uploads = surface->state().uploadedFrames - startUploads;
    const int queueDrops = surface->droppedFrames() - startDrops;
    const int swapped = swaps - startSwaps;
    const double expected = double(endPosition - startPosition) / 1e6 * kFps;
    const double dropped = std::max(0.0, expected - uploads);
    std::printf(
        "10 s of play (%.2f s of position): %.0f pictures due, %d uploaded, %d swapped, %d dropped at the "
        "queue; dropped %.2f %% (target <= 2 %%)\n",
        double(endPosition - startPosition) / 1e6, expected, uploads, swapped, queueDrops,
        expected > 0 ? 100.0 * dropped / expected : 0.0);

    // Paused: memory and processor time.
    panel.OnBtnPause();
    waitMs(2000);
    const double rssPaused = rssMegabytes();
    const double cpu0 = cpuSeconds();
    QElapsedTimer pausedClock;
    pausedClock.start();
    waitMs(5000);
    const double pausedCpu = (cpuSeconds() - cpu0) / (double(pausedClock.nsecsElapsed()) / 1e9);
    std::printf(
        "paused: RSS %.1f MB after the first open, %.1f MB after five opens and 10 s of play (empty panel "
        "%.1f MB; target <= 300 MB); processor %.1f %% of a core (target <= 15 %%)\n",
        rssFirstPaused, rssPaused, rssEmpty, 100.0 * pausedCpu);

    if (longRun) {
        panel.PlayProValueChange(0.0);
        panel.OnBtnPlay();
        waitMs(5000);
        const double rssEarly = rssMegabytes();
        QElapsedTimer minute;
        minute.start();
        while (minute.elapsed() < 55000)
            waitMs(1000);
        const double rssLate = rssMegabytes();
        const double minutes = (double(minute.elapsed()) + 5000.0) / 60000.0;
        std::printf(
            "after %.0f s of play: RSS %.1f MB, %+.1f MB since 5 s of play (%+.1f MB/min; target < 10)\n",
            minutes * 60, rssLate, rssLate - rssEarly, (rssLate - rssEarly) / (minutes - 5.0 / 60.0));
    } else {
        std::printf("(run with --long for RSS after 60 s of play)\n");
    }
    panel.OnBtnStop();
    owner.reset();
    return 0;
}
