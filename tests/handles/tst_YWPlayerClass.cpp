/*
 * Runs YWPlayerClass against the codec library and checks what the wrapper reports after each
 * step. A player first gets a handle through Create_Player, Borrow_Player or Reference_Player,
 * then a source, and only then can it answer queries, seek, play or hand out pictures and sound.
 * Every test builds its own wrapper objects, so they share nothing but the library's global
 * settings, made once in initTestCase. Table-driven tests take their rows from the _data slot of
 * the same name.
 */
#include "NorvaCodec.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerClass.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <functional>

// The player wrapper on the real library: packing of sizes, the open flag, handle replacement and
// release, pictures and wave blocks.

namespace {

// The user pointer has to be a std::atomic<int>, since the cast cannot check it. The counter is
// atomic because the test thread reads it while playback may be adding to it.
unsigned countFrame(void* user, void*)
{
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    return 0;
}

// The returned QByteArray is a temporary that lives until the end of the calling expression: long
// enough for the call it is passed to, but a pointer kept from it would dangle.
QByteArray utf8(const QString& name)
{
    return TestEnv::fixture(name).toUtf8();
}

// Reads byte by byte order rather than host order and accepts unaligned addresses such as bmp + 2.
// Bytes 36 10 0E 00 (hex) give 0x000E1036, that is 921654.
quint32 littleEndian32(const unsigned char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

} // namespace

// One signature for calls with different results, so that a single test body can run them all from
// a table column.
typedef std::function<bool(YWPlayerClass&)> PlayerCall;
// QTest::addColumn and QFETCH need the type known to the meta-type system, and the macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PlayerCall)

class tst_YWPlayerClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutHandleNothingAnswers_data();
    void withoutHandleNothingAnswers();
    void sourceQueries_data();
    void sourceQueries();
    void failedOpenKeepsTheHandle_data();
    void failedOpenKeepsTheHandle();
    void createReleasesTheOpenHandleFirst();
    void referencePlaysTheSameSource();
    void borrowedHandleStaysWithItsOwner();
    void captureIsABmpOfTheProcessedPicture();
    void waveDataIsAWavImage();
};

