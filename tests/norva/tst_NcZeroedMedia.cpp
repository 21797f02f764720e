// Zeros are not media. A file whose media is followed by gigabytes of zeros (a recording whose writer died
// after making the file full size) has the length of its media, found in memory that does not grow with
// the file; a partial download (the last part of a file its downloader made full size still zeros) holds
// up to its last packet before the zeros, and converts that much; a stretch of zeros inside the sound
// keeps the time line the player and the converter read alike.
#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "LengthProbe.h"
#include "NorvaCodec.h"
#include "TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

constexpr qint64 kToleranceUs = LengthProbe::kToleranceUs;
// Zeros after the media the library leaves out of a demuxer's view of a file: more than a MiB.
constexpr qint64 kHiddenZeros = qint64(1) << 20;

QString fixture(const QString& name)
{
    return TestEnv::fixture(name);
}

// A field of /proc/self/status in KiB.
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

// The peak of the process's resident memory starts again from what it holds now.
bool resetPeak()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A copy of a fixture whose bytes from a fraction of its size on are zeros, its size unchanged.
bool zeroedFrom(const QString& source, const QString& target, double fraction)
{
    if (!QFile::copy(source, target))
        return false;
    QFile f(target);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qint64 at = qint64(double(f.size()) * fraction);
    return f.seek(at) && f.write(QByteArray(int(f.size() - at), '\0')) == f.size() - at;
}

QString convertWhole(const QString& source, const QTemporaryDir& dir, ConvertProbe::Conversion& c)
{
    const QString target = dir.filePath("out.mp4");
    c = ConvertProbe::convert(source, target, "mp4", false, 0, 0, LengthProbe::h264Aac);
    return target;
}

} // namespace

