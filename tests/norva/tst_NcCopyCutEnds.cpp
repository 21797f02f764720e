#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>

// The ends of a stream copy from sources with B-frames (up to three, reordered, 25 fps, a key frame every
// 2 s): the picture shows every frame between its first and its last, and the sound covers what the
// picture does.
namespace {
constexpr qint64 kFrame = 40000;
constexpr qint64 kGop = 2000000;

struct Times
{
    QVector<qint64> starts; // sorted
    qint64 end = INT64_MIN; // where the last one ends
    qint64 usual = 0; // the median duration (a muxer may stretch the last one of a run)
    QByteArray errors; // ffprobe's complaints while reading
};

// Starts in order, and the median duration.
void settle(Times& t, QVector<qint64> durations)
{
    std::sort(t.starts.begin(), t.starts.end());
    std::sort(durations.begin(), durations.end());
    t.usual = durations.isEmpty() ? 0 : durations[durations.size() / 2];
}

// What ffprobe reads from the first stream of a kind: the decoded pictures' times for video (what is
// shown, with any decoding error), the packets' times and durations for sound.
Times readTimes(const QString& path, bool video)
{
    const QStringList args = video ? QStringList { "-v", "error", "-select_streams", "v:0", "-show_entries",
        "frame=best_effort_timestamp_time,pkt_duration_time", "-of", "csv=p=0", path }
                                   : QStringList { "-v", "error", "-select_streams", "a:0", "-show_entries",
                                         "packet=pts_time,duration_time", "-of", "csv=p=0", path };
    QProcess p;
    p.start(QStringLiteral("ffprobe"), args);
    Times t;
    QVector<qint64> durations;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        t.errors = "ffprobe failed ";
    t.errors += p.readAllStandardError();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        if (f.size() < 2 || f[0] == "N/A")
            continue;
        const qint64 at = FfprobeReader::micros(QString::fromLatin1(f[0]));
        const qint64 duration = f[1] == "N/A" ? 0 : FfprobeReader::micros(QString::fromLatin1(f[1]));
        t.starts.append(at);
        t.end = std::max(t.end, at + duration);
        durations.append(duration);
    }
    settle(t, durations);
    return t;
}

// readTimes of the picture and of the sound from one ffprobe start: it decodes every stream and lists
// every packet, and the entries of the first stream of each kind are those the single runs give. A run
// with any complaint (the sound's decoding included, which the picture's run does not do) is repeated
// as the two single runs, so the picture's errors are theirs exactly.
struct Both
{
    Times picture;
    Times sound;
};

Both readBoth(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries",
            "stream=index,codec_type:frame=stream_index,best_effort_timestamp_time,pkt_duration_time"
            ":packet=stream_index,pts_time,duration_time",
            "-of", "json", path });
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0
        || !p.readAllStandardError().isEmpty())
        return { readTimes(path, true), readTimes(path, false) };
    const QJsonObject probe = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    int video = -1, audio = -1; // what v:0 and a:0 select
    for (const QJsonValue& v : probe.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        if (video < 0 && s.value("codec_type").toString() == QLatin1String("video"))
            video = s.value("index").toInt();
        if (audio < 0 && s.value("codec_type").toString() == QLatin1String("audio"))
            audio = s.value("index").toInt();
    }
    // As readTimes reads its lines: no start, no entry; no duration, zero.
    auto times = [](const QJsonArray& entries, int stream, const char* start, const char* length) {
        Times t;
        QVector<qint64> durations;
        for (const QJsonValue& v : entries) {
            const QJsonObject e = v.toObject();
            if (e.value("stream_index").toInt(-1) != stream || !e.contains(start))
                continue;
            const qint64 at = FfprobeReader::micros(e.value(start).toString());
            const qint64 duration
                = e.contains(length) ? FfprobeReader::micros(e.value(length).toString()) : 0;
            t.starts.append(at);
            t.end = std::max(t.end, at + duration);
            durations.append(duration);
        }
        settle(t, durations);
        return t;
    };
    // Asked for both, ffprobe lists packets and frames in one array, each entry naming its kind.
    QJsonArray frames, packets;
    for (const QJsonValue& v : probe.value("packets_and_frames").toArray())
        (v.toObject().value("type").toString() == QLatin1String("frame") ? frames : packets).append(v);
    return { times(frames, video, "best_effort_timestamp_time", "pkt_duration_time"),
        times(packets, audio, "pts_time", "duration_time") };
}