// Qt Test runs this slot before the others, and a failed check here keeps them from running.
void tst_YWPlayerClass::initTestCase()
{
    TestEnv::isolateHome();
    const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    // The count has to match the length of the formats array.
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_YWPlayerClass::withoutHandleNothingAnswers_data()
{
    // "never": a fresh object; "released": after a working handle was released.
    QTest::addColumn<bool>("released");
    QTest::addColumn<PlayerCall>("call");
    // Each lambda returns true if the player gave a real answer, so numbers are compared with zero
    // and pointers with null. A new entry has to follow the same sense, because the test requires
    // false from every row.
    const QList<QPair<const char*, PlayerCall>> calls = {
        { "open", [](YWPlayerClass& p) { return p.OpenEx_Player(utf8("h264_aac.mp4"), 0, 0, 0, 0); } },
        { "open disc",
            [](YWPlayerClass& p) { return p.OpenDVD_ExPlayer(utf8("h264_aac.mp4"), 0, 0, 0, 0); } },
        { "play", [](YWPlayerClass& p) { return p.Play_Player(); } },
        { "seek", [](YWPlayerClass& p) { return p.Seek_Player(1000000); } },
        { "frame step", [](YWPlayerClass& p) { return p.FrameStep_Player(1); } },
        { "callback", [](YWPlayerClass& p) { return p.SetVideoFrameHandle_Player(countFrame, &p); } },
        { "has video", [](YWPlayerClass& p) { return p.HasVideo_Player(); } },
        { "video or audio", [](YWPlayerClass& p) { return p.HasVideoAndAudio_Player(); } },
        { "duration", [](YWPlayerClass& p) { return p.GetDuration_Player() != 0; } },
        { "size", [](YWPlayerClass& p) { return p.GetVideoSize_Player() != 0; } },
        { "aspect", [](YWPlayerClass& p) { return p.GetVideoAspectRatio_Player() != 0; } },
        { "capture", [](YWPlayerClass& p) { return p.CaptureVideoImage_Player(0, 0, 0) != nullptr; } },
        { "wave", [](YWPlayerClass& p) { return p.GetAudioWaveData_Player(1) != nullptr; } },
        { "box", [](YWPlayerClass& p) { return p.GetWatermarkImageWidth_Player() != 0.0; } },
        { "edit setter", [](YWPlayerClass& p) { return p.SetVideoRotate_Player(90); } },
        { "batch", [](YWPlayerClass& p) { return p.BeginSettings_Player(); } },
        { "renderer volume", [](YWPlayerClass& p) { return p.SetAudioRendererVolume_Player(50); } },
    };
    // Crosses the 17 calls with both states, which makes 34 rows with names such as "never play"
    // and "released play".
    for (bool released : { false, true }) {
        for (const auto& call : calls) {
            QTest::addRow("%s %s", released ? "released" : "never", call.first) << released << call.second;
        }
    }
}

void tst_YWPlayerClass::withoutHandleNothingAnswers()
{
    QFETCH(bool, released);
    QFETCH(PlayerCall, call);
    YWPlayerClass player;
    if (released) {
        player.Create_Player(true);
        // The open has to succeed first, so that the refusal below comes from the release and not
        // from an unusable file.
        QVERIFY(player.OpenEx_Player(utf8("h264_aac.mp4"), 0, 0, 0, 0));
        QVERIFY(player.IsOpenPlayerSuccess());
        player.Release_Player();
    }
    // The call comes before the state checks, so they also prove that it did not create a handle
    // on the way, which matters most for the two open calls.
    QVERIFY(!call(player));
    QVERIFY(!player.IsCreatePlayer());
    QVERIFY(!player.IsOpenPlayerSuccess());
    QVERIFY(!player.getPlayer());
}

// The packed values need the ull suffix, as shifting a plain int by 32 is undefined. For 320 by
// 240 the expected number is 240 * 2^32 + 320 = 1030792151360.
void tst_YWPlayerClass::sourceQueries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<quint64>("size");
    QTest::addColumn<quint64>("aspect");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<quint64>("duration");
    // Width in the low half, height in the high one.
    QTest::newRow("video and sound") << "h264_aac.mp4" << (240ull << 32 | 320) << (3ull << 32 | 4) << true
                                     << true << 10000000ull;
    // 180 by 144 alone would be 5:4, yet 16:9 is expected: the aspect query has to take the shape
    // of the samples into account, not just the pixel counts.
    QTest::newRow("wide samples") << "aspect_anamorphic.mp4" << (144ull << 32 | 180) << (9ull << 32 | 16)
                                  << true << true << 1000000ull;
    QTest::newRow("video only") << "player_counter_video.mp4" << (120ull << 32 | 160) << (3ull << 32 | 4)
                                << true << false << 3000000ull;
    // Without a picture both packed values are plain zero, the same answer as without a handle.
    QTest::newRow("sound only") << "audio.wav" << 0ull << 0ull << false << true << 3000000ull;
}

void tst_YWPlayerClass::sourceQueries()
{
    QFETCH(QString, file);
    QFETCH(quint64, size);
    QFETCH(quint64, aspect);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(quint64, duration);

    YWPlayerClass player;
    player.Create_Player(true);
    QVERIFY(player.IsCreatePlayer());
    QVERIFY(!player.IsOpenPlayerSuccess());
    // Having a handle is not enough: until a source is open the stream query says no.
    QVERIFY(!player.HasVideoAndAudio_Player());
    QVERIFY(player.OpenEx_Player(utf8(file), 0, 0, 0, 0));
    QVERIFY(player.IsOpenPlayerSuccess());
    // Both sides are brought to quint64 because QCOMPARE wants one type, and uint64_t can be a
    // different one of the same width.
    QCOMPARE(quint64(player.GetVideoSize_Player()), size);
    QCOMPARE(quint64(player.GetVideoAspectRatio_Player()), aspect);
    QCOMPARE(player.HasVideo_Player(), video);
    QCOMPARE(player.HasAudio_Player(), audio);
    // Expected true for the video-only and sound-only rows as well, so despite its name the query
    // means "at least one of the two".
    QVERIFY(player.HasVideoAndAudio_Player());
    // Container durations round to a frame or a sound block.
    QVERIFY2(qAbs(qint64(player.GetDuration_Player()) - qint64(duration)) <= 100000,
        qPrintable(QString::number(player.GetDuration_Player())));
}

void tst_YWPlayerClass::failedOpenKeepsTheHandle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("disc");
    QTest::newRow("missing") << TestEnv::fixturesDir() + "/no such file.mp4" << false;
    QTest::newRow("empty") << TestEnv::fixture("zero_bytes.mp4") << false;
    QTest::newRow("noise") << TestEnv::fixture("random_bytes.mp4") << false;
    QTest::newRow("no index") << TestEnv::fixture("truncated.mp4") << false;
    // The file itself is fine and opens in the other tests; only the disc call has to refuse it.
    QTest::newRow("file as disc") << TestEnv::fixture("h264_aac.mp4") << true;
}

