// Stop's answer on the GUI thread while an import reads a file that never yields a picture: a program
// stream's first 4 KiB, then a gibibyte of zeros (a hole, no disk space), whose demuxer searches the zeros
// for a start code inside one read. For the player's open (ImportOpen) and the probe (ImportWorker), each
// try times the call that stops it (what the GUI thread waits) and, apart, how long the same open or probe
// takes to end by itself at the library's read bound. Prints each try, then medians, in milliseconds.
//
// Usage: bench_stop_answer [tries]   (5 tries)

#include "ImportOpen.h"
#include "ImportWorker.h"
#include "NorvaLibrary.h"
#include "QPlayObject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Waits with the event loop running until done holds or ms pass.
template <typename F> bool spin(F done, int ms = 600000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int tries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QFile vob(QStringLiteral(BENCH_FIXTURES "/dvd_title.vob"));
    const QString path = dir.filePath(QStringLiteral("zeros.mpg"));
    QFile file(path);
    if (!vob.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)
        || file.write(vob.read(4096)) != 4096 || !file.resize(qint64(1) << 30)) {
        std::fprintf(stderr, "cannot make the source\n");
        return 1;
    }
    file.close();

    std::vector<double> openStop, openOwn, probeStop, probeOwn;
    for (int i = 0; i < tries; ++i) {
        ImportOpen open;
        QElapsedTimer t;
        t.start();
        open.start(path);
        spin([&] { return !open.isRunning(); });
        open.take();
        openOwn.push_back(t.elapsed());

        open.start(path);
        QThread::msleep(50);
        t.restart();
        open.cancel();
        openStop.push_back(t.nsecsElapsed() / 1e6);
        spin([&] { return !open.isRunning() && !NorvaLibrary::IsInterruptHeld(); });
        open.take();

        ImportWorker worker;
        bool finished = false;
        QObject::connect(&worker, &ImportWorker::finished, &app, [&] { finished = true; });
        t.restart();
        worker.start({ path });
        spin([&] { return finished; });
        probeOwn.push_back(t.elapsed());
        worker.join();

        finished = false;
        worker.start({ path });
        QThread::msleep(50);
        t.restart();
        worker.stop();
        probeStop.push_back(t.nsecsElapsed() / 1e6);
        spin([&] { return finished && !NorvaLibrary::IsInterruptHeld(); });
        worker.join();
        std::printf("try %d: open stop %.2f (by itself %.0f), probe stop %.2f (by itself %.0f)\n", i + 1,
            openStop.back(), openOwn.back(), probeStop.back(), probeOwn.back());
    }
    std::printf("median: open stop %.2f ms (by itself %.0f ms), probe stop %.2f ms (by itself %.0f ms)\n",
        median(openStop), median(openOwn), median(probeStop), median(probeOwn));
    return 0;
}
