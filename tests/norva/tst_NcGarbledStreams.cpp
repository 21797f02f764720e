// Packets whose decoder refuses them are skipped, as players do, but a source stream that gives no frame at
// all, or stops giving any for more than a thousand packets in a row, fails the conversion with the
// reason: the run ends stopped without a stop request, leaves no output file, and its first error names
// the stream. A garbled stretch inside a source that decodes on either side of it converts whole.
#include "NcConvertConfig.h"
#include "NcConverter.h"

#include "FfprobeReader.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

constexpr int kH264 = 28;
constexpr int kAac = 86018;
constexpr qint64 kToleranceUs = 100000;

// What ffprobe reads and decodes of a file's first stream of a kind ("v", "a").
struct Decoded
{
    int packets = -1;
    int frames = -1;
};

Decoded decodedByFfprobe(const QString& path, const QString& kind)
{
    const QJsonArray streams = QJsonDocument::fromJson(
        TestEnv::run("ffprobe",
            { "-v", "quiet", "-count_packets", "-count_frames", "-select_streams", kind + ":0",
                "-show_entries", "stream=nb_read_packets,nb_read_frames", "-of", "json", path }))
                                   .object()
                                   .value("streams")
                                   .toArray();
    Decoded d;
    if (streams.size() != 1)
        return d;
    const QJsonObject s = streams.first().toObject();
    d.packets = s.value("nb_read_packets").toString().toInt();
    // Given as "N/A" where none decodes.
    d.frames = s.value("nb_read_frames").toString().toInt();
    return d;
}

struct Outcome
{
    bool opened = false;
    bool started = false; // the run, once set up
    bool ended = false;
    bool completed = false;
    bool stopped = false;
    QString error;
};

// A whole source converted to H.264 and AAC in MP4, as the program asks for it.
Outcome convert(const QString& source, const QString& target)
{
    NcConvertConfig config;
    config.encodeFlagA = 1;
    config.encodeFlagB = 1;
    config.videoCodec = kH264;
    config.audioCodec = kAac;
    config.videoCodecOption = 2;
    config.channels = 2;
    config.sampleRate = 44100;
    config.audioBitRate = 128000;
    NcConverter converter(false);
    Outcome o;
    o.opened = converter.open(source.toStdString(), target.toStdString(), "mp4", &config, false);
    o.started = o.opened && converter.start();
    o.ended
        = QTest::qWaitFor([&] { return converter.isCompleted() || converter.isStopped(); }, TestWait::kMs);
    o.completed = converter.isCompleted();
    o.stopped = converter.isStopped();
    o.error = QString::fromStdString(converter.firstError());
    return o;
}

} // namespace

class tst_NcGarbledStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every packet of one stream garbled, or every one after the first second of a stream of 1200: the
    // run fails and says which stream does not decode.
    void aStreamThatDoesNotDecodeFailsTheRun_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("decodedAtMost"); // the stream's frames ffprobe decodes
        QTest::addColumn<int>("refusedAtLeast"); // and the packets it cannot
        QTest::addColumn<QString>("reason");
        QTest::newRow("every picture packet garbled")
            << "garbled_pictures.mp4"
            << "v" << 0 << 75 << "stream 0 (pictures) does not decode: ";
        QTest::newRow("every sound packet garbled")
            << "garbled_sound.mp4"
            << "a" << 0 << 130 << "stream 1 (sound) does not decode: ";
        QTest::newRow("pictures garbled after their first second")
            << "garbled_after_a_second.mp4"
            << "v" << 50 << 1100
            << "stream 0 (pictures) stopped decoding: 1025 errors in a row since its last frame";
    }

    void aStreamThatDoesNotDecodeFailsTheRun()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, kind);
        QFETCH(int, decodedAtMost);
        QFETCH(int, refusedAtLeast);
        QFETCH(QString, reason);
        const QString source = TestEnv::fixture(fixture);
        const Decoded garbled = decodedByFfprobe(source, kind);
        QVERIFY2(garbled.frames <= decodedAtMost && garbled.packets - garbled.frames >= refusedAtLeast,
            qPrintable(QString("ffprobe decodes %1 of %2 packets").arg(garbled.frames).arg(garbled.packets)));
        // The other stream, where there is one, decodes whole.
        const Decoded other = decodedByFfprobe(source, kind == "v" ? "a" : "v");
        QVERIFY(other.packets < 0 || (other.packets > 0 && other.frames >= other.packets - 1));

        const QString target = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".mp4");
        const Outcome o = convert(source, target);
        QVERIFY(o.opened);
        // Refused as the run is set up (a picture stream whose format no picture gave), or failed in it.
        QVERIFY2(o.ended, "the run did not end");
        QVERIFY2(o.stopped && !o.completed, "the run did not fail");
        QVERIFY2(o.error.contains(": " + reason), qPrintable(o.error));
        QVERIFY(!QFileInfo::exists(target));
    }

    // A second of pictures and sound garbled in the middle of three: the run completes with both
    // streams over the whole length, as ffprobe reads them.
    void aGarbledStretchConvertsWhole()
    {
        const QString source = TestEnv::fixture("garbled_stretch.mp4");
        for (const char* kind : { "v", "a" }) {
            const Decoded d = decodedByFfprobe(source, kind);
            QVERIFY2(d.frames > 0 && d.packets - d.frames > d.packets / 4,
                qPrintable(
                    QString("%1: ffprobe decodes %2 of %3 packets").arg(kind).arg(d.frames).arg(d.packets)));
        }
        const qint64 length = FfprobeReader::micros(
            FfprobeReader::probe(source).value("format").toObject().value("duration").toString());
        QVERIFY(length > 2900000);

        const QString target = m_dir.filePath("stretch.mp4");
        const Outcome o = convert(source, target);
        QVERIFY(o.started);
        QVERIFY2(o.ended, "the run did not end");
        QVERIFY2(o.completed && !o.stopped, qPrintable(o.error));
        QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        const QJsonObject written = FfprobeReader::probe(target);
        const qint64 whole
            = FfprobeReader::micros(written.value("format").toObject().value("duration").toString());
        QVERIFY2(
            qAbs(whole - length) <= kToleranceUs, qPrintable(QString("%1 of %2").arg(whole).arg(length)));
        int streams = 0;
        for (const QJsonValue& value : written.value("streams").toArray()) {
            const QJsonObject s = value.toObject();
            const qint64 duration = FfprobeReader::micros(s.value("duration").toString());
            QVERIFY2(qAbs(duration - length) <= kToleranceUs,
                qPrintable(
                    QString("%1: %2 of %3").arg(s.value("codec_type").toString()).arg(duration).arg(length)));
            ++streams;
        }
        QCOMPARE(streams, 2);
        // What was written decodes cleanly, every picture and sound packet of it.
        for (const char* kind : { "v", "a" }) {
            const Decoded d = decodedByFfprobe(target, kind);
            QVERIFY2(d.packets > 0 && d.frames >= d.packets - 1,
                qPrintable(
                    QString("%1: ffprobe decodes %2 of %3 packets").arg(kind).arg(d.frames).arg(d.packets)));
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_NcGarbledStreams)
#include "tst_NcGarbledStreams.moc"
