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

    // tool: the work runs child processes, whose processor time is counted instead of ours.
    static BenchCost measure(bool tool, const std::function<bool()>& work);
    // ffmpeg with these arguments (after -nostdin -v error -y).
    static BenchCost measureFfmpeg(const QStringList& args);
    static bool runTool(const QString& program, const QStringList& args);
    // The fastest of several runs.
    static BenchCost best(const QList<BenchCost>& costs);
    static void report(const char* name, const BenchCost& ours, const BenchCost& ffmpeg);
    // Runs ours and the reference `runs` times, alternating which goes first, so that a load that comes
    // and goes weighs on both alike.
    static void alternate(int runs, QList<BenchCost>& ours, const std::function<BenchCost()>& measureOurs,
        QList<BenchCost>& theirs, const std::function<BenchCost()>& measureTheirs);
    // Medians of each side, and the ratios ours/reference of each pair of runs (min, median, max), for
    // the wall and the processor time; against ffmpeg's own work too where it reported it.
    static void reportPaired(const char* name, const QList<BenchCost>& ours, const QList<BenchCost>& ffmpeg);
};
