// Usage: bench_held_length [work folder] [small|large|zeros|links] [name]   (default folder or "": a
// temporary folder; every part unless one is named; of the large and zeros files, those whose name holds
// name)
// Small: makes, in the work folder (kept there when given), a Matroska file of 2 min of noise at 40 Mbit/s
// cut to 40 % (its last clusters are sought in the last tens of MiB), an AVI of 20 min of small pictures
// and sound cut to 40 % (some 40 000 chunks counted from its start) and a 30 s MP3 with 1 MiB of other
// bytes after it. Prints, for each, the time of an info open that reads the length, the first time and the
// times after (the same file again: its length is kept), and the length found.
// Large: a file of some 4 GiB in each container whose length is read from its bytes, made one at a time
// by ffmpeg from a short clip looped (and removed after unless the folder was given): written as they are
// (MP4, Matroska, FLV, AVI), Matroska and FLAC written through a pipe (no length in the header), Matroska,
// FLV and AVI cut to 90 %, MP3 without a header, raw AAC, and two Ogg links of 2 GiB chained. For each,
// from a cold cache (the file's pages dropped, its change time moved so the library measures it anew):
// the median over three runs of the open and of the length's reckoning after it, and of the time a Stop
// (the abort switch, raised 5 ms into the reckoning) takes to end it, with the memory the open and the
// reckoning added to the process at their peak.
// Zeros: a minute of media in each container followed by zeros up to 6 GiB (a hole, as a file made full size
// and never written: no disk taken), and the MP3 again with 1 GiB of zeros written out: the open and length
// from a cold cache, and the memory they added at their peak.
// Links: an Ogg file of 300 links of Vorbis (about 2 GiB, two encodings alternating, each with serial
// numbers of its own): the open and the length, from a cold cache, and the memory.

#include "BenchMaterial.h"
#include "BenchStats.h"
#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

bool cut(const QString& whole, const QString& path, qint64 bytes)
{
    return QFile::copy(whole, path) && QFile::resize(path, bytes);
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

bool appendFile(const QString& path, const QString& more)
{
    QFile in(more), out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::Append))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(8 << 20);
        if (out.write(block) != block.size())
            return false;
    }
    return true;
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
        std::printf(" %8.1f ms", msSince(begin));
        if (i == 3)
            std::printf("   length %.3f s", double(length) / 1e6);
    }
    std::printf("\n");
}

// The file's pages out of the cache, and its change time moved: the next open reads it from the disk, and
// the library's kept length no longer applies.
void makeCold(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    ::utimensat(AT_FDCWD, local.constData(), nullptr, 0);
}

