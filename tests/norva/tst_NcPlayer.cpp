/*
 * Exercises the codec library's player calls against small media fixtures and checks the pictures
 * delivered, the times reported and the return codes. A typical test builds a Player, which opens
 * a fixture and attaches a PlayerProbe to the picture callback; the test then drives the raw
 * handle and compares what the probe recorded with picture numbers worked out from the target
 * time. Pictures arrive on the player's own thread, so tests of running playback poll with a
 * timeout, while a paused seek or step has delivered its picture by the time it returns and can be
 * checked at once. The list of frame formats is shared by the whole process and is set again
 * before each test.
 */
#include "NorvaCodec.h"

#include "PlayerProbe.h"
#include "Semaphore.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// In microseconds, like the times the player takes and returns: picture n starts at n * 40000, so
// picture 43 starts at 1720000.
constexpr quint64 kFrameUs = 40000; // the player fixtures run at 25 fps
// Counted from 0: 75 pictures of 40000 us fill the 3 s clip, and the last one starts at 2960000.
constexpr int kLastFrame = 74;

// The result owns the bytes. A caller that takes constData() from the temporary may use the
// pointer until the end of that full expression; to keep it longer, the array has to be held in a
// variable.
QByteArray path(const QString& name)
{
    return TestEnv::fixture(name).toUtf8();
}

// An opened player with a probe on its processed picture.
class Player
{
public:
    // Width and height are the output size of the processed picture; with the default 0 the
    // 160x120 fixture is delivered at its own size. A failed open is recorded in opened and does
    // not end the test by itself.
    explicit Player(const QString& name, unsigned width = 0, unsigned height = 0)
        : h(NcCreate_Player(-1))
    {
        opened = NcOpenEx_Player(h, path(name).constData(), width, height, 0, 0) != 0;
        // Attached after the open, so the probe starts empty and a test's counts begin with its
        // own calls.
        NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, &probe);
    }
    ~Player()
    {
        // The player holds a plain pointer to probe. This body runs before the members are
        // destroyed, so delivery is stopped and the handle released while the probe still exists.
        // Results are ignored because a test may have closed the handle already.
        NcStop_Player(h);
        NcClose_Player(h);
        NcRelease_Player(h);
    }

    // Owned by this object and released in its destructor; the tests borrow it for their calls.
    void* h;
    bool opened = false;
    // Its address is registered with the player, so it has to stay in place for as long as the
    // handle can deliver.
    PlayerProbe probe;
};

// A failing QVERIFY returns from this helper alone and not from its caller. Called from init(),
// the recorded failure still makes Qt Test skip the test function that would follow.
void setFormats(std::initializer_list<int> formats)
{
    const std::vector<int> list(formats);
    QVERIFY(NcSetVideoFrameFormats_Global(list.data(), int(list.size())));
}
} // namespace

