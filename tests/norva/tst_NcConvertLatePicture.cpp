#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "TestEnv.h"

#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>

// A source whose picture starts long after its sound (picture_after_sound.mkv: sound from 0 to 9 s whose
// level is a tenth for each second it is into, a 30 fps counter picture from 6 s to 9 s, beyond what the
// probe reads). Every range converts, alone or merged, in each container: the sound from the range's
// start, the picture as the preview shows it (the first one held until the picture starts) at the
// source's own rate.
namespace {
constexpr quint64 kSecond = 1000000;
constexpr double kPictureStart = 6;
constexpr double kRate = 30;
constexpr int kH264 = 28, kHevc = 0x48323635, kMjpeg = 8, kAac = 86018, kMp3 = 86017;

struct Range
{
    double start;
    double length;
};

// "1+2,5+2": ranges by start and length in seconds.
QVector<Range> rangesOf(const QString& text)
{
    QVector<Range> ranges;
    for (const QString& r : text.split(',')) {
        const QStringList parts = r.split('+');
        ranges.append({ parts[0].toDouble(), parts[1].toDouble() });
    }
    return ranges;
}

// The counter index the preview shows at a source time: the first picture before the picture starts.
int shownAt(double seconds)
{
    return seconds < kPictureStart ? 0 : int(std::lround((seconds - kPictureStart) * kRate));
}

void configure(void* config, int videoCodec, int audioCodec)
{
    NcSetEncodeFlagA_ConvertConfig(config, 1);
    NcSetEncodeFlagB_ConvertConfig(config, 1);
    if (videoCodec)
        NcSetVideoCodec_ConvertConfig(config, videoCodec);
    if (audioCodec)
        NcSetAudioCodec_ConvertConfig(config, audioCodec);
    NcSetVideoCodecOption_ConvertConfig(config, 0);
    NcSetAudioChannels_ConvertConfig(config, 2);
    NcSetAudioSampleRate_ConvertConfig(config, 44100);
}

bool merge(const QString& source, const QString& out, const QString& format, const QVector<Range>& ranges,
    int videoCodec, int audioCodec)
{
    void* merger = NcCreate_Merger(-1);
    void* config = NcCreate_ConvertConfig();
    configure(config, videoCodec, audioCodec);
    bool ok = NcOpen_Merger(merger, out.toUtf8().constData(), format.toUtf8().constData(), config) == 1
        && NcStart_Merger(merger) == 1;
    for (const Range& r : ranges) {
        ok = ok
            && NcAddTask_Merger(merger, source.toUtf8().constData(), quint64(r.start * kSecond),
                   quint64(r.length * kSecond), config)
                == 1
            && ConvertProbe::wait(merger, true).completed;
    }
    NcRelease_ConvertConfig(config);
    NcStop_Merger(merger);
    NcClose_Merger(merger);
    NcRelease_Merger(merger);
    return ok;
}
} // namespace

class tst_NcConvertLatePicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    void convertsAsThePreviewShows_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("videoCodec"); // 0: the container's own
        QTest::addColumn<int>("audioCodec");
        QTest::addColumn<QString>("ranges"); // more than one: merged
        QTest::newRow("mp4, inside the lead of sound") << "mp4"
                                                       << "mp4" << kH264 << kAac << "1+3";
        QTest::newRow("matroska, across the picture's start") << "matroska"
                                                              << "mkv" << kH264 << kAac << "5+2";
        QTest::newRow("avi, inside the picture") << "avi"
                                                 << "avi" << kMjpeg << kMp3 << "7+1.5";
        QTest::newRow("mov hevc, the whole source") << "mov"
                                                    << "mov" << kHevc << kAac << "0+9";
        QTest::newRow("mpegts, across the picture's start") << "mpegts"
                                                            << "ts" << kH264 << kAac << "4.5+2.5";
        QTest::newRow("webm, across the picture's start") << "webm"
                                                          << "webm" << 0 << 0 << "5+2";
        QTest::newRow("mp4 merged, lead then picture") << "mp4"
                                                       << "mp4" << kH264 << kAac << "1+2,5+2,8+1";
        QTest::newRow("matroska merged, picture then lead") << "matroska"
                                                            << "mkv" << kH264 << kAac << "7+1,2+2";
    }

    void convertsAsThePreviewShows()
    {
        QFETCH(QString, format);
        QFETCH(QString, extension);
        QFETCH(int, videoCodec);
        QFETCH(int, audioCodec);
        QFETCH(QString, ranges);
        const QString source = TestEnv::fixture("picture_after_sound.mkv");
        const QString out
            = m_dir.filePath(QString(QTest::currentDataTag()).replace(QRegExp("[ ,']"), "_") + '.' + extension);
        const QVector<Range> parts = rangesOf(ranges);
        if (parts.size() == 1) {
            const ConvertProbe::Conversion c = ConvertProbe::convert(source, out, format, false,
                quint64(parts[0].start * kSecond), quint64(parts[0].length * kSecond),
                [&](void* config) { configure(config, videoCodec, audioCodec); });
            QCOMPARE(c.started, 1);
            QVERIFY(c.run.completed);
        } else {
            QVERIFY(merge(source, out, format, parts, videoCodec, audioCodec));
        }

        // Both tracks, the pictures at the source's rate, as long as the ranges.
        const QJsonObject probe = FfprobeReader::probe(out);
        const QJsonObject v = ConvertProbe::stream(probe, "video");
        QVERIFY(!v.isEmpty());
        QVERIFY(!ConvertProbe::stream(probe, "audio").isEmpty());
        QCOMPARE(v.value("width").toInt(), 64);
        QCOMPARE(v.value("height").toInt(), 48);
        QCOMPARE(v.value("r_frame_rate").toString(), QStringLiteral("30/1"));
        double total = 0;
        QVector<int> expected;
        for (const Range& r : parts) {
            const int pictures = int(std::lround(r.length * kRate));
            for (int i = 0; i < pictures; ++i)
                expected.append(shownAt(r.start + i / kRate));
            total += r.length;
        }
        QCOMPARE(ConvertProbe::pictureCount(out), expected.size());
        const qint64 duration = ConvertProbe::duration(probe);
        QVERIFY2(qAbs(duration - qint64(total * kSecond)) <= 60000, qPrintable(QString::number(duration)));
        // Each picture as the preview shows it at its time.
        QCOMPARE(ConvertProbe::decode(out).indices, expected);

        // The sound of each second of a range comes from that second of the source: its level tells.
        const QVector<float> sound = ConvertProbe::samples(out);
        const int rate = 44100;
        double at = 0;
        for (const Range& r : parts) {
            for (double s = std::ceil(r.start); s + 1 <= r.start + r.length + 1e-9; ++s) {
                // The middle of that source second, clear of the encoder's edges.
                const int from = int((at + s - r.start + 0.2) * rate);
                const int to = int((at + s - r.start + 0.8) * rate);
                QVERIFY2(to <= sound.size(), qPrintable(QStringLiteral("%1 samples").arg(sound.size())));
                double sum = 0;
                for (int i = from; i < to; ++i)
                    sum += double(sound[i]) * sound[i];
                const double level = std::sqrt(sum / (to - from)) * std::sqrt(2.0);
                const double wanted = 0.1 * (1 + s);
                QVERIFY2(std::fabs(level - wanted) < 0.04,
                    qPrintable(QStringLiteral("second %1: level %2, wanted %3").arg(s).arg(level).arg(wanted)));
            }
            at += r.length;
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_NcConvertLatePicture)
#include "tst_NcConvertLatePicture.moc"
