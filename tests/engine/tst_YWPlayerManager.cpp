#include "NorvaCodec.h"
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "ReferenceLuma.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VideoShowState.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include "VEEditConfig.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>

// The preview controller on the real library, wired as the edit window wires it: two picture windows on
// the OpenGL surface, the generated fixtures, SDL's dummy audio device. player_counter.mp4 (160x120, 3 s at
// 25 fps) shows its frame number n as the luma 3n of every pixel.

Q_DECLARE_METATYPE(unsigned char*)

namespace {

constexpr quint64 kFrame = 40000;

VEEditConfig outputOf(int width, int height)
{
    VEEditConfig config;
    config.outputWidth = width;
    config.outputHeight = height;
    return config;
}

// The frame number a player_counter.mp4 picture shows, from its luma through the BT.601 conversion.
int frameNumberOf(const QColor& colour)
{
    const double luma = colour.green() / 255.0 / 1.164 + 0.0625;
    return int(std::lround(luma * 255.0 / 3.0));
}

// The frame number the window's surface shows now (GUI thread).
int shownFrame(QMediaElementWindow& window)
{
    const QImage image = window.videoElement()->grabFramebuffer();
    return frameNumberOf(image.pixelColor(image.width() / 2, image.height() / 2));
}

// Whether the window's surface shows a planar picture of that size whose luma is the given one, within
// rounding (GUI thread).
bool showsLuma(QMediaElementWindow& window, const QByteArray& luma, int width, int height)
{
    const VideoFrameCopy& shown = window.videoElement()->state().shownFrame;
    return !shown.isClear() && shown.layout == VideoFrameCopy::Planar && shown.width == width
        && shown.height == height
        && ReferenceLuma::matches(shown.plane0.get(), shown.lineSize0, width, height, luma);
}

struct Rig
{
    Rig()
    {
        source.resize(320, 240);
        preview.resize(320, 240);
        source.show();
        preview.show();
        manager.setMediaOriginalWindow(&source);
        manager.setMediaPreviewWindow(&preview);
        // The first composition of a window builds Mesa's shaders, which holds the GUI thread for seconds
        // on a loaded machine or under ThreadSanitizer: a 3 s play started before it can end before the
        // transport's timers get a turn.
        drawn = QTest::qWaitFor(
            [this] { return sourceSwaps.count() > 0 && previewSwaps.count() > 0; }, TestWait::kMs);
    }
    QMediaElementWindow source;
    QMediaElementWindow preview;
    YWPlayerManager manager;
    QSignalSpy sourceSwaps { source.videoElement(), &QOpenGLWidget::frameSwapped };
    QSignalSpy previewSwaps { preview.videoElement(), &QOpenGLWidget::frameSwapped };
    // Both windows composed once.
    bool drawn = false;
};

} // namespace

class tst_YWPlayerManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openShapesTheWindowsAndDeliversFrames();
    void failedOpenThenANewOne();
    void playsToTheEnd();
    void leadOfSoundShowsTheFirstPicture();
    void seekBySliderAndBadFractions();
    void oneStepIsOneFrame();
    void trimChapterAndReset();
    void trimPlayStopsAtItsEnd();
    void trimPlayResumesWithoutSeeking();
    void audioOnlySendsWholeWaveBlocks();
    void snapshotsAtTheProcessedSize_data();
    void snapshotsAtTheProcessedSize();
    void adoptingAHandle();
    void framesInEitherFormat_data();
    void framesInEitherFormat();
};

void tst_YWPlayerManager::initTestCase()
{
    TestEnv::isolateHome();
    qRegisterMetaType<unsigned char*>("unsigned char*");
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_YWPlayerManager::openShapesTheWindowsAndDeliversFrames()
{
    Rig rig;
    QSignalSpy video(&rig.manager, &YWPlayerManager::emitIsHaveVideo);
    QSignalSpy change(&rig.manager, &YWPlayerManager::emitPlayerChange);
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(320, 180), 3));
    QCOMPARE(video.count(), 1);
    QCOMPARE(video.at(0).at(0).toBool(), true);
    QCOMPARE(change.count(), 1);
    QCOMPARE(rig.manager.getVideoSize(), quint64(160) | quint64(120) << 32);
    QCOMPARE(rig.manager.getDuration(), 3000000ull);
    // The edit window's preview panel answers the change by shaping the windows.
    rig.manager.resizeVideoWindow();
    QCOMPARE(rig.source.videoWidth() * 3, rig.source.videoHeight() * 4);
    QCOMPARE(rig.preview.videoWidth(), 320);
    QCOMPARE(rig.preview.videoHeight(), 180);
    // Paused, the picture refresh delivers to both windows: the source at its own size, the preview at
    // the output's.
    QTRY_COMPARE_WITH_TIMEOUT(rig.source.videoElement()->state().frameWidth, 160, TestWait::kMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.preview.videoElement()->state().frameWidth, 320, TestWait::kMs);
    QCOMPARE(rig.preview.videoElement()->state().frameHeight, 180);
}

