/*
 * Works out how long a media file is: from ffprobe's packets, from the samples ffmpeg decodes, and
 * from the durations the library's info, player and converter handles report. Packet lists pass
 * from readingOf() through a table kept for the whole program, and the packet-based length
 * functions then walk them. toneAt() stands apart and tells which of two tones is heard at a
 * moment.
 */
#include "LengthProbe.h"

#include "FfprobeReader.h"
#include "NorvaCodec.h"
#include "TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace {

constexpr int kH264 = 28;
constexpr int kAac = 86018;

// ffprobe's packets of a file in its order: time, duration, size and place (-1 where not given),
// corrupt flag.
struct Packet
{
    qint64 pts = 0;
    qint64 duration = 0;
    qint64 size = 0;
    qint64 pos = -1;
    bool corrupt = false;
};

// ffprobe's packets of a file and the source's start, from one start of ffprobe.
struct Reading
{
    QVector<Packet> packets;
    qint64 start = 0;
};

Reading readingOf(const QString& path)
{
    const QByteArray csv = TestEnv::run("ffprobe",
        { "-v", "error", "-show_entries", "packet=pts_time,duration_time,size,pos,flags:format=start_time",
            "-of", "csv=p=1", path });
    Reading reading;
    // Each line starts with its section's name. "packet,1.000000,0.040000,500,48,K__" gives time
    // 1000000, duration 40000 and 500 bytes at 48, not corrupt; "format,0.000000" gives the start.
    // Packets without a time are left out, as they cannot mark an end.
    for (const QByteArray& line : csv.split('\n')) {
        const QList<QByteArray> f = line.split(',');
        if (f.size() == 2 && f[0] == "format" && f[1] != "N/A") {
            reading.start = FfprobeReader::micros(QString::fromLatin1(f[1]));
            continue;
        }
        if (f.size() < 6 || f[0] != "packet" || f[1] == "N/A")
            continue;
        Packet p;
        p.pts = FfprobeReader::micros(QString::fromLatin1(f[1]));
        p.duration = f[2] == "N/A" ? 0 : FfprobeReader::micros(QString::fromLatin1(f[2]));
        p.size = f[3].toLongLong();
        p.pos = f[4] == "N/A" ? -1 : f[4].toLongLong();
        p.corrupt = f[5].contains('C');
        reading.packets.push_back(p);
    }
    return reading;
}

// readingOf a file asked once per program (a fixture is read by several tests), again where the file's
// size or times of change are not those read.
const Reading& readingOfUnchanged(const QString& path)
{
    static QHash<QString, Reading> known;
    struct stat st = {};
    QString key = QFileInfo(path).absoluteFilePath();
    // Nanoseconds and the status change time catch a rewrite within one second, or one whose
    // modification time was set back. If stat fails, the path alone is the key.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        key += QStringLiteral("\n%1\n%2.%3\n%4.%5")
                   .arg(qint64(st.st_size))
                   .arg(qint64(st.st_mtim.tv_sec))
                   .arg(qint64(st.st_mtim.tv_nsec))
                   .arg(qint64(st.st_ctim.tv_sec))
                   .arg(qint64(st.st_ctim.tv_nsec));
    auto it = known.find(key);
    if (it == known.end())
        it = known.insert(key, readingOf(path));
    return it.value();
}

} // namespace

qint64 LengthProbe::lastPacketEnd(const QString& path)
{
    const qint64 size = QFileInfo(path).size();
    const Reading& reading = readingOfUnchanged(path);
    qint64 end = 0;
    for (const Packet& p : reading.packets) {
        // A file cut short can still list a packet whose bytes are gone: one at 900 with 200 bytes
        // does not fit into 1000 and is not counted.
        if (p.corrupt || (p.pos >= 0 && p.pos + p.size > size))
            continue;
        end = std::max(end, p.pts + p.duration);
    }
    // Times need not begin at 0: an end of 11.4 s with a start of 1.4 s is a length of 10 s.
    return end - reading.start;
}

LengthProbe::Whole LengthProbe::wholeLength(const QString& path)
{
    const QJsonObject format = FfprobeReader::probeUnchanged(path).value("format").toObject();
    const qint64 duration = FfprobeReader::micros(format.value("duration").toString());
    const qint64 packets = lastPacketEnd(path);
    // Where both agree, the container's duration is given with 0 as the second value; otherwise
    // the packets decide and kToleranceUs goes with them.
    if (qAbs(duration - packets) <= kToleranceUs)
        return { duration, 0 };
    return { packets, kToleranceUs };
}

