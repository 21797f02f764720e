// Usage: bench_held_length [work folder]   (default or "": a temporary folder)
// Makes, in the work folder (kept there when given), a Matroska file of 2 min of noise at 40 Mbit/s cut
// to 40 % (its last clusters are sought in the last tens of MiB), an AVI of 20 min of small pictures and
// sound cut to 40 % (some 40 000 chunks counted from its start) and a 30 s MP3 with 1 MiB of other bytes
// after it. Prints, for each, the time of an info open that reads the length, the first time and the
// times after (the same file again: its length is kept), and the length found.

#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {
using Clock = std::chrono::steady_clock;

bool run(const QStringList& args)
{
    QProcess p;
    p.start("ffmpeg", QStringList { "-nostdin", "-v", "error", "-y" } + args);
    if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool cut(const QString& whole, const QString& path)
{
    QFile in(whole), out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    return out.write(in.read(in.size() * 2 / 5)) > 0;
}

bool append(const QString& whole, const QString& path, int bytes)
{
    QFile in(whole), out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    QByteArray other(bytes, '\0');
    QRandomGenerator random(7);
    for (char& c : other)
        c = char(random.bounded(256));
    return out.write(in.readAll()) > 0 && out.write(other) == bytes;
}

void measure(const char* name, const QString& path)
{
    const QByteArray file = path.toUtf8();
    std::printf("%-28s", name);
    for (int i = 0; i < 4; ++i) {
        const auto begin = Clock::now();
        void* info = NcCreate_Info(0);
        const int opened = NcOpen_Info(info, file.constData());
        const unsigned long long length = opened ? NcGetDuration_Info(info) : 0;
        NcRelease_Info(info);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        std::printf(" %8.1f ms", ms);
        if (i == 3)
            std::printf("   length %.3f s", double(length) / 1e6);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString mkv = folder + "/noise.mkv", avi = folder + "/small.avi", mp3 = folder + "/cbr.mp3";
    if ((!QFileInfo::exists(mkv)
            && !run({ "-f", "lavfi", "-i", "nullsrc=size=1280x720:rate=25:duration=120,geq=random(1)*255:128:128",
                "-c:v", "mpeg2video", "-b:v", "40M", "-maxrate", "40M", "-bufsize", "8M", mkv }))
        || (!QFileInfo::exists(avi)
            && !run({ "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=1200", "-f", "lavfi", "-i",
                "sine=sample_rate=22050:duration=1200", "-c:v", "mpeg4", "-q:v", "20", "-c:a", "pcm_s16le",
                avi }))
        || (!QFileInfo::exists(mp3)
            && !run({ "-f", "lavfi", "-i", "sine=sample_rate=44100:duration=30", "-c:a", "libmp3lame", "-b:a",
                "128k", mp3 })))
        return 1;
    const QString cutMkv = folder + "/cut_noise.mkv", cutAvi = folder + "/cut_small.avi",
                  appended = folder + "/appended_cbr.mp3";
    if (!cut(mkv, cutMkv) || !cut(avi, cutAvi) || !append(mp3, appended, 1 << 20))
        return 1;
    std::printf("an info open and its length: the first, then the same file again\n");
    measure("Matroska cut to 40 %", cutMkv);
    measure("AVI cut to 40 %", cutAvi);
    measure("MP3 with 1 MiB after it", appended);
    return 0;
}