bool same(const Times& a, const Times& b)
{
    return a.starts == b.starts && a.end == b.end && a.usual == b.usual
        && ConvertProbe::comparableLog(a.errors) == ConvertProbe::comparableLog(b.errors);
}
} // namespace

class tst_NcCopyCutEnds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    // The one start answers as the two single runs: on a clean file, and on one whose picture does not
    // decode cleanly (bytes in the middle of its data overwritten).
    void oneReadAnswersAsTwo()
    {
        const QString broken = m_dir.filePath("broken.mp4");
        QVERIFY(ConvertProbe::damagedCopy(TestEnv::fixture("h264_aac.mp4"), broken, 0.4, 4000));
        for (const QString& path : { TestEnv::fixture("h264_aac.mp4"), broken }) {
            const Both both = readBoth(path);
            const Times picture = readTimes(path, true);
            QCOMPARE(picture.errors.isEmpty(), path != broken);
            QVERIFY2(!both.picture.starts.isEmpty() && !both.sound.starts.isEmpty(), qPrintable(path));
            QVERIFY2(same(both.picture, picture), qPrintable(path));
            QVERIFY2(same(both.sound, readTimes(path, false)), qPrintable(path));
        }
    }

    void pictureWithoutHolesAndSoundAlongside_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        // The mp4 source has decode times; Matroska leaves them to the demuxer's guess; the transport
        // stream's seeks land between key frames.
        const char* sources[] = { "h264_aac.mp4", "bframes.mkv", "bframes.ts" };
        const char* formats[] = { "mp4", "matroska", "mpegts", "mov" };
        // Ends early, late and in the middle of a group of pictures, just before and on a key frame.
        const struct
        {
            const char* name;
            qint64 start;
            qint64 length;
        } cuts[] = {
            { "1.0+0.5", 1000000, 500000 },
            { "1.0+2.0", 1000000, 2000000 },
            { "2.2+1.3", 2200000, 1300000 },
            { "0+1.44", 0, 1440000 },
            { "3.0+0.92", 3000000, 920000 },
            { "4.6+1.4", 4600000, 1400000 },
        };
        // Every cut into every container from the mp4; from the others, each cut into one container in
        // turn.
        int turn = 0;
        for (const char* source : sources) {
            const bool all = source == sources[0];
            for (const auto& cut : cuts) {
                for (const char* format : formats) {
                    if (!all && format != formats[turn % 4])
                        continue;
                    QTest::addRow("%s %s %s", source, format, cut.name)
                        << QString(source) << QString(format) << cut.start << cut.length;
                }
                ++turn;
            }
        }
    }

    void pictureWithoutHolesAndSoundAlongside()
    {
        QFETCH(QString, source);
        QFETCH(QString, format);
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        const QString out = m_dir.filePath(QStringLiteral("cut_%1.%2").arg(++m_count).arg(format));
        const ConvertProbe::Conversion c = ConvertProbe::convert(
            TestEnv::fixture(source), out, format, true, quint64(start), quint64(length), {});
        QVERIFY(c.completed);

        // Every picture decodes: none refers to one left out.
        const Both read = readBoth(out);
        const Times& picture = read.picture;
        QCOMPARE(picture.errors, QByteArray());
        QVERIFY(!picture.starts.isEmpty());
        for (int i = 1; i < picture.starts.size(); ++i) {
            const qint64 step = picture.starts[i] - picture.starts[i - 1];
            QVERIFY2(qAbs(step - kFrame) <= 1000,
                qPrintable(QStringLiteral("%1 us after the picture at %2 us of %3")
                               .arg(step)
                               .arg(picture.starts[i - 1] - picture.starts.first())
                               .arg(picture.starts.size())));
        }
        // The output begins at the key frame at or before the start; in source time its last picture
        // is shown before the end, or past it by at most the three it may refer to.
        const qint64 key = start / kGop * kGop;
        const qint64 last = key + picture.starts.last() - picture.starts.first();
        QVERIFY2(last + kFrame >= start + length && last < start + length + 3 * kFrame,
            qPrintable(QString::number(last)));

        const Times& sound = read.sound;
        QVERIFY(!sound.starts.isEmpty());
        const qint64 slack = sound.usual + 1000;
        const qint64 pictureEnd = picture.starts.last() + kFrame;
        QVERIFY2(qAbs(sound.starts.first() - picture.starts.first()) <= slack,
            qPrintable(QStringLiteral("sound from %1, picture from %2")
                           .arg(sound.starts.first())
                           .arg(picture.starts.first())));
        QVERIFY2(qAbs(sound.end - pictureEnd) <= slack,
            qPrintable(QStringLiteral("sound to %1, picture to %2").arg(sound.end).arg(pictureEnd)));
    }

    // Where the picture stops inside the range, the sound still runs to the range's end, also where the
    // file goes on far past it.
    void soundOutlastsAShortPicture_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("length");
        for (const char* format : { "mp4", "matroska", "mpegts" }) {
            QTest::addRow("%s to 4 s", format) << QString(format) << qint64(3000000);
            QTest::addRow("%s to 15 s", format) << QString(format) << qint64(14000000);
        }
    }

    void soundOutlastsAShortPicture()
    {
        QFETCH(QString, format);
        QFETCH(qint64, length);
        const qint64 start = 1000000;
        const QString out = m_dir.filePath(QStringLiteral("short_%1.%2").arg(++m_count).arg(format));
        const ConvertProbe::Conversion c = ConvertProbe::convert(
            TestEnv::fixture("short_picture.mp4"), out, format, true, quint64(start), quint64(length), {});
        QVERIFY(c.completed);
        const Both read = readBoth(out);
        const Times& picture = read.picture;
        QCOMPARE(picture.errors, QByteArray());
        QCOMPARE(picture.starts.size(), 50);
        const Times& sound = read.sound;
        QVERIFY(!sound.starts.isEmpty());
        const qint64 slack = sound.usual + 1000;
        QVERIFY(qAbs(sound.starts.first() - picture.starts.first()) <= slack);
        const qint64 soundEnd = sound.end - picture.starts.first();
        QVERIFY2(qAbs(soundEnd - (start + length)) <= slack, qPrintable(QString::number(soundEnd)));
    }

    // Copied segments merged one after the other: each shows all its pictures, the next follows within
    // one sound packet, and the sound runs alongside.
    void mergedSegmentsWithoutHoles_data()
    {
        QTest::addColumn<QString>("format");
        for (const char* format : { "mp4", "matroska", "mpegts", "mov" })
            QTest::newRow(format) << QString(format);
    }

    void mergedSegmentsWithoutHoles()
    {
        QFETCH(QString, format);
        const QString out = m_dir.filePath(QStringLiteral("merged_%1.%2").arg(++m_count).arg(format));
        const QByteArray source = TestEnv::fixture("h264_aac.mp4").toUtf8();
        void* merger = NcCreateLossless_Merger(-1);
        void* config = NcCreate_ConvertConfig();
        QCOMPARE(NcOpen_Merger(merger, out.toUtf8().constData(), format.toUtf8().constData(), config), 1);
        QCOMPARE(NcStart_Merger(merger), 1);
        // From 0 s to 1.56 s and from 2 s to 3.56 s: 40 pictures each.
        const qint64 segments[][2] = { { 1000000, 500000 }, { 2200000, 1300000 } };
        for (const auto& s : segments) {
            QCOMPARE(NcAddTask_Merger(merger, source.constData(), quint64(s[0]), quint64(s[1]), config), 1);
            QVERIFY(ConvertProbe::wait(merger, true).completed);
        }
        NcRelease_ConvertConfig(config);
        QCOMPARE(NcStop_Merger(merger), 1);
        QCOMPARE(NcClose_Merger(merger), 1);
        QCOMPARE(NcRelease_Merger(merger), 1);

        const Both read = readBoth(out);
        const Times& picture = read.picture;
        QCOMPARE(picture.errors, QByteArray());
        QCOMPARE(picture.starts.size(), 80);
        const Times& sound = read.sound;
        QVERIFY(!sound.starts.isEmpty());
        const qint64 slack = sound.usual + 1000;
        for (int i = 1; i < picture.starts.size(); ++i) {
            const qint64 step = picture.starts[i] - picture.starts[i - 1];
            const qint64 most = i == 40 ? kFrame + slack : kFrame + 1000;
            QVERIFY2(step >= kFrame - 1000 && step <= most,
                qPrintable(QStringLiteral("%1 us after picture %2").arg(step).arg(i - 1)));
        }
        QVERIFY(qAbs(sound.starts.first() - picture.starts.first()) <= slack);
        QVERIFY2(qAbs(sound.end - (picture.starts.last() + kFrame)) <= slack,
            qPrintable(QString::number(sound.end - picture.starts.last())));
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

QTEST_GUILESS_MAIN(tst_NcCopyCutEnds)
#include "tst_NcCopyCutEnds.moc"