QStringList LengthProbe::wholeFixtures()
{
    return { "mp4.mp4", "fragmented.mp4", "matroska.mkv", "webm.webm", "ts.ts", "avi.avi", "flv.flv",
        "flv_h264.flv", "info.mp3", "cbr.mp3", "vbr.mp3", "wav.wav", "ogg.ogg", "flac.flac", "opus.opus",
        "theora.ogg", "asf.wmv", "ac3.ac3", "eac3.eac3", "dts.dts" };
}

qint64 LengthProbe::endBeforeZeros(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const Reading& reading = readingOfUnchanged(path);
    qint64 end = 0;
    for (const Packet& p : reading.packets) {
        if (p.pos >= 0) {
            file.seek(p.pos);
            const QByteArray bytes = file.read(p.size);
            // Stops at the first packet of zeros instead of skipping it, so nothing listed behind
            // it counts. A read past the end of the file gives no bytes, 0 == 0, and stops as
            // well.
            if (bytes.count('\0') == bytes.size())
                break;
        }
        end = std::max(end, p.pts + p.duration);
    }
    return end - reading.start;
}

qint64 LengthProbe::verifiedLength(const QString& path)
{
    const QJsonObject stream = FfprobeReader::probe(path).value("streams").toArray().at(0).toObject();
    const qint64 rate = stream.value("sample_rate").toString().toLongLong();
    const QByteArray pcm = TestEnv::run("ffmpeg",
        { "-v", "quiet", "-err_detect", "crccheck+explode", "-i", path, "-ac", "1", "-f", "s16le", "-" });
    const qint64 samples = pcm.size() / 2;
    // Adding half the rate rounds to the nearest microsecond: 1000 samples at 44100 give 22676,
    // where plain division gives 22675. A stream without a sample rate gives -1.
    return rate > 0 ? (samples * 1000000 + rate / 2) / rate : -1;
}

LengthProbe::Lengths LengthProbe::lengthsOf(const QByteArray& path)
{
    Lengths lengths;
    void* info = NcCreate_Info(0);
    if (NcOpen_Info(info, path.constData()) == 1)
        lengths.info = qint64(NcGetDuration_Info(info));
    NcRelease_Info(info);

    void* player = NcCreate_Player(0);
    if (NcOpenEx_Player(player, path.constData(), 0, 0, 0, 0) == 1)
        lengths.player = qint64(NcGetDuration_Player(player));
    NcRelease_Player(player);

    void* config = NcCreate_ConvertConfig();
    h264Aac(config);
    QTemporaryDir out;
    void* conv = NcCreate_Converter(-1);
    const QByteArray target = out.filePath("out.mp4").toUtf8();
    // Opened only to ask for its duration, never started. The converter is released before the
    // configuration it was opened with, and the folder is removed last, on return.
    if (NcOpen_Converter(conv, path.constData(), target.constData(), "mp4", config) == 1)
        lengths.converter = qint64(NcGetDuration_Converter(conv));
    NcRelease_Converter(conv);
    NcRelease_ConvertConfig(config);
    return lengths;
}

void LengthProbe::h264Aac(void* config)
{
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, kH264);
    NcSetAudioCodec_ConvertConfig(config, kAac);
    NcSetVideoCodecOption_ConvertConfig(config, 2);
    NcSetAudioChannels_ConvertConfig(config, 2);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
    NcSetAudioBitRate_ConvertConfig(config, 64000);
}

int LengthProbe::toneAt(const QVector<float>& samples, int rate, double second)
{
    const int from = int(second * rate);
    // A quarter second holds whole periods of both tones, 110 of 440 Hz and 220 of 880 Hz, so
    // neither shows up in the other's power. At 44100 that is 11025 samples.
    const int n = rate / 4;
    if (from < 0 || from + n > samples.size())
        return 0;
    // Goertzel's recurrence: it yields the squared strength of one frequency without a full
    // transform.
    const auto power = [&](double frequency) {
        const double c = 2 * std::cos(2 * M_PI * frequency / rate);
        double a = 0, b = 0;
        for (int i = from; i < from + n; ++i) {
            const double next = samples[i] + c * a - b;
            b = a;
            a = next;
        }
        return a * a + b * b - c * a * b;
    };
    const double low = power(440), high = power(880);
    // A sine of amplitude A gives about (A * n / 2) squared, so the limit means an amplitude of
    // 0.02. double(n) keeps the square from overflowing int at high rates.
    if (std::max(low, high) < 1e-4 * double(n) * n)
        return 0;
    // Four times the power is twice the amplitude; with less between them the answer is 0, as for
    // silence.
    return low > 4 * high ? 440 : high > 4 * low ? 880 : 0;
}
