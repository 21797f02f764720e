/*
 * Measures the wall and processor time of a piece of work, in this process or in a child process,
 * and prints how two sets of such costs compare. The tool measurements run a program through
 * measure, then time a bare start of the same program and store both in one cost. alternate fills
 * two lists round by round, and reportPaired divides them index by index, so equal indexes must
 * belong to the same round. A failed run is reported on stderr but still yields a cost.
 */
#include "BenchCost.h"
#include "BenchStats.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <sys/resource.h>

namespace {
double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

using BenchStats::Spread;
using BenchStats::spreadOf;

// Runs a tool to its end; its error output is kept, and shown when it fails.
bool runCaptured(const QString& program, const QStringList& args, QByteArray& said)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    // The wait has no time limit, so a tool that hangs holds the bench. A program that cannot be
    // started makes the wait itself return false.
    const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    said = p.readAllStandardError();
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), said.constData());
    return ok;
}

// The figures are running totals, so callers subtract two readings. Children count once they have
// ended and been waited for, which runCaptured has done before the second reading.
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
    // The wall clock is read before the processor time, which keeps that query out of it.
    c.wall = double(t.nsecsElapsed()) / 1e9;
    c.cpu = cpuOf(who) - cpu0;
    c.child = tool;
    return c;
}

BenchCost BenchCost::measureFfmpeg(const QStringList& args)
{
    QByteArray said;
    // The benchmark line is an information message: the level lets it through, and the stream listing
    // that comes with it is read here rather than shown.
    BenchCost cost = measure(true, [&] {
        return runCaptured("ffmpeg",
            QStringList { "-nostdin", "-hide_banner", "-nostats", "-v", "info", "-benchmark", "-y" } + args, said);
    });
    // "bench: utime=0.123s stime=0.045s rtime=0.200s"
    for (const QByteArray& line : said.split('\n')) {
        double user = 0;
        double system = 0;
        double real = 0;
        // The sample line above gives workWall 0.200 and workCpu 0.123 + 0.045 = 0.168. Without a
        // matching line both keep the values measure left in them.
        if (std::sscanf(line.constData(), "bench: utime=%lfs stime=%lfs rtime=%lfs", &user, &system, &real) == 3) {
            cost.workWall = real;
            cost.workCpu = user + system;
        }
    }
    // Taken after the run as a separate process, so it adds nothing to cost.wall or cost.cpu.
    const BenchCost start = measureStart("ffmpeg");
    cost.startWall = start.wall;
    cost.startCpu = start.cpu;
    return cost;
}

BenchCost BenchCost::measureTool(const QString& program, const QStringList& args)
{
    QByteArray said;
    BenchCost cost = measure(true, [&] { return runCaptured(program, args, said); });
    const BenchCost start = measureStart(program);
    cost.startWall = start.wall;
    cost.startCpu = start.cpu;
    return cost;
}

// The program must accept these two options and exit; otherwise the failure is printed and its
// time is still used as the start.
BenchCost BenchCost::measureStart(const QString& program)
{
    QByteArray said;
    return measure(true, [&] { return runCaptured(program, { "-hide_banner", "-version" }, said); });
}

bool BenchCost::runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Needs at least one cost. The lowest wall time decides, and its processor time comes from that
// same run, even if another run used less.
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

// The side that goes first changes each round: ours, theirs, then theirs, ours. A steady drift in
// the machine's load therefore doesn't always favour one side. Results are appended to what the
// lists already hold.
void BenchCost::alternate(int runs, QList<BenchCost>& ours, const std::function<BenchCost()>& measureOurs,
    QList<BenchCost>& theirs, const std::function<BenchCost()>& measureTheirs)
{
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            ours << measureOurs();
            theirs << measureTheirs();
        } else {
            theirs << measureTheirs();
            ours << measureOurs();
        }
    }
}

void BenchCost::reportPaired(
    const char* name, const QList<BenchCost>& ours, const QList<BenchCost>& ffmpeg, const char* tool)
{
    const int n = std::min(ours.size(), ffmpeg.size());
    std::vector<double> ourWall, ourCpu, theirWall, theirCpu, wallRatio, cpuRatio, workWall, workCpu;
    std::vector<double> startWall, startCpu, lessWall, lessCpu;
    for (int i = 0; i < n; ++i) {
        ourWall.push_back(ours[i].wall);
        ourCpu.push_back(ours[i].cpu);
        theirWall.push_back(ffmpeg[i].wall);
        theirCpu.push_back(ffmpeg[i].cpu);
        wallRatio.push_back(ours[i].wall / ffmpeg[i].wall);
        cpuRatio.push_back(ours[i].cpu / ffmpeg[i].cpu);
        // With a 2.0 s tool run, a 0.5 s start and 1.8 s for the library, the plain ratio is 0.9,
        // but less the start it is 1.8 / 1.5 = 1.2.
        const double restWall = ffmpeg[i].wall - ffmpeg[i].startWall;
        const double restCpu = ffmpeg[i].cpu - ffmpeg[i].startCpu;
        // A start that took longer than the run (a load that came and went) leaves no figure.
        if (ffmpeg[i].startWall >= 0 && restWall > 0 && restCpu > 0) {
            // These four lists grow together and may end up shorter than n; the count in brackets
            // on the printed line shows how many pairs were used.
            startWall.push_back(ffmpeg[i].startWall);
            startCpu.push_back(ffmpeg[i].startCpu);
            lessWall.push_back(ours[i].wall / restWall);
            lessCpu.push_back(ours[i].cpu / restCpu);
        }
        if (ffmpeg[i].workWall > 0 && ffmpeg[i].workCpu > 0) {
            workWall.push_back(ours[i].wall / ffmpeg[i].workWall);
            workCpu.push_back(ours[i].cpu / ffmpeg[i].workCpu);
        }
    }
    // The first cost picks the wording for the whole report, so the list should not mix child and
    // in-process runs.
    const bool child = n > 0 && ffmpeg.first().child;
    const auto line = [tool](const char* what, const std::vector<double>& values) {
        const Spread s = spreadOf(values);
        char label[96];
        // The text passed as what is itself the format and must hold exactly one %s, for the
        // tool's name.
        std::snprintf(label, sizeof label, what, tool);
        std::printf("    %-44s x%.3f (min %.3f, max %.3f)  [%zu]\n", label, s.median, s.min, s.max, values.size());
    };
    std::printf("%s, %d paired runs: library median %.3f s (cpu %.3f s), %s median %.3f s (cpu %.3f s)\n", name,
        n, spreadOf(ourWall).median, spreadOf(ourCpu).median, tool, spreadOf(theirWall).median,
        spreadOf(theirCpu).median);
    // This is the median of the per-pair ratios, which can differ from the ratio of the medians
    // printed above: 1, 4, 3 against 2, 2, 3 gives 1.0 here but 1.5 there.
    line(child ? "wall, against the %s process" : "wall, against %s in this process", wallRatio);
    line(child ? "cpu, against the %s process" : "cpu, against %s in this process", cpuRatio);
    if (!lessWall.empty()) {
        std::printf("    (an empty %s start: median %.3f s, cpu %.3f s)\n", tool, spreadOf(startWall).median,
            spreadOf(startCpu).median);
        line("wall, against %s less an empty start", lessWall);
        line("cpu, against %s less an empty start", lessCpu);
    }
    if (!workWall.empty()) {
        line("wall, against %s's own work (-benchmark)", workWall);
        line("cpu, against %s's own work (-benchmark)", workCpu);
    }
}
