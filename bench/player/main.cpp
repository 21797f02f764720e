// Usage: bench_player [work folder] [runs]   (default runs: 3)
// Makes a 10 s 1080p30 H.264 file with a 2 s GOP (once), plays it to the end with a callback that only
// copies the picture, and compares the process CPU time with `ffmpeg -i file -f null -` decoding the same
// file, in alternating order, as paired ratios; then measures the time from a seek request to the delivered picture over 50 seeks. Run it with
// SDL_AUDIODRIVER=dummy where there is no sound device.

#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Copier
{
    std::vector<unsigned char> buffer;
    std::atomic<int> pictures { 0 };
    std::mutex mutex;
    Clock::time_point lastDelivery;
};

// Copies every plane of the picture, as a video surface would.
unsigned copyFrame(void* user, void* frame)
{
    auto* c = static_cast<Copier*>(user);
    const int height = NcGetVideoHeight_Frame(frame);
    const int planes = NcGetVideoFormat_Frame(frame) == NC_FRAME_FORMAT_BGRA ? 1 : 3;
    size_t at = 0;
    for (int p = 0; p < planes; ++p) {
        const int rows = p == 0 ? height : (height + 1) / 2;
        const size_t bytes = static_cast<size_t>(NcGetVideoStride_Frame(frame, p)) * rows;
        if (c->buffer.size() < at + bytes)
            c->buffer.resize(at + bytes);
        std::memcpy(c->buffer.data() + at, NcGetVideoData_Frame(frame, p), bytes);
        at += bytes;
    }
    ++c->pictures;
    std::lock_guard<std::mutex> lock(c->mutex);
    c->lastDelivery = Clock::now();
    return 1;
}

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
    const QString folder = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/norva-bench";
    QDir().mkpath(folder);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString source = folder + "/player_1080p30.mp4";
    if (!makeSource(source)) {
        std::fprintf(stderr, "cannot make %s with ffmpeg\n", qPrintable(source));
        return 1;
    }
    NcSetGlobalFlags_Global(1, 1);
    const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    NcSetVideoFrameFormats_Global(formats, 2);

    // ffmpeg's own decoding of the same file, and the player's real-time playback to the end, in
    // alternating order so that a load that comes and goes weighs on both alike.
    struct Run
    {
        double cpu = 0;
        double wall = 0;
    };
    const auto decodeWithFfmpeg = [&] {
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        const Clock::time_point start = Clock::now();
        QProcess ff;
        ff.start("ffmpeg", { "-nostdin", "-v", "error", "-i", source, "-f", "null", "-" });
        ff.waitForFinished(-1);
        return Run { cpuSeconds(RUSAGE_CHILDREN) - before,
            std::chrono::duration<double>(Clock::now() - start).count() };
    };
    Copier copier;
    void* player = nullptr;
    int delivered = 0;
    const auto playToTheEnd = [&] {
        if (player) {
            NcStop_Player(player);
            NcClose_Player(player);
            NcRelease_Player(player);
        }
        player = NcCreate_Player(-1);
        if (!NcOpenEx_Player(player, source.toUtf8().constData(), 0, 0, 0, 0))
            return Run { -1, -1 };
        NcSetVideoFrameHandle_Player(player, &copyFrame, &copier);
        const int picturesBefore = copier.pictures.load();
        const double before = cpuSeconds(RUSAGE_SELF);
        const Clock::time_point start = Clock::now();
        NcPlay_Player(player);
        while (!NcIsCompleted_Player(player))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        delivered = copier.pictures.load() - picturesBefore;
        return Run { cpuSeconds(RUSAGE_SELF) - before, std::chrono::duration<double>(Clock::now() - start).count() };
    };
    std::vector<Run> theirs, ours;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            theirs.push_back(decodeWithFfmpeg());
            ours.push_back(playToTheEnd());
        } else {
            ours.push_back(playToTheEnd());
            theirs.push_back(decodeWithFfmpeg());
        }
        if (ours.back().cpu < 0) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(source));
            return 1;
        }
        std::printf("run %d: ffmpeg -f null decode CPU %.2f s (wall %.2f s); player play to end CPU %.2f s (wall "
                    "%.2f s, %d pictures); CPU ratio %.2f\n",
            i + 1, theirs.back().cpu, theirs.back().wall, ours.back().cpu, ours.back().wall, delivered,
            ours.back().cpu / theirs.back().cpu);
    }
    std::vector<double> ratios, ourCpu, theirCpu;
    for (size_t i = 0; i < ours.size(); ++i) {
        ratios.push_back(ours[i].cpu / theirs[i].cpu);
        ourCpu.push_back(ours[i].cpu);
        theirCpu.push_back(theirs[i].cpu);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };

    std::printf("source: %s (10 s, 1920x1080, 30 fps, 2 s GOP, AAC stereo)\n", qPrintable(source));
    std::printf(
        "sound device failed to open: %s\n", NcIsAudioRendererOpenFailed_Player(player) ? "yes" : "no");
    std::printf("CPU, median of %d: ffmpeg decode %.2f s, player %.2f s\n", runs, median(theirCpu), median(ourCpu));
    std::printf("paired CPU ratio player / ffmpeg: median %.2f (min %.2f, max %.2f; target median <= 1.30)\n",
        median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));

    // Seek latency: request to delivered picture, paused, random targets.
    NcPause_Player(player);
    std::mt19937 random(2024);
    std::vector<double> latencies;
    for (int i = 0; i < 50; ++i) {
        const uint64_t target = random() % 10000000;
        const int before = copier.pictures.load();
        const Clock::time_point asked = Clock::now();
        NcSeek_Player(player, target);
        while (copier.pictures.load() == before)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::lock_guard<std::mutex> lock(copier.mutex);
        latencies.push_back(std::chrono::duration<double, std::milli>(copier.lastDelivery - asked).count());
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf(
        "seek to picture over 50 seeks: median %.1f ms, min %.1f ms, max %.1f ms (target median < 100 ms)\n",
        latencies[latencies.size() / 2], latencies.front(), latencies.back());

    NcStop_Player(player);
    NcClose_Player(player);
    NcRelease_Player(player);
    return 0;
}
