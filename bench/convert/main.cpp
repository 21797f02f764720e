// A 20 s lossless cut, the same range re-encoded (libx264 with equal preset and bit rate, AAC 128 kb/s)
// and a lossless merge of three segments of a generated 60 s 1080p30 H.264/AAC file, each done through
// the media library and through the ffmpeg command-line tool (-ss/-to with -c copy or the same encoder
// settings; the concat demuxer), in alternating order. Prints the medians and the paired ratios (min,
// median, max) of wall and CPU time, against the ffmpeg process, against that process less an empty
// start of ffmpeg measured beside it (its work in one process: opening, seeking, copying), and against
// the work ffmpeg reports (-benchmark, which leaves out opening the input as well), then how long a stop
// takes in the middle of a 1080p encode.
//
// Usage: bench_convert [work folder] [runs]   (default: a temporary folder, 3 runs)

#include "BenchCost.h"
#include "NorvaCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr uint64_t kSecond = 1000000;
constexpr unsigned kVideoBitRate = 4000000;
constexpr unsigned kAudioBitRate = 128000;

// Waits as the program does, but with a short sleep between polls so that the loop itself costs
// next to nothing.
template <typename Done, typename Stopped> bool waitFor(Done done, Stopped stopped)
{
    while (!done()) {
        if (stopped())
            return false;
        QThread::usleep(500);
    }
    return true;
}

void* encodeConfig(bool lossless)
{
    void* config = NcCreate_ConvertConfig();
    if (lossless)
        return config;
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, 28);
    NcSetAudioCodec_ConvertConfig(config, 86018);
    NcSetVideoCodecOption_ConvertConfig(config, 2); // veryfast
    NcSetVideoProfile_ConvertConfig(config, 66);
    NcSetVideoBitRate_ConvertConfig(config, kVideoBitRate);
    NcSetAudioChannels_ConvertConfig(config, 2);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
    NcSetAudioBitRate_ConvertConfig(config, kAudioBitRate);
    return config;
}

bool convert(const QString& in, const QString& out, bool lossless, uint64_t start, uint64_t length)
{
    QFile::remove(out);
    void* config = encodeConfig(lossless);
    void* c = lossless ? NcCreateLossless_Converter(-1) : NcCreate_Converter(-1);
    bool ok = NcOpen_Converter(c, in.toUtf8().constData(), out.toUtf8().constData(), "mp4", config) == 1
        && NcSetTimeRange_Converter(c, start, length) == 1 && NcStart_Converter(c) == 1;
    NcRelease_ConvertConfig(config);
    if (ok)
        ok = waitFor(
            [&] { return NcIsCompleted_Converter(c) == 1; }, [&] { return NcIsStopped_Converter(c) == 1; });
    NcClose_Converter(c);
    NcRelease_Converter(c);
    return ok;
}

bool merge(const QString& in, const QString& out, const QList<QPair<uint64_t, uint64_t>>& ranges)
{
    QFile::remove(out);
    void* m = NcCreateLossless_Merger(-1);
    bool ok = NcOpen_Merger(m, out.toUtf8().constData(), "mp4", nullptr) == 1 && NcStart_Merger(m) == 1;
    for (const auto& r : ranges) {
        if (!ok)
            break;
        ok = NcAddTask_Merger(m, in.toUtf8().constData(), r.first, r.second, nullptr) == 1
            && waitFor(
                [&] { return NcIsCompleted_Merger(m) == 1; }, [&] { return NcIsStopped_Merger(m) == 1; });
    }
    NcStop_Merger(m);
    NcClose_Merger(m);
    NcRelease_Merger(m);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QDir().mkpath(dir);
    NcSetGlobalFlags_Global(1, 1);

    const QString source = dir + "/source_1080p30.mp4";
    if (!QFileInfo::exists(source)) {
        std::printf("making the 60 s 1080p30 source...\n");
        if (!BenchCost::runTool("ffmpeg",
                { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc2=size=1920x1080:rate=30:duration=60", "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=44100:duration=60", "-c:v", "libx264", "-preset",
                    "veryfast", "-g", "60", "-pix_fmt", "yuv420p", "-b:v", "8M", "-c:a", "aac", "-b:a",
                    "128k", "-ac", "2", source })) {
            std::fprintf(stderr, "could not make the source\n");
            return 1;
        }
    }
    const QString ours = dir + "/ours.mp4";
    const QString theirs = dir + "/ffmpeg.mp4";

    QList<BenchCost> a, b;
    BenchCost::alternate(
        runs, a,
        [&] {
            return BenchCost::measure(
                false, [&] { return convert(source, ours, true, 20 * kSecond, 20 * kSecond); });
        },
        b, [&] { return BenchCost::measureFfmpeg({ "-ss", "20", "-to", "40", "-i", source, "-c", "copy", theirs }); });
    BenchCost::reportPaired("lossless cut 20 s", a, b);

    a.clear();
    b.clear();
    BenchCost::alternate(
        runs, a,
        [&] {
            return BenchCost::measure(
                false, [&] { return convert(source, ours, false, 20 * kSecond, 20 * kSecond); });
        },
        b,
        [&] {
            return BenchCost::measureFfmpeg({ "-ss", "20", "-to", "40", "-i", source, "-c:v", "libx264",
                "-preset", "veryfast", "-profile:v", "baseline", "-b:v", QString::number(kVideoBitRate), "-c:a",
                "aac", "-b:a", QString::number(kAudioBitRate), "-ac", "2", "-ar", "44100", theirs });
        });
    BenchCost::reportPaired("re-encode 20 s", a, b);

    const QString list = dir + "/concat.txt";
    QFile f(list);
    if (f.open(QIODevice::WriteOnly)) {
        for (int s : { 0, 20, 40 })
            f.write(QStringLiteral("file '%1'\ninpoint %2\noutpoint %3\n")
                        .arg(source)
                        .arg(s)
                        .arg(s + 10)
                        .toUtf8());
        f.close();
    }
    a.clear();
    b.clear();
    const QList<QPair<uint64_t, uint64_t>> ranges { { 0, 10 * kSecond }, { 20 * kSecond, 10 * kSecond },
        { 40 * kSecond, 10 * kSecond } };
    BenchCost::alternate(
        runs, a, [&] { return BenchCost::measure(false, [&] { return merge(source, ours, ranges); }); }, b,
        [&] { return BenchCost::measureFfmpeg({ "-f", "concat", "-safe", "0", "-i", list, "-c", "copy", theirs }); });
    BenchCost::reportPaired("lossless merge 3x10 s", a, b);

    // How long a stop takes in the middle of a 1080p encode.
    for (int i = 0; i < runs; ++i) {
        void* config = encodeConfig(false);
        NcSetVideoCodecOption_ConvertConfig(config, 5); // medium
        void* c = NcCreate_Converter(-1);
        if (NcOpen_Converter(c, source.toUtf8().constData(), ours.toUtf8().constData(), "mp4", config) == 1
            && NcStart_Converter(c) == 1) {
            QThread::msleep(1500);
            QElapsedTimer t;
            t.start();
            NcStop_Converter(c);
            std::printf("stop during a 1080p encode: %.1f ms (stopped %d, completed %d)\n",
                t.nsecsElapsed() / 1e6, NcIsStopped_Converter(c), NcIsCompleted_Converter(c));
        }
        NcRelease_ConvertConfig(config);
        NcClose_Converter(c);
        NcRelease_Converter(c);
    }
    return 0;
}
