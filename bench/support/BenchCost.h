#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Wall and processor time of one run, of our library in this process or of a tool in a child process.
class BenchCost
{
public:
    double wall = 0; // seconds
    double cpu = 0; // user + system seconds
    // ffmpeg's own report of its work (-benchmark), which leaves out its start (loading its libraries,
    // opening the input); negative when there is none.
    double workWall = -1;
    double workCpu = -1;
    // An empty start of the same tool (-version: its libraries loaded, nothing read), measured right
    // after the run; negative when there is none. The run less it is the tool's work in one process.
    double startWall = -1;
    double startCpu = -1;
    // Measured over child processes (a tool), rather than over work in this process.
    bool child = false;

    // tool: the work runs child processes, whose processor time is counted instead of ours.
    static BenchCost measure(bool tool, const std::function<bool()>& work);
    // ffmpeg with these arguments (after -nostdin -y -benchmark), with an empty start beside it.
    static BenchCost measureFfmpeg(const QStringList& args);
    // One run of a tool with these arguments, with an empty start of it beside; it has to end with 0.
    static BenchCost measureTool(const QString& program, const QStringList& args);
    // The tool started with -version only: loading it and its libraries, and its exit.
    static BenchCost measureStart(const QString& program);
    static bool runTool(const QString& program, const QStringList& args);
    // The fastest of several runs.
    static BenchCost best(const QList<BenchCost>& costs);
    static void report(const char* name, const BenchCost& ours, const BenchCost& ffmpeg);
    // Runs ours and the reference `runs` times, alternating which goes first, so that a load that comes
    // and goes weighs on both alike.
    static void alternate(int runs, QList<BenchCost>& ours, const std::function<BenchCost()>& measureOurs,
        QList<BenchCost>& theirs, const std::function<BenchCost()>& measureTheirs);
    // Medians of each side, and the ratios ours/reference of each pair of runs (min, median, max), for
    // the wall and the processor time; against the tool less its empty start, and against ffmpeg's own
    // report of its work, where these were measured.
    static void reportPaired(const char* name, const QList<BenchCost>& ours, const QList<BenchCost>& ffmpeg,
        const char* tool = "ffmpeg");
};