void tst_YWPlayerManager::failedOpenThenANewOne()
{
    Rig rig;
    QSignalSpy finish(&rig.manager, &YWPlayerManager::emitPlayFinish);
    QSignalSpy time(&rig.manager, &YWPlayerManager::emitPlayTime);
    for (const char* broken : { "random_bytes.mp4", "zero_bytes.mp4", "missing.mp4" }) {
        QVERIFY2(!rig.manager.setPlayFile(TestEnv::fixture(broken), outputOf(320, 240), 3), broken);
        QCOMPARE(time.last().at(0).toString(), QString("00:00:00 / 00:00:00"));
        QCOMPARE(rig.manager.getPlaylength(), 0ull);
    }
    QCOMPARE(finish.count(), 3);
    rig.manager.onPlay();
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(320, 240), 3));
    QCOMPARE(rig.manager.getPlaylength(), 3000000ull);
    QTRY_VERIFY_WITH_TIMEOUT(rig.source.videoElement()->state().uploadedFrames > 0, TestWait::kMs);
}

void tst_YWPlayerManager::playsToTheEnd()
{
    Rig rig;
    QVERIFY(rig.drawn);
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
    // The still picture first, drawn once: a surface's first planar picture builds its YUV program and
    // its first draw compiles the shader, each holding the GUI thread (where a timer samples the progress)
    // for as long as a first composition does.
    QTRY_VERIFY_WITH_TIMEOUT(rig.source.videoElement()->state().uploadedFrames > 0
            && rig.preview.videoElement()->state().uploadedFrames > 0,
        TestWait::kMs);
    rig.source.videoElement()->grabFramebuffer();
    rig.preview.videoElement()->grabFramebuffer();
    QSignalSpy state(&rig.manager, QOverload<bool>::of(&YWPlayerManager::emitPlayState));
    QSignalSpy progress(&rig.manager, &YWPlayerManager::emitPlayProgress);
    QSignalSpy finish(&rig.manager, &YWPlayerManager::emitPlayFinish);
    QSignalSpy time(&rig.manager, &YWPlayerManager::emitPlayTime);
    rig.manager.onPlay();
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(finish.count() == 1, TestWait::kMs);
    // Positions rose through the play; the stop reports 0 at the end.
    double previous = 0;
    bool sawInside = false;
    for (int i = 0; i + 1 < progress.count(); ++i) {
        const double value = progress.at(i).at(0).toDouble();
        QVERIFY2(value >= previous && value <= 1.0, qPrintable(QString::number(value)));
        sawInside = sawInside || (value > 0.0 && value < 1.0);
        previous = value;
    }
    QVERIFY(sawInside);
    QCOMPARE(progress.last().at(0).toDouble(), 0.0);
    QCOMPARE(time.last().at(0).toString(), QString("00:00:00 / 00:00:03"));
    // Played once more, a finished source starts again from the beginning.
    rig.manager.onPlay();
    QTRY_VERIFY_WITH_TIMEOUT(progress.last().at(0).toDouble() > 0.0, TestWait::kMs);
    QVERIFY(progress.last().at(0).toDouble() < 0.5);
    rig.manager.onPause();
    QCOMPARE(state.last().at(0).toBool(), false);
}