class tst_NcZeroedMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const int formats[] = { NC_FRAME_FORMAT_YUV420P };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
    }

    // Media followed by zeros up to 6 GiB, as a file system keeps a file made full size (a hole, which
    // takes no disk): the length is the media's, in every handle, and finding it adds less than 32 MiB to
    // the process's memory.
    void zerosAfterTheMediaNeverCount_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name :
            { "mp4.mp4", "fragmented.mp4", "matroska.mkv", "webm.webm", "avi.avi", "flv.flv", "flv_h264.flv",
                "info.mp3", "cbr.mp3", "vbr.mp3", "ogg.ogg", "flac.flac", "ts.ts", "wav.wav" })
            QTest::newRow(name) << QString(name);
    }

    void zerosAfterTheMediaNeverCount()
    {
        QFETCH(QString, file);
        const QString whole = fixture("whole_" + file);
        // The file without the zeros: ffprobe's length for it, its packets' where its header counts from
        // time zero.
        const LengthProbe::Whole media = LengthProbe::wholeLength(whole);
        QVERIFY(media.length > 1000000);
        QTemporaryDir dir;
        const QString path = dir.filePath("zeros_after_" + file);
        QVERIFY(QFile::copy(whole, path));
        QVERIFY(QFile::resize(path, qint64(6) << 30));

        // Libraries, decoders and tables are in place before the peak starts again.
        const QByteArray wholePath = whole.toUtf8();
        void* warm = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(warm, wholePath.constData()), 1);
        NcRelease_Info(warm);
        QVERIFY(resetPeak());
        const qint64 before = statusKb("VmRSS:");
        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, path.toUtf8().constData()), 1);
        const qint64 length = qint64(NcGetDuration_Info(info));
        NcRelease_Info(info);
        const qint64 gained = statusKb("VmHWM:") - before;
        QVERIFY2(gained < 32 * 1024, qPrintable(QString("%1 KiB more at the peak").arg(gained)));
        QVERIFY2(qAbs(length - media.length) <= media.tolerance,
            qPrintable(QString("length %1, the file without the zeros %2").arg(length).arg(media.length)));
        // As the file without them shows, to the microsecond.
        void* alone = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(alone, wholePath.constData()), 1);
        QCOMPARE(length, qint64(NcGetDuration_Info(alone)));
        NcRelease_Info(alone);

        const LengthProbe::Lengths lengths = LengthProbe::lengthsOf(path.toUtf8());
        QCOMPARE(lengths.player, length);
        QCOMPARE(lengths.converter, length);
    }

    // Zeros that are sound: a recording whose last 15 s are digital silence, in each container FFmpeg reads
    // uncompressed sound from (and in FLAC), its chunks, header or sample table counting those samples,
    // keeps its length, converts whole, and a segment inside the silence converts at its own length.
    void silenceIsMedia_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("options");
        const QStringList le { "-c:a", "pcm_s16le" };
        const QStringList be { "-c:a", "pcm_s16be" };
        QTest::newRow("WAV") << "wav" << le;
        QTest::newRow("RF64") << "wav" << (le + QStringList { "-rf64", "always" });
        QTest::newRow("W64") << "w64" << le;
        QTest::newRow("CAF") << "caf" << le;
        QTest::newRow("AU") << "au" << be;
        QTest::newRow("AIFF") << "aiff" << be;
        QTest::newRow("MOV, index first") << "mov" << (le + QStringList { "-movflags", "+faststart" });
        QTest::newRow("MOV, index last") << "mov" << le;
        QTest::newRow("Matroska") << "mkv" << le;
        QTest::newRow("AVI") << "avi" << le;
        QTest::newRow("NUT") << "nut" << le;
        QTest::newRow("FLAC") << "flac" << QStringList { "-c:a", "flac" };
    }

    void silenceIsMedia()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        const QString path = dir.filePath("silence_at_end." + suffix);
        TestEnv::run("ffmpeg",
            QStringList { "-v", "error", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=44100:duration=3", "-af", "apad=pad_dur=15", "-ac", "2" }
                + options + QStringList { path });
        QVERIFY(QFileInfo(path).size() > 2 * kHiddenZeros || suffix == "flac");
        const qint64 length = FfprobeReader::micros(
            FfprobeReader::probe(path).value("format").toObject().value("duration").toString());
        QVERIFY2(qAbs(length - 18000000) <= kToleranceUs, qPrintable(QString::number(length)));
        const LengthProbe::Lengths lengths = LengthProbe::lengthsOf(path.toUtf8());
        QVERIFY2(qAbs(lengths.info - length) <= kToleranceUs, qPrintable(QString::number(lengths.info)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);
        ConvertProbe::Conversion c;
        const QString target = convertWhole(path, dir, c);
        QVERIFY(c.completed);
        const qint64 written = ConvertProbe::duration(FfprobeReader::probe(target));
        QVERIFY2(qAbs(written - length) <= 2 * kToleranceUs, qPrintable(QString::number(written)));
        const QVector<float> sound = ConvertProbe::samples(target);
        QCOMPARE(LengthProbe::toneAt(sound, 44100, 1.0), 440);
        QCOMPARE(LengthProbe::toneAt(sound, 44100, 10.0), 0);

        const QString segment = dir.filePath("segment.mp4");
        const ConvertProbe::Conversion cut
            = ConvertProbe::convert(path, segment, "mp4", false, 12000000, 4000000, LengthProbe::h264Aac);
        QVERIFY(cut.completed);
        const qint64 cutLength = ConvertProbe::duration(FfprobeReader::probe(segment));
        QVERIFY2(qAbs(cutLength - 4000000) <= 2 * kToleranceUs, qPrintable(QString::number(cutLength)));
    }

    // A partial download: a whole file whose last part is zeros, its size unchanged. Its length ends with
    // the last packet before the zeros, whatever its header, segment size, index or frame count claim; the
    // whole source converts that much and completes, going on past the packets the zeros damaged.
    void aPartialDownloadHoldsWhatItsBytesHold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("kept");
        for (const char* name : { "whole_mp4.mp4", "whole_fragmented.mp4", "whole_matroska.mkv",
                 "whole_webm.webm", "whole_avi.avi", "whole_flv.flv", "whole_info.mp3", "whole_cbr.mp3",
                 "whole_vbr.mp3", "whole_flac.flac" })
            QTest::newRow(name) << QString(name) << 0.4;
        // A Vorbis file of a few kilobytes: its first 40 % are mostly its headers.
        QTest::newRow("part_440_6.ogg") << "part_440_6.ogg" << 0.6;
    }

    void aPartialDownloadHoldsWhatItsBytesHold()
    {
        QFETCH(QString, file);
        QFETCH(double, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath("partial_" + file);
        QVERIFY(zeroedFrom(fixture(file), path, kept));
        // FLAC: the frames whose checksums hold.
        const qint64 held
            = file.endsWith(".flac") ? LengthProbe::verifiedLength(path) : LengthProbe::endBeforeZeros(path);
        const qint64 whole = FfprobeReader::micros(
            FfprobeReader::probe(fixture(file)).value("format").toObject().value("duration").toString());
        QVERIFY2(held > 500000 && held < whole * 3 / 4, qPrintable(QString("%1 of %2").arg(held).arg(whole)));

        const LengthProbe::Lengths lengths = LengthProbe::lengthsOf(path.toUtf8());
        QVERIFY2(qAbs(lengths.info - held) <= kToleranceUs,
            qPrintable(QString("length %1, held before the zeros %2").arg(lengths.info).arg(held)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);

        ConvertProbe::Conversion c;
        const QString target = convertWhole(path, dir, c);
        QVERIFY(c.completed);
        QVERIFY(!c.stopped);
        QCOMPARE(qint64(c.run.duration), lengths.info);
        const qint64 written = ConvertProbe::duration(FfprobeReader::probe(target));
        QVERIFY2(qAbs(written - held) <= 2 * kToleranceUs,
            qPrintable(QString("written %1, held %2").arg(written).arg(held)));
    }

    // A stretch of a container's media zeroed (a piece of a download that never came, the file's size
    // unchanged): the pictures and sound after it keep their times, the stretch is silent, and the whole
    // source converts to its full length.
    void aZeroedStretchInsideAContainerKeepsItsTime_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("Matroska") << "mkv";
        QTest::newRow("MP4") << "mp4";
    }

    void aZeroedStretchInsideAContainerKeepsItsTime()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString path = dir.filePath("tones." + suffix);
        TestEnv::run("ffmpeg",
            { "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=96x72:rate=25:duration=6", "-f", "lavfi",
                "-i", "sine=frequency=440:sample_rate=44100:duration=3", "-f", "lavfi", "-i",
                "sine=frequency=880:sample_rate=44100:duration=3", "-filter_complex",
                "[1][2]concat=n=2:v=0:a=1[a]", "-map", "0:v", "-map", "[a]", "-c:v", "libx264", "-preset",
                "ultrafast", "-g", "25", "-c:a", "aac", "-b:a", "64k", "-movflags", "+faststart", path });
        const qint64 length = FfprobeReader::micros(
            FfprobeReader::probe(path).value("format").toObject().value("duration").toString());
        QVERIFY(length > 5900000);
        {
            // A fifth of the file from a fifth of it on: inside the first tone.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 at = f.size() / 5;
            QVERIFY(f.seek(at));
            QCOMPARE(f.write(QByteArray(int(f.size() / 5), '\0')), f.size() / 5);
        }
        ConvertProbe::Conversion c;
        const QString target = convertWhole(path, dir, c);
        QVERIFY(c.completed);
        const QJsonObject probe = FfprobeReader::probe(target);
        const qint64 written = ConvertProbe::duration(probe);
        QVERIFY2(qAbs(written - length) <= 2 * kToleranceUs,
            qPrintable(QString("written %1 of %2").arg(written).arg(length)));
        const qint64 sound
            = FfprobeReader::micros(ConvertProbe::stream(probe, "audio").value("duration").toString());
        QVERIFY2(qAbs(sound - length) <= 2 * kToleranceUs,
            qPrintable(QString("sound %1 of %2").arg(sound).arg(length)));
        const QVector<float> samples = ConvertProbe::samples(target);
        QCOMPARE(LengthProbe::toneAt(samples, 44100, 0.2), 440);
        QCOMPARE(LengthProbe::toneAt(samples, 44100, 4.5), 880);
        QCOMPARE(LengthProbe::toneAt(samples, 44100, 5.5), 880);
    }

    // A stretch of a sound's frames zeroed (a missing piece of a download) inside a file whose header
    // counts every frame: the sound on either side of it counts, the stretch not, as the player and the
    // converter read the frames one after another; a segment near the end holds the sound that is there.
    void aZeroedStretchInsideTheSound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("zeroed_inside.mp3");
        QVERIFY(QFile::copy(fixture("tones_info.mp3"), path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A fifth of the file, inside the first tone.
        QVERIFY(f.seek(f.size() / 10));
        const int zeros = int(f.size() / 5);
        QCOMPARE(f.write(QByteArray(zeros, '\0')), qint64(zeros));
        f.close();
        const qint64 held = LengthProbe::lastPacketEnd(path);
        QVERIFY2(held > 8000000 && held < 10500000, qPrintable(QString::number(held)));

        const LengthProbe::Lengths lengths = LengthProbe::lengthsOf(path.toUtf8());
        QVERIFY2(qAbs(lengths.info - held) <= kToleranceUs,
            qPrintable(QString("length %1, its frames hold %2").arg(lengths.info).arg(held)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);

        ConvertProbe::Conversion c;
        const QString target = convertWhole(path, dir, c);
        QVERIFY(c.completed);
        const QVector<float> sound = ConvertProbe::samples(target);
        QCOMPARE(LengthProbe::toneAt(sound, 44100, 0.2), 440);
        QCOMPARE(LengthProbe::toneAt(sound, 44100, double(held) / 1e6 - 1.0), 880);

        const QString segment = dir.filePath("segment.mp4");
        const ConvertProbe::Conversion last = ConvertProbe::convert(
            path, segment, "mp4", false, quint64(held - 2500000), 2000000, LengthProbe::h264Aac);
        QVERIFY(last.completed);
        const QVector<float> end = ConvertProbe::samples(segment);
        QCOMPARE(LengthProbe::toneAt(end, 44100, 0.5), 880);
        QCOMPARE(LengthProbe::toneAt(end, 44100, 1.5), 880);
    }
};

QTEST_GUILESS_MAIN(tst_NcZeroedMedia)
#include "tst_NcZeroedMedia.moc"