void tst_YWPlayerClass::failedOpenKeepsTheHandle()
{
    QFETCH(QString, path);
    QFETCH(bool, disc);
    YWPlayerClass player;
    player.Create_Player(true);
    QVERIFY(player.OpenEx_Player(utf8("h264_aac.mp4"), 0, 0, 0, 0));
    // Remembered to prove that a failed open neither replaces nor drops the handle.
    void* handle = player.getPlayer();

    const QByteArray bytes = path.toUtf8();
    const bool opened
        = disc ? player.OpenDVD_ExPlayer(bytes, 0, 0, 0, 0) : player.OpenEx_Player(bytes, 0, 0, 0, 0);
    QVERIFY(!opened);
    // The first open had set this flag, so the failed one has to clear it.
    QVERIFY(!player.IsOpenPlayerSuccess());
    QCOMPARE(player.getPlayer(), handle);
    // The surviving handle must still be usable, so another source is opened on it without a new
    // Create_Player.
    QVERIFY(player.OpenEx_Player(utf8("player_counter.mp4"), 0, 0, 0, 0));
    QVERIFY(player.IsOpenPlayerSuccess());
    // The cast to a signed type comes before the subtraction: a duration of 2980000 gives -20000
    // and passes, where unsigned arithmetic would wrap to a huge number.
    QVERIFY(qAbs(qint64(player.GetDuration_Player()) - 3000000) <= 100000);
}

// A borrowed handle is called like an own one, and a release or a new handle only forgets it: its owner
// still plays it, then closes it.
void tst_YWPlayerClass::borrowedHandleStaysWithItsOwner()
{
    void* owned = NcCreate_Player(-1);
    QVERIFY(owned);
    QVERIFY(NcOpenEx_Player(owned, utf8("player_counter.mp4"), 0, 0, 0, 0));
    // Both passes use the same owned handle, so the second one also depends on the first having
    // left it open.
    for (bool replace : { false, true }) {
        YWPlayerClass player;
        player.Borrow_Player(owned);
        // No open call was made through the wrapper: the flag has to follow from the borrowed
        // handle's own state.
        QVERIFY(player.IsOpenPlayerSuccess());
        QCOMPARE(player.getPlayer(), owned);
        QCOMPARE(player.GetDuration_Player(), uint64_t(NcGetDuration_Player(owned)));
        QVERIFY(player.Seek_Player(1000000));
        if (replace) {
            player.Create_Player(true);
            QVERIFY(player.IsCreatePlayer());
            QVERIFY(player.getPlayer() != owned);
        } else {
            player.Release_Player();
            QVERIFY(!player.IsCreatePlayer());
        }
        // Neither stopped nor closed: the owner's player still stands where the seek put it.
        QVERIFY(NcGetDuration_Player(owned) > 0);
        // The seek went to 1000000; the limit leaves 40000 for landing on a slightly earlier
        // picture.
        QVERIFY(NcGetPlayTime_Player(owned) >= 960000);
    }
    NcClose_Player(owned);
    NcRelease_Player(owned);
}

void tst_YWPlayerClass::createReleasesTheOpenHandleFirst()
{
    // The first handle is made once with each flag value, as its replacement must work the same
    // for both.
    for (bool flag : { true, false }) {
        std::atomic<int> oldFrames { 0 };
        YWPlayerClass player;
        player.Create_Player(flag);
        QVERIFY(player.IsCreatePlayer());
        QVERIFY(player.SetVideoFrameHandle_Player(countFrame, &oldFrames));
        QVERIFY(player.OpenEx_Player(utf8("player_counter.mp4"), 0, 0, 0, 0));
        QVERIFY(player.Play_Player());
        // Waits for at least three pictures, so the handle is certainly playing when it is
        // replaced.
        QTRY_VERIFY_WITH_TIMEOUT(oldFrames > 2, TestWait::kMs);

        // The playing handle is stopped and released before the new one exists: no picture of it comes
        // any more, while the new one does its own work.
        player.Create_Player(true);
        // Taken once Create_Player has returned; the comparison at the end of the pass fails if
        // the old handle delivers even one more picture.
        const int framesAtRelease = oldFrames;
        QVERIFY(player.IsCreatePlayer());
        QVERIFY(!player.IsOpenPlayerSuccess());
        QCOMPARE(player.GetDuration_Player(), uint64_t(0));
        std::atomic<int> newFrames { 0 };
        // A separate counter keeps the pictures of the two handles apart.
        QVERIFY(player.SetVideoFrameHandle_Player(countFrame, &newFrames));
        QVERIFY(player.OpenEx_Player(utf8("player_counter.mp4"), 0, 0, 0, 0));
        QVERIFY(player.Seek_Player(1000000));
        QVERIFY(player.Seek_Player(2000000));
        // Checked without waiting and without Play_Player, so each seek has to deliver its picture
        // before it returns.
        QVERIFY(newFrames >= 2);
        QCOMPARE(oldFrames.load(), framesAtRelease);
    }
}

