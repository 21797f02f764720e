#include "HeldPicture.h"
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayRange.h"
#include "YWPlayerClass.h"
#include "YWPlayerTransport.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The transport of both players on the real library, without a window: play, pause and stop, the steps
// at the source's ends, range play ending at its end, coalesced seeks, the time a seek shows and the
// finish, in the edit window's preview style and in the player panel's.

namespace {

constexpr uint64_t kSecond = 1000000;
// player_counter.mp4: 3 s at 25 pictures a second, with sound.
constexpr uint64_t kFrame = 40000;
constexpr uint64_t kDuration = 3 * kSecond;

enum class Kind
{
    Preview,
    Panel
};

YWPlayerTransport::Style styleOf(Kind kind)
{
    YWPlayerTransport::Style style;
    if (kind == Kind::Panel) {
        style.coalescedSeeks = true;
        style.returnToRangeStart = false;
    }
    return style;
}

// A player on a fixture and its transport, which reaches it as the owners' handle functions do.
struct Rig
{
    explicit Rig(Kind kind)
        : transport([this] { return player.IsCreatePlayer() ? &player : nullptr; }, styleOf(kind))
    {
    }

    bool open(const char* fixture = "player_counter.mp4")
    {
        player.Create_Player(true);
        return player.OpenEx_Player(
            TestEnv::fixture(QString::fromLatin1(fixture)).toUtf8().constData(), 0, 0, 0, 0);
    }

    YWPlayerClass player;
    YWPlayerTransport transport;
};

QList<bool> states(const QSignalSpy& spy)
{
    QList<bool> out;
    for (const QList<QVariant>& report : spy)
        out << report.first().toBool();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_YWPlayerTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    // Each action of a row in turn: "play", "pause", "stop" in the style's entries; what is reported and
    // what the ticks and the player show after the last one. The preview reports its stop as a finish
    // (back at the range start), the panel as a pause; a stopped player counts as paused.
    void playPauseStop_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<bool>>("reported");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("finishes");
        const QList<bool> on { true };
        const QList<bool> onOff { true, false };
        for (Kind kind : { Kind::Preview, Kind::Panel }) {
            const QByteArray name = kind == Kind::Panel ? "panel: " : "preview: ";
            QTest::newRow(name + "play") << kind << QStringList { "play" } << on << true << false << 0;
            QTest::newRow(name + "play, pause")
                << kind << QStringList { "play", "pause" } << onOff << false << true << 0;
            QTest::newRow(name + "play, pause, play")
                << kind << QStringList { "play", "pause", "play" } << QList<bool> { true, false, true }
                << true << false << 0;
        }
        QTest::newRow("preview: play, stop")
            << Kind::Preview << QStringList { "play", "stop" } << on << false << true << 1;
        QTest::newRow("panel: play, stop")
            << Kind::Panel << QStringList { "play", "stop" } << onOff << false << true << 0;
    }

