#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One run of a command as a whole process, start-up included: its wall time from the start to the
// moment it was reaped, and its processor time and peak memory from the system's accounting of that
// child alone (wait4). What it printed is kept.
class BenchProcess
{
public:
    double wall = 0; // seconds
    double cpu = 0; // user + system seconds
    double peakMb = 0; // largest resident size
    // The command's own timing of its work stage, read from a line "bench: utime=Us stime=Ss rtime=Rs"
    // of its error output (ffmpeg's -benchmark, and the bench runner's); negative when it printed none.
    double stageWall = -1;
    double stageCpu = -1;
    bool ok = false; // started, and exited with status 0
    QByteArray out;
    QByteArray err;

    // program is looked up in PATH unless it holds a slash. Its input is empty; a failed run prints
    // its error output.
    static BenchProcess run(const QString& program, const QStringList& args);
    // ffmpeg with these arguments after -nostdin -hide_banner -nostats -v info -benchmark -y.
    static BenchProcess ffmpeg(const QStringList& args);

    // Calls a and b `runs` times, alternating which goes first, so that a load that comes and goes
    // weighs on both alike.
    template <typename A, typename B> static void alternate(int runs, A a, B b)
    {
        for (int i = 0; i < runs; ++i) {
            if (i % 2 == 0) {
                a();
                b();
            } else {
                b();
                a();
            }
        }
    }

    // Two whole processes on the same work, run in pairs: each side's median wall and processor time
    // and the ratios a/b pair by pair (median, min, max); then, where both printed it, the same ratios
    // of their own timing of the work stage, which `stage` describes. Without compareWall the wall
    // times are shown but not set against each other (a side paced by a clock).
    static void reportPaired(const char* what, const char* nameA, const QList<BenchProcess>& a,
        const char* nameB, const QList<BenchProcess>& b, const char* stage = nullptr,
        bool compareWall = true);
};
