// Usage: bench_seek_no_index [work folder] [tries]   (default or "": a temporary folder; 5 tries)
// Makes, in the work folder (kept there when given), a Matroska file of 2 min of noise at 40 Mbit/s
// (some 600 MB, several times the library's read bound of 128 MiB) as ffmpeg writes it, with its index
// (Cues); the same without its index, its length still in its header (the Cues, and the SeekHead's entry
// naming them, made Void); and the same written as a stream (no index, no length in its header). For
// each, the far seek to 2 s before its end, on a handle opened afresh each try (the open not timed): the
// player's seek (NcSeek_Player, which returns once the picture there is delivered), the info handle's
// picture there (NcGetVideoImage_Info), and ffmpeg's (the whole process, -ss before -i, one picture
// decoded). Then, on the file without an index, how long a stop asked 20 ms into that seek takes to
// answer: the player's Stop, and the library's abort switch under the info handle's picture. Prints each
// try and the medians, in milliseconds, and where the player landed.
#include "BenchMaterial.h"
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
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The EBML size at data[at]: its value, and its length in bytes to length.
quint64 ebmlSize(const QByteArray& data, int at, int& length)
{
    const auto first = static_cast<unsigned char>(data[at]);
    length = 1;
    while (length < 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    quint64 value = first & (0xff >> length);
    for (int i = 1; i < length; ++i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// Makes the bytes [at, end) of the file one Void element (its content left as it was, never read).
bool makeVoid(QFile& file, qint64 at, qint64 end)
{
    QByteArray head(9, '\0');
    head[0] = char(0xec);
    head[1] = char(0x01); // an eight-byte size
    const quint64 size = quint64(end - at - 9);
    for (int i = 0; i < 7; ++i)
        head[2 + i] = char(size >> (8 * (6 - i)));
    return file.seek(at) && file.write(head) == head.size();
}

// Turns a Matroska file (written without CRC-32 elements) into one without an index, in place.
bool dropIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray cuesId = QByteArray::fromHex("1c53bb6b");
    const qint64 tailFrom = std::max<qint64>(0, file.size() - (qint64(64) << 20));
    file.seek(tailFrom);
    const QByteArray tail = file.readAll();
    const int cues = tail.lastIndexOf(cuesId);
    if (cues < 0)
        return false;
    int length = 0;
    const quint64 size = ebmlSize(tail, cues + 4, length);
    if (!makeVoid(file, tailFrom + cues, tailFrom + cues + 4 + length + qint64(size)))
        return false;
    file.seek(0);
    const QByteArray head = file.read(1 << 16);
    const QByteArray seekId = QByteArray::fromHex("53ab84") + cuesId;
    for (int seek = head.indexOf("\x4d\xbb"); seek >= 0; seek = head.indexOf("\x4d\xbb", seek + 1)) {
        const quint64 n = ebmlSize(head, seek + 2, length);
        const int end = seek + 2 + length + int(n);
        const int named = head.indexOf(seekId, seek);
        if (named >= 0 && named < end)
            return makeVoid(file, seek, end);
    }
    return false;
}

unsigned countPicture(void* user, void*)
{
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    return 1;
}

void printTries(const char* what, const std::vector<double>& ms)
{
    std::printf("  %-22s", what);
    for (double v : ms)
        std::printf(" %9.1f", v);
    std::printf("   median %9.1f ms\n", BenchStats::median(ms));
}

void measure(const char* name, const QString& path, int tries)
{
    const QByteArray file = path.toUtf8();
    void* probe = NcCreate_Player(0);
    const quint64 length
        = NcOpenEx_Player(probe, file.constData(), 0, 0, 0, 0) ? NcGetDuration_Player(probe) : 0;
    NcRelease_Player(probe);
    std::printf("%s: %.0f MB, length %.3f s\n", name, QFileInfo(path).size() / 1e6, length / 1e6);
    if (length < 4000000) {
        std::printf("  no length known: not sought\n");
        return;
    }
    const quint64 target = length - 2000000;
    std::vector<double> player, info, reference;
    quint64 landed = 0;
    int pictures = 0;
    for (int i = 0; i < tries; ++i) {
        void* p = NcCreate_Player(0);
        std::atomic<int> shown { 0 };
        if (!NcOpenEx_Player(p, file.constData(), 0, 0, 0, 0)) {
            std::printf("  the player did not open\n");
            NcRelease_Player(p);
            return;
        }
        NcSetVideoFrameHandle_Player(p, &countPicture, &shown);
        const auto begin = Clock::now();
        NcSeek_Player(p, target);
        player.push_back(msSince(begin));
        landed = NcGetVideoTime_Player(p);
        pictures = shown.load();
        NcClose_Player(p);
        NcRelease_Player(p);

        void* h = NcCreate_Info(0);
        if (NcOpen_Info(h, file.constData()) && NcGetDuration_Info(h) > 0) {
            const auto from = Clock::now();
            unsigned char* image = NcGetVideoImage_Info(h, target, NC_IMAGE_KIND_BMP, 160, 90, 0);
            info.push_back(image ? msSince(from) : -1);
            if (image)
                NcFreeVideoImage_Info(h, image);
        }
        NcRelease_Info(h);

        const auto from = Clock::now();
        BenchMaterial::ffmpeg({ "-ss", QString::number(target / 1e6, 'f', 3), "-i", path, "-frames:v", "1",
            "-f", "null", "-" });
        reference.push_back(msSince(from));
    }
    printTries("player's seek", player);
    printTries("info's picture", info);
    printTries("ffmpeg -ss", reference);
    std::printf("  the player landed at %.3f s for %.3f s, showing %d picture(s)\n", landed / 1e6,
        target / 1e6, pictures);
}

// A stop asked while the far seek reads: the time from the ask to the end of the call that stops.
void stopAnswer(const QString& path, int tries)
{
    const QByteArray file = path.toUtf8();
    std::vector<double> player, info;
    for (int i = 0; i < tries; ++i) {
        void* p = NcCreate_Player(0);
        if (NcOpenEx_Player(p, file.constData(), 0, 0, 0, 0)) {
            const quint64 target = NcGetDuration_Player(p) - 2000000;
            std::thread seek([p, target] { NcSeek_Player(p, target); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto begin = Clock::now();
            NcStop_Player(p);
            player.push_back(msSince(begin));
            seek.join();
        }
        NcClose_Player(p);
        NcRelease_Player(p);

        void* h = NcCreate_Info(0);
        if (NcOpen_Info(h, file.constData()) && NcGetDuration_Info(h) > 0) {
            const quint64 target = NcGetDuration_Info(h) - 2000000;
            std::atomic<bool> done { false };
            std::thread picture([h, target, &done] {
                if (unsigned char* image = NcGetVideoImage_Info(h, target, NC_IMAGE_KIND_BMP, 160, 90, 0))
                    NcFreeVideoImage_Info(h, image);
                done = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto begin = Clock::now();
            NcSetInterrupt_Global(1);
            while (!done)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            info.push_back(msSince(begin));
            picture.join();
            NcSetInterrupt_Global(0);
        }
        NcRelease_Info(h);
    }
    std::printf("a stop 20 ms into the far seek without an index, its answer:\n");
    printTries("player's Stop", player);
    printTries("abort switch (info)", info);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int tries = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString indexed = folder + "/noise_indexed.mkv", unindexed = folder + "/noise_no_index.mkv",
                  streamed = folder + "/noise_streamed.mkv";
    if (!QFileInfo::exists(indexed)
        && !BenchMaterial::ffmpeg({ "-f", "lavfi", "-i",
            "nullsrc=size=1280x720:rate=25:duration=120,geq=random(1)*255:128:128", "-f", "lavfi", "-i",
            "sine=sample_rate=48000:duration=120", "-c:v", "mpeg2video", "-b:v", "40M", "-maxrate", "40M",
            "-bufsize", "8M", "-c:a", "pcm_s16le", "-write_crc32", "0", indexed }))
        return 1;
    if (!QFileInfo::exists(unindexed) && (!QFile::copy(indexed, unindexed) || !dropIndex(unindexed))) {
        std::fprintf(stderr, "cannot drop the index\n");
        QFile::remove(unindexed);
        return 1;
    }
    // Live: no length in the header (a copy would take the source's).
    if (!QFileInfo::exists(streamed)
        && !BenchMaterial::ffmpeg(
            { "-i", indexed, "-c", "copy", "-live", "1", "-f", "matroska", "-" }, streamed))
        return 1;
    std::printf("the seek to 2 s before the end, on a handle opened afresh (%d tries), in ms\n", tries);
    measure("Matroska with its index", indexed, tries);
    measure("Matroska without an index", unindexed, tries);
    measure("Matroska written as a stream", streamed, tries);
    stopAnswer(unindexed, tries);
    return 0;
}