void tst_YWPlayerClass::referencePlaysTheSameSource()
{
    YWPlayerClass original;
    original.Create_Player(true);
    // The reference must report the same size as a source opened at 160 by 120.
    QVERIFY(original.OpenEx_Player(utf8("h264_aac.mp4"), 160, 120, 0, 0));

    YWPlayerClass second;
    // No Create_Player is needed before: the call gives the wrapper a handle of its own, different
    // from the original's.
    QVERIFY(second.Reference_Player(original.getPlayer()));
    QVERIFY(second.IsOpenPlayerSuccess());
    QVERIFY(second.getPlayer() != original.getPlayer());
    QCOMPARE(second.GetDuration_Player(), original.GetDuration_Player());
    QCOMPARE(second.GetVideoSize_Player(), original.GetVideoSize_Player());

    // Released first, the reference leaves the original playing its source.
    second.Release_Player();
    QVERIFY(!second.IsOpenPlayerSuccess());
    QVERIFY(original.Seek_Player(5000000));
    QVERIFY(original.GetDuration_Player() > 0);

    // A reference to nothing leaves no handle.
    QVERIFY(!second.Reference_Player(nullptr));
    QVERIFY(!second.IsCreatePlayer());
    QVERIFY(!second.IsOpenPlayerSuccess());
}

void tst_YWPlayerClass::captureIsABmpOfTheProcessedPicture()
{
    YWPlayerClass player;
    player.Create_Player(true);
    QVERIFY(player.OpenEx_Player(utf8("h264_aac.mp4"), 160, 120, 0, 0));
    // Fetches a picture without starting playback, so there is something to capture.
    QVERIFY(player.Seek_Player(0));
    unsigned char* bmp = player.CaptureVideoImage_Player(0, 0, 0);
    QVERIFY(bmp);
    QCOMPARE(bmp[0], (unsigned char)'B');
    QCOMPARE(bmp[1], (unsigned char)'M');
    // A BMP file stores its whole length at offset 2, which gives the size of a block that comes
    // as a bare pointer.
    const quint32 size = littleEndian32(bmp + 2);
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so anything above means
    // pixel data.
    QVERIFY(size > 54);
    // Decoding makes the image's own copy of the pixels, so it may be measured after the block is
    // freed.
    const QImage image = QImage::fromData(bmp, int(size), "BMP");
    QVERIFY(player.FreeVideoImage_Player(bmp));
    // The size asked for at the open, not the source's 320 by 240.
    QCOMPARE(image.size(), QSize(160, 120));
}

void tst_YWPlayerClass::waveDataIsAWavImage()
{
    YWPlayerClass player;
    player.Create_Player(true);
    QVERIFY(player.OpenEx_Player(utf8("audio.wav"), 0, 0, 0, 0));
    QVERIFY(player.SetTimeInterval_Player(50000));
    QVERIFY(player.EnableAudioWaveData_Player(1));
    QVERIFY(player.Play_Player());
    unsigned char* wave = nullptr;
    // No block may be ready right after playback starts, so the query is repeated until it returns
    // one or time runs out.
    QTRY_VERIFY_WITH_TIMEOUT((wave = player.GetAudioWaveData_Player(1)) != nullptr, TestWait::kMs);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(wave), 4), QByteArray("RIFF"));
    // In a WAV header with a 16-byte format chunk the sample rate is at offset 24 and the length
    // of the sound data at offset 40.
    QCOMPARE(littleEndian32(wave + 24), quint32(44100));
    QVERIFY(littleEndian32(wave + 40) > 0);
    QVERIFY(player.FreeAudioWaveData_Player(wave));
    QVERIFY(player.Pause_Player());
    QVERIFY(player.IsPause_Player());
}

QTEST_GUILESS_MAIN(tst_YWPlayerClass)
#include "tst_YWPlayerClass.moc"