// The edit window opens its source and plays it at once: a source whose picture starts after its sound
// (picture_after_sound.mkv: a 64 x 48 counter from 6 s on) shows its first picture in both windows while
// the lead of sound plays, as the output holds it there, not only from the picture's start on.
void tst_YWPlayerManager::leadOfSoundShowsTheFirstPicture()
{
    Rig rig;
    QVERIFY(rig.drawn);
    const QString late = TestEnv::fixture("picture_after_sound.mkv");
    const QByteArray first = ReferenceLuma::firstPicture(late, 64, 48);
    QVERIFY(!first.isEmpty());
    QVERIFY(rig.manager.setPlayFile(late, outputOf(64, 48), 3));
    rig.manager.onPlay();
    QTRY_VERIFY_WITH_TIMEOUT(
        showsLuma(rig.source, first, 64, 48) && showsLuma(rig.preview, first, 64, 48), TestWait::kMs);
    const uint64_t shownAt = rig.manager.getPlayerClass()->GetPlayTime_Player();
    QVERIFY(!rig.manager.getPlayerClass()->IsPause_Player());
    // Long before the picture's start.
    QVERIFY2(shownAt < 5000000, qPrintable(QString::number(shownAt)));
}

void tst_YWPlayerManager::seekBySliderAndBadFractions()
{
    Rig rig;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
    QSignalSpy time2(&rig.manager, &YWPlayerManager::emitPlayTime2);
    YWPlayerClass* player = rig.manager.getPlayerClass();
    rig.manager.beginAsyncSeek();
    rig.manager.progressValueChange(0.5);
    rig.manager.endAsyncSeek();
    QCOMPARE(time2.last().at(0).toString(), QString("00:00:01.500 / 00:00:03.000"));
    // The picture that covers 1.5 s.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetVideoTime_Player(), 1480000ull, TestWait::kMs);
    // Fractions outside 0..1 or not finite stay inside the source.
    const struct
    {
        double fraction;
        quint64 time;
    } cases[] = { { 2.0, 3000000 }, { -1.0, 0 }, { std::nan(""), 0 }, { INFINITY, 0 } };
    for (const auto& c : cases) {
        rig.manager.progressValueChange(c.fraction);
        QCOMPARE(time2.last().at(0).toString(),
            QString("00:00:0%1.000 / 00:00:03.000").arg(c.time / 1000000));
    }
}

void tst_YWPlayerManager::oneStepIsOneFrame()
{
    Rig rig;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
    YWPlayerClass* player = rig.manager.getPlayerClass();
    QSignalSpy percent(&rig.manager, &YWPlayerManager::emitStartEndProgressValue);
    QSignalSpy trimState(&rig.manager, &YWPlayerManager::emitTrimPlayState);
    QVERIFY(player->Pause_Player() || player->IsPause_Player());
    // Seek to 1 s, then step: each step moves one frame.
    rig.manager.onNextStep(true, 1.0f / 3.0f);
    quint64 time = player->GetVideoTime_Player();
    QVERIFY2(time >= 1000000 && time <= 1000000 + kFrame, qPrintable(QString::number(time)));
    for (int i = 0; i < 3; ++i) {
        rig.manager.onNextStep(false, 0);
        QCOMPARE(player->GetVideoTime_Player(), time + kFrame);
        time += kFrame;
        QVERIFY(std::fabs(percent.last().at(0).toFloat() - float(time) * 100.0f / 3000000.0f) < 0.01f);
    }
    rig.manager.onPreviousStep(false, float(time) / 3000000.0f);
    QCOMPARE(player->GetVideoTime_Player(), time - kFrame);
    // The source window shows the frame stepped to.
    const int expected = int((time - kFrame) / kFrame);
    QTRY_COMPARE_WITH_TIMEOUT(shownFrame(rig.source), expected, TestWait::kMs);

    // A step while playing pauses first and ends trim playback.
    rig.manager.onPlay();
    rig.manager.onNextStep(false, 0);
    QVERIFY(player->IsPause_Player());
    QCOMPARE(trimState.last().at(0).toBool(), false);

    // At the range start no step back: the picture is the start's.
    rig.manager.onTrim(1000000, 2000000);
    rig.manager.onPreviousStep(true, 0.0f);
    QCOMPARE(player->GetVideoTime_Player(), 1000000ull);
    QCOMPARE(percent.last().at(0).toFloat(), 0.0f);
}

