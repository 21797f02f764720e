/*
 * Drives the library's C interface through whole conversions and checks the written files with
 * ffprobe and ffmpeg. Most tests go through convert, which covers a handle from create to release;
 * those that need to act in the middle of a run, or look at single return codes, call the
 * functions themselves in the order create, open, set range, start, wait or stop, close, release.
 * Encoding tests start from h264Aac and override single settings, while copies usually leave the
 * config alone. Outputs collect in one temporary folder, and some are queued in m_decodeLater and
 * decoded together by a later slot, so the order of the slots matters.
 */
#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <climits>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {
// Times cross the interface in microseconds, both for ranges and for positions and durations.
constexpr quint64 kSecond = 1000000;
// 1000000 / 25. It also serves as the usual tolerance when a duration is compared.
constexpr quint64 kFrame25 = 40000; // one frame of the 25 fps fixtures
constexpr int kH264 = 28;
constexpr int kHevc = 0x48323635;
constexpr int kMjpeg = 8;
constexpr int kAac = 86018;

using Configure = std::function<void(void*)>;
using Conversion = ConvertProbe::Conversion;

// One converter run from create to release, as the program drives it.
Conversion convert(const QString& source, const QString& output, const QString& format, bool lossless,
    quint64 start, quint64 length, const Configure& configure = {})
{
    return ConvertProbe::convert(source, output, format, lossless, start, length, configure);
}

// The encode settings the program passes for H.264/AAC (fast preset, Baseline profile).
void h264Aac(void* config)
{
    // Lambdas call this first and change single values afterwards; the other way round their
    // changes would be overwritten.
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    NcSetVideoCodec_ConvertConfig(config, kH264);
    NcSetAudioCodec_ConvertConfig(config, kAac);
    NcSetVideoCodecOption_ConvertConfig(config, 2);
    NcSetVideoProfile_ConvertConfig(config, 66);
    NcSetAudioChannels_ConvertConfig(config, 2);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
    NcSetAudioBitRate_ConvertConfig(config, 128000);
}

// Hidden files are listed too, so that a partial file with a leading dot cannot go unnoticed.
// Callers filter the list by a part of the name.
QStringList leftovers(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

double rate(const QString& fraction)
{
    // ffprobe writes rates as fractions: "30000/1001" gives 29.97. An empty text or a zero
    // denominator such as "0/0" gives 0 instead of a division by zero, and then matches no real
    // frame rate.
    const QStringList parts = fraction.split('/');
    return parts.size() == 2 && parts[1].toDouble() > 0 ? parts[0].toDouble() / parts[1].toDouble() : 0;
}
} // namespace

