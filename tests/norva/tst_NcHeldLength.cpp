// A source's length is what its file holds: files cut short (a partial download or copy, the first 40 %
// of 30 s) in every container the program opens report, through the info handle, the player and the
// converter alike, the end of their last whole picture or sound as ffprobe reads the packets; a
// conversion of the whole source writes that much and completes. Whole files keep their header's length.
#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "NorvaCodec.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int kH264 = 28;
constexpr int kAac = 86018;
// About a picture or a packet of sound: where a reader's last whole packet may differ from ours by one
// (a packet that ends exactly at the file's end, a picture's reordering).
constexpr qint64 kToleranceUs = 60000;

QString fixture(const QString& name)
{
    return TestEnv::fixture(name);
}

// The end of the last whole packet as ffprobe reads the file, from the source's start (microseconds).
// Packets cut off by the file's end are left out: flagged corrupt, or running past the end.
qint64 lastPacketEnd(const QString& path)
{
    const qint64 size = QFileInfo(path).size();
    const QByteArray csv = TestEnv::run("ffprobe",
        { "-v", "error", "-show_packets", "-show_entries", "packet=pts_time,duration_time,size,pos,flags",
            "-of", "csv=p=0", path });
    qint64 end = 0;
    for (const QByteArray& line : csv.split('\n')) {
        const QList<QByteArray> f = line.split(',');
        if (f.size() < 5 || f[0] == "N/A" || f[4].contains('C'))
            continue;
        if (f[3] != "N/A" && f[3].toLongLong() + f[2].toLongLong() > size)
            continue;
        const qint64 duration = f[1] == "N/A" ? 0 : FfprobeReader::micros(QString::fromLatin1(f[1]));
        end = std::max(end, FfprobeReader::micros(QString::fromLatin1(f[0])) + duration);
    }
    const QJsonObject format = FfprobeReader::probe(path).value("format").toObject();
    const QString start = format.value("start_time").toString();
    return end - (start.isEmpty() ? 0 : FfprobeReader::micros(start));
}

void h264Aac(void* config)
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

void cutFiles()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("faststart MP4") << "cut_faststart.mp4";
    QTest::newRow("fragmented MP4") << "cut_fragmented.mp4";
    QTest::newRow("Matroska") << "cut_matroska.mkv";
    QTest::newRow("WebM") << "cut_webm.webm";
    QTest::newRow("MPEG-TS") << "cut_transport.ts";
    QTest::newRow("AVI") << "cut_avi.avi";
    QTest::newRow("FLV") << "cut_flv.flv";
    QTest::newRow("MP3 with an Info header") << "cut_mp3.mp3";
    QTest::newRow("WAV") << "cut_wav.wav";
    QTest::newRow("Ogg") << "cut_ogg.ogg";
}

} // namespace

class tst_NcHeldLength : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const int formats[] = { NC_FRAME_FORMAT_YUV420P };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
    }

    void lengthIsWhatTheFileHolds_data() { cutFiles(); }

    void lengthIsWhatTheFileHolds()
    {
        QFETCH(QString, file);
        const QByteArray path = fixture(file).toUtf8();
        const qint64 held = lastPacketEnd(fixture(file));
        QVERIFY2(held > 8000000 && held < 14000000, qPrintable(QString::number(held)));

        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, path.constData()), 1);
        const qint64 length = qint64(NcGetDuration_Info(info));
        NcRelease_Info(info);
        QVERIFY2(qAbs(length - held) <= kToleranceUs,
            qPrintable(QString("length %1, last whole packet ends at %2").arg(length).arg(held)));

        void* player = NcCreate_Player(0);
        QCOMPARE(NcOpenEx_Player(player, path.constData(), 0, 0, 0, 0), 1);
        const qint64 played = qint64(NcGetDuration_Player(player));
        NcRelease_Player(player);
        QCOMPARE(played, length);

        void* config = NcCreate_ConvertConfig();
        h264Aac(config);
        QTemporaryDir out;
        void* conv = NcCreate_Converter(-1);
        const QByteArray target = out.filePath("out.mp4").toUtf8();
        QCOMPARE(NcOpen_Converter(conv, path.constData(), target.constData(), "mp4", config), 1);
        const qint64 converted = qint64(NcGetDuration_Converter(conv));
        NcRelease_Converter(conv);
        NcRelease_ConvertConfig(config);
        QCOMPARE(converted, length);
    }

    // The whole range of a cut file (an end of 0: the source's end) converts what it holds: the output
    // is as long, the progress reaches the run's length, and the run completes.
    void convertingTheWholeSourceWritesWhatItHolds_data() { cutFiles(); }

    void convertingTheWholeSourceWritesWhatItHolds()
    {
        QFETCH(QString, file);
        const qint64 held = lastPacketEnd(fixture(file));
        QTemporaryDir out;
        const QString target = out.filePath("out.mp4");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(fixture(file), target, "mp4", false, 0, 0, h264Aac);
        QCOMPARE(c.opened, 1);
        QCOMPARE(c.ranged, 1);
        QCOMPARE(c.started, 1);
        QVERIFY(c.completed);
        QVERIFY(!c.stopped);
        QVERIFY2(qAbs(qint64(c.run.duration) - held) <= kToleranceUs,
            qPrintable(QString("run length %1, held %2").arg(c.run.duration).arg(held)));
        QVERIFY2(qint64(c.run.lastPosition) >= qint64(c.run.duration) - kToleranceUs,
            qPrintable(QString("progress %1 of %2").arg(c.run.lastPosition).arg(c.run.duration)));
        const qint64 written = ConvertProbe::duration(FfprobeReader::probe(target));
        // The encoder's sound may run a frame or two past the last picture.
        QVERIFY2(qAbs(written - held) <= 2 * kToleranceUs,
            qPrintable(QString("written %1, held %2").arg(written).arg(held)));
    }

    // An MP4 whose index comes after its media data holds no index once cut: it cannot be opened, and
    // says why.
    void mp4CutBeforeItsIndexIsRefused()
    {
        const QByteArray path = fixture("cut_moov_end.mp4").toUtf8();
        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, path.constData()), 0);
        NcRelease_Info(info);
        void* player = NcCreate_Player(0);
        QCOMPARE(NcOpenEx_Player(player, path.constData(), 0, 0, 0, 0), 0);
        NcRelease_Player(player);
    }

    // Whole files report exactly their header's length, as ffprobe gives it.
    void wholeFilesKeepTheirHeaderLength_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name : { "h264_aac.mp4", "tags_fragmented.m4a", "bframes.mkv", "track_labels.mkv",
                 "bframes.ts", "audio_tags.mp3", "tags_sine.mp3", "audio.wav", "audio.ogg", "audio.flac",
                 "disc_title_set.vob", "media_zeroed.mp4" })
            QTest::newRow(name) << QString(name);
    }

    void wholeFilesKeepTheirHeaderLength()
    {
        QFETCH(QString, file);
        const QJsonObject format = FfprobeReader::probe(fixture(file)).value("format").toObject();
        const qint64 header = FfprobeReader::micros(format.value("duration").toString());
        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, fixture(file).toUtf8().constData()), 1);
        const qint64 length = qint64(NcGetDuration_Info(info));
        NcRelease_Info(info);
        QCOMPARE(length, header);
    }
};

QTEST_GUILESS_MAIN(tst_NcHeldLength)
#include "tst_NcHeldLength.moc"
