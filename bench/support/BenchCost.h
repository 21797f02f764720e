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

    // tool: the work runs child processes, whose processor time is counted instead of ours.
    static BenchCost measure(bool tool, const std::function<bool()>& work);
    // ffmpeg with these arguments (after -nostdin -v error -y).
    static BenchCost measureFfmpeg(const QStringList& args);
    static bool runTool(const QString& program, const QStringList& args);
    // The fastest of several runs.
    static BenchCost best(const QList<BenchCost>& costs);
    static void report(const char* name, const BenchCost& ours, const BenchCost& ffmpeg);
};
