#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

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
    std::sort(t.starts.begin(), t.starts.end());
    std::sort(durations.begin(), durations.end());
    t.usual = durations.isEmpty() ? 0 : durations[durations.size() / 2];
    return t;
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
        const Times picture = readTimes(out, true);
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

        const Times sound = readTimes(out, false);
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
        const Times picture = readTimes(out, true);
        QCOMPARE(picture.errors, QByteArray());
        QCOMPARE(picture.starts.size(), 50);
        const Times sound = readTimes(out, false);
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

        const Times picture = readTimes(out, true);
        QCOMPARE(picture.errors, QByteArray());
        QCOMPARE(picture.starts.size(), 80);
        const Times sound = readTimes(out, false);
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
