// The player's picture search on its own, without a player or its thread: on a source whose every
// picture shows its frame number as its brightness, each seek and key step must return the picture ffprobe
// places there and leave the decoders standing at its successor, bit for bit the picture ffmpeg decodes
// there; a cancellable search gives way to a newer request, a demuxer seek that reads its source forward
// too. Links the library's archive.
#include "NcAudioOutput.h"
#include "NcLog.h"
#include "NcPlayerDecoder.h"
#include "NcPlayerSeeker.h"
#include "NcReadBudget.h"
#include "NcVideoOutput.h"

#include "TestEnv.h"

#include <QVector>
#include <QtTest/QTest>

#include <algorithm>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/md5.h>
}

namespace {
constexpr int64_t kFrameUs = 40000; // player_counter_video.mp4: 25 fps, 75 pictures, luma 3 x n

// The frame number a picture of the counter fixture shows.
int frameNumber(const AVFrame* picture)
{
    if (!picture)
        return -1;
    double sum = 0;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x)
            sum += picture->data[0][y * picture->linesize[0] + x];
    }
    return qRound(sum / (picture->width * picture->height) / 3.0);
}

// The MD5 of a picture's planes packed line after line, as ffmpeg's framemd5 muxer sums raw video.
QByteArray pictureMd5(const AVFrame* picture)
{
    if (!picture)
        return QByteArray();
    const auto format = static_cast<AVPixelFormat>(picture->format);
    const int size = av_image_get_buffer_size(format, picture->width, picture->height, 1);
    QByteArray packed(size, Qt::Uninitialized);
    av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(packed.data()), size, picture->data, picture->linesize,
        format, picture->width, picture->height, 1);
    uint8_t sum[16];
    av_md5_sum(sum, reinterpret_cast<const uint8_t*>(packed.constData()), size);
    return QByteArray(reinterpret_cast<const char*>(sum), 16).toHex();
}

// Each picture's MD5 in presentation order, by ffmpeg decoding the whole file.
QVector<QByteArray> ffmpegPictureMd5s(const QString& path)
{
    const QByteArray out = TestEnv::run(
        "ffmpeg", { "-v", "error", "-nostdin", "-i", path, "-map", "0:v:0", "-f", "framemd5", "-" });
    QVector<QByteArray> sums;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() >= 6)
            sums.append(fields.last().trimmed());
    }
    return sums;
}

// Key-frame times by ffprobe, in microseconds from the first one.
QVector<int64_t> keyFrameTimes(const QString& path)
{
    const QByteArray out = TestEnv::run("ffprobe",
        { "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time,flags", "-of", "csv=p=0",
            path });
    QVector<int64_t> times;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() >= 2 && fields[1].contains('K'))
            times.append(qRound64(fields[0].toDouble() * 1e6));
    }
    std::sort(times.begin(), times.end());
    // The decoder counts from the source's start, where the first key frame is.
    const int64_t start = times.isEmpty() ? 0 : times.first();
    for (int64_t& t : times)
        t -= start;
    return times;
}

// A decoder on a fixture's picture stream and a seeker on it, as the playback thread holds them.
struct Rig
{
    explicit Rig(const char* fixture = "player_counter_video.mp4")
    {
        path = TestEnv::fixture(QString::fromLatin1(fixture));
        if (!decoder.open("file:" + path.toStdString(), nullptr, nullptr, nullptr))
            return;
        if (decoder.programs().empty() || decoder.programs()[0].video.empty())
            return;
        const int stream = decoder.programs()[0].video[0];
        int width = 0, height = 0;
        AVRational sar { 1, 1 };
        int64_t frameDuration = 0;
        decoder.pictureGeometry(stream, width, height, sar, frameDuration);
        video.setSource(width, height, sar);
        decoder.useStreams(stream, decoder.openDecoder(stream), -1, nullptr, frameDuration);
        opened = decoder.videoStream() == stream;
    }

    // What the playback does with a picture it shows: it becomes the current one.
    void show(nc::FramePtr picture)
    {
        video.setCurrent(std::move(picture));
        cursor.haveCurrent = true;
    }

    int queuedFirst() const
    {
        return decoder.pictures().empty() ? -1 : frameNumber(decoder.pictures().front().frame.get());
    }

    QString path;
    NcAudioOutput output;
    NcFirstError error;
    NcPlayerDecoder decoder { output, error };
    NcVideoOutput video;
    NcPlayerSeeker::Cursor cursor;
    bool newer = false;
    // A newer request comes after this many more checks (-1: never).
    int checksLeft = -1;
    // A newer request comes after this many more checks and waits from then on (-1: never).
    int pendingAfter = -1;
    NcPlayerSeeker seeker { decoder, output, video, cursor, [this] {
                               if (pendingAfter >= 0 && pendingAfter-- == 0)
                                   newer = true;
                               return newer || checksLeft-- == 0;
                           } };
    bool opened = false;
};
} // namespace

