#include "BenchCost.h"

#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

namespace {
double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double cpuOf(int who)
{
    rusage u {};
    getrusage(who, &u);
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}
} // namespace

BenchCost BenchCost::measure(bool tool, const std::function<bool()>& work)
{
    const int who = tool ? RUSAGE_CHILDREN : RUSAGE_SELF;
    const double cpu0 = cpuOf(who);
    QElapsedTimer t;
    t.start();
    if (!work())
        std::fprintf(stderr, "%s run failed\n", tool ? "tool" : "library");
    BenchCost c;
    c.wall = double(t.nsecsElapsed()) / 1e9;
    c.cpu = cpuOf(who) - cpu0;
    return c;
}

BenchCost BenchCost::measureFfmpeg(const QStringList& args)
{
    return measure(true, [&] {
        return runTool("ffmpeg", QStringList { "-nostdin", "-v", "error", "-y" } + args);
    });
}

bool BenchCost::runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

BenchCost BenchCost::best(const QList<BenchCost>& costs)
{
    BenchCost b = costs.first();
    for (const BenchCost& c : costs) {
        if (c.wall < b.wall)
            b = c;
    }
    return b;
}

void BenchCost::report(const char* name, const BenchCost& ours, const BenchCost& ffmpeg)
{
    std::printf(
        "%-22s library %7.3f s (cpu %7.3f s)   ffmpeg %7.3f s (cpu %7.3f s)   wall x%.3f  cpu x%.3f\n", name,
        ours.wall, ours.cpu, ffmpeg.wall, ffmpeg.cpu, ours.wall / ffmpeg.wall, ours.cpu / ffmpeg.cpu);
}