class tst_NcPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, which undoes the narrower
    // list that snapshotEqualsTheDeliveredPicture() leaves behind.
    void init() { setFormats({ 0, 30 }); }

    void playsToTheEndInRealTime()
    {
        Player p("player_counter.mp4");
        QVERIFY(p.opened);
        QVERIFY(NcHasVideo_Player(p.h));
        QVERIFY(NcHasAudio_Player(p.h));
        QCOMPARE(NcIsAudioRendererOpenFailed_Player(p.h), 0); // the dummy driver opens a device
        QCOMPARE(NcGetVideoWidth_Player(p.h), 160);
        QCOMPARE(NcGetVideoHeight_Player(p.h), 120);
        QCOMPARE(NcGetVideoAspectRatioX_Player(p.h), 4);
        QCOMPARE(NcGetVideoAspectRatioY_Player(p.h), 3);
        // The difference is taken in signed arithmetic, because a duration slightly under 3000000
        // would otherwise wrap to a huge unsigned value. The margin is a little over one picture.
        QVERIFY(qAbs(qint64(NcGetDuration_Player(p.h)) - 3000000) < 50000);
        // An opened player starts out paused, neither running nor completed.
        QVERIFY(NcIsPause_Player(p.h));
        QVERIFY(!NcIsCompleted_Player(p.h));

        QElapsedTimer clock;
        clock.start();
        // Time origin for unexcusedDrop() below, so it has to be read before Play can deliver
        // anything.
        const qint64 start = PlayerProbe::nowUs();
        QVERIFY(NcPlay_Player(p.h));
        p.probe.samplePositions(p.h);
        QVERIFY(NcIsRunning_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(NcIsCompleted_Player(p.h), TestWait::kMs);
        p.probe.stopSampling();
        // A slow machine may stretch the run, so only a lower bound is checked below, 100 ms short
        // of the clip's 3 s.
        const qint64 elapsed = clock.elapsed();
        qInfo("3 s clip completed after %lld ms", elapsed);
        // Paced by the clock, not decoded as fast as possible.
        QVERIFY2(elapsed >= 2900, qPrintable(QString::number(elapsed)));
        QVERIFY(!NcIsRunning_Player(p.h));

        const QVector<int> numbers = p.probe.numbers();
        // Late pictures are dropped on purpose, so a loaded machine (a sanitizer build on two cores)
        // may show fewer; the player may drop only what it was too late for, and the first picture
        // is shown however late it is.
        QVERIFY2(numbers.size() <= 75, qPrintable(QString::number(numbers.size())));
        const QString drop = p.probe.unexcusedDrop(start, kFrameUs);
        QVERIFY2(drop.isEmpty(), qPrintable(drop));
        QCOMPARE(numbers.first(), 0);
        QCOMPARE(numbers.last(), kLastFrame);
        // Strictly rising numbers rule out both reordering and repeats, yet allow the gaps that
        // dropped pictures leave.
        for (int i = 1; i < numbers.size(); ++i)
            QVERIFY2(numbers[i] > numbers[i - 1], "pictures in order, none twice");
        // Playback delivers from a thread other than the caller's, so whatever a handler shares
        // with the calling code needs its own synchronisation.
        QVERIFY(!p.probe.sawCallerThread());
        QCOMPARE(p.probe.last().width, 160);
        QCOMPARE(p.probe.last().format, 0);
    }

    void pauseHoldsTheVideoTime()
    {
        Player p("player_counter.mp4");
        QVERIFY(NcPlay_Player(p.h));
        // Waits until playback is well under way, so that the times compared below are not simply
        // the starting zeros.
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 10, TestWait::kMs);
        QVERIFY(NcPause_Player(p.h));
        QVERIFY(NcIsPause_Player(p.h));
        // Read straight after Pause returns. The comparison after the wait holds only if Pause
        // lets no delivery follow its return.
        const int count = p.probe.count();
        const quint64 video = NcGetVideoTime_Player(p.h);
        const quint64 position = NcGetPlayTime_Player(p.h);
        // The video time is the start of the picture on show, not the running clock: with picture
        // 12 shown it is 480000.
        QCOMPARE(video, quint64(p.probe.last().number) * kFrameUs);
        // At 25 fps, 300 ms is the time of seven pictures, enough for a player that had not really
        // paused to show itself.
        QTest::qWait(300);
        QCOMPARE(p.probe.count(), count);
        QCOMPARE(NcGetVideoTime_Player(p.h), video);
        QCOMPARE(NcGetPlayTime_Player(p.h), position);
        // Playing on continues with the next picture.
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > count, TestWait::kMs);
        // Indexes count from 0, so entry count is the first picture after the pause and entry
        // count - 1 is the one that was held.
        const int next = p.probe.pictures().at(count).number;
        // The check below leaves room for two late drops: after picture 12 the next may be 13, 14
        // or 15, but not 12 again.
        const int held = p.probe.pictures().at(count - 1).number;
        QVERIFY2(next > held && next <= held + 3, qPrintable(QString("%1 after %2").arg(next).arg(held)));
    }

    // Each row gives a target, the picture that covers it and the play position expected
    // afterwards. The picture is the target divided by 40000, rounded down and kept within 0 to
    // 74.
    void seekShowsThePictureAtOrBefore_data()
    {
        QTest::addColumn<quint64>("target");
        QTest::addColumn<int>("frame");
        QTest::addColumn<quint64>("position");
        QTest::newRow("start") << quint64(0) << 0 << quint64(0);
        QTest::newRow("on a key frame") << quint64(1000000) << 25 << quint64(1000000);
        // One microsecond short of picture 26: 1039999 / 40000 is 25 with remainder 39999, so
        // rounding to the nearest picture would fail here.
        QTest::newRow("just before a picture") << quint64(1039999) << 25 << quint64(1039999);
        QTest::newRow("on a picture") << quint64(1040000) << 26 << quint64(1040000);
        // Picture 43 covers 1720000 up to 1760000. It is no key frame, so it can be reached only
        // by decoding forward from an earlier one.
        QTest::newRow("between key frames") << quint64(1730000) << 43 << quint64(1730000);
        QTest::newRow("last picture") << quint64(2990000) << kLastFrame << quint64(2990000);
        // The position is held at the clip's end, 3000000, while the picture is the last one,
        // which starts at 2960000.
        QTest::newRow("past the end") << quint64(60000000) << kLastFrame << quint64(3000000);
        // 2^62 still fits a signed 64-bit value, but scaling it by even a small factor overflows,
        // so the target has to be limited before such arithmetic.
        QTest::newRow("far past the end") << (quint64(1) << 62) << kLastFrame << quint64(3000000);
        // The cast wraps to 2^64 - 40000. Read as unsigned that lies far past the end; the
        // expected picture 0 requires it to be taken as a negative time.
        QTest::newRow("before the start (negative)") << quint64(-40000) << 0 << quint64(0);
    }

    void seekShowsThePictureAtOrBefore()
    {
        QFETCH(quint64, target);
        QFETCH(int, frame);
        QFETCH(quint64, position);
        Player p("player_counter.mp4");
        // From a later picture too, so a seek backwards is covered.
        QVERIFY(NcSeek_Player(p.h, 2500000));
        // Drops the picture of the first seek, so the count below belongs to the tested seek
        // alone.
        p.probe.clear();
        QVERIFY(NcSeek_Player(p.h, target));
        // Exactly one: pictures decoded on the way from a key frame to the target must not reach
        // the callback. No waiting is needed, as a paused seek returns after its delivery.
        QCOMPARE(p.probe.count(), 1);
        QCOMPARE(p.probe.last().number, frame);
        // The two times differ on purpose: a seek to 1730000 reports video time 1720000, the
        // picture's start, and a play time near the target itself.
        QCOMPARE(NcGetVideoTime_Player(p.h), quint64(frame) * kFrameUs);
        QVERIFY(qAbs(qint64(NcGetPlayTime_Player(p.h)) - qint64(position)) < 50000);
        // Holds for the targets past the end too: a seek there shows the last picture but does not
        // count as having played to the end.
        QVERIFY(!NcIsCompleted_Player(p.h));
    }

    // Inside the last stretch between key frames (from 2 s on) too, reached from the start and then
    // backwards, and to the key frame at or before the target: a transport stream's demuxer seeks by times
    // alone and may land on a picture after that key frame, or after the last one, from which nothing
    // decodes before the end.
    void seekInTheLastGroupOfPictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("keyFrame");
        QTest::newRow("MPEG-TS") << "player_counter.ts" << false;
        QTest::newRow("MPEG-TS, key frame") << "player_counter.ts" << true;
        QTest::newRow("MP4") << "player_counter.mp4" << false;
        QTest::newRow("MP4, key frame") << "player_counter.mp4" << true;
    }

    void seekInTheLastGroupOfPictures()
    {
        QFETCH(QString, file);
        QFETCH(bool, keyFrame);
        // The player's times count from the source's start; the first picture may come later (the
        // transport stream's sound starts first).
        const QJsonObject probe = QJsonDocument::fromJson(
            TestEnv::run("ffprobe",
                { "-v", "error", "-select_streams", "v:0", "-show_entries",
                    "stream=start_time:format=start_time", "-of", "json", QString::fromUtf8(path(file)) }))
                                      .object();
        const QJsonArray streams = probe.value("streams").toArray();
        QVERIFY(!streams.isEmpty());
        // How long after the source's start the first picture comes, in microseconds. With the
        // video stream starting at 1.43 s and the file at 1.40 s, lead would be 30000.
        const qint64 lead
            = qRound64((streams[0].toObject().value("start_time").toString().toDouble()
                           - probe.value("format").toObject().value("start_time").toString().toDouble())
                * 1e6);
        // The picture arithmetic below relies on a lead shorter than one picture: 2990000 then
        // falls on picture 73 or 74 and the two targets around picture 50 keep their meaning.
        QVERIFY2(lead >= 0 && lead < qint64(kFrameUs), qPrintable(QString::number(lead)));
        Player p(file);
        QVERIFY(p.opened);
        // The same player serves all targets in falling order, so every seek after the first goes
        // backwards. The last three straddle the start of picture 50: 1 us after it, exactly on
        // it, and 1 us before it, which belongs to picture 49.
        for (const qint64 target : { qint64(2990000), qint64(2700000), qint64(2500000), qint64(2100000),
                 2000000 + lead + 1, 2000000 + lead, 2000000 + lead - 1 }) {
            // Times count from the source's start, so the lead comes off first. With lead 0,
            // target 2700000 gives 2700000 / 40000 = 67; the key frame for it is 67 - 67 % 25 =
            // 50, and for picture 49 it is 25.
            const int picture = int((target - lead) / qint64(kFrameUs));
            // A key frame every 25 pictures.
            const int frame = keyFrame ? picture - picture % 25 : picture;
            p.probe.clear();
            QVERIFY2(
                keyFrame ? NcFastSeek_Player(p.h, quint64(target), 0) : NcSeek_Player(p.h, quint64(target)),
                qPrintable(QString::number(target)));
            // One picture even where the demuxer lands too late and the player has to go further
            // back to find a usable key frame.
            QCOMPARE(p.probe.count(), 1);
            QVERIFY2(p.probe.last().number == frame,
                qPrintable(QString("at %1: picture %2, expected %3")
                               .arg(target)
                               .arg(p.probe.last().number)
                               .arg(frame)));
            // The lead is added again, since the reported time also counts from the source's start
            // and not from the first picture.
            QCOMPARE(qint64(NcGetVideoTime_Player(p.h)), lead + frame * qint64(kFrameUs));
        }
    }

    void frameStepsMoveOnePicture()
    {
        Player p("player_counter.mp4");
        // Picture 25 is a key frame. Stepping back from it to 24 and 23 crosses into the previous
        // group, which has to be decoded from picture 0.
        QVERIFY(NcSeek_Player(p.h, 1000000));
        // Every expected number builds on the step before it, starting at 25, so the order of the
        // entries matters. The changes of direction check that a step counts from the picture on
        // show and not from how far the decoder has read.
        const struct
        {
            int direction;
            int expected;
        } steps[] = { { 1, 26 }, { 1, 27 }, { -1, 26 }, { -1, 25 }, { -1, 24 }, { -1, 23 }, { 1, 24 } };
        for (const auto& s : steps) {
            p.probe.clear();
            QVERIFY2(NcFrameStep_Player(p.h, s.direction), qPrintable(QString::number(s.expected)));
            QCOMPARE(p.probe.count(), 1);
            QCOMPARE(p.probe.last().number, s.expected);
            QCOMPARE(NcGetVideoTime_Player(p.h), quint64(s.expected) * kFrameUs);
            // A step moves the play position onto the picture's start, whereas a seek keeps it at
            // the requested target.
            QCOMPARE(NcGetPlayTime_Player(p.h), quint64(s.expected) * kFrameUs);
        }
        // At the ends there is nothing to step to.
        QVERIFY(NcSeek_Player(p.h, 0));
        p.probe.clear();
        // A step with nowhere to go returns 0 and delivers nothing; it does not show the current
        // picture again.
        QCOMPARE(NcFrameStep_Player(p.h, -1), 0);
        QCOMPARE(p.probe.count(), 0);
        QVERIFY(NcSeek_Player(p.h, 2990000));
        p.probe.clear();
        QCOMPARE(NcFrameStep_Player(p.h, 1), 0);
        QCOMPARE(p.probe.count(), 0);
        // The refused step also leaves the video time where it was, at 2960000.
        QCOMPARE(NcGetVideoTime_Player(p.h), quint64(kLastFrame) * kFrameUs);
    }

    void frameStepWhilePlayingPausesFirst()
    {
        Player p("player_counter.mp4");
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 5, TestWait::kMs);
        // Called without a Pause first: the step itself has to halt playback and then move on by
        // one picture.
        QVERIFY(NcFrameStep_Player(p.h, 1));
        QVERIFY(NcIsPause_Player(p.h));
        const QVector<int> numbers = p.probe.numbers();
        // The step's picture must directly follow the one that was on show, with nothing dropped
        // in between. More than five pictures were awaited above, so the last but one exists.
        QCOMPARE(numbers.last(), numbers.at(numbers.size() - 2) + 1);
    }

    void keyFrameStepsLandOnKeyFrames()
    {
        Player p("player_counter.mp4");
        QVERIFY(NcSeek_Player(p.h, 1500000)); // frame 37
        // Key frames lie at 0, 25 and 50. From 37 the first step goes to 50, and the next finds
        // none before the end. A refused step keeps the position, so the following one goes from
        // 50 back to 25. At 0 the same holds backwards.
        const struct
        {
            int direction;
            int expected; // -1: no step
        } steps[] = { { 1, 50 }, { 1, -1 }, { -1, 25 }, { -1, 0 }, { -1, -1 }, { 1, 25 } };
        for (const auto& s : steps) {
            p.probe.clear();
            const int ok = NcKeyFrameStep_Player(p.h, s.direction);
            if (s.expected < 0) {
                QCOMPARE(ok, 0);
                QCOMPARE(p.probe.count(), 0);
                continue;
            }
            QVERIFY(ok);
            QCOMPARE(p.probe.count(), 1);
            QCOMPARE(p.probe.last().number, s.expected);
            QCOMPARE(NcGetVideoTime_Player(p.h), quint64(s.expected) * kFrameUs);
        }
        // Stepping on from a key frame plays the pictures after it.
        p.probe.clear();
        QVERIFY(NcFrameStep_Player(p.h, 1));
        QCOMPARE(p.probe.last().number, 26);
        // 2300000 lies in picture 57; the fast seek settles for the key frame at or before it,
        // which is 50.
        QVERIFY(NcFastSeek_Player(p.h, 2300000, 0));
        QCOMPARE(p.probe.last().number, 50);
    }

    void asyncSeekBurstEndsOnTheLastTarget()
    {
        Player p("player_counter.mp4");
        // From here until NcEndAsyncSeek_Player() a seek returns without waiting for its picture,
        // and a newer target may replace one that is still waiting.
        QVERIFY(NcBeginAsyncSeek_Player(p.h, 2000000));
        quint64 target = 0;
        // A fixed seed gives the same series of targets on every run. The multiplication below
        // wraps modulo 2^32, which is well defined for unsigned values.
        quint32 seed = 7;
        for (int i = 0; i < 200; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after short periods, so they are shifted
            // out. The remaining 24 bits go up to 16777215, and the remainder brings them into the
            // clip, 0 to 2999999.
            target = (seed >> 8) % 3000000;
            QVERIFY(NcSeek_Player(p.h, target));
        }
        target = 1730000; // frame 43
        QVERIFY(NcSeek_Player(p.h, target));
        // Ending the burst waits for the last target, which is why the probe can be read right
        // afterwards without polling.
        QVERIFY(NcEndAsyncSeek_Player(p.h));
        QVERIFY(p.probe.count() >= 1);
        // 200 random targets and the final one are at most 201 pictures. Fewer are expected, as
        // replaced targets show nothing, but how many depends on timing.
        QVERIFY(p.probe.count() <= 201);
        QCOMPARE(p.probe.last().number, 43);
        QCOMPARE(NcGetVideoTime_Player(p.h), 43 * kFrameUs);
        // Once scrubbing ends, seeks wait for their picture again.
        p.probe.clear();
        QVERIFY(NcSeek_Player(p.h, 400000));
        QCOMPARE(p.probe.count(), 1);
        QCOMPARE(p.probe.last().number, 10);
    }

    // A cancel ends the seeks asked for before it, without a picture, and none asked for after it: not
    // even a scrubbing target that, coming while the cancelled one still waits, replaces it in the queue.
    void cancelEndsOnlyTheSeeksAskedBefore_data()
    {
        // -1 stands for no further seek after the cancel; any other value is the target of one.
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QVector<int>>("shown");
        // Picture 20 belongs to the seek to 800000, whose delivery has already begun when the
        // cancel comes. Picture 43, the cancelled target, must be missing from both lists.
        QTest::newRow("nothing asked after") << qint64(-1) << QVector<int> { 20 };
        QTest::newRow("a target asked after") << qint64(2000000) << QVector<int> { 20, 50 };
    }

    void cancelEndsOnlyTheSeeksAskedBefore()
    {
        QFETCH(qint64, after);
        QFETCH(QVector<int>, shown);
        Player p("player_counter.mp4");
        // Done before the gate is installed, so that the first delivery the gate sees is that of
        // the seek to 800000.
        QVERIFY(NcSeek_Player(p.h, 400000));
        // The playback thread is held in the delivery of a seek's picture while a newer seek waits behind
        // it and the cancel comes.
        struct Gate
        {
            explicit Gate(PlayerProbe* p) : probe(p) {}
            PlayerProbe* probe;
            // True until the first delivery has been caught; later ones pass straight through.
            std::atomic<bool> hold { true };
            // entered tells the test that the playback thread is inside the callback; release lets
            // that thread go on.
            Semaphore entered, release;
            static unsigned callback(void* user, void* frame)
            {
                auto* g = static_cast<Gate*>(user);
                // Recorded before the thread is held, so the picture counts as delivered even
                // though the callback has not returned yet.
                PlayerProbe::callback(g->probe, frame);
                // exchange() reads and clears the flag in one step, so exactly one delivery is
                // held.
                if (g->hold.exchange(false)) {
                    g->entered.release();
                    // The wait has a limit, so the playback thread does not stay here for good if
                    // no release comes.
                    g->release.tryAcquire(1, TestWait::kMs);
                }
                return 0;
            }
        } gate(&p.probe);
        NcSetVideoFrameHandle_Player(p.h, &Gate::callback, &gate);
        p.probe.clear();
        // This seek waits for its picture, and that picture is held by the gate, so it needs a
        // thread of its own; called here it would block the test before it could cancel anything.
        std::thread held([&] { NcSeek_Player(p.h, 800000); });
        QVERIFY(gate.entered.tryAcquire(1, TestWait::kMs));
        // Queued without waiting, then cancelled before it starts.
        QVERIFY(NcBeginAsyncSeek_Player(p.h, 0));
        // With the playback thread held, this target can only wait in the queue, which makes the
        // cancel certain to come before it starts.
        QVERIFY(NcSeek_Player(p.h, 1730000));
        QVERIFY(NcCancelSeek_Player(p.h));
        if (after >= 0)
            QVERIFY(NcSeek_Player(p.h, uint64_t(after)));
        // Comes after the cancel and the optional later seek, so the playback thread finds the
        // finished queue state when it looks for its next work.
        gate.release.release();
        // Waits for a target that is still outstanding; with none asked for after the cancel,
        // there is nothing left to show.
        QVERIFY(NcEndAsyncSeek_Player(p.h));
        held.join();
        // Comparing the whole list checks three things at once: the held picture was delivered,
        // the cancelled one was not, and a later target came exactly once.
        QCOMPARE(p.probe.numbers(), shown);
        QCOMPARE(NcGetVideoTime_Player(p.h), uint64_t(shown.last()) * kFrameUs);
        // A seek asked for after the cancel lands as usual.
        QVERIFY(NcSeek_Player(p.h, 1730000));
        QCOMPARE(p.probe.last().number, 43);
        QCOMPARE(NcGetVideoTime_Player(p.h), 43 * kFrameUs);
    }

    void seekWhilePlayingContinuesFromTheTarget()
    {
        Player p("player_counter.mp4");
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 3, TestWait::kMs);
        const int before = p.probe.count();
        QVERIFY(NcSeek_Player(p.h, 2000000));
        // More than four further pictures leave some after the target even if one from before the
        // seek still slips in.
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > before + 4, TestWait::kMs);
        // A picture already on its way when the seek was asked may still arrive; after it,
        // delivery restarts at the target and goes on from there.
        QVector<int> numbers = p.probe.numbers().mid(before);
        // Playback had just begun when the seek was asked, so numbers below 50 are leftovers from
        // before it. The first one kept must be exactly 50; 51 would mean the target's picture was
        // skipped.
        while (!numbers.isEmpty() && numbers.first() < 50)
            numbers.removeFirst();
        // Guards first() below, which needs a list that is not empty.
        QVERIFY(numbers.size() >= 2);
        QCOMPARE(numbers.first(), 50);
        for (int i = 1; i < numbers.size(); ++i)
            QVERIFY(numbers[i] > numbers[i - 1]);
        QVERIFY(NcIsRunning_Player(p.h));
    }

    void rapidSeeksWhilePlayingThenPauseShowTheLastTarget()
    {
        Player p("player_counter.mp4");
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 3, TestWait::kMs);
        // Each round seeks backwards first, so no earlier picture lies at or past the last target.
        const quint64 targets[] = { 400000, 1200000, 2000000 };
        // Repeated because the outcome depends on how the seeks and the pause fall between the
        // playback thread's deliveries.
        for (int round = 0; round < 5; ++round) {
            // The first round uses the playback started above; later rounds begin paused by the
            // round before.
            if (round > 0)
                QVERIFY(NcPlay_Player(p.h));
            for (quint64 target : targets) {
                const int before = p.probe.count();
                QVERIFY(NcSeek_Player(p.h, target));
                // The target's picture is delivered before the seek returns, as when paused.
                const int frame = int(target / kFrameUs);
                // Looks for the frame anywhere since the seek and not just at the end, because
                // playback continues and may have added later pictures by now. The targets give
                // frames 10, 30 and 50.
                QVERIFY2(p.probe.numbers().mid(before).contains(frame),
                    qPrintable(QString("round %1: no frame %2 by the seek's return").arg(round).arg(frame)));
            }
            QVERIFY(NcPause_Player(p.h));
            // The seek returns once its picture is delivered: whatever played after it is later still.
            const int frame = p.probe.last().number;
            const quint64 position = NcGetPlayTime_Player(p.h);
            QVERIFY2(frame >= 50,
                qPrintable(QString("round %1: frame %2 shown at %3 us").arg(round).arg(frame).arg(position)));
            QCOMPARE(NcGetVideoTime_Player(p.h), quint64(frame) * kFrameUs);
            // The picture may be ahead of the position by one picture at most: frame 51, starting
            // at 2040000, is accepted at position 2005000, but frame 52 is not.
            QVERIFY2(quint64(frame) * kFrameUs <= position + kFrameUs,
                qPrintable(QString("round %1: frame %2 past the position %3 us")
                               .arg(round)
                               .arg(frame)
                               .arg(position)));
            // Nothing arrives once paused.
            const int count = p.probe.count();
            QTest::qWait(100);
            QCOMPARE(p.probe.count(), count);
        }
    }

    void showUpdateAndRefreshRedeliver()
    {
        // The requested 80x60 applies to the processed picture; the original callback still
        // receives the source's 160x120.
        Player p("player_counter.mp4", 80, 60);
        PlayerProbe original;
        QVERIFY(NcSetOriginalVideoFrameHandle_Player(p.h, &PlayerProbe::callback, &original));
        // Just opened: the first picture.
        QVERIFY(NcShowVideoFrame_Player(p.h));
        QCOMPARE(p.probe.count(), 1);
        QCOMPARE(original.count(), 1);
        QCOMPARE(p.probe.last().number, 0);
        QCOMPARE(p.probe.last().width, 80); // the open's output size
        QCOMPARE(p.probe.last().height, 60);
        QCOMPARE(original.last().width, 160);
        QVERIFY(NcSeek_Player(p.h, 800000));
        QCOMPARE(original.last().number, 20);
        QVERIFY(NcShowVideoFrame_Player(p.h));
        QVERIFY(NcUpdateVideoFrame_Player(p.h));
        // Both callbacks have now had four deliveries: the first show, the seek, the second show
        // and the update.
        QCOMPARE(p.probe.count(), 4);
        QCOMPARE(original.count(), 4);
        QVERIFY(NcRefreshVideoFrame_Player(p.h));
        // Refresh serves the processed callback alone, so its count goes to 5 while the original's
        // stays at 4.
        QCOMPARE(p.probe.count(), 5);
        QCOMPARE(original.count(), 4);
        QCOMPARE(p.probe.last().number, 20);
        // A removed callback gets nothing more.
        QVERIFY(NcSetOriginalVideoFrameHandle_Player(p.h, nullptr, nullptr));
        QVERIFY(NcShowVideoFrame_Player(p.h));
        QCOMPARE(original.count(), 4);
    }

    void stopEndsDeliveryAndRewinds()
    {
        Player p("player_counter.mp4");
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 10, TestWait::kMs);
        QVERIFY(NcStop_Player(p.h));
        // Taken as soon as Stop returns: no picture may arrive after that, which is what makes it
        // possible to tear a handler down afterwards.
        const int count = p.probe.count();
        QVERIFY(NcIsStop_Player(p.h));
        QCOMPARE(NcGetPlayTime_Player(p.h), quint64(0));
        QTest::qWait(200);
        QCOMPARE(p.probe.count(), count);
        // Playing again starts from the beginning.
        p.probe.clear();
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 2, TestWait::kMs);
        // Read under the probe's lock: first() on a copy detaches it while the player thread appends to the
        // probe's own, and Qt's reference count lets that thread write the block in place unordered.
        QCOMPARE(p.probe.numbers().first(), 0);
    }

    void speedChangesTheClock()
    {
        Player p("player_counter.mp4");
        // The speed is a percentage, so 200 plays at twice the normal rate. It is set before Play
        // and has to hold for the run that follows.
        QVERIFY(NcChangeSpeed_Player(p.h, 200));
        QCOMPARE(NcChangeSpeed_Player(p.h, 10), 0);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(NcIsCompleted_Player(p.h), TestWait::kMs);
        qInfo("3 s clip at 200 %% completed after %lld ms", clock.elapsed());
        // 3 s at double speed take 1500 ms, with 100 ms of slack. As in the test at normal speed,
        // there is no upper bound.
        QVERIFY(clock.elapsed() >= 1400);
        const QVector<int> numbers = p.probe.numbers();
        // Pictures may be dropped on the way, but the last one must still be shown.
        QCOMPARE(numbers.last(), kLastFrame);
        for (int i = 1; i < numbers.size(); ++i)
            QVERIFY(numbers[i] > numbers[i - 1]);
    }

    void singleKindSourcesPlayAndComplete_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("pictures");
        QTest::newRow("audio only") << "audio.wav" << false << true << 0;
        QTest::newRow("video only") << "player_counter_video.mp4" << true << false << 75;
        QTest::newRow("one frame") << "one_frame.mp4" << true << false << 1;
    }

    void singleKindSourcesPlayAndComplete()
    {
        QFETCH(QString, file);
        QFETCH(bool, video);
        QFETCH(bool, audio);
        QFETCH(int, pictures);
        Player p(file);
        QVERIFY(p.opened);
        QCOMPARE(NcHasVideo_Player(p.h) != 0, video);
        QCOMPARE(NcHasAudio_Player(p.h) != 0, audio);
        // Also 0 for the sources without sound: having no audio to play is not reported as a
        // failed renderer.
        QCOMPARE(NcIsAudioRendererOpenFailed_Player(p.h), 0);
        const qint64 start = PlayerProbe::nowUs();
        QVERIFY(NcPlay_Player(p.h));
        p.probe.samplePositions(p.h);
        QTRY_VERIFY_WITH_TIMEOUT(NcIsCompleted_Player(p.h), TestWait::kMs);
        p.probe.stopSampling();
        // The 75-picture clip may lose late pictures on a loaded machine, so its drops are judged
        // by lateness. The other counts are exact: 0 without video, and 1 for the single picture,
        // which is shown however late.
        if (pictures == 75) {
            const QString drop = p.probe.unexcusedDrop(start, kFrameUs);
            QVERIFY2(drop.isEmpty(), qPrintable(drop));
            QCOMPARE(p.probe.numbers().first(), 0);
            QCOMPARE(p.probe.numbers().last(), kLastFrame);
        } else {
            QCOMPARE(p.probe.count(), pictures);
        }
        // Without video the picture calls report failure by returning 0, and the video time stays
        // at 0.
        if (!video) {
            QCOMPARE(NcGetVideoTime_Player(p.h), quint64(0));
            QCOMPARE(NcShowVideoFrame_Player(p.h), 0);
            QCOMPARE(NcFrameStep_Player(p.h, 1), 0);
        }
        // Played again after the end: from the beginning, to the end once more. A short clip may end again
        // before Play returns on a loaded machine, so what the replay showed tells that it ran: the first
        // picture again, or (sound only) a position short of the end.
        const QVector<PlayerProbe::Picture> firstRun = p.probe.pictures();
        p.probe.clear();
        // Started before Play this time, unlike in the first run, because a short clip could be
        // over before sampling began.
        p.probe.samplePositions(p.h);
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(NcIsCompleted_Player(p.h), TestWait::kMs);
        p.probe.stopSampling();
        const QVector<PlayerProbe::Picture> replay = p.probe.pictures();
        if (video) {
            QVERIFY(!replay.isEmpty());
            // Compares the picture's content, so the replay has to begin with the very picture the
            // first run began with.
            QCOMPARE(replay.first().bytes, firstRun.first().bytes);
        } else {
            const QVector<qint64> positions = p.probe.positions();
            QVERIFY(!positions.isEmpty());
            // Playback had ended, so a sampled position below the duration shows that the clock
            // really went back and ran again.
            QVERIFY(*std::min_element(positions.begin(), positions.end()) < qint64(NcGetDuration_Player(p.h)));
        }
    }

    void coverPicturesAreNotVideo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("video");
        // FFmpeg presents an embedded cover as a video stream, so a player that merely looks for a
        // video stream would wrongly report one here.
        QTest::newRow("mp3 with a cover") << "audio_tags.mp3" << false;
        QTest::newRow("mp4 with a cover") << "h264_aac.mp4" << true;
    }

    void coverPicturesAreNotVideo()
    {
        QFETCH(QString, file);
        QFETCH(bool, video);
        Player p(file);
        QVERIFY(p.opened);
        QCOMPARE(NcHasVideo_Player(p.h) != 0, video);
        QVERIFY(NcHasAudio_Player(p.h));
        QVERIFY(NcSeek_Player(p.h, 1000000));
        // The seek succeeds for the sound-only file as well; it just has no picture to deliver.
        QCOMPARE(p.probe.count(), video ? 1 : 0);
        if (video)
            QCOMPARE(p.probe.last().width, 320);
        QVERIFY(NcPlay_Player(p.h));
        // The position has to move 200 ms beyond the seek target, which shows that the clock runs
        // with or without video.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(p.h) > 1200000, TestWait::kMs);
        QVERIFY(NcStop_Player(p.h));
    }

    void waveDataIsTheSoundPlayed()
    {
        // The fixture's samples, read by ffmpeg.
        int exitCode = -1;
        const QByteArray pcm = TestEnv::run("ffmpeg",
            { "-v", "error", "-i", TestEnv::fixture("audio.wav"), "-f", "s16le", "-ac", "1", "-" },
            &exitCode);
        QCOMPARE(exitCode, 0);
        // 44100 bytes are half a second of 16-bit mono at 44100 Hz, enough to search for the 50 ms
        // block in.
        QVERIFY(pcm.size() > 44100);

        Player p("audio.wav");
        QVERIFY(NcEnableAudioWaveData_Player(p.h, 1));
        // The interval is in microseconds and sets the block's length: 50000 us at 44100 Hz are
        // 2205 samples.
        QVERIFY(NcSetTimeInterval_Player(p.h, 50000));
        QVERIFY(!NcGetAudioWaveData_Player(p.h, 1)); // nothing played yet
        QVERIFY(NcSetAudioVolume_Player(p.h, 50)); // the level view sees the sound, not the volume
        QVERIFY(NcPlay_Player(p.h));
        // A few intervals played.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(p.h) > 200000, TestWait::kMs);
        unsigned char* block = NcGetAudioWaveData_Player(p.h, 1);
        QVERIFY(block);
        const unsigned size = NcGetAudioWaveDataSize_Player(p.h, block);
        QVERIFY(size > 44);
        // This constructor copies the bytes, so wav stays valid after the block is freed on the
        // next line.
        const QByteArray wav(reinterpret_cast<const char*>(block), int(size));
        QVERIFY(NcFreeAudioWaveData_Player(p.h, block));
        QCOMPARE(NcFreeAudioWaveData_Player(p.h, block), 0); // freed once only

        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // A RIFF size leaves out the first eight bytes, the tag and the size field itself. For
        // this block of 44 + 4410 = 4454 bytes it is 4446.
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), size - 8);
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1)); // PCM
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 22), quint16(1)); // mono
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 24), quint32(44100));
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
        QCOMPARE(dataBytes, size - 44);
        QCOMPARE(dataBytes, quint32(2205 * 2)); // one 50 ms interval
        // The block is a run of the source's own samples.
        const QByteArray samples = wav.mid(44);
        const int at = pcm.indexOf(samples);
        QVERIFY2(at >= 0, "wave samples not found in the decoded sound");
        // The search works on bytes, so a match could begin in the middle of a sample; an even
        // offset shows that it lies on whole 16-bit samples.
        QCOMPARE(at % 2, 0);

        // As heard: the same samples at the volume and renderer volume they were played at.
        QVERIFY(NcSetAudioRendererVolume_Player(p.h, 80));
        // Played on well past one interval since: the whole block was played at the new volume.
        const uint64_t changedAt = NcGetPlayTime_Player(p.h);
        // 150000 us are three intervals, so the newest block began after the volume change and
        // holds no samples played at the old setting.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(p.h) > changedAt + 150000, TestWait::kMs);
        // Paused so that the two blocks fetched next cover the same interval; between two calls
        // during playback the sound could move on.
        QVERIFY(NcPause_Player(p.h));
        unsigned char* soundBlock = NcGetAudioWaveData_Player(p.h, 1);
        unsigned char* heardBlock = NcGetAudioOutputData_Player(p.h, 1);
        QVERIFY(soundBlock && heardBlock);
        const QByteArray sound(
            reinterpret_cast<const char*>(soundBlock), int(NcGetAudioWaveDataSize_Player(p.h, soundBlock)));
        const QByteArray heard(
            reinterpret_cast<const char*>(heardBlock), int(NcGetAudioWaveDataSize_Player(p.h, heardBlock)));
        QVERIFY(NcFreeAudioWaveData_Player(p.h, soundBlock));
        QVERIFY(NcFreeAudioWaveData_Player(p.h, heardBlock));
        QCOMPARE(heard.size(), sound.size());
        QCOMPARE(heard.left(44), sound.left(44));
        int loud = 0;
        // Starts behind the 44-byte header and takes two bytes at a time; i + 1 keeps the read
        // inside the block.
        for (int i = 44; i + 1 < sound.size(); i += 2) {
            const int s = qFromLittleEndian<qint16>(sound.constData() + i);
            // Both volumes are percentages, so the product is divided by 100 * 100: a sample of
            // 1000 becomes 1000 * 50 * 80 / 10000 = 400. The division rounds towards zero, and the
            // largest product, about 131 million, fits an int.
            QCOMPARE(int(qFromLittleEndian<qint16>(heard.constData() + i)), s * 50 * 80 / 10000);
            loud += qAbs(s) > 1000;
        }
        // Silence would pass the comparison above whatever the volumes, since 0 scales to 0. This
        // requires enough samples that are clearly louder.
        QVERIFY(loud > 100);

        // Off: no block.
        QVERIFY(NcEnableAudioWaveData_Player(p.h, 0));
        QVERIFY(!NcGetAudioWaveData_Player(p.h, 1));
    }

    void snapshotEqualsTheDeliveredPicture()
    {
        // Set before the player is opened. BGRA has its colour bytes in the same order as a 24-bit
        // BMP, so the two can be compared without conversion.
        setFormats({ NC_FRAME_FORMAT_BGRA });
        Player p("player_counter.mp4", 80, 60);
        QVERIFY(!NcCaptureVideoImage_Player(p.h, 0, 0, 0)); // nothing shown yet
        QVERIFY(NcSeek_Player(p.h, 1200000));
        // A copy of the probe's record, kept as the reference for the comparison below.
        const PlayerProbe::Picture shown = p.probe.last();
        QCOMPARE(shown.format, int(NC_FRAME_FORMAT_BGRA));
        QCOMPARE(shown.width, 80);
        QCOMPARE(shown.height, 60);

        unsigned char* bmp = NcCaptureVideoImage_Player(p.h, 0, 0, 0);
        QVERIFY(bmp);
        QCOMPARE(bmp[0], 'B');
        QCOMPARE(bmp[1], 'M');
        const quint32 size = qFromLittleEndian<quint32>(bmp + 2);
        const quint32 offset = qFromLittleEndian<quint32>(bmp + 10);
        QCOMPARE(qFromLittleEndian<qint32>(bmp + 18), 80);
        QCOMPARE(qFromLittleEndian<qint32>(bmp + 22), 60); // bottom-up rows
        QCOMPARE(qFromLittleEndian<quint16>(bmp + 28), quint16(24));
        // BMP rows are padded to a multiple of four bytes. At width 80 this is 240 and needs no
        // padding, so the pixel data takes 240 * 60 = 14400 bytes.
        const int rowBytes = (80 * 3 + 3) & ~3;
        QCOMPARE(size, offset + quint32(rowBytes * 60));
        // Differences are counted and checked once, which gives one result instead of a comparison
        // for each of the 14400 bytes.
        int mismatches = 0;
        for (int y = 0; y < 60; ++y) {
            // A positive height means the bottom row is stored first, so the picture's row 0 is
            // the file's row 59.
            const unsigned char* row = bmp + offset + (59 - y) * rowBytes;
            const unsigned char* px
                = reinterpret_cast<const unsigned char*>(shown.bytes.constData()) + y * 80 * 4;
            for (int x = 0; x < 80; ++x) {
                // Compares blue, green and red; the fourth byte of the delivered pixel has no
                // counterpart in the file.
                for (int c = 0; c < 3; ++c)
                    mismatches += row[x * 3 + c] != px[x * 4 + c];
            }
        }
        QCOMPARE(mismatches, 0);
        QVERIFY(NcFreeVideoImage_Player(p.h, bmp));
        // The handle keeps track of its images, so a second free of the same pointer is refused
        // with 0.
        QCOMPARE(NcFreeVideoImage_Player(p.h, bmp), 0);

        // Scaled on request.
        bmp = NcCaptureVideoImage_Player(p.h, 40, 30, 0);
        QVERIFY(bmp);
        QCOMPARE(qFromLittleEndian<qint32>(bmp + 18), 40);
        QVERIFY(NcFreeVideoImage_Player(p.h, bmp));
    }

    void badFilesFailCleanly_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("zero bytes") << "zero_bytes.mp4";
        QTest::newRow("truncated") << "truncated.mp4";
        QTest::newRow("random bytes") << "random_bytes.mp4";
        QTest::newRow("missing") << "no_such_file.mp4";
        QTest::newRow("a folder") << ".";
    }

    void badFilesFailCleanly()
    {
        QFETCH(QString, file);
        void* h = NcCreate_Player(-1);
        QVERIFY(h);
        // The missing file gets a fixed path of its own and does not go through
        // TestEnv::fixture(), as there is no such fixture to find.
        const QByteArray p
            = file == "no_such_file.mp4" ? QByteArray("/nonexistent/no_such_file.mp4") : path(file);
        QCOMPARE(NcOpenEx_Player(h, p.constData(), 0, 0, 0, 0), 0);
        // After a failed open the handle is still a valid one, but it has nothing to play and
        // reports a duration of 0.
        QCOMPARE(NcPlay_Player(h), 0);
        QCOMPARE(NcGetDuration_Player(h), quint64(0));
        // The same handle opens a good file afterwards.
        QVERIFY(NcOpenEx_Player(h, path("player_counter.mp4").constData(), 0, 0, 0, 0));
        QVERIFY(NcHasVideo_Player(h));
        QVERIFY(NcRelease_Player(h));
    }

    // A concat script is a regular file, but the FIFO it names would hold the open in open(2) until a
    // writer came, where no stop reaches: the open refuses it at once.
    void scriptNamingAFifoIsRefused()
    {
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("feed.ts"));
        // Nobody opens it for writing, so a plain open for reading would block, as POSIX specifies
        // for a FIFO.
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QFile script(dir.filePath("list.ffconcat"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The entry is a relative name, which is looked up beside the script, where the FIFO was
        // created.
        script.write("ffconcat version 1.0\nfile 'feed.ts'\n");
        script.close();
        const QByteArray scriptPath = QFile::encodeName(script.fileName());

        void* h = NcCreate_Player(-1);
        QVERIFY(h);
        // -1 means the open has not returned yet; its result, 0 or not, replaces it. Atomic
        // because the opener thread writes it while this one polls.
        std::atomic<int> opened { -1 };
        std::thread opener([&] { opened = NcOpenEx_Player(h, scriptPath.constData(), 0, 0, 0, 0); });
        // An open still waiting after the bound shows below, as a reader left waiting.
        (void)QTest::qWaitFor([&] { return opened != -1; }, TestWait::kMs);
        // A reader left waiting is let through, so that a failure ends instead of hanging.
        const int unblock = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        const bool wasWaiting = unblock >= 0;
        if (unblock >= 0)
            ::close(unblock);
        // Comes after the unblocking, since joining a thread that still waits on the FIFO would
        // hang the test.
        opener.join();
        QVERIFY(!wasWaiting);
        QCOMPARE(opened.load(), 0);
        QVERIFY(NcOpenEx_Player(h, path("player_counter.mp4").constData(), 0, 0, 0, 0));
        QVERIFY(NcRelease_Player(h));
    }

    void unopenedHandlesAnswerFailure()
    {
        void* h = NcCreate_Player(-1);
        // Three kinds of unusable handle: one created but not opened, a null one, and the address
        // of a local variable, which NcCreate_Player() did not return. The last requires handles
        // to be looked up before they are used, not dereferenced on trust.
        for (void* handle : { h, static_cast<void*>(nullptr), static_cast<void*>(&h) }) {
            QCOMPARE(NcPlay_Player(handle), 0);
            QCOMPARE(NcPause_Player(handle), 0);
            QCOMPARE(NcSeek_Player(handle, 1000), 0);
            QCOMPARE(NcBeginAsyncSeek_Player(handle, 2000000), 0);
            QCOMPARE(NcEndAsyncSeek_Player(handle), 0);
            QCOMPARE(NcCancelSeek_Player(handle), 0);
            QCOMPARE(NcFrameStep_Player(handle, 1), 0);
            QCOMPARE(NcKeyFrameStep_Player(handle, -1), 0);
            QCOMPARE(NcChangeSpeed_Player(handle, 150), 0);
            QCOMPARE(NcSetTimeInterval_Player(handle, 50000), 0);
            QCOMPARE(NcIsCompleted_Player(handle), 0);
            QCOMPARE(NcIsPause_Player(handle), 0);
            QCOMPARE(NcHasVideo_Player(handle), 0);
            QCOMPARE(NcHasAudio_Player(handle), 0);
            QCOMPARE(NcGetDuration_Player(handle), quint64(0));
            QCOMPARE(NcGetPlayTime_Player(handle), quint64(0));
            QCOMPARE(NcGetVideoTime_Player(handle), quint64(0));
            QCOMPARE(NcGetVideoWidth_Player(handle), 0);
            QCOMPARE(NcGetVideoAspectRatioX_Player(handle), 0);
            QCOMPARE(NcShowVideoFrame_Player(handle), 0);
            QCOMPARE(NcUpdateVideoFrame_Player(handle), 0);
            QCOMPARE(NcRefreshVideoFrame_Player(handle), 0);
            QVERIFY(!NcCaptureVideoImage_Player(handle, 0, 0, 0));
            QCOMPARE(NcSetAudioVolume_Player(handle, 100), 0);
            // 0 means that no renderer failure is known, so here it is the neutral answer and not
            // a success.
            QCOMPARE(NcIsAudioRendererOpenFailed_Player(handle), 0);
            QCOMPARE(NcEnableAudioWaveData_Player(handle, 1), 0);
            QVERIFY(!NcGetAudioWaveData_Player(handle, 1));
            QCOMPARE(NcClose_Player(handle), 0);
            QVERIFY(!NcReference_Player(handle));
        }
        QCOMPARE(NcStop_Player(nullptr), 0);
        QVERIFY(NcRelease_Player(h));
        QCOMPARE(NcRelease_Player(h), 0); // released handles are refused
    }

    void referenceIsAnIndependentPlayer()
    {
        Player original("player_counter.mp4");
        QVERIFY(NcSeek_Player(original.h, 1000000));
        void* ref = NcReference_Player(original.h);
        QVERIFY(ref);
        // The reference reports to a probe of its own, so its pictures cannot be mistaken for the
        // original's.
        PlayerProbe probe;
        QVERIFY(NcSetVideoFrameHandle_Player(ref, &PlayerProbe::callback, &probe));
        // It stands where the original stood.
        QVERIFY(NcShowVideoFrame_Player(ref));
        QCOMPARE(probe.last().number, 25);
        QVERIFY(NcSeek_Player(ref, 2000000));
        QCOMPARE(probe.last().number, 50);
        // The reference has moved on to picture 50, while the original still stands at 25 * 40000
        // = 1000000.
        QCOMPARE(NcGetVideoTime_Player(original.h), 25 * kFrameUs);
        // Stop, close and release of the reference leave the original alone.
        QVERIFY(NcStop_Player(ref));
        QVERIFY(NcClose_Player(ref));
        QVERIFY(NcRelease_Player(ref));
        original.probe.clear();
        // Stepping proves that the original still has an open source and its own place in it: from
        // 25 it goes to 26.
        QVERIFY(NcFrameStep_Player(original.h, 1));
        QCOMPARE(original.probe.last().number, 26);

        // The original may go first.
        void* second = NcReference_Player(original.h);
        QVERIFY(second);
        // The reference must not depend on the original's open source. The Player's destructor
        // later repeats the close, and its result is ignored there.
        QVERIFY(NcClose_Player(original.h));
        QVERIFY(NcPlay_Player(second));
        QVERIFY(NcRelease_Player(second));
    }

    void loopPlaysOnFromTheStart()
    {
        Player p("player_counter_video.mp4");
        QVERIFY(NcCanSeek_Player(p.h));
        QVERIFY(NcEnableLoop_Player(p.h, 1));
        // Picture 70, so five pictures remain before the end and the wrap comes after about 200
        // ms.
        QVERIFY(NcSeek_Player(p.h, 2800000));
        // Removes the seek's picture, so the list searched below holds what playback delivered.
        p.probe.clear();
        QVERIFY(NcPlay_Player(p.h));
        // The end is passed without completing: the pictures start again at 0.
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.numbers().contains(0) && p.probe.count() > 8, TestWait::kMs);
        QVERIFY(!NcIsCompleted_Player(p.h));
        QVERIFY(NcIsRunning_Player(p.h));
        const QVector<int> numbers = p.probe.numbers();
        const int wrap = numbers.indexOf(0);
        // indexOf() gives -1 when 0 is missing and 0 when nothing came before it. A positive index
        // also makes wrap - 1 below valid.
        QVERIFY(wrap > 0);
        // The last picture has to be shown before the restart; looping must not cut the end short.
        QCOMPARE(numbers.at(wrap - 1), kLastFrame);
    }

    void discFolderPlays()
    {
        QTemporaryDir dir;
        // The open below is given the DISC folder, the parent of VIDEO_TS, and has to find the
        // title file inside by itself.
        QVERIFY(QDir().mkpath(dir.path() + "/DISC/VIDEO_TS"));
        QVERIFY(
            QFile::copy(TestEnv::fixture("disc_title_set.vob"), dir.path() + "/DISC/VIDEO_TS/VTS_01_1.VOB"));
        void* h = NcCreate_Player(-1);
        PlayerProbe probe;
        QVERIFY(NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, &probe));
        QVERIFY(NcOpenDVD_ExPlayer(h, (dir.path() + "/DISC").toUtf8().constData(), 0, 0, 0, 0));
        QCOMPARE(NcGetVideoWidth_Player(h), 352);
        QVERIFY(NcHasAudio_Player(h));
        QVERIFY(NcSeek_Player(h, 2000000));
        QCOMPARE(probe.count(), 1);
        QCOMPARE(probe.last().width, 352);
        // The picture found may lie up to 40000 us from the target on either side, so no exact
        // number is demanded as with the counter clips.
        QVERIFY(qAbs(qint64(NcGetVideoTime_Player(h)) - 2000000) <= 40000);
        // Not a disc folder.
        QCOMPARE(NcOpenDVD_ExPlayer(h, dir.path().toUtf8().constData(), 0, 0, 0, 0), 0);
        QVERIFY(NcRelease_Player(h));
    }

    void tracksCanBeChosen()
    {
        Player p("multi_audio_subs.mkv");
        QVERIFY(p.opened);
        // Track indexes count from 0: 1 selects the second sound track, and 2 is refused because
        // there is no third.
        QVERIFY(NcSetAudioIndex_Player(p.h, 1));
        QCOMPARE(NcSetAudioIndex_Player(p.h, 2), 0);
        QVERIFY(NcSeek_Player(p.h, 1000000));
        QVERIFY(NcHasAudio_Player(p.h));
        QVERIFY(NcSetAudioIndex_Player(p.h, 0xffffffffu)); // no sound
        // The file still contains sound tracks, but with none chosen the player reports having no
        // audio; playback must then run without one.
        QCOMPARE(NcHasAudio_Player(p.h), 0);
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 3, TestWait::kMs);

        Player ts("two_programs.ts");
        QVERIFY(ts.opened);
        QVERIFY(NcSetProgrIndex_Player(ts.h, 1));
        QCOMPARE(NcSetProgrIndex_Player(ts.h, 5), 0);
        QVERIFY(NcSeek_Player(ts.h, 1000000));
        // After the change of program a seek still delivers exactly one picture, with nothing left
        // over from the program chosen before.
        QCOMPARE(ts.probe.count(), 1);
    }
};

// Creates a QCoreApplication, so the tests run without a display. The moc include that follows is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_NcPlayer)
#include "tst_NcPlayer.moc"