    void playPauseStop()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, actions);
        QFETCH(QList<bool>, reported);
        QFETCH(bool, clock);
        QFETCH(bool, paused);
        QFETCH(int, finishes);
        Rig rig(kind);
        QVERIFY(rig.open());
        rig.transport.setAudioOnly(false);
        QSignalSpy playing(&rig.transport, &YWPlayerTransport::playState);
        QSignalSpy finished(&rig.transport, &YWPlayerTransport::playFinish);
        YWPlayerTransport& t = rig.transport;
        for (const QString& action : actions) {
            if (action == "play") {
                if (kind == Kind::Panel)
                    QCOMPARE(t.playSource(), YWPlayerTransport::Start::Playing);
                else
                    t.play();
                // Some of the source plays before the next action.
                QTRY_VERIFY_WITH_TIMEOUT(rig.player.GetPlayTime_Player() > kFrame, TestWait::kMs);
            } else if (action == "pause") {
                if (kind == Kind::Panel)
                    QVERIFY(t.pauseSource());
                else
                    t.pause();
            } else {
                if (kind == Kind::Panel)
                    QVERIFY(t.stopSource());
                else
                    QVERIFY(t.stopAtRangeStart());
            }
        }
        // The preview's start reports twice (play, then startPlay's own); the order is what counts here.
        QList<bool> seen = states(playing);
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        QCOMPARE(seen, reported);
        QCOMPARE(t.clockTicking(), clock);
        // Standing still, the picture is refreshed so that edits show.
        QCOMPARE(t.screenTicking(), !clock);
        QCOMPARE(rig.player.IsPause_Player(), paused);
        QCOMPARE(finished.count(), finishes);
        if (actions.last() == "stop") {
            QVERIFY(!t.waveTicking());
            QCOMPARE(rig.player.GetPlayTime_Player(), uint64_t(0));
        }
    }

    // Without a player nothing runs and nothing is reported.
    void withoutAPlayer()
    {
        YWPlayerTransport t([] { return static_cast<YWPlayerClass*>(nullptr); }, styleOf(Kind::Panel));
        QSignalSpy playing(&t, &YWPlayerTransport::playState);
        QSignalSpy reached(&t, &YWPlayerTransport::reached);
        QCOMPARE(t.playSource(), YWPlayerTransport::Start::Refused);
        QVERIFY(!t.pauseSource());
        QVERIFY(!t.stopSource());
        QCOMPARE(t.stepSource(false, 1), uint64_t(0));
        t.seekTo(kSecond);
        t.updateTime();
        QVERIFY(!t.isSeeking());
        QVERIFY(!t.clockTicking());
        QCOMPARE(playing.count(), 0);
        QCOMPARE(reached.count(), 0);
    }

    // Steps from a paused picture: one picture on inside the source, never past its ends.
    void stepsAtTheEnds_data()
    {
        QTest::addColumn<uint64_t>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<uint64_t>("lowest");
        QTest::addColumn<uint64_t>("highest");
        QTest::newRow("back at the start") << uint64_t(0) << -1 << uint64_t(0) << kFrame;
        QTest::newRow("forward at the start") << uint64_t(0) << 1 << kFrame << 2 * kFrame;
        QTest::newRow("back inside") << kSecond << -1 << kSecond - 2 * kFrame << kSecond - kFrame;
        QTest::newRow("forward inside") << kSecond << 1 << kSecond + kFrame << kSecond + 2 * kFrame;
        QTest::newRow("forward at the last picture")
            << kDuration - kFrame << 1 << kDuration - 2 * kFrame << kDuration;
    }

    void stepsAtTheEnds()
    {
        QFETCH(uint64_t, from);
        QFETCH(int, direction);
        QFETCH(uint64_t, lowest);
        QFETCH(uint64_t, highest);
        Rig rig(Kind::Panel);
        QVERIFY(rig.open());
        QVERIFY(rig.player.Pause_Player());
        rig.transport.seekNow(from);
        const uint64_t time = rig.transport.stepSource(false, direction);
        QVERIFY2(time >= lowest && time <= highest, QByteArray::number(qulonglong(time)));
    }

    // Range play pauses at the range's end on the clock's tick and reports the end; the preview gives
    // its range in fractions of the play length, the panel its section in times.
    void rangePlayStopsAtItsEnd_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("preview") << Kind::Preview;
        QTest::newRow("panel") << Kind::Panel;
    }

    void rangePlayStopsAtItsEnd()
    {
        QFETCH(Kind, kind);
        const uint64_t start = 900000;
        const uint64_t end = 1500000;
        Rig rig(kind);
        QVERIFY(rig.open());
        YWPlayerTransport& t = rig.transport;
        QSignalSpy range(&t, &YWPlayerTransport::trimPlayState);
        QSignalSpy reached(&t, &YWPlayerTransport::reached);
        if (kind == Kind::Panel) {
            t.setSection(start, end);
            t.enterSection();
            QCOMPARE(t.playSource(), YWPlayerTransport::Start::Playing);
        } else {
            t.trimPlay(float(double(start) / kDuration), float(double(end) / kDuration));
        }
        QVERIFY(t.isSectionPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!range.isEmpty() && !range.last().first().toBool(), TestWait::kMs);
        QVERIFY(!t.isSectionPlaying());
        QVERIFY(!t.clockTicking());
        QVERIFY(rig.player.IsPause_Player());
        const uint64_t last = reached.last().first().value<uint64_t>();
        // The float fractions of the preview land within a microsecond or so of the time.
        QVERIFY2(last + 2 >= end && last <= end + 2, QByteArray::number(qulonglong(last)));
        // The player stands at the end's picture, not on past it.
        const uint64_t video = rig.player.GetVideoTime_Player();
        QVERIFY2(video + kFrame >= end && video <= end + kFrame, QByteArray::number(qulonglong(video)));
    }

    // Several seeks in a row: the panel's worker runs the first and the latest, the tick waits for them
    // and then reports where the latest landed; the preview seeks each at once.
    void seeksInARowDeliverTheLast_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("preview") << Kind::Preview;
        QTest::newRow("panel") << Kind::Panel;
    }

    void seeksInARowDeliverTheLast()
    {
        QFETCH(Kind, kind);
        Rig rig(kind);
        QVERIFY(rig.open());
        YWPlayerTransport& t = rig.transport;
        QVERIFY(rig.player.Pause_Player());
        for (uint64_t target : { 500000u, 1000000u, 1500000u, 2000000u })
            t.seekTo(target);
        if (kind == Kind::Preview)
            QVERIFY(!t.isSeeking());
        QTRY_VERIFY_WITH_TIMEOUT(!t.isSeeking(), TestWait::kMs);
        const uint64_t video = rig.player.GetVideoTime_Player();
        QVERIFY2(
            video + kFrame >= 2000000 && video <= 2000000 + kFrame, QByteArray::number(qulonglong(video)));
        QSignalSpy reached(&t, &YWPlayerTransport::reached);
        t.updateTime();
        QCOMPARE(reached.count(), 1);
        const uint64_t shown = reached.first().first().value<uint64_t>();
        QVERIFY2(
            shown + kFrame >= 2000000 && shown <= 2000000 + kFrame, QByteArray::number(qulonglong(shown)));
    }

    // A seek in a Matroska file without an index (seconds_no_index.mkv, 12 s) reads it forward before its
    // picture shows, seconds on a large file: the time labels keep what they showed until the picture is
    // there, then show the target. The picture is held on its way to the screen for as long as the test
    // looks; the read bound is lowered below the file's size, as a recording of gigabytes stands to it.
    // While scrubbing, the seek returns before its picture: the refresh tick shows the time once the
    // picture has landed, and so does the scrub's end.
    void aSeeksTimeShowsWithItsPicture_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("scrub");
        QTest::newRow("panel: a seek") << Kind::Panel << false;
        QTest::newRow("panel: a scrub") << Kind::Panel << true;
        QTest::newRow("preview: a scrub") << Kind::Preview << true;
    }

    void aSeeksTimeShowsWithItsPicture()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, scrub);
        QVERIFY(NcSetReadBound_Global(512 * 1024));
        struct Bound
        {
            ~Bound() { NcSetReadBound_Global(0); }
        } bound;
        // Outlives the player that calls it; let go before the player closes, whatever the outcome.
        HeldPicture held;
        Rig rig(kind);
        struct Release
        {
            HeldPicture& held;
            ~Release() { held.release(); }
        } release { held };
        QVERIFY(rig.open("seconds_no_index.mkv"));
        YWPlayerTransport& t = rig.transport;
        QVERIFY(rig.player.Pause_Player() || rig.player.IsPause_Player());
        QVERIFY(rig.player.SetVideoFrameHandle_Player(&HeldPicture::callback, &held));
        const double fraction = 0.75;
        const uint64_t target = YWPlayRange::target(0, t.playLength(), fraction);
        QVERIFY(target > 8 * kSecond);
        const QString landed = QStringLiteral("landed %1").arg(target);
        const QString text = "text " + YWPlayRange::timeText(target, t.playLength(), true);
        connect(&t, &YWPlayerTransport::landed, this,
            [&held](uint64_t position) { held.note(QStringLiteral("landed %1").arg(position)); });
        connect(&t, &YWPlayerTransport::playTime2, this,
            [&held](const QString& shown) { held.note("text " + shown); });

        held.arm();
        if (scrub)
            t.beginAsyncSeek();
        if (kind == Kind::Panel)
            t.seekTo(target);
        else
            t.seekFraction(fraction);
        QTRY_VERIFY_WITH_TIMEOUT(held.arrived(), TestWait::kMs);
        // Every report the request brings has come (a scrub's seek returned at once); the held one's
        // end waits.
        if (scrub)
            QTRY_VERIFY_WITH_TIMEOUT(!t.isSeeking(), TestWait::kMs);
        else
            QVERIFY(t.isSeeking());
        QCoreApplication::processEvents();
        QVERIFY2(!held.events().contains(landed) && !held.events().contains(text),
            qPrintable(held.events().join(", ")));

        held.release();
        if (scrub) {
            QTRY_VERIFY_WITH_TIMEOUT((t.updateScreen(), held.events().contains(landed)), TestWait::kMs);
            const int before = held.events().count(landed);
            if (kind == Kind::Panel)
                t.endAsyncSeekAndShow();
            else
                t.endAsyncSeek();
            QCOMPARE(held.events().count(landed), before + 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(held.events().contains(landed), TestWait::kMs);
        const QStringList events = held.events();
        QVERIFY2(events.indexOf(QStringLiteral("picture")) >= 0
                && events.indexOf(QStringLiteral("picture")) < events.indexOf(landed)
                && events.indexOf(QStringLiteral("picture")) < events.indexOf(text),
            qPrintable(events.join(", ")));
        QCOMPARE(rig.player.GetPlayTime_Player(), target);
    }

    // Played to its end the source finishes: the clock stops, the screen refreshes, progress goes to 0.
    // The preview goes back to its range start; the panel's player stands stopped.
    void finish_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("preview") << Kind::Preview;
        QTest::newRow("panel") << Kind::Panel;
    }

    void finish()
    {
        QFETCH(Kind, kind);
        Rig rig(kind);
        QVERIFY(rig.open());
        YWPlayerTransport& t = rig.transport;
        t.setAudioOnly(false);
        QSignalSpy finished(&t, &YWPlayerTransport::playFinish);
        QSignalSpy progress(&t, &YWPlayerTransport::playProgress);
        QSignalSpy playing(&t, &YWPlayerTransport::playState);
        // The last half second only.
        t.seekNow(kDuration - kSecond / 2);
        if (kind == Kind::Panel)
            QCOMPARE(t.playSource(), YWPlayerTransport::Start::Playing);
        else
            t.play();
        QVERIFY(finished.wait(TestWait::kMs));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(progress.last().first().toDouble(), 0.0);
        // The preview reports the finish alone; the panel also as a stand-still.
        if (kind == Kind::Panel)
            QVERIFY(!playing.last().first().toBool());
        QVERIFY(!t.clockTicking());
        QVERIFY(t.screenTicking());
        QVERIFY(!rig.player.IsCompleted_Player());
        // Played again, it starts from the beginning.
        if (kind == Kind::Panel)
            QCOMPARE(t.playSource(), YWPlayerTransport::Start::Playing);
        else
            t.play();
        QTRY_VERIFY_WITH_TIMEOUT(rig.player.GetPlayTime_Player() > 0, TestWait::kMs);
        QVERIFY(rig.player.GetPlayTime_Player() < kDuration - kSecond / 2);
    }
};

QTEST_GUILESS_MAIN(tst_YWPlayerTransport)
#include "tst_YWPlayerTransport.moc"
