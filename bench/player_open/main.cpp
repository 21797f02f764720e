// Usage: bench_player_open [work folder] [tries]   (default or "": a temporary folder; 5 tries)
// The player's open on two broken sources, made in the work folder (kept there when given): a 3 GB MP4
// whose 3000 pictures of 1 MiB are zeros (a sparse hole, no room on disk) before a good one, and a 4K
// H.264 clip of noise whose first key frame is zeroed, so that every picture after it decodes (at full
// cost) to nothing. Prints the time each open takes to refuse (warm cache: one open first that is not
// counted), then, for the 4K clip, the time from raising the abort switch at several moments of the open
// to the open's return, and the release that follows (which waits for the picture being decoded).
// Target: an open returns within 300 ms of the switch. Run it with SDL_AUDIODRIVER=dummy where there is
// no sound device.

#include "BenchStats.h"
#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

bool makeZeroed(const QString& folder, const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    const QString keys = folder + "/all_keys.mp4";
    return run("ffmpeg",
               { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                   "color=c=gray:size=64x64:rate=25:duration=124", "-c:v", "libx264", "-preset", "ultrafast",
                   "-pix_fmt", "yuv420p", "-g", "1", "-movflags", "+faststart", keys })
        && run(
            "python3", { BENCH_SCRIPTS "/zeroed-pictures.py", keys, path, "3000", QString::number(1 << 20) });
}

bool makeBigPictures(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    if (!run("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                "testsrc2=size=3840x2160:rate=25:duration=3", "-vf", "noise=alls=12:allf=t", "-c:v",
                "libx264", "-preset", "ultrafast", "-crf", "20", "-g", "1000", "-pix_fmt", "yuv420p",
                "-movflags", "+faststart", path }))
        return false;
    QByteArray first;
    if (!run("ffprobe",
            { "-v", "error", "-select_streams", "v", "-show_packets", "-read_intervals", "%+#1",
                "-show_entries", "packet=size,pos", "-of", "csv=p=0", path },
            &first))
        return false;
    const QList<QByteArray> fields = first.trimmed().split(',');
    QFile file(path);
    if (fields.size() < 2 || !file.open(QIODevice::ReadWrite) || !file.seek(fields[1].toLongLong()))
        return false;
    return file.write(QByteArray(fields[0].toInt(), '\0')) == fields[0].toInt();
}

struct Open
{
    bool opened = false;
    double openMs = 0;
    double afterSwitchMs = -1; // -1: the open ended before the switch
    double releaseMs = 0;
};

Open openOnce(const QString& path, int abortAfterMs)
{
    Open o;
    void* player = NcCreate_Player(0);
    std::atomic<bool> done { false };
    Clock::time_point raised {};
    std::thread aborter;
    if (abortAfterMs >= 0) {
        aborter = std::thread([&] {
            const auto until = Clock::now() + std::chrono::milliseconds(abortAfterMs);
            while (!done && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!done) {
                raised = Clock::now();
                NcSetInterrupt_Global(1);
            }
        });
    }
    const auto start = Clock::now();
    o.opened = NcOpenEx_Player(player, path.toUtf8().constData(), 0, 0, 0, 0) == 1;
    const auto end = Clock::now();
    done = true;
    if (aborter.joinable())
        aborter.join();
    o.openMs = ms(end - start);
    if (raised != Clock::time_point {})
        o.afterSwitchMs = ms(end - raised);
    NcSetInterrupt_Global(0);
    const auto released = Clock::now();
    NcRelease_Player(player);
    o.releaseMs = ms(Clock::now() - released);
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 && argv[1][0] ? QString(argv[1]) : temp.path();
    const int tries = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    NcSetGlobalFlags_Global(1, 1);
    const int formats[] = { NC_FRAME_FORMAT_YUV420P };
    NcSetVideoFrameFormats_Global(formats, 1);
    const QString zeroed = folder + "/zeroed_3g.mp4";
    const QString big = folder + "/noise_4k_key_lost.mp4";
    if (!makeZeroed(folder, zeroed) || !makeBigPictures(big))
        return 1;

    for (const QString& path : { zeroed, big }) {
        openOnce(path, -1);
        std::vector<double> times;
        for (int i = 0; i < tries; ++i) {
            const Open o = openOnce(path, -1);
            if (o.opened)
                std::printf("  %s opened: it should be refused\n", qPrintable(QFileInfo(path).fileName()));
            times.push_back(o.openMs / 1000);
        }
        std::printf("refusal of %-24s median %.0f ms, worst %.0f ms\n",
            qPrintable(QFileInfo(path).fileName()), BenchStats::median(times) * 1000,
            BenchStats::maximum(times) * 1000);
    }

    std::vector<double> latencies;
    std::vector<double> releases;
    for (int i = 0; i < tries; ++i) {
        for (const int at : { 30, 100, 200, 400, 700, 1000 }) {
            const Open o = openOnce(big, at);
            if (o.afterSwitchMs < 0)
                continue;
            latencies.push_back(o.afterSwitchMs / 1000);
            if (o.afterSwitchMs > 100)
                std::printf("  switch at %d ms: the open returned %.1f ms later\n", at, o.afterSwitchMs);
            releases.push_back(o.releaseMs / 1000);
        }
    }
    if (latencies.empty()) {
        std::printf("every open ended before the switch\n");
        return 0;
    }
    std::printf(
        "open's return after the abort switch (%zu opens, 4K pictures decoding): median %.1f ms, worst "
        "%.1f ms (target <= 300 ms)\n",
        latencies.size(), BenchStats::median(latencies) * 1000, BenchStats::maximum(latencies) * 1000);
    std::printf("the release after it (waits for the picture being decoded): median %.0f ms, worst %.0f ms\n",
        BenchStats::median(releases) * 1000, BenchStats::maximum(releases) * 1000);
    return 0;
}