void tst_YWPlayerManager::trimChapterAndReset()
{
    Rig rig;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
    QSignalSpy trim(&rig.manager, &YWPlayerManager::emitTrimTimeChange);
    QSignalSpy time(&rig.manager, &YWPlayerManager::emitPlayTime);
    rig.manager.onTrim(1000000, 2500000);
    QVERIFY(rig.manager.getIsTrim());
    QCOMPARE(trim.last().at(0).value<uint64_t>(), uint64_t(1000000));
    QCOMPARE(trim.last().at(1).value<uint64_t>(), uint64_t(2500000));
    QCOMPARE(rig.manager.getPlaylength(), 1500000ull);
    QCOMPARE(time.last().at(0).toString(), QString("00:00:00 / 00:00:01"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.manager.getPlayerClass()->GetVideoTime_Player(), 1000000ull, TestWait::kMs);
    rig.manager.onTrimChapter(2000000, 0);
    QCOMPARE(rig.manager.getPlaylength(), 1000000ull);
    QCOMPARE(trim.last().at(1).value<uint64_t>(), uint64_t(0));
    // A range past the end of the source has no length, and its fractions no division by it.
    rig.manager.onTrim(5000000, 0);
    QCOMPARE(rig.manager.getPlaylength(), 0ull);
    rig.manager.progressValueChange(0.5);
    rig.manager.onNextStep(true, 0.5f);
    rig.manager.onReset();
    QVERIFY(!rig.manager.getIsTrim());
    QCOMPARE(trim.last().at(0).value<uint64_t>(), uint64_t(0));
    QCOMPARE(trim.last().at(1).value<uint64_t>(), uint64_t(0));
    QCOMPARE(rig.manager.getPlaylength(), 3000000ull);
    QCOMPARE(time.last().at(0).toString(), QString("00:00:00 / 00:00:03"));
    QCOMPARE(trim.count(), 4);
}

void tst_YWPlayerManager::trimPlayStopsAtItsEnd()
{
    Rig rig;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
    rig.manager.onTrim(1000000, 2000000);
    QSignalSpy trimState(&rig.manager, &YWPlayerManager::emitTrimPlayState);
    QSignalSpy progress(&rig.manager, &YWPlayerManager::emitPlayProgress);
    QSignalSpy time2(&rig.manager, &YWPlayerManager::emitPlayTime2);
    // The second half of the range: 1.5 s to 2 s.
    rig.manager.onTrimPlay(0.5f, 1.0f);
    QCOMPARE(trimState.count(), 1);
    QCOMPARE(trimState.at(0).at(0).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(trimState.count() == 2, TestWait::kMs);
    QCOMPARE(trimState.at(1).at(0).toBool(), false);
    QCOMPARE(progress.last().at(0).toDouble(), 1.0);
    QCOMPARE(time2.last().at(0).toString(), QString("00:00:01.000 / 00:00:01.000"));
    YWPlayerClass* player = rig.manager.getPlayerClass();
    QVERIFY(player->IsPause_Player());
    // Paused on the range's last frame.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetVideoTime_Player(), 2000000ull, TestWait::kMs);
    QTRY_COMPARE_WITH_TIMEOUT(shownFrame(rig.source), 50, TestWait::kMs);
    // Positions in the range are reported relative to its start.
    for (int i = 0; i < progress.count(); ++i)
        QVERIFY(progress.at(i).at(0).toDouble() >= 0.5 - 0.1);
}

void tst_YWPlayerManager::trimPlayResumesWithoutSeeking()
{
    Rig rig;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
    YWPlayerClass* player = rig.manager.getPlayerClass();
    rig.manager.onTrimPlay(0.0f, 0.9f);
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayTime_Player() > 500000, TestWait::kMs);
    rig.manager.onTrimPause();
    const quint64 paused = player->GetVideoTime_Player();
    QVERIFY(paused > 400000);
    // Resumed: on from where it paused, not from the start.
    rig.manager.onTrimPlay(0.0f, 0.9f);
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayTime_Player() > paused, TestWait::kMs);
    QVERIFY(player->GetPlayTime_Player() >= paused);
    // After a plain pause it seeks to the start again.
    rig.manager.onPause();
    rig.manager.onTrimPlay(0.0f, 0.9f);
    rig.manager.onTrimPause();
    QVERIFY(player->GetVideoTime_Player() < paused);
}

