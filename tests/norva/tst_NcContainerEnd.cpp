// The readers of a file's end have bounds: the walk over a cut AVI's chunks gives up past its budget of
// reads, and every reader ends its reading once told to stop (the file's bytes then tell nothing, and the
// header's length stands); a length cut short by a stop is not remembered for the file.
#include "NcContainerEnd.h"
#include "NcFileBytes.h"
#include "NcFileRange.h"
#include "NcHeldLength.h"
#include "NcOggLinks.h"
#include "NcPacketEnd.h"
#include "NcSoundFrames.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

std::atomic<bool> s_stop { false };
// Calls of the stop callback answered before it says stop (-1: never).
std::atomic<int> s_callsBeforeStop { -1 };

int stopProc(void*)
{
    if (s_stop.load())
        return 1;
    return s_callsBeforeStop.load() >= 0 && s_callsBeforeStop.fetch_sub(1) == 0 ? (s_stop = true, 1) : 0;
}

// As the library opens a file: by its file: address, which the length's reckoning reads.
AVFormatContext* openInput(const QByteArray& path)
{
    AVFormatContext* ctx = nullptr;
    if (avformat_open_input(&ctx, ("file:" + path).constData(), nullptr, nullptr) != 0)
        return nullptr;
    if (avformat_find_stream_info(ctx, nullptr) < 0) {
        avformat_close_input(&ctx);
        return nullptr;
    }
    return ctx;
}

NcMediaEnd readEnd(
    const QString& reader, AVFormatContext* ctx, const NcFileBytes& file, const QByteArray& path)
{
    if (reader == "Matroska")
        return NcContainerEnd::matroska(ctx, file, NcFileRange::declared(ctx) > 0);
    if (reader == "FLV")
        return NcContainerEnd::flv(ctx, file);
    if (reader == "AVI")
        return NcContainerEnd::avi(ctx, file);
    if (reader == "MP3")
        return NcSoundFrames::mp3(file);
    if (reader == "ADTS")
        return NcSoundFrames::adts(file);
    if (reader == "FLAC")
        return NcPacketEnd::flac(file);
    return NcOggLinks::of(ctx, file, path.toStdString()).end;
}

} // namespace