class tst_NcConverter : public QObject
{
    Q_OBJECT

private slots:
    // QVERIFY stops here if the temporary folder could not be made, since the later slots write
    // into it.
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    void cutAccuracy_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<int>("startFrame");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("firstExpected");
        QTest::addColumn<int>("countExpected");
        // The counter has a key frame every 25 frames and no reordering.
        QTest::newRow("encode from 0") << false << 0 << 50 << 0 << 50;
        QTest::newRow("encode at a key frame") << false << 25 << 40 << 25 << 40;
        // An encode can begin at any picture, so it yields exactly the range that was asked for:
        // 41 pictures from 37.
        QTest::newRow("encode between key frames") << false << 37 << 41 << 37 << 41;
        QTest::newRow("encode the last frame") << false << 249 << 1 << 249 << 1;
        QTest::newRow("lossless from 0") << true << 0 << 50 << 0 << 50;
        QTest::newRow("lossless at a key frame") << true << 25 << 40 << 25 << 40;
        // A copy has to begin at a key frame, here 25, and still ends where the range ends: 37 +
        // 41 = 78, so 78 - 25 = 53 pictures. For the last frame, 249, the key frame is 225, which
        // leaves 250 - 225 = 25.
        QTest::newRow("lossless between key frames") << true << 37 << 41 << 25 << 53;
        QTest::newRow("lossless the last frame") << true << 249 << 1 << 225 << 25;
    }

    // Turns frame numbers into times, 40000 microseconds each, and reads the counter from the
    // output to see which source pictures arrived. Frame 37 becomes a start of 1480000.
    void cutAccuracy()
    {
        QFETCH(bool, lossless);
        QFETCH(int, startFrame);
        QFETCH(int, frames);
        QFETCH(int, firstExpected);
        QFETCH(int, countExpected);
        const QString out
            = m_dir.filePath(QStringLiteral("cut_%1.mp4").arg(QTest::currentDataTag()).replace(' ', '_'));
        const Conversion c
            = convert(TestEnv::fixture("counter.mp4"), out, "mp4", lossless, quint64(startFrame) * kFrame25,
                quint64(frames) * kFrame25, lossless ? Configure() : Configure(h264Aac));
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        QVERIFY(!c.run.stopped);
        const ConvertProbe::Decoded decoded = ConvertProbe::decode(out);
        const QVector<int>& indices = decoded.indices;
        // The count is checked before first() is called, because a failed QCOMPARE leaves the slot
        // and first() must not be used on an empty vector.
        QCOMPARE(indices.size(), countExpected);
        QCOMPARE(indices.first(), firstExpected);
        // A dropped picture and a doubled one would cancel out in the count, so each index is
        // compared with its own place in the sequence.
        for (int i = 0; i < indices.size(); ++i)
            QCOMPARE(indices[i], firstExpected + i);
        const QJsonObject probe = FfprobeReader::probe(out);
        const qint64 expected = qint64(countExpected) * qint64(kFrame25);
        QVERIFY2(qAbs(ConvertProbe::duration(probe) - expected) <= qint64(kFrame25),
            qPrintable(QString::number(ConvertProbe::duration(probe))));
        QCOMPARE(decoded.errors, QByteArray());
    }

    // The combined readers answer as the single ones: on a clean file and on a damaged one (where they
    // fall back to the single runs), whose answers differ from a clean file's.
    void combinedReadsAgreeWithSingleOnes()
    {
        const QString damaged = m_dir.filePath("damaged.mp4");
        QVERIFY(ConvertProbe::damagedCopy(TestEnv::fixture("counter.mp4"), damaged, 0.5, 3000));
        for (const QString& path : { TestEnv::fixture("counter.mp4"), damaged }) {
            const ConvertProbe::Decoded decoded = ConvertProbe::decode(path);
            const QByteArray errors = ConvertProbe::decodeErrors(path);
            // Works in both directions: the clean file must give no errors, and the damaged one
            // must give some, or the comparison of the logs would prove nothing.
            QCOMPARE(errors.isEmpty(), path != damaged);
            QVERIFY(!decoded.indices.isEmpty());
            QCOMPARE(decoded.indices, ConvertProbe::frameIndices(path));
            // FFmpeg's log lines can carry context addresses that change from run to run, so both
            // logs pass through comparableLog before they are compared.
            QCOMPARE(ConvertProbe::comparableLog(decoded.errors), ConvertProbe::comparableLog(errors));
        }
        // Decoded together: clean files answer empty; with the damaged one, each its own log.
        const QString wav = TestEnv::fixture("audio.wav");
        // The answers come in the order of the paths, one entry per file. The expected entry for
        // the sound file is taken from a single run.
        QCOMPARE(ConvertProbe::decodeErrors({ TestEnv::fixture("counter.mp4"), wav }),
            QVector<QByteArray>({ QByteArray(), ConvertProbe::decodeErrors(wav) }));
        const QVector<QByteArray> mixed
            = ConvertProbe::decodeErrors({ TestEnv::fixture("counter.mp4"), damaged });
        QCOMPARE(mixed.size(), 2);
        QCOMPARE(mixed[0], QByteArray());
        QCOMPARE(ConvertProbe::comparableLog(mixed[1]),
            ConvertProbe::comparableLog(ConvertProbe::decodeErrors(damaged)));
        QVERIFY(!mixed[1].isEmpty());
        // Sound whose first packet carries side data; a file ffprobe cannot read.
        const QString ts = TestEnv::fixture("bframes.ts");
        // The pair holds the first video time and then the first audio time.
        const QPair<qint64, qint64> first = ConvertProbe::firstPacketTimes(ts);
        QCOMPARE(first.first, ConvertProbe::firstPacketTime(ts, "video"));
        QCOMPARE(first.second, ConvertProbe::firstPacketTime(ts, "audio"));
        // INT64_MIN stands for "no time found" in both halves. Zero could not serve, because it is
        // a valid first time.
        QCOMPARE(ConvertProbe::firstPacketTimes(TestEnv::fixture("random_bytes.mp4")),
            qMakePair(qint64(INT64_MIN), qint64(INT64_MIN)));
    }

    void containers_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("videoCodec"); // empty: no video
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("fps");
        QTest::addColumn<int>("audioCodecId"); // encoding: the library's id, 0 for AAC
        // Plain C strings and numbers keep the table compact. The loop at the end turns them into
        // the types declared for the columns, which QFETCH has to name exactly.
        struct Row
        {
            const char* name;
            const char* source;
            const char* format;
            const char* extension;
            bool lossless;
            const char* video;
            const char* audio;
            int width, height, sampleRate, channels;
            double fps;
            int audioCodecId;
        };
        // Lossless keeps each fixture's own container and codecs; encoding writes the program's usual
        // pairs (H.264 or HEVC with AAC, 44.1 kHz stereo) or the audio codec of the row.
        const Row rows[] = {
            { "mp4 copy", "h264_aac.mp4", "mp4", "mp4", true, "h264", "aac", 320, 240, 44100, 2, 25, 0 },
            { "mp4 encode", "h264_aac.mp4", "mp4", "mp4", false, "h264", "aac", 320, 240, 44100, 2, 25, 0 },
            { "mkv copy", "multi_audio_subs.mkv", "matroska", "mkv", true, "h264", "aac", 320, 240, 48000, 1,
                25, 0 },
            { "mkv encode", "multi_audio_subs.mkv", "matroska", "mkv", false, "h264", "aac", 320, 240, 44100,
                2, 25, 0 },
            // The picture starts at 6 s, past the probe's reach and without a rate in its track: the range
            // lies in the lead of sound, where the first picture is held.
            { "mkv late picture encode", "picture_after_sound.mkv", "matroska", "mkv", false, "h264", "aac",
                64, 48, 44100, 2, 30, 0 },
            { "ts copy", "two_programs.ts", "mpegts", "ts", true, "h264", "mp2", 320, 240, 48000, 1, 25, 0 },
            { "ts encode", "two_programs.ts", "mpegts", "ts", false, "h264", "aac", 320, 240, 44100, 2, 25,
                0 },
            { "mov hevc encode", "h264_aac.mp4", "mov", "mov", false, "hevc", "aac", 320, 240, 44100, 2, 25,
                0 },
            // Motion JPEG takes full-range pictures only.
            { "avi mjpeg encode", "h264_aac.mp4", "avi", "avi", false, "mjpeg", "mp3", 320, 240, 44100, 2, 25,
                86017 },
            { "mp3 copy", "audio_tags.mp3", "mp3", "mp3", true, "", "mp3", 0, 0, 44100, 1, 0, 0 },
            { "mp3 encode", "audio.wav", "mp3", "mp3", false, "", "mp3", 0, 0, 44100, 2, 0, 86017 },
            { "wav copy", "audio.wav", "wav", "wav", true, "", "pcm_s16le", 0, 0, 44100, 1, 0, 0 },
            { "wav encode", "audio.m4a", "wav", "wav", false, "", "pcm_s16le", 0, 0, 44100, 2, 0, 65536 },
            { "flac copy", "audio.flac", "flac", "flac", true, "", "flac", 0, 0, 44100, 1, 0, 0 },
            { "flac encode", "audio.ogg", "flac", "flac", false, "", "flac", 0, 0, 44100, 2, 0, 86028 },
            { "m4a copy", "audio.m4a", "m4a", "m4a", true, "", "aac", 0, 0, 44100, 1, 0, 0 },
            { "m4a encode", "audio.ogg", "m4a", "m4a", false, "", "aac", 0, 0, 44100, 2, 0, 0 },
            { "ogg copy", "audio.ogg", "ogg", "ogg", true, "", "vorbis", 0, 0, 44100, 1, 0, 0 },
            { "ogg encode", "audio.flac", "ogg", "ogg", false, "", "vorbis", 0, 0, 44100, 2, 0, 86021 },
            { "wma copy", "audio.wma", "asf", "wma", true, "", "wmav2", 0, 0, 44100, 1, 0, 0 },
            { "wma encode", "audio_tags.mp3", "asf", "wma", false, "", "wmav2", 0, 0, 44100, 2, 0, 86024 },
            { "adts encode", "audio.wav", "adts", "aac", false, "", "aac", 0, 0, 44100, 2, 0, 0 },
        };
        // The field order here has to follow the addColumn calls above, since values are matched
        // to columns by position.
        for (const Row& r : rows) {
            QTest::newRow(r.name) << QString(r.source) << QString(r.format) << QString(r.extension)
                                  << r.lossless << QString(r.video) << QString(r.audio) << r.width << r.height
                                  << r.sampleRate << r.channels << r.fps << r.audioCodecId;
        }
    }

    // One body serves copies and encodes, with and without a picture. It converts the second from
    // 1 s to 3 s of the source, then compares progress, codecs, format, timing and leftover files
    // with the row.
    void containers()
    {
        QFETCH(QString, source);
        QFETCH(QString, format);
        QFETCH(QString, extension);
        QFETCH(bool, lossless);
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(double, fps);
        QFETCH(int, audioCodecId);
        const QString out
            = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + '.' + extension);
        // An empty codec name in the row marks sound alone; the picture checks are skipped for it.
        const bool audioOnly = videoCodec.isEmpty();
        const Conversion c = convert(
            TestEnv::fixture(source), out, format, lossless, kSecond, 2 * kSecond, [&](void* config) {
                // A copy takes codecs and formats from the source, so the config stays as it was
                // created.
                if (lossless)
                    return;
                h264Aac(config);
                if (videoCodec == QLatin1String("hevc"))
                    NcSetVideoCodec_ConvertConfig(config, kHevc);
                if (videoCodec == QLatin1String("mjpeg"))
                    NcSetVideoCodec_ConvertConfig(config, kMjpeg);
                // Codec -1 switches the picture off. Without it the H.264 choice made by h264Aac
                // would still stand for a container that holds sound only.
                if (audioOnly)
                    NcSetVideoCodec_ConvertConfig(config, -1);
                // Zero keeps the AAC that h264Aac has set, so only rows with another audio codec
                // carry an id.
                if (audioCodecId)
                    NcSetAudioCodec_ConvertConfig(config, audioCodecId);
            });
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        QVERIFY(!c.run.positionFell);
        // The position has to land exactly on the duration, not merely near it.
        QCOMPARE(c.run.lastPosition, c.run.duration);
        // The duration reported is the range that was asked for. That holds for a copy too, even
        // where the file begins earlier, at a key frame.
        QCOMPARE(c.run.duration, 2 * kSecond);

        const QJsonObject probe = FfprobeReader::probe(out);
        QVERIFY(!probe.isEmpty());
        const QJsonObject v = ConvertProbe::stream(probe, "video");
        const QJsonObject a = ConvertProbe::stream(probe, "audio");
        // A missing stream gives an empty object, and its codec name reads as an empty string. For
        // the rows with sound alone this therefore also checks that no video stream was written.
        QCOMPARE(v.value("codec_name").toString(), videoCodec);
        QCOMPARE(a.value("codec_name").toString(), audioCodec);
        // ffprobe's JSON gives the sample rate as text but the channel count as a number, hence
        // the two ways of reading them.
        QCOMPARE(a.value("sample_rate").toString().toInt(), sampleRate);
        QCOMPARE(a.value("channels").toInt(), channels);
        if (!audioOnly) {
            QCOMPARE(v.value("width").toInt(), width);
            QCOMPARE(v.value("height").toInt(), height);
            // Either figure will do: the average can be pulled off by the stream's edges, while
            // the nominal rate can be a container's guess.
            QVERIFY(qAbs(rate(v.value("avg_frame_rate").toString()) - fps) < 0.01
                || qAbs(rate(v.value("r_frame_rate").toString()) - fps) < 0.01);
            // HEVC in a MOV file can carry more than one tag; the row expects hvc1, with its
            // parameter sets in the header.
            if (videoCodec == QLatin1String("hevc"))
                QCOMPARE(v.value("codec_tag_string").toString(), QStringLiteral("hvc1"));
            // An encoded range holds a picture for each frame length of its two seconds.
            if (!lossless)
                QCOMPARE(ConvertProbe::pictureCount(out), qRound(2 * fps));
            // Picture and sound start together.
            const QPair<qint64, qint64> first = ConvertProbe::firstPacketTimes(out);
            // Only the distance between the two counts. The absolute times may be above zero, as
            // they commonly are in a transport stream.
            const qint64 vt = first.first;
            const qint64 at = first.second;
            QVERIFY2(qAbs(vt - at) <= qint64(kFrame25), qPrintable(QStringLiteral("%1 %2").arg(vt).arg(at)));
        }
        // Encoding: the range within one frame (and the encoder's lead-in of AAC, one audio frame,
        // where the container has no edit list). Stream copy: from the key frame at or before the start
        // (2 s GOP: 0 s) to the end, plus the pictures the last one refers to (B-frames, up to three);
        // sound alone from the packet that holds the start, within one packet (a FLAC frame: 105 ms).
        const qint64 duration = ConvertProbe::duration(probe);
        // A copy with a picture runs from the key frame at 0 s to the end at 3 s. The other cases
        // last the 2 s of the range.
        const qint64 expected = lossless && !audioOnly ? 3 * kSecond : 2 * kSecond;
        // In microseconds: 110000 for copied sound, 4 * 40000 = 160000 for a copied picture, and
        // 40000 + 24000 = 64000 for an encode. The 24000 covers one AAC frame at 44.1 kHz, 1024 /
        // 44100 = 23.2 ms.
        const qint64 slack = lossless ? (audioOnly ? 110000 : 4 * kFrame25) : kFrame25 + 24000;
        QVERIFY2(qAbs(duration - expected) <= slack, qPrintable(QString::number(duration)));
        decodeLater(out, probe);
        // Once a run has completed, no partial file with this suffix may remain beside the output.
        QCOMPARE(leftovers(m_dir.path()).filter(".ncpart"), QStringList());
    }

    // MPEG-4 part 2 flavours share a codec id: the FourCC the caller names picks the encoder and the
    // tag players go by, where the container keeps tags. The encoder shows in the picture headers'
    // user data: "XviD<build>" from libxvid, "Lavc<version>" from FFmpeg's own.
    void mpeg4Flavours_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("codec");
        QTest::addColumn<QString>("tag"); // what ffprobe shows; empty: not checked
        QTest::addColumn<bool>("xvidEncoder");
        // libxvid is an optional part of an FFmpeg build, so the expected encoder depends on what
        // the ffmpeg program lists. The blanks around the name make it match as a whole word.
        const bool haveXvid = TestEnv::run("ffmpeg", { "-hide_banner", "-encoders" }).contains(" libxvid ");
        constexpr int kMpeg4 = 13, kXvid = 0x44495658, kDivx5 = 0x30355844;
        QTest::newRow("avi mpeg-4") << "avi"
                                    << "avi" << kMpeg4 << "FMP4" << false;
        QTest::newRow("avi xvid") << "avi"
                                  << "avi" << kXvid << "XVID" << haveXvid;
        QTest::newRow("avi divx 5") << "avi"
                                    << "avi" << kDivx5 << "DX50" << false;
        QTest::newRow("mkv xvid") << "matroska"
                                  << "mkv" << kXvid << "" << haveXvid;
        // MP4 names MPEG-4 only one way.
        QTest::newRow("mp4 xvid") << "mp4"
                                  << "mp4" << kXvid << "mp4v" << haveXvid;
    }

    // Checks the result from two sides: the tag in the container through ffprobe, and the
    // encoder's signature by searching the raw bytes of the file.
    void mpeg4Flavours()
    {
        QFETCH(QString, format);
        QFETCH(QString, extension);
        QFETCH(int, codec);
        QFETCH(QString, tag);
        QFETCH(bool, xvidEncoder);
        const QString out
            = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + '.' + extension);
        const Conversion c = convert(
            TestEnv::fixture("h264_aac.mp4"), out, format, false, kSecond, kSecond, [&](void* config) {
                h264Aac(config);
                // Replaces the codecs that h264Aac has just set, so these calls have to come after
                // it.
                NcSetVideoCodec_ConvertConfig(config, codec);
                NcSetAudioCodec_ConvertConfig(config, 86017);
            });
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        const QJsonObject v = ConvertProbe::stream(probe, "video");
        QCOMPARE(v.value("codec_name").toString(), QStringLiteral("mpeg4"));
        if (!tag.isEmpty())
            QCOMPARE(v.value("codec_tag_string").toString(), tag);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The two checks are opposites: one signature must be present and the other absent, so a
        // silent fall back to the other encoder is caught.
        QCOMPARE(bytes.contains("XviD"), xvidEncoder);
        QCOMPARE(bytes.contains("Lavc"), !xvidEncoder);
        decodeLater(out, probe);
    }

    // The outputs of the tests above decode without a complaint: read together.
    void outputsDecodeCleanly()
    {
        // Qt Test runs the slots in the order of their declaration, so containers and
        // mpeg4Flavours have filled the list by now. A slot that queues outputs has to stand above
        // this one, or its files are never read. Run on its own, this slot has an empty list and
        // passes.
        const QVector<QByteArray> errors = ConvertProbe::decodeErrors(m_decodeLater);
        for (int i = 0; i < m_decodeLater.size(); ++i)
            QVERIFY2(errors[i].isEmpty(), qPrintable(m_decodeLater[i] + ": " + errors[i]));
    }

    // Uses the handle directly, because the duration has to be read between setting the range and
    // starting.
    void progressRisesToTheDuration()
    {
        const QString out = m_dir.filePath("progress.mp4");
        void* conv = NcCreate_Converter(-1);
        void* config = NcCreate_ConvertConfig();
        h264Aac(config);
        QCOMPARE(NcOpen_Converter(conv, TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
                     out.toUtf8().constData(), "mp4", config),
            1);
        // Start 0 and length 0 select the whole source, which the next line confirms with the
        // fixture's 10 s.
        QCOMPARE(NcSetTimeRange_Converter(conv, 0, 0), 1);
        QCOMPARE(NcGetDuration_Converter(conv), 10 * kSecond);
        QCOMPARE(NcStart_Converter(conv), 1);
        // The config is released while the run is still going, so the converter has to manage
        // without the handle once the start has returned.
        NcRelease_ConvertConfig(config);
        const ConvertProbe::Run run = ConvertProbe::wait(conv, false);
        QVERIFY(run.completed);
        QVERIFY(!run.positionFell);
        QCOMPARE(run.lastPosition, 10 * kSecond);
        // Looked up before the close: a completed run already has its file in place under the
        // final name.
        QVERIFY(QFileInfo::exists(out));
        NcClose_Converter(conv);
        NcRelease_Converter(conv);
    }

    // An encode turns the pixels themselves, so 320x240 becomes 240x320 and the rotation entry
    // must be gone, or players would turn the picture twice. A copy cannot touch the pixels, so it
    // keeps its size and has to carry the entry along.
    void rotationIsAppliedWhenEncodingAndKeptWhenCopying()
    {
        const QString enc = m_dir.filePath("rot_enc.mp4");
        const QString copy = m_dir.filePath("rot_copy.mp4");
        QVERIFY(convert(TestEnv::fixture("rotated.mp4"), enc, "mp4", false, 0, 0, h264Aac).run.completed);
        QVERIFY(convert(TestEnv::fixture("rotated.mp4"), copy, "mp4", true, 0, 0).run.completed);
        const QJsonObject e = ConvertProbe::stream(FfprobeReader::probe(enc), "video");
        QCOMPARE(e.value("width").toInt(), 240);
        QCOMPARE(e.value("height").toInt(), 320);
        QVERIFY(e.value("side_data_list").toArray().isEmpty());
        const QJsonObject c = ConvertProbe::stream(FfprobeReader::probe(copy), "video");
        QCOMPARE(c.value("width").toInt(), 320);
        bool rotated = false;
        // The sign depends on the direction of the turn, so 90 and -90 both count.
        for (const QJsonValue& sd : c.value("side_data_list").toArray())
            rotated = rotated || qAbs(sd.toObject().value("rotation").toInt()) == 90;
        QVERIFY(rotated);
    }

    void chaptersAreClippedToTheRange_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::newRow("copy") << true;
        QTest::newRow("encode") << false;
    }

    // The cut starts on a key frame, so a copy begins exactly at 4 s and both rows can expect the
    // same chapter times.
    void chaptersAreClippedToTheRange()
    {
        QFETCH(bool, lossless);
        // 4 s to 8 s of Opening 0-3, Middle 3-7, Ending 7-10 (4 s is a key frame).
        const QString out = m_dir.filePath(QStringLiteral("chapters_%1.mp4").arg(lossless));
        const Conversion c = convert(TestEnv::fixture("h264_aac.mp4"), out, "mp4", lossless, 4 * kSecond,
            4 * kSecond, lossless ? Configure() : Configure(h264Aac));
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        const QJsonArray chapters = probe.value("chapters").toArray();
        // Opening ends at 3 s, before the cut, and is dropped. Middle, 3 to 7, is clipped to 4 to
        // 7 and moves to 0 to 3. Ending, 7 to 10, is clipped at 8 and moves to 3 to 4.
        QCOMPARE(chapters.size(), 2);
        QCOMPARE(chapters[0].toObject().value("tags").toObject().value("title").toString(),
            QStringLiteral("Middle"));
        QCOMPARE(FfprobeReader::micros(chapters[0].toObject().value("start_time").toString()), 0);
        QCOMPARE(
            FfprobeReader::micros(chapters[0].toObject().value("end_time").toString()), qint64(3 * kSecond));
        QCOMPARE(chapters[1].toObject().value("tags").toObject().value("title").toString(),
            QStringLiteral("Ending"));
        QCOMPARE(
            FfprobeReader::micros(chapters[1].toObject().value("end_time").toString()), qint64(4 * kSecond));
        // The source's tags travel with the copy.
        QCOMPARE(probe.value("format").toObject().value("tags").toObject().value("title").toString(),
            QStringLiteral("Fixture Title"));
    }

    // Here the config brings chapters and a title of its own although the source has both. The
    // count of two shows that the source's three chapters are replaced and not added to.
    void chaptersOfTheProgramReplaceTheSources()
    {
        const QString out = m_dir.filePath("own_chapters.mkv");
        const Conversion c = convert(
            TestEnv::fixture("h264_aac.mp4"), out, "matroska", true, 0, 4 * kSecond, [](void* config) {
                // Despite its name this call takes the config handle, not a converter. A QCOMPARE
                // that fails in here leaves only the lambda: the conversion still runs, but the
                // test is marked as failed.
                QCOMPARE(NcAddChapter_Converter(config, 0, 1500000, "One"), 1);
                QCOMPARE(NcAddChapter_Converter(config, 1500000, 2500000, "Two"), 1);
                QCOMPARE(NcSetMetaData_ConvertConfig(config, "title", "Own Title"), 1);
            });
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        // The program's metadata wins over the source's.
        QCOMPARE(probe.value("format").toObject().value("tags").toObject().value("title").toString(),
            QStringLiteral("Own Title"));
        const QJsonArray chapters = probe.value("chapters").toArray();
        QCOMPARE(chapters.size(), 2);
        QCOMPARE(
            chapters[1].toObject().value("tags").toObject().value("title").toString(), QStringLiteral("Two"));
        QCOMPARE(
            FfprobeReader::micros(chapters[1].toObject().value("start_time").toString()), qint64(1500000));
    }

    void tracksLanguagesAndSubtitles_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("subtitleCodec");
        QTest::newRow("matroska keeps subrip") << "matroska"
                                               << "mkv"
                                               << "subrip";
        QTest::newRow("mp4 gets mov_text") << "mp4"
                                           << "mp4"
                                           << "mov_text";
        QTest::newRow("mov gets mov_text") << "mov"
                                           << "mov"
                                           << "mov_text";
    }

    // Copies picture and sound, yet the subtitle codec may change, because MP4 and MOV hold text
    // subtitles as mov_text and not as SubRip.
    void tracksLanguagesAndSubtitles()
    {
        QFETCH(QString, format);
        QFETCH(QString, extension);
        QFETCH(QString, subtitleCodec);
        const QString out = m_dir.filePath("tracks." + extension);
        // Both audio tracks by mask, the subtitle track by index.
        const Conversion c
            = convert(TestEnv::fixture("multi_audio_subs.mkv"), out, format, true, 0, 0, [](void* config) {
                  NcSetAudioIndex_ConvertConfig(config, 0);
                  // One bit per audio track: 0x3 has bits 0 and 1 set and selects the first two.
                  // The index alone would name a single track.
                  NcSetAudioTrackMask_ConvertConfig(config, 0x3);
                  NcSetSubtlIndex_ConvertConfig(config, 0);
              });
        QCOMPARE(c.started, 1);
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        QCOMPARE(ConvertProbe::streamCount(probe, "audio"), 2);
        // Collected in stream order, so the comparison also fails if the two tracks trade places.
        QStringList languages;
        for (const QJsonValue& s : probe.value("streams").toArray()) {
            if (s.toObject().value("codec_type").toString() == QLatin1String("audio"))
                languages << s.toObject().value("tags").toObject().value("language").toString();
        }
        QCOMPARE(languages, QStringList({ "eng", "ger" }));
        const QJsonObject sub = ConvertProbe::stream(probe, "subtitle");
        QCOMPARE(sub.value("codec_name").toString(), subtitleCodec);
        // Both cues survive the conversion.
        QProcess p;
        // Turning the track into SRT text lets one check serve both subtitle codecs.
        p.start("ffmpeg", { "-nostdin", "-v", "error", "-i", out, "-map", "0:s:0", "-f", "srt", "-" });
        QVERIFY(p.waitForFinished(60000));
        const QByteArray srt = p.readAllStandardOutput();
        QVERIFY2(srt.contains("First line") && srt.contains("Second line"), srt.constData());
        QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
    }

    // With an index and no mask, only the named track is taken. Its language tag shows that it is
    // the second one and not the default.
    void secondAudioTrackAlone()
    {
        const QString out = m_dir.filePath("second_audio.mp4");
        const Conversion c = convert(
            TestEnv::fixture("multi_audio_subs.mkv"), out, "mp4", false, 0, 2 * kSecond, [](void* config) {
                h264Aac(config);
                NcSetAudioIndex_ConvertConfig(config, 1);
            });
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        QCOMPARE(ConvertProbe::streamCount(probe, "audio"), 1);
        QCOMPARE(ConvertProbe::stream(probe, "audio").value("tags").toObject().value("language").toString(),
            QStringLiteral("ger"));
    }

    // Index -1 means no sound at all, as opposed to 0, which is the first track.
    void noAudioWhenTheIndexIsNone()
    {
        const QString out = m_dir.filePath("no_audio.mp4");
        const Conversion c = convert(TestEnv::fixture("h264_aac.mp4"), out, "mp4", true, 0, 2 * kSecond,
            [](void* config) { NcSetAudioIndex_ConvertConfig(config, -1); });
        QVERIFY(c.run.completed);
        QCOMPARE(ConvertProbe::streamCount(FfprobeReader::probe(out), "audio"), 0);
    }

    // Uses values that differ from both the source and h264Aac, so a setting that is ignored shows
    // up: 320x240 becomes 160x120, 25 fps becomes 29.97, and stereo at 44.1 kHz becomes mono at
    // 22.05 kHz.
    void encoderSettingsTakeEffect()
    {
        const QString out = m_dir.filePath("settings.mkv");
        const Conversion c = convert(
            TestEnv::fixture("h264_aac.mp4"), out, "matroska", false, 0, 2 * kSecond, [](void* config) {
                h264Aac(config);
                NcSetVideoSize_ConvertConfig(config, 160, 120);
                NcSetVideoFrameRate_ConvertConfig(config, 30000, 1001);
                NcSetVideoBitRate_ConvertConfig(config, 300000);
                NcSetAudioChannels_ConvertConfig(config, 1);
                NcSetAudioSampleRate_ConvertConfig(config, 22050);
            });
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        const QJsonObject v = ConvertProbe::stream(probe, "video");
        QCOMPARE(v.value("width").toInt(), 160);
        QCOMPARE(v.value("height").toInt(), 120);
        // h264Aac asks for profile 66. ffprobe reports the stream under this longer name because
        // the encoder also sets the constraint flag.
        QCOMPARE(v.value("profile").toString(), QStringLiteral("Constrained Baseline"));
        QCOMPARE(v.value("r_frame_rate").toString(), QStringLiteral("30000/1001"));
        const QJsonObject a = ConvertProbe::stream(probe, "audio");
        QCOMPARE(a.value("channels").toInt(), 1);
        QCOMPARE(a.value("sample_rate").toString(), QStringLiteral("22050"));
        // 34000 is one picture at 30000/1001 fps, 33367 microseconds rounded up, with 24000 on top
        // for the sound.
        QVERIFY2(qAbs(ConvertProbe::duration(probe) - qint64(2 * kSecond)) <= 34000 + 24000,
            qPrintable(QString::number(ConvertProbe::duration(probe))));
    }

    void discFolder_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("format");
        QTest::newRow("copy") << true << "vob";
        QTest::newRow("encode") << false << "mp4";
    }

    // Builds a small DVD folder from one fixture and converts a range of it, by copy and by
    // encode. The calls are made by hand because the folder goes through NcOpenDVD_Converter.
    void discFolder()
    {
        QFETCH(bool, lossless);
        QFETCH(QString, format);
        // A DVD-Video folder whose title set is the fixture, split in two parts.
        const QString disc = m_dir.filePath("DISC");
        // mkpath also succeeds when the folder exists, so the second row reuses it and writes the
        // same parts again.
        QVERIFY(QDir().mkpath(disc + "/VIDEO_TS"));
        QFile in(TestEnv::fixture("disc_title_set.vob"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray vob = in.readAll();
        // Divides in whole units of 2048 bytes, the size of a DVD sector, so that both parts begin
        // on a pack. With 11 sectors, 11 / 2 = 5 puts the cut at 10240.
        const int cut = (vob.size() / 2048 / 2) * 2048;
        for (const auto& part : { qMakePair(QStringLiteral("VTS_01_1.VOB"), vob.left(cut)),
                 qMakePair(QStringLiteral("VTS_01_2.VOB"), vob.mid(cut)) }) {
            QFile f(disc + "/VIDEO_TS/" + part.first);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(part.second);
        }
        const QString out = m_dir.filePath("disc." + format);
        void* conv = lossless ? NcCreateLossless_Converter(-1) : NcCreate_Converter(-1);
        void* config = NcCreate_ConvertConfig();
        if (!lossless)
            h264Aac(config);
        // The plain open has to refuse a folder, and the refusal must leave the handle usable,
        // because the DVD open that follows is made on the same one.
        QVERIFY(NcOpen_Converter(conv, disc.toUtf8().constData(), out.toUtf8().constData(),
                    format.toUtf8().constData(), config)
            != 1);
        QCOMPARE(NcOpenDVD_Converter(conv, disc.toUtf8().constData(), out.toUtf8().constData(),
                     format.toUtf8().constData(), config),
            1);
        QCOMPARE(NcSetTimeRange_Converter(conv, kSecond, 2 * kSecond), 1);
        QCOMPARE(NcStart_Converter(conv), 1);
        NcRelease_ConvertConfig(config);
        QVERIFY(ConvertProbe::wait(conv, false).completed);
        NcClose_Converter(conv);
        NcRelease_Converter(conv);
        const QJsonObject probe = FfprobeReader::probe(out);
        QCOMPARE(ConvertProbe::stream(probe, "video").value("codec_name").toString(),
            lossless ? QStringLiteral("mpeg2video") : QStringLiteral("h264"));
        QCOMPARE(ConvertProbe::stream(probe, "audio").value("codec_name").toString(),
            lossless ? QStringLiteral("ac3") : QStringLiteral("aac"));
        // Only a lower limit: a copy starts at the key frame before the range and may well be
        // longer than the 2 s asked for.
        QVERIFY(ConvertProbe::duration(probe) >= qint64(2 * kSecond - kFrame25));
        QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
    }

    // The subtitles come from a separate file whose times refer to the whole source, so they have
    // to be cut and shifted together with the range.
    void subtitleFileJoinsACopy()
    {
        const QString srt = m_dir.filePath("beside.srt");
        QFile f(srt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // With the cut from 4 s to 8 s, the first cue is over before it begins. The second, 4.5 to
        // 5.5 s, ends up at 0.5 to 1.5 s.
        f.write("1\n00:00:01,000 --> 00:00:02,000\nBefore the cut\n\n2\n00:00:04,500 --> "
                "00:00:05,500\nInside the cut\n");
        // Closed before the conversion, so that the whole text is on disk when the converter reads
        // it.
        f.close();
        const QString out = m_dir.filePath("with_file.mp4");
        const Conversion c
            = convert(TestEnv::fixture("h264_aac.mp4"), out, "mp4", true, 4 * kSecond, 4 * kSecond,
                [&](void* config) { NcSetSubtlFile_ConvertConfig(config, srt.toUtf8().constData()); });
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        QCOMPARE(ConvertProbe::stream(probe, "subtitle").value("codec_name").toString(),
            QStringLiteral("mov_text"));
        QProcess p;
        p.start("ffmpeg", { "-nostdin", "-v", "error", "-i", out, "-map", "0:s:0", "-f", "srt", "-" });
        QVERIFY(p.waitForFinished(60000));
        const QByteArray text = p.readAllStandardOutput();
        // Only the cue inside the range, shifted with it (4 s is a key frame).
        QVERIFY2(text.contains("Inside the cut") && !text.contains("Before the cut"), text.constData());
        QVERIFY2(text.contains("00:00:00,500 --> 00:00:01,500"), text.constData());
    }

    // Checks the effect and not only the acceptance of the options: the distance between key
    // frames can be read from the finished file.
    void optionStringReachesTheEncoder()
    {
        const QString out = m_dir.filePath("options.mp4");
        const Conversion c
            = convert(TestEnv::fixture("h264_aac.mp4"), out, "mp4", false, 0, 2 * kSecond, [](void* config) {
                  h264Aac(config);
                  NcSetOptionString_ConvertConfig(config, "g=5:bf=0");
              });
        QVERIFY(c.run.completed);
        QProcess p;
        // Prints one line of flags per video packet, in which K marks a key frame, so counting
        // that letter counts the key frames.
        p.start("ffprobe",
            { "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=flags", "-of", "csv=p=0",
                out });
        QVERIFY(p.waitForFinished(60000));
        const QByteArray flags = p.readAllStandardOutput();
        QCOMPARE(flags.count('K'), 10); // 50 frames, a key frame every 5
    }

    void formatNames_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("opens");
        // Muxer names, file extensions and mixed spellings are all accepted. The empty name leaves
        // the choice to the output's extension, and it needs a row title of its own because its
        // text would be blank.
        for (const char* name : { "mp4", "mov", "matroska", "avi", "mpegts", "asf", "flv", "webm", "ogg",
                 "mp3", "wav", "flac", "adts", "3gp", "3g2", "f4v", "mpeg", "vob", "m4a", "m4v", "m4b", "m4r",
                 "mkv", "mka", "ts", "trp", "m2ts", "mpg", "wmv", "wma", "ogv", "aac", "alac", "caf", "aiff",
                 "ac3", "mp2", "amr", "DivX", "WebM", "" })
            QTest::newRow(*name ? name : "empty: from the extension") << name << 1;
        QTest::newRow("unknown") << "no-such-container" << 0;
        // FFmpeg does know this muxer, but it writes a file per picture, so it cannot produce the
        // one output file asked for.
        QTest::newRow("an image sequence") << "image2" << 0;
    }

    // Opens without ever starting. An accepted name must not create the output yet, and closing
    // must not leave a partial file behind.
    void formatNames()
    {
        QFETCH(QString, format);
        QFETCH(int, opens);
        void* conv = NcCreateLossless_Converter(-1);
        const QString out = m_dir.filePath("names.mp4");
        // A copy can be opened without any config; null is passed here on purpose.
        QCOMPARE(NcOpen_Converter(conv, TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
                     out.toUtf8().constData(), format.toUtf8().constData(), nullptr),
            opens);
        NcClose_Converter(conv);
        NcRelease_Converter(conv);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(leftovers(m_dir.path()).filter("names"), QStringList());
    }

    // Since the times begin again halfway, the run may either complete or stop. What is checked is
    // that it ends, and that the file fits the way it ended.
    void timestampsThatJumpBack()
    {
        // Two copies of a transport stream one after the other: the second starts at the first's times.
        const QString ts = m_dir.filePath("once.ts");
        const QString twice = m_dir.filePath("twice.ts");
        // Starts as a failure value, so the check below passes only if the run has really reported
        // success.
        int code = -1;
        TestEnv::run("ffmpeg",
            { "-nostdin", "-v", "error", "-y", "-i", TestEnv::fixture("counter.mp4"), "-c", "copy", "-f",
                "mpegts", ts },
            &code);
        QCOMPARE(code, 0);
        QFile a(ts);
        QVERIFY(a.open(QIODevice::ReadOnly));
        const QByteArray bytes = a.readAll();
        QFile b(twice);
        QVERIFY(b.open(QIODevice::WriteOnly));
        // Transport streams can simply be joined byte by byte, which is what makes the times fall
        // back in the middle.
        b.write(bytes + bytes);
        b.close();
        for (bool lossless : { true, false }) {
            const QString out = m_dir.filePath(QStringLiteral("jump_%1.mp4").arg(lossless));
            const Conversion c
                = convert(twice, out, "mp4", lossless, 0, 0, lossless ? Configure() : Configure(h264Aac));
            QCOMPARE(c.started, 1);
            QVERIFY(!c.run.hung);
            // Exactly one of the two must be true: a run that reports both, or neither, fails
            // here.
            QVERIFY(c.run.completed != c.run.stopped);
            if (c.run.completed) {
                QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
                // The counter fixture lasts 10 s. The second pass covers the same times again, so
                // a completed file may not grow past those 10 s and one frame.
                QVERIFY(ConvertProbe::duration(FfprobeReader::probe(out)) <= qint64(10 * kSecond + kFrame25));
            } else {
                QVERIFY(!QFileInfo::exists(out));
            }
        }
    }

    void badSources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << TestEnv::fixture("zero_bytes.mp4") + ".missing";
        QTest::newRow("zero bytes") << TestEnv::fixture("zero_bytes.mp4");
        QTest::newRow("truncated") << TestEnv::fixture("truncated.mp4");
        QTest::newRow("random bytes") << TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("directory") << TestEnv::fixturesDir();
    }

    // Each source must already be refused at the open, whether for a copy or for an encode, and no
    // output may appear.
    void badSources()
    {
        QFETCH(QString, path);
        for (bool lossless : { true, false }) {
            const QString out = m_dir.filePath("bad.mp4");
            const Conversion c = convert(path, out, "mp4", lossless, 0, 0);
            QVERIFY(c.opened != 1);
            QVERIFY(!QFileInfo::exists(out));
        }
    }

    void truncatedSourceThatOpensEnds()
    {
        // Half of a transport stream still opens; the run ends one way or the other.
        const QString cut = m_dir.filePath("half.ts");
        QFile in(TestEnv::fixture("two_programs.ts"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile half(cut);
        QVERIFY(half.open(QIODevice::WriteOnly));
        // The cut falls at half the byte count, wherever that is, so it may split a packet or a
        // picture.
        half.write(in.read(in.size() / 2));
        half.close();
        for (bool lossless : { true, false }) {
            const QString out = m_dir.filePath(QStringLiteral("half_%1.ts").arg(lossless));
            // Open and start have to succeed, since the stream's beginning is intact. Only the
            // ending is left free.
            const Conversion c
                = convert(cut, out, "mpegts", lossless, 0, 0, lossless ? Configure() : Configure(h264Aac));
            QCOMPARE(c.opened, 1);
            QCOMPARE(c.started, 1);
            QVERIFY(!c.run.hung);
            QVERIFY(c.run.completed != c.run.stopped);
            if (c.run.completed) {
                // What could be read: the copy may end in the source's own cut-off picture, the
                // encoded file decodes cleanly.
                const QJsonObject probe = FfprobeReader::probe(out);
                QVERIFY(ConvertProbe::duration(probe) > 0);
                QCOMPARE(ConvertProbe::streamCount(probe, "video"), 1);
                if (!lossless)
                    QCOMPARE(ConvertProbe::decodeErrors(out), QByteArray());
            } else {
                QVERIFY(!QFileInfo::exists(out));
            }
        }
    }

    // A container may claim far more than its picture and sound last: a DVD subtitle cue without an end
    // counts 49 days. Encoded to its end, the output ends with its picture and sound (3 s), not padded on
    // to the claimed length.
    void sourceEndingBeforeItsContainerSays()
    {
        const QString source = m_dir.filePath("endless_cue.mkv");
        int exit = -1;
        // Adds 3 s of generated sound to a source with a picture and a DVD subtitle track, copying
        // both of those, so the endless cue is carried into the new file.
        TestEnv::run("ffmpeg",
            { "-nostdin", "-v", "error", "-i", TestEnv::fixture("edit_dvdsub.mkv"), "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=48000:duration=3", "-map", "0", "-map", "1", "-c:v", "copy",
                "-c:s", "copy", "-c:a", "aac", source },
            &exit);
        QCOMPARE(exit, 0);
        // Makes sure the premise holds: the container has to claim more than a day. Otherwise the
        // conversion would have nothing to be misled by.
        QVERIFY(ConvertProbe::duration(FfprobeReader::probe(source)) > qint64(86400 * kSecond));
        const QString out = m_dir.filePath("endless_cue.mp4");
        const Conversion c = convert(source, out, "mp4", false, 0, 0, h264Aac);
        QVERIFY(c.run.completed);
        const QJsonObject probe = FfprobeReader::probe(out);
        // Reads the length of each track and not that of the file, so padding in just one of them
        // is noticed.
        for (const char* kind : { "video", "audio" }) {
            const double seconds = ConvertProbe::stream(probe, kind).value("duration").toString().toDouble();
            QVERIFY2(seconds > 2.95 && seconds < 3.1, qPrintable(QString("%1: %2 s").arg(kind).arg(seconds)));
        }
    }

    void badOutputs_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("format");
        QTest::newRow("missing folder") << m_dir.filePath("no/such/folder/out.mp4") << "mp4";
        // The parent of this path is an ordinary file, so no folder could be created there either.
        QTest::newRow("folder is a file") << TestEnv::fixture("h264_aac.mp4") + "/out.mp4"
                                          << "mp4";
        QTest::newRow("output is a folder") << m_dir.path() << "mp4";
        // A folder no one may write into, root included.
        QTest::newRow("unwritable folder") << QStringLiteral("/proc/norva_out.mp4") << "mp4";
        QTest::newRow("unknown container") << m_dir.filePath("out.xyz") << "no-such-container";
    }

    // These failures have to be reported by the open, before any time is spent on converting.
    void badOutputs()
    {
        QFETCH(QString, output);
        QFETCH(QString, format);
        const Conversion c = convert(TestEnv::fixture("h264_aac.mp4"), output, format, true, 0, 0);
        QVERIFY(c.opened != 1);
    }

    void ranges_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("length");
        QTest::addColumn<int>("accepted");
        QTest::addColumn<quint64>("duration");
        QTest::newRow("to the end") << 8 * kSecond << quint64(0) << 1 << 2 * kSecond;
        // 9 s + 5 s would end at 14 s. The fixture lasts 10 s, so 1 s remains.
        QTest::newRow("past the end is shortened") << 9 * kSecond << 5 * kSecond << 1 << kSecond;
        QTest::newRow("start past the end") << 11 * kSecond << kSecond << 0 << quint64(0);
        // The end itself is outside: a range that starts at 10 s would be empty and is refused,
        // although a length of 0 otherwise means "to the end".
        QTest::newRow("start at the end") << 10 * kSecond << quint64(0) << 0 << quint64(0);
        // The unsigned subtraction wraps round to 2^64 - 1000000. Adding the start wraps back to 4
        // s, so a check of start + length alone would take this for a valid end.
        QTest::newRow("end before start")
            << 5 * kSecond << quint64(4 * kSecond - 5 * kSecond) << 0 << quint64(0);
    }

    void ranges()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, length);
        QFETCH(int, accepted);
        QFETCH(quint64, duration);
        const QString out = m_dir.filePath("range.mp4");
        // The rows share one file name, so the result of an earlier row must be gone before the
        // next run.
        QFile::remove(out);
        const Conversion c
            = convert(TestEnv::fixture("h264_aac.mp4"), out, "mp4", false, start, length, h264Aac);
        QCOMPARE(c.ranged, accepted);
        // After a refusal there is no agreed length to compare, so the checks on the output are
        // skipped.
        if (!accepted) {
            // A refused range never starts a run with a range of its own choosing.
            QVERIFY(c.started != 1 || c.run.duration == 10 * kSecond);
            return;
        }
        QVERIFY(c.run.completed);
        QCOMPARE(c.run.duration, duration);
        QVERIFY(
            qAbs(ConvertProbe::duration(FfprobeReader::probe(out)) - qint64(duration)) <= qint64(kFrame25));
    }

    void stopEndsTheRunPromptly()
    {
        // A 1080p encode with a slow preset runs long enough to be stopped in the middle.
        const QString out = m_dir.filePath("stopped.mp4");
        void* conv = NcCreate_Converter(-1);
        void* config = NcCreate_ConvertConfig();
        h264Aac(config);
        NcSetVideoSize_ConvertConfig(config, 1920, 1080);
        NcSetVideoCodecOption_ConvertConfig(config, 7);
        QCOMPARE(NcOpen_Converter(conv, TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
                     out.toUtf8().constData(), "mp4", config),
            1);
        QCOMPARE(NcStart_Converter(conv), 1);
        NcRelease_ConvertConfig(config);
        // Waits for real progress, so the stop hits a run that is at work and not one that is
        // still getting ready.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPosition_Converter(conv) > 0, TestWait::kMs);
        // If the encode were already done, the stop would prove nothing.
        QCOMPARE(NcIsCompleted_Converter(conv), 0);
        QCOMPARE(NcStop_Converter(conv), 1);
        // Read directly after the stop has returned, without waiting, so NcStop_Converter may
        // return only once the run is over.
        QCOMPARE(NcIsStopped_Converter(conv), 1);
        QCOMPARE(NcIsCompleted_Converter(conv), 0);
        QCOMPARE(NcClose_Converter(conv), 1);
        QCOMPARE(NcRelease_Converter(conv), 1);
        // Neither the output nor any partial file with its name may outlive a stopped run.
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(leftovers(m_dir.path()).filter("stopped"), QStringList());
    }

    void failureOnAFullDiskEndsStoppedWithoutAFile()
    {
        // A file-size limit stands in for a full disk: writes past it fail with EFBIG.
        const QString out = m_dir.filePath("full.mkv");
        // By default this signal ends the process as soon as a write passes the limit. When it is
        // ignored, the write returns an error and the converter can react to it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        void* conv = NcCreateLossless_Converter(-1);
        // Opened before the limit is lowered, so that the failure falls into the run itself.
        QCOMPARE(NcOpen_Converter(conv, TestEnv::fixture("h264_aac.mp4").toUtf8().constData(),
                     out.toUtf8().constData(), "matroska", nullptr),
            1);
        rlimit tight = old;
        // Only the soft limit is lowered, to 64 KiB. The hard limit stays as it was, so the
        // process may raise the soft one again afterwards.
        tight.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        // The result is kept and not checked at once: a failing QCOMPARE would leave the slot with
        // the limit still in force, and later tests could not write their files.
        const int started = NcStart_Converter(conv);
        ConvertProbe::Run run;
        if (started == 1)
            run = ConvertProbe::wait(conv, false);
        // Restored before the first check, for the same reason.
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(started, 1);
        QVERIFY(!run.hung);
        QVERIFY(run.stopped);
        QVERIFY(!run.completed);
        NcClose_Converter(conv);
        NcRelease_Converter(conv);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(leftovers(m_dir.path()).filter("full"), QStringList());
    }

    // The settings are well formed but do not suit the codec, which shows only when the encoder is
    // set up. So the open succeeds and the start is refused.
    void encoderRefusingItsSettingsFailsTheStart()
    {
        // H.263 takes only a few picture sizes.
        const QString out = m_dir.filePath("h263.3gp");
        const Conversion c
            = convert(TestEnv::fixture("h264_aac.mp4"), out, "3gp", false, 0, kSecond, [](void* config) {
                  h264Aac(config);
                  NcSetVideoCodec_ConvertConfig(config, 5);
                  // Not one of the picture sizes the H.263 standard provides for.
                  NcSetVideoSize_ConvertConfig(config, 320, 240);
              });
        QCOMPARE(c.opened, 1);
        QVERIFY(c.started != 1);
        QVERIFY(!QFileInfo::exists(out));
    }

    void openAgainAfterARefusedStart()
    {
        // H.264 does not go into WebM; the retry with another container succeeds on the same handle.
        const QString out = m_dir.filePath("retry.out");
        void* conv = NcCreateLossless_Converter(-1);
        const QByteArray src = TestEnv::fixture("h264_aac.mp4").toUtf8();
        // The container is known, so the open succeeds. That it cannot hold the source's codec is
        // found at the start.
        QCOMPARE(NcOpen_Converter(conv, src.constData(), out.toUtf8().constData(), "webm", nullptr), 1);
        QCOMPARE(NcSetTimeRange_Converter(conv, 0, 2 * kSecond), 1);
        QVERIFY(NcStart_Converter(conv) != 1);
        QCOMPARE(NcOpen_Converter(conv, src.constData(), out.toUtf8().constData(), "matroska", nullptr), 1);
        // The range is set anew after the second open, as on a fresh handle.
        QCOMPARE(NcSetTimeRange_Converter(conv, 0, 2 * kSecond), 1);
        QCOMPARE(NcStart_Converter(conv), 1);
        QVERIFY(ConvertProbe::wait(conv, false).completed);
        const QByteArray written = ConvertProbe::decodeErrors(out);
        QCOMPARE(written, QByteArray());
        // Remembered so that the refused open, and then the close and release, can each be shown
        // to leave the finished file as it is.
        const qint64 size = QFileInfo(out).size();
        QVERIFY(size > 0);
        // A completed result is never written over by a later open of the same converter.
        QVERIFY(NcOpen_Converter(conv, src.constData(), out.toUtf8().constData(), "matroska", nullptr) != 1);
        QCOMPARE(QFileInfo(out).size(), size);
        NcClose_Converter(conv);
        NcRelease_Converter(conv);
        QCOMPARE(QFileInfo(out).size(), size);
    }

    // The functions have to recognise their own handles: null and the address of an unrelated int
    // must both be answered with 0, without being used as an object.
    void nullAndForeignHandles()
    {
        int notAHandle = 0;
        for (void* h : { static_cast<void*>(nullptr), static_cast<void*>(&notAHandle) }) {
            QCOMPARE(NcOpen_Converter(h, "a", "b", "mp4", nullptr), 0);
            QCOMPARE(NcStart_Converter(h), 0);
            QCOMPARE(NcIsCompleted_Converter(h), 0);
            QCOMPARE(NcStop_Converter(h), 0);
            QCOMPARE(NcClose_Converter(h), 0);
            QCOMPARE(NcRelease_Converter(h), 0);
            QCOMPARE(NcGetDuration_Converter(h), quint64(0));
            // The config functions get the same treatment as the converter functions.
            QCOMPARE(NcSetVideoCodec_ConvertConfig(h, 28), 0);
            QCOMPARE(NcRelease_ConvertConfig(h), 0);
        }
        // A start without an open does nothing.
        void* conv = NcCreate_Converter(-1);
        // A start before any open is refused, but the handle itself is valid, so its release still
        // reports success.
        QCOMPARE(NcStart_Converter(conv), 0);
        QCOMPARE(NcRelease_Converter(conv), 1);
    }

private:
    // An output of at most one video and one sound stream is decoded with the others in
    // outputsDecodeCleanly; any other at once.
    void decodeLater(const QString& path, const QJsonObject& probe)
    {
        // Having no stream of a kind also counts as at most one, so files with sound alone are
        // queued as well. A failure in the other branch returns only from this helper, though the
        // running test is still marked as failed.
        if (ConvertProbe::streamCount(probe, "video") <= 1 && ConvertProbe::streamCount(probe, "audio") <= 1)
            m_decodeLater << path;
        else
            QCOMPARE(ConvertProbe::decodeErrors(path), QByteArray());
    }

    // Paths queued by decodeLater for outputsDecodeCleanly. The files must not be deleted or
    // overwritten in between, or the later slot would read something else.
    QStringList m_decodeLater;
    QTemporaryDir m_dir;
};

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_NcConverter)
#include "tst_NcConverter.moc"
