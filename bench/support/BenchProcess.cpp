/*
 * Times child processes and prints paired comparisons of them. A run spawns the command with its
 * output going to unlinked temporary files, reaps it with wait4, which yields exit status and
 * resource usage together, and only then reads the files back and searches the error text for a
 * benchmark line. The report matches two lists of such runs by index, so callers have to append to
 * both in the same order.
 */
#include "BenchProcess.h"
#include "BenchStats.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
double now()
{
    // The monotonic clock does not jump when the system time is set, so the difference of two
    // readings is a true duration.
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// An unnamed file for what the child prints: nothing waits on a pipe while the clock runs. Closed on exec:
// the child gets it only as its output.
int scratchFile()
{
    // mkostemp replaces the XXXXXX in place, so the name has to be a writable buffer.
    QByteArray name = QDir::tempPath().toLocal8Bit() + "/bench-output-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    // With its name gone, the file disappears as soon as the last descriptor to it is closed, even
    // if the bench is killed.
    if (fd >= 0)
        unlink(name.constData());
    return fd;
}

QByteArray readBack(int fd)
{
    QByteArray all;
    // The child wrote through a duplicate of this descriptor, and duplicates share one file
    // offset. It stands at the end of the output, so without the seek nothing would be read.
    if (fd < 0 || lseek(fd, 0, SEEK_SET) < 0)
        return all;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        all.append(buffer, int(n));
    close(fd);
    return all;
}

using BenchStats::Spread;
using BenchStats::spreadOf;

void ratioLine(const char* label, const std::vector<double>& ratios)
{
    const Spread s = spreadOf(ratios);
    std::printf("    %-40s x%.3f  (min %.3f, max %.3f)\n", label, s.median, s.min, s.max);
}
} // namespace

BenchProcess BenchProcess::run(const QString& program, const QStringList& args)
{
    BenchProcess p;
    // Owns the bytes argv points into, so it must stay alive and unmodified until the spawn has
    // returned.
    std::vector<QByteArray> words { program.toLocal8Bit() };
    for (const QString& a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    // The argument vector of a spawned program has to end with a null pointer.
    argv.push_back(nullptr);

    const int outFd = scratchFile();
    const int errFd = scratchFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // A descriptor made by dup2 does not inherit close-on-exec, so the child keeps 1 and 2 while
    // the original scratch descriptors close.
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);

    const double start = now();
    pid_t pid = -1;
    // Returns an error number instead of setting errno; 0 means there is a child, which then has
    // to be reaped.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    if (spawned == 0) {
        // A signal can interrupt the wait before the child has ended; only that case is retried.
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    }
    p.wall = now() - start;
    p.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // Linux reports ru_maxrss in units of 1024 bytes, so 204800 becomes 200 MB.
    p.peakMb = double(usage.ru_maxrss) / 1024.0;
    // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first; a child
    // killed by a signal counts as failed.
    p.ok = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    p.out = readBack(outFd);
    p.err = readBack(errFd);
    if (spawned != 0)
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
    else if (!p.ok)
        std::fprintf(stderr, "%s failed (status %d):\n%s\n", argv[0], status, p.err.constData());

    // A line "bench: utime=1.500s stime=0.250s rtime=0.900s" gives stageCpu 1.75 and stageWall
    // 0.9. All three numbers have to match, and the last such line wins.
    for (const QByteArray& line : p.err.split('\n')) {
        double user = 0;
        double system = 0;
        double real = 0;
        if (std::sscanf(line.constData(), "bench: utime=%lfs stime=%lfs rtime=%lfs", &user, &system, &real)
            == 3) {
            p.stageWall = real;
            p.stageCpu = user + system;
        }
    }
    return p;
}

BenchProcess BenchProcess::ffmpeg(const QStringList& args)
{
    // The benchmark line is an information message: the level lets it through.
    return run(QStringLiteral("ffmpeg"),
        QStringList { "-nostdin", "-hide_banner", "-nostats", "-v", "info", "-benchmark", "-y" } + args);
}

void BenchProcess::reportPaired(const char* what, const char* nameA, const QList<BenchProcess>& a,
    const char* nameB, const QList<BenchProcess>& b, const char* stage, bool compareWall)
{
    const int n = std::min(a.size(), b.size());
    std::vector<double> wallA, wallB, cpuA, cpuB, peakA, peakB, wall, cpu, stageWall, stageCpu;
    int failed = 0;
    for (int i = 0; i < n; ++i) {
        // One failed run drops its whole pair, so the medians of both sides and the ratios rest on
        // the same pairs.
        if (!a[i].ok || !b[i].ok) {
            ++failed;
            continue;
        }
        wallA.push_back(a[i].wall);
        wallB.push_back(b[i].wall);
        cpuA.push_back(a[i].cpu);
        cpuB.push_back(b[i].cpu);
        peakA.push_back(a[i].peakMb);
        peakB.push_back(b[i].peakMb);
        // Dividing within a pair compares runs made close together. 1.2 s against 1.5 s gives 0.8,
        // and a value below 1 means that a took less.
        wall.push_back(a[i].wall / b[i].wall);
        cpu.push_back(a[i].cpu / b[i].cpu);
        // Stage times stay at -1 when none were printed, and a zero could not be divided by, so
        // all four must be positive. The stage ratios may therefore cover fewer pairs than the
        // whole-process ones.
        if (a[i].stageWall > 0 && b[i].stageWall > 0 && a[i].stageCpu > 0 && b[i].stageCpu > 0) {
            stageWall.push_back(a[i].stageWall / b[i].stageWall);
            stageCpu.push_back(a[i].stageCpu / b[i].stageCpu);
        }
    }
    std::printf("%s: %s against %s, whole processes (start-up included on both sides), %zu paired runs%s\n",
        what, nameA, nameB, wall.size(), failed ? " (failed pairs left out)" : "");
    if (wall.empty())
        return;
    std::printf("    median wall   %-8s %7.3f s   %-8s %7.3f s\n", nameA, spreadOf(wallA).median, nameB,
        spreadOf(wallB).median);
    std::printf("    median cpu    %-8s %7.3f s   %-8s %7.3f s\n", nameA, spreadOf(cpuA).median, nameB,
        spreadOf(cpuB).median);
    std::printf("    median peak   %-8s %7.1f MB  %-8s %7.1f MB\n", nameA, spreadOf(peakA).median, nameB,
        spreadOf(peakB).median);
    char label[96];
    std::snprintf(label, sizeof label, "wall %s/%s, whole processes", nameA, nameB);
    if (compareWall)
        ratioLine(label, wall);
    std::snprintf(label, sizeof label, "cpu %s/%s, whole processes", nameA, nameB);
    ratioLine(label, cpu);
    if (!stageWall.empty() && stage) {
        std::printf("    the work stage alone, as each side times it (%s):\n", stage);
        std::snprintf(label, sizeof label, "  wall %s/%s, work stage", nameA, nameB);
        if (compareWall)
            ratioLine(label, stageWall);
        std::snprintf(label, sizeof label, "  cpu %s/%s, work stage", nameA, nameB);
        ratioLine(label, stageCpu);
    }
}