class tst_NcPlayerSeeker : public QObject
{
    Q_OBJECT

private slots:
    void accurateSeekLandsOnThePictureAtOrBefore_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<int>("frame");
        QTest::newRow("start") << qint64(0) << 0;
        QTest::newRow("just before the second") << qint64(kFrameUs - 1) << 0;
        QTest::newRow("second") << qint64(kFrameUs) << 1;
        QTest::newRow("last before a key frame") << qint64(24 * kFrameUs + kFrameUs / 2) << 24;
        QTest::newRow("key frame") << qint64(25 * kFrameUs) << 25;
        QTest::newRow("inside a group") << qint64(38 * kFrameUs + 1) << 38;
        QTest::newRow("last picture") << qint64(74 * kFrameUs) << 74;
    }
    void accurateSeekLandsOnThePictureAtOrBefore()
    {
        QFETCH(qint64, target);
        QFETCH(int, frame);
        Rig rig;
        QVERIFY(rig.opened);
        const nc::FramePtr picture = rig.seeker.seekAccurate(target, false, 0);
        QCOMPARE(frameNumber(picture.get()), frame);
        QCOMPARE(rig.cursor.currentPts, frame * kFrameUs);
        QVERIFY(!rig.cursor.needSeek);
        // A play or a step goes on with the successor.
        QCOMPARE(rig.queuedFirst(), frame < 74 ? frame + 1 : -1);
        int64_t pts = 0;
        const nc::FramePtr next = rig.seeker.nextPicture(pts);
        QCOMPARE(frameNumber(next.get()), frame < 74 ? frame + 1 : -1);
    }

    void decodingOnFromTheShownPicture()
    {
        Rig rig;
        QVERIFY(rig.opened);
        rig.show(rig.seeker.seekAccurate(30 * kFrameUs, false, 0));
        // Within the window, and between the shown picture and its successor: the shown picture again.
        nc::FramePtr picture = rig.seeker.seekAccurate(30 * kFrameUs + kFrameUs / 2, false, 1000000);
        QCOMPARE(frameNumber(picture.get()), 30);
        QCOMPARE(rig.cursor.currentPts, 30 * kFrameUs);
        QCOMPARE(rig.queuedFirst(), 31);
        rig.show(std::move(picture));
        picture = rig.seeker.seekAccurate(33 * kFrameUs, false, 1000000);
        QCOMPARE(frameNumber(picture.get()), 33);
        QCOMPARE(rig.queuedFirst(), 34);
        // Backwards no decoder can go on: the search seeks.
        rig.show(std::move(picture));
        picture = rig.seeker.seekAccurate(3 * kFrameUs, false, 1000000);
        QCOMPARE(frameNumber(picture.get()), 3);
        QCOMPARE(rig.queuedFirst(), 4);
    }

    void cancellableSearchGivesWayToANewerRequest()
    {
        Rig rig;
        QVERIFY(rig.opened);
        rig.show(rig.seeker.seekAccurate(10 * kFrameUs, false, 0));
        rig.newer = true;
        QVERIFY(!rig.seeker.seekAccurate(60 * kFrameUs, true, 0));
        // The decoders no longer stand at the picture shown.
        QVERIFY(rig.cursor.needSeek);
        // The same search that may not be cancelled finishes, and the decoders stand there again.
        const nc::FramePtr picture = rig.seeker.seekAccurate(60 * kFrameUs, false, 0);
        QCOMPARE(frameNumber(picture.get()), 60);
        QVERIFY(!rig.cursor.needSeek);
    }

    // A demuxer seek that reads its source forward gives way to a newer request that comes while it reads,
    // and the seek asked for next still lands. seconds_no_index.mkv (2.6 MB, no index, pictures whose
    // mean brightness is 40 + 12 per second) is read forward up to its end for a target in its last
    // second; the read bound is lowered to 512 KiB, so that the file is five bounds long.
    void seekReadingForwardGivesWay()
    {
        const int64_t bound = NcReadBudget::bound();
        NcReadBudget::setBound(512 << 10);
        struct Restore
        {
            int64_t bound;
            ~Restore() { NcReadBudget::setBound(bound); }
        } restore { bound };
        Rig rig("seconds_no_index.mkv");
        QVERIFY(rig.opened);
        constexpr int64_t target = 11640000;
        // The request comes some reads of 32 KiB into the seek, and waits.
        rig.pendingAfter = 8;
        const int64_t before = rig.decoder.bytesRead();
        QVERIFY(!rig.seeker.seekAccurate(target, true, 0));
        QVERIFY(rig.cursor.needSeek);
        const int64_t read = rig.decoder.bytesRead() - before;
        QVERIFY2(read < NcReadBudget::bound(), qPrintable(QString::number(read)));
        rig.newer = false;
        const nc::FramePtr picture = rig.seeker.seekAccurate(target, true, 0);
        QVERIFY(picture);
        QCOMPARE(qRound((frameNumber(picture.get()) * 3.0 - 40) / 12), 11);
        QCOMPARE(rig.cursor.currentPts, target);
        QVERIFY(!rig.cursor.needSeek);
    }

    // A search that has come within reach of its picture finishes instead of giving way to a newer seek;
    // far from it, with nothing decoded yet, or when the newer request ends the search (a stop, the
    // close), it gives way. The newer request comes some pictures past the key frame at 25, on the way
    // to 45, or at once.
    void searchNearItsPictureFinishes_data()
    {
        QTest::addColumn<int>("within"); // pictures
        QTest::addColumn<int>("checks"); // -1: the newer request waits from the start
        QTest::addColumn<bool>("ending");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("within reach") << 30 << 10 << false << true;
        QTest::newRow("far from it") << 5 << 10 << false << false;
        QTest::newRow("within reach, a stop waits") << 30 << 10 << true << false;
        QTest::newRow("nothing decoded yet") << 1000 << -1 << false << false;
        QTest::newRow("never finishes first") << 0 << 10 << false << false;
    }
    void searchNearItsPictureFinishes()
    {
        QFETCH(int, within);
        QFETCH(int, checks);
        QFETCH(bool, ending);
        QFETCH(bool, finishes);
        Rig rig;
        QVERIFY(rig.opened);
        rig.seeker.finishNear(within * kFrameUs, [ending] { return ending; });
        rig.show(rig.seeker.seekAccurate(10 * kFrameUs, false, 0));
        if (checks < 0)
            rig.newer = true;
        else
            rig.checksLeft = checks;
        const nc::FramePtr picture = rig.seeker.seekAccurate(45 * kFrameUs, true, 0);
        QCOMPARE(frameNumber(picture.get()), finishes ? 45 : -1);
        QCOMPARE(rig.cursor.needSeek, !finishes);
        if (finishes)
            QCOMPARE(rig.queuedFirst(), 46);
    }

    // A search given up half-way through a group of pictures: the next target lands on its own picture
    // wherever it lies, and one further on in the same group decodes on from where the first stopped
    // rather than from the key frame again.
    void searchGivenUpHalfWay_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("decodesOn");
        QTest::newRow("further on in the group") << 47 << true;
        QTest::newRow("last of the group") << 49 << true;
        QTest::newRow("behind where it stopped") << 26 << false;
        QTest::newRow("next group") << 60 << false;
        QTest::newRow("next key frame") << 50 << false;
        QTest::newRow("before the picture shown") << 5 << false;
    }
    void searchGivenUpHalfWay()
    {
        QFETCH(int, frame);
        QFETCH(bool, decodesOn);
        Rig rig;
        QVERIFY(rig.opened);
        rig.show(rig.seeker.seekAccurate(10 * kFrameUs, false, 0));
        // Given up some pictures past the key frame at 25, on the way to 45.
        rig.checksLeft = 10;
        QVERIFY(!rig.seeker.seekAccurate(45 * kFrameUs, true, 0));
        QVERIFY(rig.cursor.needSeek);
        rig.checksLeft = -1;
        const uint64_t before = rig.decoder.state();
        const nc::FramePtr picture = rig.seeker.seekAccurate(frame * kFrameUs + kFrameUs / 2, true, 0);
        QCOMPARE(frameNumber(picture.get()), frame);
        QCOMPARE(rig.cursor.currentPts, frame * kFrameUs);
        QVERIFY(!rig.cursor.needSeek);
        QCOMPARE(rig.queuedFirst(), frame + 1);
        // From the key frame at 25 a search reads at least one packet per picture up to the target.
        if (decodesOn)
            QVERIFY(rig.decoder.state() - before < uint64_t(frame - 25));
    }

    // Anything that moves the decoders after a search was given up spoils its resumption: the next
    // search seeks, and still lands on its picture.
    void resumptionSpoiledByAnotherRead()
    {
        Rig rig;
        QVERIFY(rig.opened);
        rig.show(rig.seeker.seekAccurate(10 * kFrameUs, false, 0));
        rig.checksLeft = 10;
        QVERIFY(!rig.seeker.seekAccurate(45 * kFrameUs, true, 0));
        rig.checksLeft = -1;
        // The picture taken meanwhile is the one asked for next: it must come again.
        int64_t pts = 0;
        const int taken = frameNumber(rig.seeker.nextPicture(pts).get());
        QVERIFY(taken > 25 && taken < 45);
        const nc::FramePtr picture = rig.seeker.seekAccurate(taken * kFrameUs, true, 0);
        QCOMPARE(frameNumber(picture.get()), taken);
        QCOMPARE(rig.queuedFirst(), taken + 1);
    }

    // The picture a search returns is bit for bit the one ffmpeg decodes there, whether the search came
    // from the key frame, decoded on from the picture shown, or resumed where a search given up stopped
    // (pictures before the target it never shows may be left undecoded, and the buffers are reused).
    void searchedPictureIsTheOneFfmpegDecodes_data()
    {
        QTest::addColumn<int>("from"); // picture shown first; -1: none
        QTest::addColumn<int>("givenUpAfter"); // checks before a search towards 45 gives way; -1: none
        QTest::addColumn<int>("frame");
        QTest::newRow("start") << -1 << -1 << 0;
        QTest::newRow("just before a key frame") << -1 << -1 << 24;
        QTest::newRow("key frame") << -1 << -1 << 25;
        QTest::newRow("inside a group") << -1 << -1 << 38;
        QTest::newRow("decoded on in the same group") << 30 << -1 << 41;
        QTest::newRow("next group from the shown picture") << 30 << -1 << 62;
        QTest::newRow("resumed after giving way") << 10 << 10 << 47;
        QTest::newRow("next group after giving way") << 10 << 10 << 60;
        QTest::newRow("last picture") << 70 << -1 << 74;
    }
    void searchedPictureIsTheOneFfmpegDecodes()
    {
        QFETCH(int, from);
        QFETCH(int, givenUpAfter);
        QFETCH(int, frame);
        Rig rig;
        QVERIFY(rig.opened);
        const QVector<QByteArray> expected = ffmpegPictureMd5s(rig.path);
        QCOMPARE(expected.size(), 75);
        if (from >= 0) {
            nc::FramePtr shown = rig.seeker.seekAccurate(from * kFrameUs, false, 0);
            QCOMPARE(pictureMd5(shown.get()), expected[from]);
            rig.show(std::move(shown));
        }
        if (givenUpAfter >= 0) {
            rig.checksLeft = givenUpAfter;
            QVERIFY(!rig.seeker.seekAccurate(45 * kFrameUs, true, 0));
            rig.checksLeft = -1;
        }
        const nc::FramePtr picture = rig.seeker.seekAccurate(frame * kFrameUs + kFrameUs / 2, true, 1000000);
        QCOMPARE(frameNumber(picture.get()), frame);
        QCOMPARE(pictureMd5(picture.get()), expected[frame]);
        // And so is its successor, queued for a play or a step.
        if (frame < 74) {
            int64_t pts = 0;
            QCOMPARE(pictureMd5(rig.seeker.nextPicture(pts).get()), expected[frame + 1]);
        }
    }

    void keyStepsLandOnTheKeyFramesFfprobeLists_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::newRow("forward inside a group") << 30 << 1;
        QTest::newRow("forward from a key frame") << 25 << 1;
        QTest::newRow("forward from the start") << 0 << 1;
        QTest::newRow("forward past the last key frame") << 60 << 1;
        QTest::newRow("back inside a group") << 30 << -1;
        QTest::newRow("back from a key frame") << 50 << -1;
        QTest::newRow("back to the start") << 10 << -1;
    }
    void keyStepsLandOnTheKeyFramesFfprobeLists()
    {
        QFETCH(int, from);
        QFETCH(int, direction);
        Rig rig;
        QVERIFY(rig.opened);
        const QVector<int64_t> keys = keyFrameTimes(rig.path);
        QVERIFY(keys.size() >= 3);
        const int64_t current = from * kFrameUs;
        int64_t expected = -1;
        for (int64_t key : keys) {
            if (direction > 0 && key > current) {
                expected = key;
                break;
            }
            if (direction < 0 && key < current)
                expected = key;
        }
        rig.show(rig.seeker.seekAccurate(current, false, 0));
        int64_t pts = -1;
        const nc::FramePtr picture = rig.seeker.keyFrameFrom(current, direction, kFrameUs, pts);
        if (expected < 0) {
            QVERIFY(!picture);
            return;
        }
        QVERIFY(picture);
        QCOMPARE(pts, expected);
        QCOMPARE(frameNumber(picture.get()), int(expected / kFrameUs));
        QVERIFY(picture->key_frame);
        // The decoders stand just after it.
        const nc::FramePtr next = rig.seeker.nextPicture(pts);
        QCOMPARE(frameNumber(next.get()), int(expected / kFrameUs) + 1);
    }
};

QTEST_GUILESS_MAIN(tst_NcPlayerSeeker)
#include "tst_NcPlayerSeeker.moc"