class tst_NcContainerEnd : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        s_stop = false;
        s_callsBeforeStop = -1;
    }

    void aviWalkEndsAtItsBound_data()
    {
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("measured");
        QTest::newRow("within the budget") << int(NcContainerEnd::kAviWalkReads) << false << true;
        QTest::newRow("past a budget of 8 reads") << 8 << false << false;
        QTest::newRow("told to stop") << int(NcContainerEnd::kAviWalkReads) << true << false;
    }

    void aviWalkEndsAtItsBound()
    {
        QFETCH(int, reads);
        QFETCH(bool, stop);
        QFETCH(bool, measured);
        const QByteArray path = TestEnv::fixture("cut_avi.avi").toUtf8();
        AVFormatContext* ctx = nullptr;
        QCOMPARE(avformat_open_input(&ctx, path.constData(), nullptr, nullptr), 0);
        const AVIOInterruptCB stopper { &stopProc, nullptr };
        s_stop = stop;
        const NcFileBytes file(path.toStdString(), &stopper);
        const NcContainerEnd::End end = NcContainerEnd::avi(ctx, file, reads);
        s_stop = false;
        avformat_close_input(&ctx);
        QCOMPARE(end.mediaBytes, int64_t(-1));
        if (measured)
            QVERIFY2(end.length > 8000000 && end.length < 14000000, qPrintable(QString::number(end.length)));
        else
            QCOMPARE(end.length, int64_t(-1));
    }

    // Each reader, told to stop after a first read of the file's bytes, reads no more and finds nothing;
    // left alone, it finds the media's end.
    void everyReaderStops_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        QTest::newRow("Matroska") << "Matroska"
                                  << "cut_matroska.mkv";
        QTest::newRow("Matroska through a pipe") << "Matroska"
                                                 << "stream.mkv";
        QTest::newRow("FLV") << "FLV"
                             << "cut_flv.flv";
        QTest::newRow("AVI") << "AVI"
                             << "cut_avi.avi";
        QTest::newRow("MP3") << "MP3"
                             << "stream_vbr.mp3";
        QTest::newRow("ADTS") << "ADTS"
                              << "stream.aac";
        QTest::newRow("FLAC") << "FLAC"
                              << "stream.flac";
        QTest::newRow("Ogg links") << "Ogg"
                                   << "chained.ogg";
    }

    void everyReaderStops()
    {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        const QByteArray path = TestEnv::fixture(file).toUtf8();
        AVFormatContext* ctx = openInput(path);
        QVERIFY(ctx);
        const AVIOInterruptCB stop { &stopProc, nullptr };
        ctx->interrupt_callback = stop;

        const NcFileBytes whole(path.toStdString(), &stop);
        const NcMediaEnd found = readEnd(reader, ctx, whole, path);
        QVERIFY(!whole.stopped());
        QVERIFY2(found.length > 0 || found.mediaBytes > 0, qPrintable(QString::number(found.length)));
        QVERIFY(whole.reads() > 1);

        s_callsBeforeStop = 1;
        const NcFileBytes stopped(path.toStdString(), &stop);
        const NcMediaEnd none = readEnd(reader, ctx, stopped, path);
        avformat_close_input(&ctx);
        QVERIFY(stopped.stopped());
        QCOMPARE(stopped.reads(), int64_t(1));
        QCOMPARE(none.length, int64_t(-1));
        QCOMPARE(none.mediaBytes, int64_t(-1));
    }

    // A stretch without media after it (8 MiB of zeros written out, no hole) is read once: the search for
    // where the media ends and the reader's own reading together read the file's size and a piece or two.
    void aStretchWithoutMediaIsReadOnce_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        QTest::newRow("Matroska through a pipe") << "Matroska"
                                                 << "stream.mkv";
        QTest::newRow("FLV") << "FLV"
                             << "whole_flv.flv";
        QTest::newRow("AVI cut") << "AVI"
                                 << "cut_avi.avi";
        QTest::newRow("MP3") << "MP3"
                             << "stream_vbr.mp3";
        QTest::newRow("ADTS") << "ADTS"
                              << "stream.aac";
        QTest::newRow("FLAC") << "FLAC"
                              << "stream.flac";
        QTest::newRow("Ogg") << "Ogg"
                             << "whole_ogg.ogg";
    }

    void aStretchWithoutMediaIsReadOnce()
    {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QByteArray path = dir.filePath("zeros_after_" + file).toUtf8();
        QVERIFY(QFile::copy(TestEnv::fixture(file), path));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            const QByteArray zeros(1 << 20, '\0');
            for (int i = 0; i < 8; ++i)
                QCOMPARE(f.write(zeros), qint64(zeros.size()));
        }
        AVFormatContext* ctx = openInput(path);
        QVERIFY(ctx);
        const NcFileBytes bytes(path.toStdString());
        const NcMediaEnd found = readEnd(reader, ctx, bytes, path);
        avformat_close_input(&ctx);
        QVERIFY2(found.length > 0 || found.mediaBytes > 0, qPrintable(QString::number(found.length)));
        QVERIFY2(bytes.bytesRead() <= bytes.size() + 2 * int64_t(NcFileBytes::kPiece),
            qPrintable(QString("%1 bytes read of %2").arg(bytes.bytesRead()).arg(bytes.size())));
    }

    // A Matroska file written as a stream (no length in it) whose last cluster holds more than a reader of
    // a file's end would read at once (tens of MiB of sound in one cluster): it ends with that cluster's
    // last block.
    void aLargeLastClusterIsReadToItsEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("one_cluster.mkv");
        const QByteArray stream = TestEnv::run("ffmpeg",
            { "-v", "error", "-f", "lavfi", "-i", "anoisesrc=r=192000:d=8", "-ac", "8", "-c:a", "pcm_s32le",
                "-cluster_size_limit", "100000000", "-cluster_time_limit", "100000", "-f", "matroska",
                "pipe:1" });
        QVERIFY(stream.size() > 40 << 20);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(stream), qint64(stream.size()));
        f.close();
        const QByteArray local = path.toUtf8();
        AVFormatContext* ctx = openInput(local);
        QVERIFY(ctx);
        const NcFileBytes file(local.toStdString());
        const NcMediaEnd end = NcContainerEnd::matroska(ctx, file, false);
        avformat_close_input(&ctx);
        QVERIFY2(qAbs(end.length - 8000000) <= 60000, qPrintable(QString::number(end.length)));
    }

    // Past the walk's bound (lowered here), MP3 sound is reckoned from pieces spread over the rest: a
    // stream whose bit rate rises (near silence, then noise) comes out near what the walk counts, and so
    // does the same with a zeroed stretch, which counts as no sound.
    void theSampledReckoningCountsOnlySound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("bit rate rising") << "stream_vbr.mp3";
        QTest::newRow("a zeroed stretch") << "gap_zeroed.mp3";
    }

    void theSampledReckoningCountsOnlySound()
    {
        QFETCH(QString, file);
        const std::string path = TestEnv::fixture(file).toStdString();
        const NcFileBytes walked(path);
        const int64_t exact = NcSoundFrames::mp3(walked).length;
        QVERIFY2(exact > 11900000 && exact < 12100000, qPrintable(QString::number(exact)));
        NcSoundFrames::setWalkBytes(16 << 10);
        const NcFileBytes sampled(path);
        const int64_t reckoned = NcSoundFrames::mp3(sampled).length;
        NcSoundFrames::setWalkBytes(NcSoundFrames::kWalkBytes);
        QVERIFY2(qAbs(reckoned - exact) < exact / 50,
            qPrintable(QString("reckoned %1, walked %2").arg(reckoned).arg(exact)));
    }

    // Ogg links whose serial numbers come again (two files taking turns, one file joined with itself):
    // each is told apart and counts, whether their pages are walked one by one or sampled (the walk's
    // bound lowered below the file's size, the links longer than the samples' spacing).
    void linksWhoseSerialsComeAgainAreToldApart_data()
    {
        QTest::addColumn<bool>("turns");
        QTest::addColumn<bool>("sampled");
        QTest::newRow("taking turns, walked") << true << false;
        QTest::newRow("joined with itself, walked") << false << false;
        QTest::newRow("taking turns, sampled") << true << true;
        QTest::newRow("joined with itself, sampled") << false << true;
    }

    void linksWhoseSerialsComeAgainAreToldApart()
    {
        QFETCH(bool, turns);
        QFETCH(bool, sampled);
        QTemporaryDir dir;
        // Two encodings of 6 s of noise, some 200 KiB each: longer than twice the samples' spacing.
        QStringList parts;
        for (const char* quality : { "10", "9" }) {
            const QString part = dir.filePath(QString("noise_%1.ogg").arg(quality));
            TestEnv::run("ffmpeg",
                { "-v", "error", "-f", "lavfi", "-i", "anoisesrc=d=6:a=0.5", "-ac", "2", "-ar", "44100",
                    "-c:a", "libvorbis", "-q:a", quality, part });
            QVERIFY(QFileInfo(part).size() > 2 * NcOggLinks::kSampleSpacing);
            parts << part;
        }
        const QByteArray path = dir.filePath("links.ogg").toUtf8();
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            for (int i = 0; i < 20; ++i) {
                QFile part(parts[turns ? i % 2 : 0]);
                QVERIFY(part.open(QIODevice::ReadOnly));
                QVERIFY(out.write(part.readAll()) > 0);
            }
        }
        if (sampled)
            NcOggLinks::setWalkBytes(1 << 20);
        AVFormatContext* ctx = openInput(path);
        QVERIFY(ctx);
        const NcFileBytes file(path.toStdString());
        const NcOggLinks::Result links = NcOggLinks::of(ctx, file, path.toStdString());
        avformat_close_input(&ctx);
        NcOggLinks::setWalkBytes(NcOggLinks::kWalkBytes);
        QCOMPARE(int(links.links.size()), 20);
        QVERIFY2(qAbs(links.end.length - 120000000) <= 20 * 1000, qPrintable(QString::number(links.end.length)));
    }

    // A path that names a FIFO (a file replaced by one after the library's check) is refused at once: its
    // open never waits for a writer.
    void aFifoIsNotWaitedFor()
    {
        QTemporaryDir dir;
        const QByteArray fifo = dir.filePath("fifo.mp3").toUtf8();
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        std::atomic<bool> done { false };
        bool open = true;
        std::thread reader([&] {
            const NcFileBytes file(fifo.toStdString());
            open = file.isOpen();
            done = true;
        });
        const bool answered = QTest::qWaitFor([&] { return done.load(); }, TestWait::kMs);
        if (!answered) {
            // Lets the blocked open through, so the thread ends.
            const int writer = ::open(fifo.constData(), O_WRONLY);
            ::close(writer);
        }
        reader.join();
        QVERIFY(answered);
        QVERIFY(!open);
    }

    // A length cut short by a stop is the header's and is not kept for the file: measured again, unstopped,
    // it is the media's.
    void aStoppedMeasureIsNotKept()
    {
        const QByteArray path = TestEnv::fixture("stream_vbr.mp3").toUtf8();
        AVFormatContext* ctx = openInput(path);
        QVERIFY(ctx);
        const int64_t header = NcFileRange::declared(ctx);
        ctx->interrupt_callback = AVIOInterruptCB { &stopProc, nullptr };
        s_stop = true;
        const int64_t stopped = NcHeldLength::of(ctx);
        s_stop = false;
        const int64_t measured = NcHeldLength::of(ctx);
        avformat_close_input(&ctx);
        QCOMPARE(stopped, header);
        QVERIFY2(measured > 11900000 && measured < 12100000 && header > 15000000,
            qPrintable(QString("%1 of a header's %2").arg(measured).arg(header)));
    }
};

QTEST_GUILESS_MAIN(tst_NcContainerEnd)
#include "tst_NcContainerEnd.moc"
