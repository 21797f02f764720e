// The player on sources whose streams are odd: sample rates no recording uses, a picture size and a
// sound format that change mid-stream. Links the library's archive to read the player's first error.
#include "NcPlayer.h"
#include "NorvaCodec.h"

#include "PlayerProbe.h"
#include "ReferenceLuma.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QtEndian>
#include <QtTest/QTest>

#include <atomic>
#include <cmath>
#include <thread>

namespace {
std::string fixture(const QString& name)
{
    return TestEnv::fixture(name).toStdString();
}

// Sign changes in the 16-bit mono samples of a wave block from the player.
int zeroCrossings(const unsigned char* block, unsigned size)
{
    int crossings = 0;
    int previous = 0;
    for (unsigned at = 44; at + 1 < size; at += 2) {
        const int v = qFromLittleEndian<qint16>(block + at);
        if (v != 0) {
            if (previous != 0 && (v > 0) != (previous > 0))
                ++crossings;
            previous = v;
        }
    }
    return crossings;
}

// The tone heard over the last 100 ms, in Hz; 0 when there is no wave block.
double heardFrequency(NcPlayer& player, quint32* rate)
{
    unsigned char* block = player.waveData(1);
    if (!block)
        return 0;
    const unsigned size = player.waveSize(block);
    *rate = qFromLittleEndian<quint32>(block + 24);
    const double seconds = double(size - 44) / 2 / *rate;
    const double frequency = zeroCrossings(block, size) / 2.0 / seconds;
    player.freeWave(block);
    return frequency;
}

// Mean luma of a quarter of a planar picture (qx, qy: 0 or 1).
double quarterMean(const PlayerProbe::Picture& p, int qx, int qy)
{
    const int w = p.width / 2;
    const int h = p.height / 2;
    double sum = 0;
    for (int y = qy * h + h / 4; y < qy * h + 3 * h / 4; ++y) {
        for (int x = qx * w + w / 4; x < qx * w + 3 * w / 4; ++x)
            sum += static_cast<unsigned char>(p.bytes.at(y * p.width + x));
    }
    return sum / ((3 * h / 4 - h / 4) * (3 * w / 4 - w / 4));
}

// Whether a delivered planar picture's luma is the reference's, within rounding.
bool sameLuma(const PlayerProbe::Picture& p, const QByteArray& luma)
{
    return p.format == NC_FRAME_FORMAT_YUV420P
        && ReferenceLuma::matches(
            reinterpret_cast<const unsigned char*>(p.bytes.constData()), p.width, p.width, p.height, luma);
}

// Records the pictures a player delivers, and where the player stood when the first came.
struct LeadProbe
{
    NcPlayer* player = nullptr;
    PlayerProbe pictures;
    std::atomic<qint64> firstAt { -1 };

    static unsigned callback(void* user, void* frame)
    {
        auto* self = static_cast<LeadProbe*>(user);
        qint64 none = -1;
        self->firstAt.compare_exchange_strong(none, qint64(self->player->playTime()));
        return PlayerProbe::callback(&self->pictures, frame);
    }
};

// The size-change fixture: dark with a white bottom-right quarter. A picture scaled from part of the
// source (the top-left quarter of a larger one) is dark all over.
bool showsTheWholePicture(const PlayerProbe::Picture& p)
{
    return quarterMean(p, 0, 0) < 60 && quarterMean(p, 1, 0) < 60 && quarterMean(p, 0, 1) < 60
        && quarterMean(p, 1, 1) > 180;
}
} // namespace

