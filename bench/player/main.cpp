// Usage: bench_player [work folder] [runs]   (default or "": a temporary folder, removed at the end; 3 runs)
// Makes a 10 s 1080p30 H.264 file with a 2 s GOP (kept in a given folder), has the bench runner (one
// process over the media library, bench/runner) play it to the end with a callback that only copies the
// picture, and compares that whole process with the whole `ffmpeg -i file -f null -` process decoding
// the same file, start-up included on both sides, in alternating order: processor time as paired ratios
// (the runner's wall time is the playing time, paced by the clock), and each side's own timing of its
// work stage. Then, in this process, the time from a seek request to the delivered picture over 50
// seeks. Run it with SDL_AUDIODRIVER=dummy where there is no sound device (the runner inherits it).

#include "BenchProcess.h"
#include "BenchStats.h"
#include "FrameCopier.h"
#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

bool makeSource(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    QProcess ff;
    ff.start("ffmpeg",
        { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10",
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264",
            "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "60", "-keyint_min", "60", "-sc_threshold",
            "0", "-c:a", "aac", "-b:a", "128k", "-ac", "2", path });
    return ff.waitForFinished(-1) && ff.exitStatus() == QProcess::NormalExit && ff.exitCode() == 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString source = folder + "/player_1080p30.mp4";
    if (!makeSource(source)) {
        std::fprintf(stderr, "cannot make %s with ffmpeg\n", qPrintable(source));
        return 1;
    }

    // The runner playing to the end and ffmpeg decoding the same file, whole process against whole
    // process, in alternating order so that a load that comes and goes weighs on both alike.
    QList<BenchProcess> ours, theirs;
    QByteArray said;
    BenchProcess::alternate(
        runs,
        [&] {
            ours << BenchProcess::run(QStringLiteral(BENCH_RUNNER), { "play", source });
            said = ours.back().out.trimmed();
        },
        [&] {
            theirs << BenchProcess::ffmpeg({ "-i", source, "-f", "null", "-" });
        });
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        if (!ours[i].ok || !theirs[i].ok)
            return 1;
        ratios.push_back(ours[i].cpu / theirs[i].cpu);
        std::printf(
            "run %d: ffmpeg -f null decode CPU %.2f s (wall %.2f s); runner play to end CPU %.2f s (wall "
            "%.2f s); CPU ratio %.2f\n",
            i + 1, theirs[i].cpu, theirs[i].wall, ours[i].cpu, ours[i].wall, ratios.back());
    }
    std::printf("source: %s (10 s, 1920x1080, 30 fps, 2 s GOP, AAC stereo)\n", qPrintable(source));
    std::printf("runner's last run: %s\n", said.constData());
    BenchProcess::reportPaired("play to the end", "runner", ours, "ffmpeg", theirs,
        "the runner from play to the end; ffmpeg's -benchmark, after opening the input",
        false); // the runner's wall time is the playing time
    const BenchStats::Spread ratio = BenchStats::spreadOf(ratios);
    std::printf("paired CPU ratio runner / ffmpeg, whole processes: median %.2f (min %.2f, max %.2f; target "
                "median <= 1.30)\n",
        ratio.median, ratio.min, ratio.max);
    std::fflush(stdout);

    // Seek latency in this process: request to delivered picture, paused, random targets.
    NcSetGlobalFlags_Global(1, 1);
    const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    NcSetVideoFrameFormats_Global(formats, 2);
    FrameCopier copier;
    void* player = NcCreate_Player(-1);
    if (!NcOpenEx_Player(player, source.toUtf8().constData(), 0, 0, 0, 0)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(source));
        return 1;
    }
    NcSetVideoFrameHandle_Player(player, &FrameCopier::onFrame, &copier);
    NcPause_Player(player);
    std::mt19937 random(2024);
    std::vector<double> latencies;
    for (int i = 0; i < 50; ++i) {
        const uint64_t target = random() % 10000000;
        const int before = copier.pictures();
        const Clock::time_point asked = Clock::now();
        NcSeek_Player(player, target);
        while (copier.pictures() == before)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        latencies.push_back(std::chrono::duration<double, std::milli>(copier.lastDelivery() - asked).count());
    }
    const BenchStats::Spread latency = BenchStats::spreadOf(latencies);
    std::printf(
        "seek to picture over 50 seeks: median %.1f ms, min %.1f ms, max %.1f ms (target median < 100 ms)\n",
        latency.median, latency.min, latency.max);

    NcStop_Player(player);
    NcClose_Player(player);
    NcRelease_Player(player);
    return 0;
}
