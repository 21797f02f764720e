// A seek to the time of the picture already shown, or to a time before its successor, must deliver that
// picture again and leave the player standing there, whatever brought the player to it.
#include "NorvaCodec.h"

#include "PlayerProbe.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QtTest/QTest>

namespace {
// Picture n starts at n * kFrameUs, so a target t belongs to picture t / kFrameUs rounded down:
// 1079999 gives 26, 1080000 gives 27.
constexpr quint64 kFrameUs = 40000; // player_counter.mp4 runs at 25 fps

// Opens the counter fixture and owns the handle for one test row. The callback holds the address
// of the probe member, so an instance must stay where it was built.
class Player
{
public:
    Player()
        : h(NcCreate_Player(-1))
    {
        // The UTF-8 temporary lives until the end of this full expression, so the path pointer is
        // valid during the call only.
        opened = NcOpenEx_Player(h, TestEnv::fixture("player_counter.mp4").toUtf8().constData(), 0, 0, 0, 0) != 0;
        NcSetVideoFrameHandle_Player(h, &PlayerProbe::callback, &probe);
    }
    ~Player()
    {
        // The destructor body runs before the members are destroyed, so the probe still exists
        // while the player is stopped, closed and released.
        NcStop_Player(h);
        NcClose_Player(h);
        NcRelease_Player(h);
    }

    void* h;
    bool opened = false;
    PlayerProbe probe;
};

// Seeks to target several times over; each must show the expected picture once, then a step on moves on.
void checkRepeatedSeeks(Player& p, quint64 target, int frame)
{
    // The first round starts from whatever the caller set up; the later ones start from the
    // picture the previous round showed.
    for (int round = 0; round < 3; ++round) {
        p.probe.clear();
        QVERIFY(NcSeek_Player(p.h, target));
        // There is no wait here: the picture must have been delivered by the time the seek
        // returns, and only once.
        QCOMPARE(p.probe.count(), 1);
        QVERIFY2(p.probe.last().number == frame,
            qPrintable(QString("round %1: picture %2, expected %3").arg(round).arg(p.probe.last().number).arg(frame)));
        // The position is the start of the picture, not the target: a seek to 1079999 reads back
        // 1040000.
        QCOMPARE(NcGetVideoTime_Player(p.h), quint64(frame) * kFrameUs);
    }
    // Stepping on and back shows that the player really stands at the picture, not only that it
    // delivered it.
    p.probe.clear();
    QVERIFY(NcFrameStep_Player(p.h, 1));
    QCOMPARE(p.probe.last().number, frame + 1);
    QVERIFY(NcFrameStep_Player(p.h, -1));
    QCOMPARE(p.probe.last().number, frame);
}
} // namespace

class tst_NcPlayerSeekShown : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, so the formats are set before each Player is
    // created.
    void init()
    {
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    void seekToTheShownPicture_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<quint64>("from");
        QTest::addColumn<quint64>("target");
        QTest::addColumn<int>("frame");
        // 1.04 s is picture 26 (not a key frame), 2.0 s picture 50 (a key frame).
        QTest::newRow("after stop, on a key frame") << "stop" << quint64(2000000) << quint64(2000000) << 50;
        QTest::newRow("after stop, between key frames") << "stop" << quint64(1040000) << quint64(1040000) << 26;
        QTest::newRow("after a seek, same time") << "seek" << quint64(1040000) << quint64(1040000) << 26;
        QTest::newRow("after a seek, 1 us later") << "seek" << quint64(1040000) << quint64(1040001) << 26;
        QTest::newRow("after a seek, 1 us earlier") << "seek" << quint64(1040000) << quint64(1039999) << 25;
        QTest::newRow("after a seek, just before the next") << "seek" << quint64(1040000) << quint64(1079999) << 26;
        QTest::newRow("after a seek, on the next") << "seek" << quint64(1040000) << quint64(1080000) << 27;
        QTest::newRow("after a seek, key frame") << "seek" << quint64(2000000) << quint64(2000000) << 50;
        QTest::newRow("after a seek, key frame 1 us later") << "seek" << quint64(2000000) << quint64(2000001) << 50;
        QTest::newRow("after a seek, key frame 1 us earlier") << "seek" << quint64(2000000) << quint64(1999999) << 49;
        // "from" is where the step starts; the step lands one picture later.
        QTest::newRow("after a step on") << "step" << quint64(1000000) << quint64(1040000) << 26;
        QTest::newRow("after a step on, 1 us later") << "step" << quint64(1000000) << quint64(1040001) << 26;
        QTest::newRow("after a step on, 1 us earlier") << "step" << quint64(1000000) << quint64(1039999) << 25;
        // Here "from" is picture 27 and the step lands one picture earlier, on 26.
        QTest::newRow("after a step back") << "stepback" << quint64(1080000) << quint64(1040000) << 26;
        QTest::newRow("after a step back, 1 us later") << "stepback" << quint64(1080000) << quint64(1040001) << 26;
    }

    void seekToTheShownPicture()
    {
        QFETCH(QString, setup);
        QFETCH(quint64, from);
        QFETCH(quint64, target);
        QFETCH(int, frame);
        Player p;
        QVERIFY(p.opened);
        // For "seek" this is the whole setup, as no branch below matches it.
        QVERIFY(NcSeek_Player(p.h, from));
        if (setup == "stop") {
            NcStop_Player(p.h);
            QVERIFY(NcSeek_Player(p.h, from));
        } else if (setup == "step") {
            QVERIFY(NcFrameStep_Player(p.h, 1));
        } else if (setup == "stepback") {
            QVERIFY(NcFrameStep_Player(p.h, -1));
        }
        checkRepeatedSeeks(p, target, frame);
    }

    void seekToThePictureAPauseLandedOn_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("picture"); // relative to the one the pause held
        QTest::newRow("on it") << qint64(0) << 0;
        QTest::newRow("1 us later") << qint64(1) << 0;
        QTest::newRow("just before the next") << qint64(kFrameUs - 1) << 0;
        QTest::newRow("1 us earlier") << qint64(-1) << -1;
    }

    void seekToThePictureAPauseLandedOn()
    {
        QFETCH(qint64, offset);
        QFETCH(int, picture);
        Player p;
        QVERIFY(p.opened);
        QVERIFY(NcPlay_Player(p.h));
        QTRY_VERIFY_WITH_TIMEOUT(p.probe.count() > 10, TestWait::kMs);
        QVERIFY(NcPause_Player(p.h));
        // Read after the pause, because playback may deliver further pictures until then. Which
        // picture is held varies from run to run, so the expectations are relative to it.
        const int held = p.probe.last().number;
        // With picture 0 an offset of -1 would wrap to a huge unsigned target; the upper limit
        // keeps the pause away from later pictures, as the check also steps one on.
        QVERIFY(held > 0 && held < 70);
        QCOMPARE(NcGetVideoTime_Player(p.h), quint64(held) * kFrameUs);
        // Added up as signed because the offset can be negative: held 12 with offset -1 gives
        // 479999, which belongs to picture 11.
        checkRepeatedSeeks(p, quint64(qint64(held) * qint64(kFrameUs) + offset), held + picture);
    }
};

QTEST_GUILESS_MAIN(tst_NcPlayerSeekShown)
#include "tst_NcPlayerSeekShown.moc"