class tst_NcPlayerStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const int formats[] = { NC_FRAME_FORMAT_YUV420P };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
    }

    void absurdSampleRatesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("2^31-1 Hz") << "player_rate_2147483647.wav";
        QTest::newRow("2 Hz") << "player_rate_2.wav";
        QTest::newRow("100 Hz") << "player_rate_100.wav";
    }

    void absurdSampleRatesAreRefused()
    {
        QFETCH(QString, file);
        NcPlayer player;
        // The same player, and so a device after it, opens a normal file next: no device buffer sized by
        // the absurd rate is left behind to wait for. Both opens run on a thread of their own, so that
        // such a wait (minutes, for a device at 2 Hz) fails the test instead of holding it.
        bool refused = false;
        QString error;
        std::atomic<int> reopened { -1 };
        std::thread opener([&] {
            refused = !player.open(fixture(file), false, 0, 0) && !player.isOpen();
            error = QString::fromStdString(player.errorMessage());
            reopened = player.open(fixture("audio.wav"), false, 0, 0) ? 1 : 0;
        });
        const bool prompt = QTest::qWaitFor([&] { return reopened.load() != -1; }, TestWait::kMs);
        opener.join();
        QVERIFY(prompt);
        QVERIFY(refused);
        QVERIFY2(error.contains("Hz"), qPrintable(error));
        QCOMPARE(reopened.load(), 1);
        QVERIFY(player.errorMessage().empty());
        QVERIFY(player.hasAudio());
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 200000, TestWait::kMs);
        QVERIFY(player.close());
    }

    // A source opens once something of it has been decoded: a sound header over media data that is zeroed,
    // or cut off inside the first picture, is refused with the reason, and the same player opens a good
    // file next. A file with pictures, or with sound only, has its first one decoded by then. The search
    // for the first picture reads a bounded amount: by reads (thousands of small packets) and by bytes
    // (a few huge ones), whatever lies beyond; a source whose sound decodes opens with it.
    void opensOnlyWhatDecodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("media data zeroed") << "media_zeroed.mp4"
                                           << "no picture or sound could be decoded";
        QTest::newRow("cut inside the first picture") << "media_cut.mp4"
                                                      << "no picture or sound could be decoded";
        QTest::newRow("first picture past the reads") << "picture_after_reads.mp4"
                                                      << "no picture could be decoded";
        QTest::newRow("first picture past the bytes") << "picture_after_bytes.mp4"
                                                      << "no picture could be decoded";
        QTest::newRow("sound before a picture past the reads") << "sound_before_picture.mkv" << QString();
        QTest::newRow("picture and sound") << "h264_aac.mp4" << QString();
        QTest::newRow("sound only") << "audio.flac" << QString();
    }

    void opensOnlyWhatDecodes()
    {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        NcPlayer player;
        QCOMPARE(player.open(fixture(file), false, 0, 0), refusal.isEmpty());
        QCOMPARE(player.isOpen(), refusal.isEmpty());
        const QString error = QString::fromStdString(player.errorMessage());
        if (refusal.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(player.hasVideo() || player.hasAudio());
            return;
        }
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY(!player.play());
        QVERIFY(player.open(fixture("h264_aac.mp4"), false, 0, 0));
        QVERIFY(player.errorMessage().empty());
        PlayerProbe probe;
        QVERIFY(player.setCallback(false, &PlayerProbe::callback, &probe));
        QVERIFY(player.seek(0, false));
        QCOMPARE(probe.count(), 1);
        QVERIFY(player.close());
    }

    // A source whose sound decodes while its first picture lies past the search's bound plays: its sound
    // clock runs and the position follows, the picture shows once it decodes, and seeks (also to the
    // start, where the search finds no picture again) and a stop work.
    void soundPlaysUntilAPictureDecodes()
    {
        PlayerProbe probe;
        NcPlayer player;
        QVERIFY(player.open(fixture("sound_before_picture.mkv"), false, 0, 0));
        QVERIFY(player.setCallback(false, &PlayerProbe::callback, &probe));
        QVERIFY(player.hasVideo());
        QVERIFY(player.hasAudio());
        QVERIFY(!player.rendererFailed());
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 500000, TestWait::kMs);
        // The first picture is at 2.52 s.
        QTRY_VERIFY_WITH_TIMEOUT(probe.count() > 0, TestWait::kMs);
        QVERIFY2(player.videoTime() >= 2520000, qPrintable(QString::number(player.videoTime())));
        QVERIFY(player.pause());
        QVERIFY(player.seek(0, false));
        QCOMPARE(player.playTime(), quint64(0));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 300000, TestWait::kMs);
        const int shown = probe.count();
        QVERIFY(player.seek(4000000, false));
        QTRY_VERIFY_WITH_TIMEOUT(probe.count() > shown && player.videoTime() >= 3960000, TestWait::kMs);
        QVERIFY(player.stop());
        QVERIFY(player.isStopped());
        QCOMPARE(player.playTime(), quint64(0));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 300000, TestWait::kMs);
        QVERIFY(player.seek(4600000, false));
        QTRY_VERIFY_WITH_TIMEOUT(player.isCompleted(), TestWait::kMs);
        QVERIFY(player.close());
    }

    // A start inside a lead of sound (picture_after_sound.mkv: its picture starts at 6 s, its sound's level
    // is a tenth for each second it is into) plays the sound from there, not from the first picture on.
    void startInsideALeadOfSoundPlaysFromThere_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::newRow("0 s") << quint64(0);
        QTest::newRow("2 s") << quint64(2000000);
        QTest::newRow("5 s") << quint64(5000000);
    }

    void startInsideALeadOfSoundPlaysFromThere()
    {
        QFETCH(quint64, start);
        NcPlayer player;
        QVERIFY(player.open(fixture("picture_after_sound.mkv"), false, 0, 0));
        QVERIFY(player.hasVideo());
        QVERIFY(player.enableWave(true));
        QVERIFY(player.setTimeInterval(100000));
        QVERIFY(player.seek(start, false));
        QCOMPARE(player.playTime(), start);
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > start + 300000, TestWait::kMs);
        unsigned char* block = player.waveData(1);
        QVERIFY(block);
        const unsigned size = player.waveSize(block);
        int peak = 0;
        for (unsigned at = 44; at + 1 < size; at += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(block + at))));
        player.freeWave(block);
        const quint64 heardAt = player.playTime();
        QVERIFY(player.close());
        QVERIFY2(heardAt < start + 1000000, qPrintable(QString::number(heardAt)));
        // The sound heard is the source's at the start's second (0.3 at 2 s, 0.6 at 5 s).
        const double level = peak / 32767.0;
        const double wanted = 0.1 * (1 + double(start / 1000000));
        QVERIFY2(std::fabs(level - wanted) < 0.05,
            qPrintable(QStringLiteral("level %1, wanted %2").arg(level).arg(wanted)));
    }

    // A seek reaches every part of a source whose parts were joined one after another: the MP3 files' frames
    // counted on, the chained Ogg links' times starting again in each. Played from there, the sound heard is
    // that part's (440 Hz in the first, 880 Hz in the second), and the position runs on from the seek.
    void aSeekReachesEveryPartOfAJoinedSource_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<double>("tone");
        for (const char* file : { "chained.ogg", "joined.mp3" }) {
            QTest::newRow(qPrintable(QString("%1 at 9 s").arg(file)))
                << QString(file) << quint64(9000000) << 880.0;
            QTest::newRow(qPrintable(QString("%1 at 3 s").arg(file)))
                << QString(file) << quint64(3000000) << 440.0;
        }
    }

    void aSeekReachesEveryPartOfAJoinedSource()
    {
        QFETCH(QString, file);
        QFETCH(quint64, start);
        QFETCH(double, tone);
        NcPlayer player;
        QVERIFY(player.open(fixture(file), false, 0, 0));
        QVERIFY(player.duration() > 11000000);
        QVERIFY(player.enableWave(true));
        QVERIFY(player.setTimeInterval(100000));
        // Played a while first, so that the seek goes back or on from a part already read.
        QVERIFY(player.seek(start > 6000000 ? 1000000 : 7000000, false));
        QVERIFY(player.seek(start, false));
        QCOMPARE(player.playTime(), start);
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > start + 400000, TestWait::kMs);
        quint32 rate = 0;
        const double heard = heardFrequency(player, &rate);
        const quint64 heardAt = player.playTime();
        QVERIFY(player.close());
        QVERIFY2(heardAt < start + 1500000, qPrintable(QString::number(heardAt)));
        QVERIFY2(qAbs(heard - tone) < 40, qPrintable(QString("heard %1 Hz").arg(heard)));
    }

    // Read to its end with sound but no picture, a source holds none to show: it plays as the sound it is.
    void soundWithoutAnyPicturePlaysAsSound()
    {
        NcPlayer player;
        QVERIFY(player.open(fixture("pictures_zeroed.mp4"), false, 0, 0));
        QVERIFY(!player.hasVideo());
        QVERIFY(player.hasAudio());
        QVERIFY(player.seek(1000000, false));
        QCOMPARE(player.playTime(), quint64(1000000));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.isCompleted(), TestWait::kMs);
        QVERIFY(player.close());
    }

    // A lead of sound before a late picture shows the first picture, as the converter's output holds it
    // there: a player shows it from the moment it plays inside the lead, whatever brought it there, not
    // from the picture's start on. picture_after_sound.mkv's picture starts at 6 s, within the open's
    // search; sound_before_picture.mkv's at 2.52 s, past it, so it shows once the playback decodes it,
    // and it is still the lead's picture where a later search from inside the lead gives up before it,
    // also when the player was sought past the lead before any play decoded the first picture (the
    // pictures decoded then start at a later key frame).
    void leadOfSoundShowsTheFirstPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("road");
        QTest::addColumn<quint64>("pictureStart");
        const QString late = QStringLiteral("picture_after_sound.mkv");
        const QString past = QStringLiteral("sound_before_picture.mkv");
        QTest::newRow("played from the open") << late << "play" << quint64(6000000);
        // The edit window's order: its callbacks come after the seek to its range start.
        QTest::newRow("sought before the callback, then played") << late << "seek first" << quint64(6000000);
        QTest::newRow("past the search, played from the open") << past << "play" << quint64(2520000);
        QTest::newRow("past the search, sought back into the lead")
            << past << "seek back" << quint64(2520000);
        QTest::newRow("past the search, sought back by key frame")
            << past << "key-frame seek back" << quint64(2520000);
        QTest::newRow("past the search, stopped and shown") << past << "stop" << quint64(2520000);
        QTest::newRow("past the search, sought past the lead and back")
            << past << "seek past, back" << quint64(2520000);
        QTest::newRow("past the search, sought past the lead and back by key frame")
            << past << "seek past, key-frame back" << quint64(2520000);
    }

    void leadOfSoundShowsTheFirstPicture()
    {
        QFETCH(QString, file);
        QFETCH(QString, road);
        QFETCH(quint64, pictureStart);
        NcPlayer player;
        LeadProbe probe;
        probe.player = &player;
        QVERIFY(player.open(fixture(file), false, 0, 0));
        if (road == QLatin1String("seek first"))
            QVERIFY(player.seek(2000000, false));
        QVERIFY(player.setCallback(false, &LeadProbe::callback, &probe));
        const QByteArray first
            = ReferenceLuma::firstPicture(TestEnv::fixture(file), player.width(), player.height());
        QVERIFY(!first.isEmpty());
        const bool soughtPast = road.startsWith(QLatin1String("seek past"));
        if (soughtPast) {
            // Never played: the first picture was never decoded before the seek past the lead.
            QVERIFY(player.seek(4000000, false));
            QCOMPARE(probe.pictures.count(), 1);
            QVERIFY(!sameLuma(probe.pictures.last(), first));
        } else {
            QVERIFY(player.play());
            QTRY_VERIFY_WITH_TIMEOUT(probe.pictures.count() > 0, TestWait::kMs);
            QVERIFY(sameLuma(probe.pictures.pictures().first(), first));
            // While the lead plays, long before the picture's start (a loaded machine's decoding of a
            // lead past the search may take a moment).
            QVERIFY2(
                probe.firstAt < qint64(pictureStart) - 1000000, qPrintable(QString::number(probe.firstAt)));
        }
        if (road != QLatin1String("play") && road != QLatin1String("seek first")) {
            // A later picture shows, then the player goes back into the lead.
            if (!soughtPast) {
                QTRY_VERIFY_WITH_TIMEOUT(player.videoTime() > pictureStart + 400000, TestWait::kMs);
                QVERIFY(player.pause());
            }
            probe.pictures.clear();
            if (road != QLatin1String("stop")) {
                QVERIFY(player.seek(200000, road.contains(QLatin1String("key-frame"))));
                QCOMPARE(probe.pictures.count(), 1);
                QCOMPARE(player.playTime(), quint64(200000));
            } else {
                QVERIFY(player.stop());
                QVERIFY(player.showFrame());
                QVERIFY(probe.pictures.count() > 0);
            }
            QVERIFY(sameLuma(probe.pictures.last(), first));
            // A step on shows the picture after it.
            const quint64 held = player.videoTime();
            QVERIFY(player.frameStep(1));
            QVERIFY2(player.videoTime() > held, qPrintable(QString::number(player.videoTime())));
            QVERIFY(!sameLuma(probe.pictures.last(), first));
        }
        QVERIFY(player.close());
    }

    void lowRatePlaysAtItsPitch()
    {
        // A real 8 kHz recording plays, resampled to the device's rate at its own pitch (1 kHz).
        NcPlayer player;
        QVERIFY(player.open(fixture("player_rate_8000.wav"), false, 0, 0));
        QVERIFY(!player.rendererFailed());
        QVERIFY(player.enableWave(true));
        QVERIFY(player.setTimeInterval(100000));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 400000, TestWait::kMs);
        quint32 rate = 0;
        const double heard = heardFrequency(player, &rate);
        QCOMPARE(rate, quint32(48000));
        QVERIFY2(qAbs(heard - 1000) < 50, qPrintable(QString::number(heard)));
        QTRY_VERIFY_WITH_TIMEOUT(player.isCompleted(), TestWait::kMs);
    }

    void playsAcrossAPictureAndSoundChange_data()
    {
        QTest::addColumn<unsigned>("width");
        QTest::addColumn<unsigned>("height");
        QTest::newRow("processed at a set size") << 160u << 120u;
        QTest::newRow("processed at the source's size") << 0u << 0u;
    }

    void playsAcrossAPictureAndSoundChange()
    {
        QFETCH(unsigned, width);
        QFETCH(unsigned, height);
        NcPlayer player;
        PlayerProbe processed;
        PlayerProbe original;
        QVERIFY(player.open(fixture("player_size_change.ts"), false, width, height));
        QVERIFY(player.setCallback(false, &PlayerProbe::callback, &processed));
        QVERIFY(player.setCallback(true, &PlayerProbe::callback, &original));
        QCOMPARE(player.width(), 320);
        QVERIFY(player.enableWave(true));
        QVERIFY(player.setTimeInterval(100000));
        QVERIFY(player.play());
        // The sound after the change (48 kHz stereo, 880 Hz) reaches the 44.1 kHz device at its pitch.
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 2600000, TestWait::kMs);
        quint32 rate = 0;
        const double heard = heardFrequency(player, &rate);
        QCOMPARE(rate, quint32(44100));
        QVERIFY2(qAbs(heard - 880) < 45, qPrintable(QString::number(heard)));
        QTRY_VERIFY_WITH_TIMEOUT(player.isCompleted(), TestWait::kMs);

        const QVector<PlayerProbe::Picture> sources = original.pictures();
        const QVector<PlayerProbe::Picture> shown = processed.pictures();
        QVERIFY(sources.size() > 10);
        QCOMPARE(shown.size(), sources.size());
        QCOMPARE(sources.first().width, 320);
        QCOMPARE(sources.last().width, 640);
        QCOMPARE(sources.last().height, 480);
        int after = 0;
        for (int i = 0; i < shown.size(); ++i) {
            const int expectedWidth = width ? int(width) : sources[i].width;
            const int expectedHeight = height ? int(height) : sources[i].height;
            QCOMPARE(shown[i].width, expectedWidth);
            QCOMPARE(shown[i].height, expectedHeight);
            QVERIFY2(showsTheWholePicture(shown[i]), qPrintable(QString("picture %1").arg(i)));
            QVERIFY2(showsTheWholePicture(sources[i]), qPrintable(QString("source %1").arg(i)));
            after += sources[i].width == 640;
        }
        QVERIFY(after > 5);
        QCOMPARE(player.width(), 640);
        QCOMPARE(player.height(), 480);
        QCOMPARE(player.aspectX(), 4);
        QCOMPARE(player.aspectY(), 3);

        // Seeking back before the change shows the smaller picture again.
        QVERIFY(player.seek(1000000, false));
        QCOMPARE(original.last().width, 320);
        QCOMPARE(player.width(), 320);
        QCOMPARE(processed.last().width, width ? int(width) : 320);
        QVERIFY(showsTheWholePicture(processed.last()));
        QVERIFY(player.seek(3000000, false));
        QCOMPARE(original.last().width, 640);
        QCOMPARE(processed.last().width, width ? int(width) : 640);
        QVERIFY(showsTheWholePicture(processed.last()));
    }
};

QTEST_GUILESS_MAIN(tst_NcPlayerStreams)
#include "tst_NcPlayerStreams.moc"
