// A 20 s lossless cut, the same range re-encoded (libx264 with equal preset and bit rate, AAC 128 kb/s)
// and a lossless merge of three segments of a generated 60 s 1080p30 H.264/AAC file, each done by the
// bench runner (one process over the media library, bench/runner) and by the ffmpeg command-line tool
// (-ss/-to with -c copy or the same encoder settings; the concat demuxer), whole process against whole
// process, start-up included on both sides, in alternating order. Prints each side's medians and the
// paired ratios runner/ffmpeg (median, min, max) of wall and processor time, for the re-encode also the
// same ratios of each side's own timing of its work stage (the runner from its start call, ffmpeg's
// -benchmark: both after opening the input), and whether the two outputs hold the same streams (packet
// counts, identical bitstreams, else the PSNR). Last, in this process, how long a stop takes in the
// middle of a 1080p encode.
//
// Usage: bench_convert [work folder] [runs]   (default or "": a temporary folder, removed at the end; 3 runs)

#include "BenchCost.h"
#include "BenchOutputs.h"
#include "BenchProcess.h"
#include "BenchRunner.h"
#include "NorvaCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
const QString kRunner = QStringLiteral(BENCH_RUNNER);

// ffmpeg's -benchmark clock starts after it has opened its inputs and, with -ss, sought in them, where the
// runner's work stage starts before its seek: the stages compare only where the work outweighs that.
const char* const kEncodeStage
    = "the runner from its start call, ffmpeg's -benchmark; both after opening the input";

// The runner against ffmpeg on one piece of work, in alternating pairs, then the outputs compared.
void race(const char* what, int runs, const QStringList& runnerArgs, const QStringList& ffmpegArgs,
    const QString& ours, const QString& theirs, const char* stage = nullptr)
{
    QList<BenchProcess> a, b;
    BenchProcess::alternate(
        runs,
        [&] {
            QFile::remove(ours);
            a << BenchProcess::run(kRunner, runnerArgs);
        },
        [&] {
            QFile::remove(theirs);
            b << BenchProcess::ffmpeg(ffmpegArgs);
        });
    BenchProcess::reportPaired(what, "runner", a, "ffmpeg", b, stage);
    BenchOutputs::compare("runner", ours, "ffmpeg", theirs);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    const QString dir = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QDir().mkpath(dir);
    NcSetGlobalFlags_Global(1, 1);

    const QString source = dir + "/source_1080p30.mp4";
    if (!QFileInfo::exists(source)) {
        std::printf("making the 60 s 1080p30 source...\n");
        std::fflush(stdout);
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

    race("lossless cut 20 s", runs, { "cut", source, ours, "20", "20" },
        { "-ss", "20", "-to", "40", "-i", source, "-c", "copy", theirs }, ours, theirs);

    race("re-encode 20 s", runs, { "encode", source, ours, "20", "20" },
        { "-ss", "20", "-to", "40", "-i", source, "-c:v", "libx264", "-preset", "veryfast", "-profile:v",
            "baseline", "-b:v", QString::number(BenchRunner::kVideoBitRate), "-c:a", "aac", "-b:a",
            QString::number(BenchRunner::kAudioBitRate), "-ac", QString::number(BenchRunner::kAudioChannels),
            "-ar", QString::number(BenchRunner::kAudioSampleRate), theirs },
        ours, theirs, kEncodeStage);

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
    race("lossless merge 3x10 s", runs, { "merge", ours, source, "0", "10", "20", "10", "40", "10" },
        { "-f", "concat", "-safe", "0", "-i", list, "-c", "copy", theirs }, ours, theirs);

    // How long a stop takes in the middle of a 1080p encode.
    for (int i = 0; i < runs; ++i) {
        void* config = NcCreate_ConvertConfig();
        NcSetEncodeFlagA_ConvertConfig(config, 1);
        NcSetEncodeFlagB_ConvertConfig(config, 1);
        NcSetVideoCodec_ConvertConfig(config, 28);
        NcSetAudioCodec_ConvertConfig(config, 86018);
        NcSetVideoCodecOption_ConvertConfig(config, 5); // medium
        NcSetVideoProfile_ConvertConfig(config, 66);
        NcSetVideoBitRate_ConvertConfig(config, BenchRunner::kVideoBitRate);
        NcSetAudioChannels_ConvertConfig(config, BenchRunner::kAudioChannels);
        NcSetAudioSampleRate_ConvertConfig(config, BenchRunner::kAudioSampleRate);
        NcSetAudioBitRate_ConvertConfig(config, BenchRunner::kAudioBitRate);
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
