// A source's length is what its file holds: files cut short (a partial download or copy, the first 40 %
// of 30 s) in every container the program opens report, through the info handle, the player and the
// converter alike, the end of their last whole picture or sound as ffprobe reads the packets; a
// conversion of the whole source writes that much and completes. Whole files keep their header's length.
#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "LengthProbe.h"
#include "NorvaCodec.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qint64 kToleranceUs = LengthProbe::kToleranceUs;
using Lengths = LengthProbe::Lengths;
constexpr auto lastPacketEnd = &LengthProbe::lastPacketEnd;
constexpr auto lengthsOf = &LengthProbe::lengthsOf;
constexpr auto toneAt = &LengthProbe::toneAt;
constexpr auto verifiedLength = &LengthProbe::verifiedLength;

QString fixture(const QString& name)
{
    return TestEnv::fixture(name);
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
    QTest::newRow("ASF") << "cut_asf.wmv";
    QTest::newRow("MP3 with an Info header") << "cut_mp3.mp3";
    QTest::newRow("WAV") << "cut_wav.wav";
    QTest::newRow("Ogg") << "cut_ogg.ogg";
    QTest::newRow("M4A, sound only") << "cut_m4a.m4a";
    QTest::newRow("FLAC") << "cut_flac.flac";
    QTest::newRow("WavPack") << "cut_wavpack.wv";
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

        const Lengths lengths = lengthsOf(path);
        const qint64 length = lengths.info;
        QVERIFY(length >= 0);
        QVERIFY2(qAbs(length - held) <= kToleranceUs,
            qPrintable(QString("length %1, last whole packet ends at %2").arg(length).arg(held)));
        QCOMPARE(lengths.player, length);
        QCOMPARE(lengths.converter, length);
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
            = ConvertProbe::convert(fixture(file), target, "mp4", false, 0, 0, LengthProbe::h264Aac);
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

    // A source whose first packet comes after time zero (sound primed and pictures reordered, a stream
    // written from a later time) counts from that packet, as the player's positions and the converter's
    // output do: its length is its packets' span as ffprobe reads them, whatever its header counts from
    // (FLV's from its writer's first decoding time, Matroska's and MP4's from time zero), and the whole
    // source converts and copies to that length.
    void aLateStartCountsFromTheFirstPacket_data()
    {
        // A fixture, or a file made here: the ffmpeg arguments before its name.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("made");
        const QStringList picture { "-f", "lavfi", "-i", "testsrc2=size=96x72:rate=10:duration=6" };
        const QStringList sound { "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=6" };
        const QStringList h264 { "-c:v", "libx264", "-preset", "ultrafast", "-bf", "2", "-crf", "40", "-g",
            "20", "-pix_fmt", "yuv420p" };
        const QStringList aac { "-c:a", "aac", "-b:a", "32k" };
        const QStringList theora { "-c:v", "libtheora", "-q:v", "3", "-c:a", "libvorbis" };
        const QStringList vp8 { "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v", "40k",
            "-c:a", "libopus" };
        const QStringList later { "-output_ts_offset", "2" };
        QTest::newRow("FLV, sound primed, pictures reordered") << "whole_flv_h264.flv" << QStringList();
        QTest::newRow("FLV, pictures reordered, no sound") << "pictures.flv" << picture + h264;
        QTest::newRow("FLV written from 2 s") << "later.flv" << picture + sound + h264 + aac + later;
        QTest::newRow("Matroska written from 2 s") << "later.mkv" << picture + sound + h264 + aac + later;
        QTest::newRow("WebM written from 2 s") << "later.webm" << picture + sound + vp8 + later;
        QTest::newRow("MP4, its edit list showing nothing for 2 s")
            << "later.mp4" << picture + sound + h264 + aac + later;
        QTest::newRow("MPEG-TS from 1.4 s") << "whole_ts.ts" << QStringList();
        QTest::newRow("Ogg written from 2 s") << "later.ogg" << picture + sound + theora + later;
    }

    void aLateStartCountsFromTheFirstPacket()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, made);
        QTemporaryDir dir;
        QString path = fixture(file);
        if (!made.isEmpty()) {
            path = dir.filePath(file);
            TestEnv::run("ffmpeg", QStringList { "-v", "error" } + made + QStringList { path });
        }
        const QJsonObject format = FfprobeReader::probe(path).value("format").toObject();
        QVERIFY2(FfprobeReader::micros(format.value("start_time").toString()) > 100000,
            qPrintable(format.value("start_time").toString()));
        const qint64 held = lastPacketEnd(path);
        QVERIFY2(held > 5500000 && held < 6500000, qPrintable(QString::number(held)));

        const Lengths lengths = lengthsOf(path.toUtf8());
        QVERIFY2(qAbs(lengths.info - held) <= kToleranceUs,
            qPrintable(QString("length %1, the packets span %2").arg(lengths.info).arg(held)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);

        const QString encoded = dir.filePath("encoded.mp4");
        QVERIFY(ConvertProbe::convert(path, encoded, "mp4", false, 0, 0, LengthProbe::h264Aac).completed);
        const QString copied = dir.filePath("copied.mkv");
        QVERIFY(ConvertProbe::convert(path, copied, "matroska", true, 0, 0, {}).completed);
        for (const QString& out : { encoded, copied }) {
            const qint64 written = ConvertProbe::duration(FfprobeReader::probe(out));
            QVERIFY2(qAbs(written - lengths.info) <= 2 * kToleranceUs,
                qPrintable(QString("%1: %2, shown %3").arg(out).arg(written).arg(lengths.info)));
        }
    }

    // A cut FLAC file ends where its last frame that checks out ends, to the sample, however its frames
    // are numbered and wherever the cut falls (in a frame's sound, in the next frame's header).
    void flacEndsOnItsLastWholeFrame_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("cut in a frame") << "cut_flac.flac";
        QTest::newRow("cut in a frame's header") << "cut_flac_in_header.flac";
        QTest::newRow("frames numbered by sample") << "cut_flac_by_sample.flac";
    }

    void flacEndsOnItsLastWholeFrame()
    {
        QFETCH(QString, file);
        const qint64 held = verifiedLength(fixture(file));
        QVERIFY2(held > 8000000 && held < 14000000, qPrintable(QString::number(held)));
        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, fixture(file).toUtf8().constData()), 1);
        const qint64 length = qint64(NcGetDuration_Info(info));
        NcRelease_Info(info);
        QVERIFY2(qAbs(length - held) <= 1,
            qPrintable(QString("length %1, the frames that check out end at %2").arg(length).arg(held)));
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
                 "audio_by_sample.flac", "audio_appended.flac", "disc_title_set.vob", "media_zeroed.mp4",
                 "whole_avi.avi", "whole_flv.flv", "whole_webm.webm", "whole_vbr.mp3", "whole_cbr.mp3",
                 "whole_info.mp3", "toc_xing.mp3", "toc_vbri.mp3" })
            QTest::newRow(name) << QString(name);
    }

    void wholeFilesKeepTheirHeaderLength()
    {
        QFETCH(QString, file);
        const QJsonObject format = FfprobeReader::probeUnchanged(fixture(file)).value("format").toObject();
        const qint64 header = FfprobeReader::micros(format.value("duration").toString());
        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, fixture(file).toUtf8().constData()), 1);
        const qint64 length = qint64(NcGetDuration_Info(info));
        NcRelease_Info(info);
        QCOMPARE(length, header);
    }

    // Other bytes after a whole file's media (a tag block, part of another file) never count: its length
    // is the one ffprobe gives the file without them, to the microsecond (its packets' end, from the
    // source's start, where its header counts from time zero), in the info handle, the player and the
    // converter.
    void bytesAfterTheMediaNeverCount_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& name : LengthProbe::wholeFixtures())
            QTest::newRow(qPrintable(name)) << name;
    }

    void bytesAfterTheMediaNeverCount()
    {
        QFETCH(QString, file);
        const LengthProbe::Whole media = LengthProbe::wholeLength(fixture("whole_" + file));
        QVERIFY(media.length > 1000000);
        const QByteArray path = fixture("appended_" + file).toUtf8();
        QVERIFY(QFileInfo(path).size() > QFileInfo(fixture("whole_" + file)).size());

        const Lengths lengths = lengthsOf(path);
        // Raw AC-3, E-AC-3 and DTS carry no length: FFmpeg's is the bit rate's, ours their frames'.
        if (QStringList { "ac3", "eac3", "dts" }.contains(QFileInfo(file).suffix())) {
            const qint64 frames = lastPacketEnd(fixture("whole_" + file));
            QVERIFY2(qAbs(lengths.info - frames) <= kToleranceUs,
                qPrintable(QString("length %1, the frames end at %2").arg(lengths.info).arg(frames)));
        } else {
            // As the file without them shows, to the microsecond.
            void* info = NcCreate_Info(0);
            QCOMPARE(NcOpen_Info(info, fixture("whole_" + file).toUtf8().constData()), 1);
            const qint64 alone = qint64(NcGetDuration_Info(info));
            NcRelease_Info(info);
            QCOMPARE(lengths.info, alone);
            QVERIFY2(qAbs(lengths.info - media.length) <= media.tolerance,
                qPrintable(
                    QString("length %1, the file without the bytes %2").arg(lengths.info).arg(media.length)));
        }
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);
    }

    // A cut MP3 of a variable bit rate is measured by its header's table of contents (Xing's hundredths of
    // the length, VBRI's bytes a run of frames): within the table's step of its last whole frame, where
    // the bytes it holds would put it seconds away (silence, then noise).
    void vbrMp3IsMeasuredByItsTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Xing") << "toc_xing.mp3";
        QTest::newRow("VBRI") << "toc_vbri.mp3";
    }

    void vbrMp3IsMeasuredByItsTable()
    {
        QFETCH(QString, file);
        const QJsonObject format = FfprobeReader::probeUnchanged(fixture(file)).value("format").toObject();
        const qint64 whole = FfprobeReader::micros(format.value("duration").toString());
        const qint64 held = lastPacketEnd(fixture("cut_" + file));
        const qint64 step = whole / 100;
        const qint64 byBytes
            = whole * QFileInfo(fixture("cut_" + file)).size() / QFileInfo(fixture(file)).size();
        QVERIFY2(
            qAbs(byBytes - held) > 10 * step, qPrintable(QString("%1 against %2").arg(byBytes).arg(held)));

        void* info = NcCreate_Info(0);
        QCOMPARE(NcOpen_Info(info, fixture("cut_" + file).toUtf8().constData()), 1);
        const qint64 length = qint64(NcGetDuration_Info(info));
        NcRelease_Info(info);
        QVERIFY2(qAbs(length - held) <= step,
            qPrintable(QString("length %1, last whole frame ends at %2").arg(length).arg(held)));
    }

    // Every second a sound file holds counts, read from its media: parts joined one after another (each with
    // its own header, which FFmpeg takes for the whole), chained links whose times start again, frames on
    // past a gap, files whose header gives no length or a wrong one (a VBR MP3 without a Xing header, raw
    // AAC); other bytes after the media never count. The info handle, the player and the converter report
    // it (against the ends of the last packets of its parts as ffprobe reads them), and a conversion of the
    // whole source writes that much, both parts' sound in order.
    void everyPartCounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("MP3 files joined") << "joined.mp3" << QStringList { "joined.mp3" };
        QTest::newRow("joined, other bytes after") << "joined_appended.mp3" << QStringList { "joined.mp3" };
        QTest::newRow("joined, a short second part")
            << "joined_short.mp3" << QStringList { "joined_short.mp3" };
        QTest::newRow("Ogg links chained")
            << "chained.ogg" << QStringList { "part_440_6.ogg", "part_880_6.ogg" };
        QTest::newRow("Ogg links taking turns") << "chained_in_turns.ogg"
                                                << QStringList { "part_440_6.ogg", "part_880_6.ogg",
                                                       "part_440_6.ogg", "part_880_6.ogg" };
        QTest::newRow("an Ogg link joined with itself")
            << "chained_repeated.ogg" << QStringList { "part_440_6.ogg", "part_440_6.ogg", "part_880_6.ogg" };
        QTest::newRow("VBR MP3 without a header") << "stream_vbr.mp3" << QStringList { "stream_vbr.mp3" };
        QTest::newRow("a zeroed stretch between frames")
            << "gap_zeroed.mp3" << QStringList { "stream_vbr.mp3" };
        QTest::newRow("a cover tag between frames") << "gap_cover.mp3" << QStringList { "stream_vbr.mp3" };
        QTest::newRow("WebM through a pipe") << "stream.webm" << QStringList { "stream.webm" };
        QTest::newRow("Matroska through a pipe") << "stream.mkv" << QStringList { "stream.mkv" };
        QTest::newRow("FLAC through a pipe") << "stream.flac" << QStringList { "stream.flac" };
        QTest::newRow("WavPack through a pipe") << "stream.wv" << QStringList { "stream.wv" };
        QTest::newRow("raw AAC") << "stream.aac" << QStringList { "stream.aac" };
    }

    void everyPartCounts()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, parts);
        qint64 held = 0;
        for (const QString& part : parts)
            held += lastPacketEnd(fixture(part));
        QVERIFY2(held > 11000000 || file == "joined_short.mp3", qPrintable(QString::number(held)));

        const Lengths lengths = lengthsOf(fixture(file).toUtf8());
        QVERIFY2(qAbs(lengths.info - held) <= kToleranceUs,
            qPrintable(QString("length %1, its parts hold %2").arg(lengths.info).arg(held)));
        QCOMPARE(lengths.player, lengths.info);
        QCOMPARE(lengths.converter, lengths.info);

        QTemporaryDir out;
        const QString target = out.filePath("out.mp4");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(fixture(file), target, "mp4", false, 0, 0, LengthProbe::h264Aac);
        QVERIFY(c.completed);
        QCOMPARE(qint64(c.run.duration), lengths.info);
        const qint64 written = ConvertProbe::duration(FfprobeReader::probe(target));
        QVERIFY2(qAbs(written - held) <= 2 * kToleranceUs,
            qPrintable(QString("written %1, held %2").arg(written).arg(held)));
        const QVector<float> sound = ConvertProbe::samples(target);
        QCOMPARE(toneAt(sound, 44100, 1.0), 440);
        QCOMPARE(toneAt(sound, 44100, double(held) / 1e6 - (file == "joined_short.mp3" ? 0.28 : 1.0)), 880);
    }

    // A stretch of a joined or chained source converts the sound it holds there: inside the second part,
    // and across from the first into the second.
    void aStretchOfALaterPartConverts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<int>("before");
        for (const char* file : { "chained.ogg", "joined.mp3" }) {
            QTest::newRow(qPrintable(QString("%1 from 8 s").arg(file)))
                << QString(file) << quint64(8000000) << 880;
            QTest::newRow(qPrintable(QString("%1 from 5 s").arg(file)))
                << QString(file) << quint64(5000000) << 440;
        }
    }

    void aStretchOfALaterPartConverts()
    {
        QFETCH(QString, file);
        QFETCH(quint64, start);
        QFETCH(int, before);
        QTemporaryDir out;
        const QString target = out.filePath("out.mp4");
        const ConvertProbe::Conversion c
            = ConvertProbe::convert(fixture(file), target, "mp4", false, start, 2000000, LengthProbe::h264Aac);
        QVERIFY(c.completed);
        const qint64 written = ConvertProbe::duration(FfprobeReader::probe(target));
        QVERIFY2(qAbs(written - 2000000) <= 2 * kToleranceUs, qPrintable(QString::number(written)));
        const QVector<float> sound = ConvertProbe::samples(target);
        QCOMPARE(toneAt(sound, 44100, 0.5), before);
        QCOMPARE(toneAt(sound, 44100, 1.5), 880);
    }

    // A file measured once is measured again once it changes (cut further, or written anew in place to the
    // same size with its modification time put back), though its name stays.
    void aChangedFileIsMeasuredAgain_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("inPlace");
        for (const char* file : { "cut_matroska.mkv", "cut_flv.flv", "cut_mp3.mp3" }) {
            QTest::newRow(qPrintable(QString("%1 cut further").arg(file))) << QString(file) << false;
            QTest::newRow(qPrintable(QString("%1 rewritten in place").arg(file))) << QString(file) << true;
        }
    }

    void aChangedFileIsMeasuredAgain()
    {
        QFETCH(QString, file);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString path = dir.filePath("source" + file.mid(file.lastIndexOf('.')));
        QVERIFY(QFile::copy(fixture(file), path));
        const auto length = [&] {
            void* info = NcCreate_Info(0);
            const int opened = NcOpen_Info(info, path.toUtf8().constData());
            const qint64 us = opened ? qint64(NcGetDuration_Info(info)) : -1;
            NcRelease_Info(info);
            return us;
        };
        const qint64 before = length();
        QVERIFY(before > 0);
        const QByteArray local = QFile::encodeName(path);
        struct stat was = {};
        QCOMPARE(::stat(local.constData(), &was), 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        if (inPlace) {
            // Its last two fifths zeroed: the same size, inode and modification time (to the nanosecond),
            // another media.
            QVERIFY(f.seek(size * 3 / 5));
            QCOMPARE(f.write(QByteArray(int(size - size * 3 / 5), '\0')), size - size * 3 / 5);
            f.close();
            const struct timespec times[2] = { was.st_atim, was.st_mtim };
            QCOMPARE(::utimensat(AT_FDCWD, local.constData(), times, 0), 0);
        } else {
            QVERIFY(f.resize(size * 3 / 5));
            f.close();
        }
        struct stat is = {};
        QCOMPARE(::stat(local.constData(), &is), 0);
        QCOMPARE(qint64(is.st_size), inPlace ? size : size * 3 / 5);
        if (inPlace) {
            QCOMPARE(is.st_ino, was.st_ino);
            QCOMPARE(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
            QCOMPARE(is.st_mtim.tv_sec, was.st_mtim.tv_sec);
        }
        const qint64 held = lastPacketEnd(path);
        const qint64 after = length();
        QVERIFY2(after < before - 1000000, qPrintable(QString("%1, then %2").arg(before).arg(after)));
        QVERIFY2(
            qAbs(after - held) <= kToleranceUs, qPrintable(QString("%1 against %2").arg(after).arg(held)));
    }
};

QTEST_GUILESS_MAIN(tst_NcHeldLength)
#include "tst_NcHeldLength.moc"