// The process's resident memory now, and at its peak since resetPeak(), in KiB.
qint64 statusKb(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void resetPeak()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void measureCold(const char* name, const QString& path)
{
    const QByteArray file = path.toUtf8();
    std::vector<double> opens, lengths, stops, peaks;
    unsigned long long length = 0;
    bool stoppedInTime = true;
    for (int i = 0; i < 3; ++i) {
        makeCold(path);
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        void* info = NcCreate_Info(0);
        auto begin = Clock::now();
        if (NcOpen_Info(info, file.constData()) != 1) {
            NcRelease_Info(info);
            std::printf("%-34s does not open\n", name);
            return;
        }
        opens.push_back(msSince(begin));
        begin = Clock::now();
        length = NcGetDuration_Info(info);
        lengths.push_back(msSince(begin));
        NcRelease_Info(info);
        peaks.push_back(double(statusKb("VmHWM:") - before) / 1024);

        // Again from a cold cache, stopped 5 ms into the reckoning.
        makeCold(path);
        info = NcCreate_Info(0);
        if (NcOpen_Info(info, file.constData()) == 1) {
            std::atomic<bool> done { false };
            std::thread reckoning([&] {
                NcGetDuration_Info(info);
                done = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stoppedInTime = stoppedInTime && !done;
            begin = Clock::now();
            NcSetInterrupt_Global(1);
            reckoning.join();
            stops.push_back(msSince(begin));
            NcSetInterrupt_Global(0);
        }
        NcRelease_Info(info);
    }
    // FFmpeg's own length, for comparison.
    QProcess probe;
    probe.start("ffprobe", { "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path });
    probe.waitForFinished(600000);
    const QByteArray ffmpeg = probe.readAllStandardOutput().trimmed();
    std::printf("%-26s %5.2f GiB  open %6.1f ms  length %6.1f ms  peak +%5.1f MiB  stop %5.2f ms%s  length "
                "%.3f s (FFmpeg's %s)\n",
        name, double(QFileInfo(path).size()) / (1 << 30), BenchStats::median(opens),
        BenchStats::median(lengths), BenchStats::median(peaks), BenchStats::median(stops),
        stoppedInTime ? "" : " (ended before)", double(length) / 1e6,
        ffmpeg.isEmpty() ? "none" : ffmpeg.constData());
    std::fflush(stdout);
}

void small(const QString& folder)
{
    const QString mkv = folder + "/noise.mkv", avi = folder + "/small.avi", mp3 = folder + "/cbr.mp3";
    if ((!QFileInfo::exists(mkv)
            && !BenchMaterial::ffmpeg(
                { "-f", "lavfi", "-i", "nullsrc=size=1280x720:rate=25:duration=120,geq=random(1)*255:128:128",
                    "-c:v", "mpeg2video", "-b:v", "40M", "-maxrate", "40M", "-bufsize", "8M", mkv }))
        || (!QFileInfo::exists(avi)
            && !BenchMaterial::ffmpeg({ "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=1200",
                "-f", "lavfi", "-i", "sine=sample_rate=22050:duration=1200", "-c:v", "mpeg4", "-q:v", "20",
                "-c:a", "pcm_s16le", avi }))
        || (!QFileInfo::exists(mp3)
            && !BenchMaterial::ffmpeg({ "-f", "lavfi", "-i", "sine=sample_rate=44100:duration=30", "-c:a",
                "libmp3lame", "-b:a", "128k", mp3 })))
        return;
    const QString cutMkv = folder + "/cut_noise.mkv", cutAvi = folder + "/cut_small.avi",
                  appended = folder + "/appended_cbr.mp3";
    QFile::remove(cutMkv);
    QFile::remove(cutAvi);
    if (!cut(mkv, cutMkv, QFileInfo(mkv).size() * 2 / 5) || !cut(avi, cutAvi, QFileInfo(avi).size() * 2 / 5)
        || !append(mp3, appended, 1 << 20))
        return;
    std::printf("an info open and its length: the first, then the same file again\n");
    measure("Matroska cut to 40 %", cutMkv);
    measure("AVI cut to 40 %", cutAvi);
    measure("MP3 with 1 MiB after it", appended);
}

void large(const QString& folder, bool keep, const QString& only)
{
    const qint64 gib4 = qint64(4) << 30;
    // Clips, looped into the large files: 10 s of noisy pictures at 40 Mbit/s with sound (H.264, MPEG-4 for
    // AVI); a minute of
    // noise as MP3 at 320 kbit/s, as AAC, as FLAC and as Vorbis (twice, for two links of their own).
    const QString clip = folder + "/clip.mkv", aviClip = folder + "/clip.avi", mp3 = folder + "/clip.mp3",
                  aac = folder + "/clip.aac", flac = folder + "/clip.flac", oggA = folder + "/clip_a.ogg",
                  oggB = folder + "/clip_b.ogg";
    const QStringList noise { "-f", "lavfi", "-i", "anoisesrc=d=60:a=0.3", "-ac", "2", "-ar", "44100" };
    if ((!QFileInfo::exists(clip)
            && !BenchMaterial::ffmpeg(
                { "-f", "lavfi", "-i", "nullsrc=size=1280x720:rate=25:duration=10,geq=random(1)*255:128:128",
                    "-f", "lavfi", "-i", "anoisesrc=d=10:a=0.3", "-c:v", "libx264", "-preset", "ultrafast",
                    "-b:v", "40M", "-c:a", "aac", "-b:a", "128k", clip }))
        || (!QFileInfo::exists(aviClip)
            && !BenchMaterial::ffmpeg(
                { "-f", "lavfi", "-i", "nullsrc=size=1280x720:rate=25:duration=10,geq=random(1)*255:128:128",
                    "-f", "lavfi", "-i", "anoisesrc=d=10:a=0.3", "-c:v", "mpeg4", "-b:v", "40M", "-c:a",
                    "libmp3lame", "-b:a", "128k", aviClip }))
        || (!QFileInfo::exists(mp3)
            && !BenchMaterial::ffmpeg(noise + QStringList { "-c:a", "libmp3lame", "-b:a", "320k", mp3 }))
        || (!QFileInfo::exists(aac)
            && !BenchMaterial::ffmpeg(noise + QStringList { "-c:a", "aac", "-b:a", "256k", aac }))
        || (!QFileInfo::exists(flac) && !BenchMaterial::ffmpeg(noise + QStringList { "-c:a", "flac", flac }))
        || (!QFileInfo::exists(oggA)
            && !BenchMaterial::ffmpeg(noise + QStringList { "-c:a", "libvorbis", "-q:a", "10", oggA }))
        || (!QFileInfo::exists(oggB)
            && !BenchMaterial::ffmpeg(noise + QStringList { "-c:a", "libvorbis", "-q:a", "10", oggB })))
        return;
    const auto loops = [](const QString& from, qint64 bytes) {
        return QString::number(std::max<qint64>(bytes / std::max<qint64>(QFileInfo(from).size(), 1) - 1, 0));
    };
    struct Large
    {
        const char* name;
        QString file;
        QString from;
        QStringList output; // after -c copy
        bool pipe;
        int cutPercent; // 0: as written
    };
    const std::vector<Large> files {
        { "MP4", "large.mp4", clip, {}, false, 0 },
        { "Matroska", "large.mkv", clip, {}, false, 0 },
        { "Matroska cut to 90 %", "large_cut.mkv", clip, {}, false, 90 },
        { "Matroska through a pipe", "large_pipe.mkv", clip, { "-f", "matroska" }, true, 0 },
        { "FLV", "large.flv", clip, {}, false, 0 },
        { "FLV cut to 90 %", "large_cut.flv", clip, {}, false, 90 },
        { "AVI", "large.avi", aviClip, {}, false, 0 },
        { "AVI cut to 90 %", "large_cut.avi", aviClip, {}, false, 90 },
        { "MP3 without a header", "large.mp3", mp3, { "-write_xing", "0", "-id3v2_version", "0" }, false, 0 },
        { "raw AAC", "large.aac", aac, { "-f", "adts" }, false, 0 },
        // Encoded anew: frames copied from a loop would number from 0 again in each.
        { "FLAC through a pipe", "large_pipe.flac", flac,
            { "-c:a", "flac", "-compression_level", "0", "-f", "flac" }, true, 0 },
        { "Ogg, two links chained", "large.ogg", oggA, {}, false, 0 },
    };
    std::printf("files of some 4 GiB, from a cold cache: medians of three runs\n");
    for (const Large& l : files) {
        if (!QString::fromLatin1(l.name).contains(only))
            continue;
        const QString path = folder + "/" + l.file;
        const bool chained = l.file.endsWith(".ogg");
        const qint64 bytes = chained ? gib4 / 2 : gib4;
        bool made = QFileInfo::exists(path);
        if (!made) {
            const QStringList args
                = QStringList { "-stream_loop", loops(l.from, bytes), "-i", l.from, "-c", "copy" } + l.output;
            made = l.pipe ? BenchMaterial::ffmpeg(args + QStringList { "pipe:1" }, path)
                          : BenchMaterial::ffmpeg(args + QStringList { path });
            if (made && chained) {
                const QString second = folder + "/large_b.ogg";
                made = BenchMaterial::ffmpeg(
                           { "-stream_loop", loops(oggB, bytes), "-i", oggB, "-c", "copy", second })
                    && appendFile(path, second);
                QFile::remove(second);
            }
            if (made && l.cutPercent > 0)
                made = QFile::resize(path, QFileInfo(path).size() * l.cutPercent / 100);
        }
        if (made)
            measureCold(l.name, path);
        if (!keep)
            QFile::remove(path);
    }
}

void zeros(const QString& folder, bool keep, const QString& only)
{
    const qint64 gib6 = qint64(6) << 30;
    const QStringList picture { "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=60" };
    const QStringList sound { "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=60" };
    const QStringList h264 { "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac" };
    struct Zeros
    {
        const char* name;
        QString file;
        QStringList args;
        qint64 written; // zeros written out after the media; the rest up to 6 GiB is a hole
    };
    const std::vector<Zeros> files {
        { "MP4", "zeros.mp4", picture + sound + h264 + QStringList { "-movflags", "+faststart" }, 0 },
        { "Matroska", "zeros.mkv", picture + sound + h264, 0 },
        { "WebM", "zeros.webm",
            picture + sound
                + QStringList { "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-c:a", "libopus" },
            0 },
        { "FLV", "zeros.flv", picture + sound + QStringList { "-c:v", "flv1", "-c:a", "libmp3lame" }, 0 },
        { "AVI", "zeros.avi", picture + sound + QStringList { "-c:v", "mpeg4", "-c:a", "libmp3lame" }, 0 },
        { "MPEG-TS", "zeros.ts", picture + sound + h264, 0 },
        { "MP3", "zeros.mp3", sound + QStringList { "-c:a", "libmp3lame", "-b:a", "128k" }, 0 },
        { "MP3, 1 GiB of zeros written", "zeros_written.mp3",
            sound + QStringList { "-c:a", "libmp3lame", "-b:a", "128k" }, qint64(1) << 30 },
        { "raw AAC", "zeros.aac", sound + QStringList { "-c:a", "aac", "-f", "adts" }, 0 },
        { "FLAC", "zeros.flac", sound + QStringList { "-c:a", "flac" }, 0 },
        { "Ogg Vorbis", "zeros.ogg", sound + QStringList { "-c:a", "libvorbis" }, 0 },
        { "WAV", "zeros.wav", sound + QStringList { "-c:a", "pcm_s16le" }, 0 },
    };
    std::printf("a minute of media, then zeros up to 6 GiB, from a cold cache: medians of three runs\n");
    for (const Zeros& z : files) {
        if (!QString::fromLatin1(z.name).contains(only))
            continue;
        const QString path = folder + "/" + z.file;
        bool made = QFileInfo::exists(path);
        if (!made) {
            made = BenchMaterial::ffmpeg(z.args + QStringList { path });
            if (made && z.written > 0) {
                QFile out(path);
                made = out.open(QIODevice::Append);
                const QByteArray block(8 << 20, '\0');
                for (qint64 at = 0; made && at < z.written; at += block.size())
                    made = out.write(block) == block.size();
            }
            made = made && QFile::resize(path, gib6);
        }
        if (made)
            measureCold(z.name, path);
        if (!keep)
            QFile::remove(path);
    }
}

void links(const QString& folder, bool keep)
{
    // Two encodings of a minute of noise, each with serial numbers of its own, alternating: each link
    // starts where one of the other ends.
    const QStringList noise { "-f", "lavfi", "-i", "anoisesrc=d=60:a=0.3", "-ac", "2", "-ar", "44100" };
    const QString a = folder + "/link_a.ogg", b = folder + "/link_b.ogg", path = folder + "/links.ogg";
    if ((!QFileInfo::exists(a)
            && !BenchMaterial::ffmpeg(noise
                + QStringList { "-c:a", "libvorbis", "-q:a", "10", "-serial_offset", "1000", a }))
        || (!QFileInfo::exists(b)
            && !BenchMaterial::ffmpeg(noise
                + QStringList { "-c:a", "libvorbis", "-q:a", "9", "-serial_offset", "2000", b })))
        return;
    if (!QFileInfo::exists(path)) {
        QFile out(path), first(a), second(b);
        if (!out.open(QIODevice::WriteOnly) || !first.open(QIODevice::ReadOnly)
            || !second.open(QIODevice::ReadOnly))
            return;
        const QByteArray one = first.readAll(), other = second.readAll();
        for (int i = 0; i < 300; ++i) {
            if (out.write(i % 2 ? other : one) <= 0)
                return;
        }
    }
    std::printf("Ogg links, from a cold cache: medians of three runs\n");
    measureCold("300 links of a minute", path);
    if (!keep)
        QFile::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir temporary;
    const bool given = argc > 1 && argv[1][0];
    const QString folder = given ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString part = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QDir().mkpath(folder);
    if (part.isEmpty() || part == "small")
        small(folder);
    if (part.isEmpty() || part == "large")
        large(folder, given, only);
    if (part.isEmpty() || part == "zeros")
        zeros(folder, given, only);
    if (part.isEmpty() || part == "links")
        links(folder, given);
    return 0;
}
