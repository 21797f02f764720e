// The edit window on a 60 s 1080p30 H.264/AAC source made at run time:
// 1. exec() to the first picture the preview shows of the opened file (the 100 ms delay before loading
//    included): the first picture handed to one of the window's video surfaces after it says it is loaded,
//    or the player's first time report then, whichever comes first;
// 2. OK pressed to the window destroyed (exec() returning, the caller's reads, the destructor);
// 3. resident memory growth from before the window to its largest while open.
// Each figure is the worst of the runs, printed with its target and PASS or over. As in the application,
// where the window opens over the main window and its player surface, an OpenGL video surface is shown
// before the first run, inside a top-level window as the main window's is (so the driver and the
// window composition are set up as they are there), and a player holds the source open on its first
// picture, as the main window's player does.
//
// Usage: bench_edit_window [work folder] [runs]   (run it under xvfb-run with SDL_AUDIODRIVER=dummy)
//   A given folder keeps the source for the next run; without one (or with "") it is made in a temporary
//   folder, removed at the end. 3 runs by default.

#include "BenchHome.h"
#include "BenchSource.h"
#include "NorvaCodec.h"
#include "QVideoEditingDlg.h"
#include "QYWBaseButton.h"
#include "QYWVideoShowWidget.h"
#include "VideoShowState.h"
#include "YWPlayerManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

unsigned takePicture(void* user, void*)
{
    ++*static_cast<int*>(user);
    return 1;
}

void report(const char* what, double value, double target, const char* unit)
{
    std::printf("%-40s %8.1f %s  (target <= %.0f %s)  %s\n", what, value, unit, target, unit,
        value <= target ? "PASS" : "over");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchHome home;
    QTemporaryDir temp;
    const QString work = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QDir().mkpath(work);
    const QString source = BenchSource::make1080p(work, 60);
    if (source.isEmpty()) {
        std::fprintf(stderr, "could not make the source\n");
        return 1;
    }
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    NcSetGlobalFlags_Global(1, 1);
    NcSetVideoFrameFormats_Global(formats, 2);

    // The main window: a frameless top-level whose player panel holds the surface. A surface inside a
    // painted window is drawn through the window's OpenGL composition, as the edit window's are, which a
    // surface alone on screen is not.
    QWidget mainWindow;
    mainWindow.setWindowFlags(Qt::FramelessWindowHint);
    mainWindow.resize(720, 530);
    auto* mainSurface = new QYWVideoShowWidget(&mainWindow);
    mainSurface->setGeometry(10, 40, 700, 300);
    mainWindow.show();
    QElapsedTimer exposeWait;
    exposeWait.start();
    while (!mainSurface->isValid() && exposeWait.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The composition that shows the surface follows its set-up in the same flush.
    QApplication::processEvents();

    int mainPictures = 0;
    void* mainPlayer = NcCreate_Player(-1);
    NcSetVideoFrameHandle_Player(mainPlayer, &takePicture, &mainPictures);
    if (NcOpenEx_Player(mainPlayer, source.toUtf8().constData(), 0, 0, 0, 0)) {
        NcSeek_Player(mainPlayer, 0);
        NcRefreshVideoFrame_Player(mainPlayer);
    }

    double worstOpen = 0, worstClose = 0, worstRss = 0;
    for (int run = 0; run < runs; ++run) {
        const double before = residentMb();
        double peak = before;
        double openMs = -1;
        QElapsedTimer clock;
        auto* dlg = new QVideoEditingDlg;
        dlg->setVideoFile(source, 0, 0);
        VEEditConfig config;
        dlg->setEditConfig(config);
        QObject::connect(dlg->player(), &YWPlayerManager::emitPlayTime2, dlg, [&] {
            if (openMs < 0 && dlg->isLoaded())
                openMs = clock.nsecsElapsed() / 1e6;
        });
        // The surface's own upload is connected first, so it has run when these see the signal.
        const QList<QYWVideoShowWidget*> surfaces = dlg->findChildren<QYWVideoShowWidget*>();
        for (QYWVideoShowWidget* surface : surfaces) {
            auto uploaded = [&, surface] {
                if (openMs < 0 && dlg->isLoaded() && surface->state().uploadedFrames > 0)
                    openMs = clock.nsecsElapsed() / 1e6;
            };
            QObject::connect(surface, &QYWVideoShowWidget::emitDrawYUVImageData, dlg, uploaded);
            QObject::connect(surface, &QYWVideoShowWidget::emitDrawImageData, dlg, uploaded);
        }
        if (run == 0)
            std::printf("video surfaces watched: %d\n", int(surfaces.size()));
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, dlg, [&] {
            peak = std::max(peak, residentMb());
            // Two seconds of playing after the first picture, then OK.
            if (openMs >= 0 && clock.elapsed() > openMs + 2000) {
                watch.stop();
                clock.restart();
                dlg->findChild<QYWBaseButton*>(QStringLiteral("m_btnOK"))->click();
            }
        });
        watch.start(20);
        clock.start();
        dlg->exec();
        VEEditConfig out;
        dlg->hideMediaForm();
        dlg->getEditConfig(out);
        delete dlg;
        const double closeMs = clock.nsecsElapsed() / 1e6;
        std::printf(
            "run %d: open %.1f ms, close %.1f ms, RSS +%.1f MB\n", run + 1, openMs, closeMs, peak - before);
        worstOpen = std::max(worstOpen, openMs);
        worstClose = std::max(worstClose, closeMs);
        worstRss = std::max(worstRss, peak - before);
    }
    NcStop_Player(mainPlayer);
    NcClose_Player(mainPlayer);
    NcRelease_Player(mainPlayer);
    report("exec() to the first picture", worstOpen, 500, "ms");
    report("OK to the window destroyed", worstClose, 200, "ms");
    report("RSS growth while open", worstRss, 250, "MB");
    return 0;
}