void tst_YWPlayerManager::audioOnlySendsWholeWaveBlocks()
{
    Rig rig;
    QVERIFY(rig.drawn);
    QSignalSpy video(&rig.manager, &YWPlayerManager::emitIsHaveVideo);
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("audio.m4a"), outputOf(320, 240), 3));
    QCOMPARE(video.last().at(0).toBool(), false);
    // The level view reads length 16-bit values from the block during the signal; check in the slot that
    // they all lie in the block (the WAV header's own sizes).
    int blocks = 0;
    bool inside = true;
    connect(&rig.manager, &YWPlayerManager::emitAudioData, this, [&](unsigned char* data, int length) {
        if (!data)
            return;
        ++blocks;
        const quint32 rate = qFromLittleEndian<quint32>(data + 24);
        const quint32 bytes = qFromLittleEndian<quint32>(data + 40);
        inside = inside && memcmp(data, "RIFF", 4) == 0 && rate > 0 && quint32(length) * 2 == 44 + bytes;
    });
    rig.manager.onPlay();
    QTRY_VERIFY_WITH_TIMEOUT(blocks >= 3, TestWait::kMs);
    rig.manager.onStop();
    QVERIFY(inside);
}

void tst_YWPlayerManager::snapshotsAtTheProcessedSize_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("readAs");
    QTest::newRow("PNG") << "PNG" << QByteArray("png");
    QTest::newRow("JPG") << "JPG" << QByteArray("jpeg");
}

void tst_YWPlayerManager::snapshotsAtTheProcessedSize()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, readAs);
    Rig rig;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(320, 240), 3));
    rig.manager.progressValueChange(0.5);
    QTRY_COMPARE_WITH_TIMEOUT(rig.manager.getPlayerClass()->GetVideoTime_Player(), 1480000ull, TestWait::kMs);
    QTemporaryDir dir;
    const QString path = dir.filePath("ScreenCapture_1." + format.toLower());
    QVERIFY(rig.manager.captureImage(path, format));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), readAs);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(320, 240));
    QCOMPARE(frameNumberOf(image.pixelColor(160, 120)), 37);
    // A folder that is missing: false and no file.
    QVERIFY(!rig.manager.captureImage(dir.filePath("missing/shot.png"), "PNG"));
    QVERIFY(!QFile::exists(dir.filePath("missing")));
}

void tst_YWPlayerManager::adoptingAHandle()
{
    YWPlayerClass owner;
    owner.Create_Player(true);
    QVERIFY(owner.OpenEx_Player(TestEnv::fixture("player_counter.mp4").toUtf8().constData(), 0, 0, 0, 0));
    Rig rig;
    QSignalSpy change(&rig.manager, &YWPlayerManager::emitPlayerChange);
    rig.manager.setIsM4VPlayer(true);
    QVERIFY(rig.manager.setPlayer(owner.getPlayer(), 320, 240, 3));
    QCOMPARE(change.count(), 1);
    QCOMPARE(rig.manager.getDuration(), 3000000ull);
    // The adopted handle keeps its owner's picture size; the preview window takes the output's shape.
    rig.manager.resizeVideoWindow();
    QCOMPARE(rig.preview.videoWidth(), 320);
    QTRY_COMPARE_WITH_TIMEOUT(rig.preview.videoElement()->state().frameWidth, 160, TestWait::kMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.source.videoElement()->state().uploadedFrames > 0, TestWait::kMs);
    // The owner's handle is not touched by the controller's release.
    QVERIFY(owner.IsCreatePlayer());
}

void tst_YWPlayerManager::framesInEitherFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("planar YUV") << int(NC_FRAME_FORMAT_YUV420P);
    QTest::newRow("packed BGRA") << int(NC_FRAME_FORMAT_BGRA);
}

void tst_YWPlayerManager::framesInEitherFormat()
{
    QFETCH(int, format);
    static int formats[1];
    formats[0] = format;
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 1));
    {
        Rig rig;
        QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), outputOf(160, 120), 3));
        rig.manager.progressValueChange(2.0 / 3.0);
        // Frame 50 of the counter, whichever layout carried it.
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(rig.source), 50, TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(rig.preview), 50, TestWait::kMs);
        const VideoShowState& state = rig.source.videoElement()->state();
        QVERIFY(format == NC_FRAME_FORMAT_BGRA ? state.rgbTexture != 0 : state.yTexture != 0);
    }
    static const int both[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetVideoFrameFormats_Global(both, 2));
}

QTEST_MAIN(tst_YWPlayerManager)
#include "tst_YWPlayerManager.moc"
