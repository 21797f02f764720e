#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QMediaElementWindow.h"
#include "QVideoEditingSettings.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VideoShowState.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The edit model on its own and against the real preview player. player_counter.mp4 (160x120, 3 s at
// 25 fps) shows its frame number n as the luma 3n of every pixel, so the picture tells where the player
// stands.

namespace {

constexpr quint64 kSecond = 1000000;

int frameNumberOf(const QColor& colour)
{
    const double luma = colour.green() / 255.0 / 1.164 + 0.0625;
    return int(std::lround(luma * 255.0 / 3.0));
}

QColor centreOf(QMediaElementWindow& window)
{
    const QImage image = window.videoElement()->grabFramebuffer();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Overlays and music with start times of their own, so a test sees which ones move.
VEEditConfig configWithStarts(quint64 trimStart, quint64 trimEnd)
{
    VEEditConfig config;
    config.trimStart = trimStart;
    config.trimEnd = trimEnd;
    config.outputWidth = 160;
    config.outputHeight = 120;
    config.watermark.text.text = "mark";
    config.watermark.text.showStart = 11;
    config.watermark.image.showStart = 12;
    config.effectOverlay.text.showStart = 21;
    config.effectOverlay.image.showStart = 22;
    config.frameOverlay.text.showStart = 31;
    config.frameOverlay.image.showStart = 32;
    config.backgroundAudio.showStart = 41;
    return config;
}

// The five start times the follow flag governs, in a fixed order: three overlays' text and image, music.
QList<quint64> startsOf(const VEEditConfig& c)
{
    return { c.watermark.text.showStart, c.watermark.image.showStart, c.effectOverlay.text.showStart,
        c.effectOverlay.image.showStart, c.frameOverlay.text.showStart, c.frameOverlay.image.showStart,
        c.backgroundAudio.showStart };
}

QList<quint64> allAt(quint64 start)
{
    return QList<quint64>() << start << start << start << start << start << start << start;
}

// The edit window's wiring: a player drawing into a source and a preview window, following the model
// through the sink.
struct Rig
{
    Rig()
    {
        source.resize(160, 120);
        preview.resize(160, 120);
        source.show();
        preview.show();
        manager.setMediaOriginalWindow(&source);
        manager.setMediaPreviewWindow(&preview);
        new EditPreviewSink(&model, &manager, &model);
    }
    bool open(const char* fixture)
    {
        VEEditConfig config;
        config.outputWidth = 160;
        config.outputHeight = 120;
        if (!manager.setPlayFile(TestEnv::fixture(fixture), config, 3))
            return false;
        manager.resizeVideoWindow();
        return true;
    }
    QMediaElementWindow source;
    QMediaElementWindow preview;
    YWPlayerManager manager;
    QVideoEditingSettings model;
};

} // namespace

class tst_QVideoEditingSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutAPlayerSettersOnlyStore();
    void watermarkChangesAreAnnouncedWithoutAPlayer();
    void fullPushReachesThePlayerAndThePicture_data();
    void fullPushReachesThePlayerAndThePicture();
    void trimFromThePlayerFollowsTheFlag_data();
    void trimFromThePlayerFollowsTheFlag();
    void trimRequestReachesThePlayer_data();
    void trimRequestReachesThePlayer();
    void cropDraggedInThePreviewIsARequest();
    void typedSizeKeepsTheTypedSide_data();
    void typedSizeKeepsTheTypedSide();
    void colourChangeReachesOnlyThePreview();
    void aDeletedPlayerIsNoLongerAsked();
};

void tst_QVideoEditingSettings::initTestCase()
{
    TestEnv::isolateHome();
    qRegisterMetaType<QVideoEditingSettings::Section>();
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_QVideoEditingSettings::withoutAPlayerSettersOnlyStore()
{
    QVideoEditingSettings model;
    QVERIFY(!model.sourceFacts());
    QVERIFY(!model.getIsWatermarkAudioStartTime());
    // Queries answer 0 or an empty size.
    QCOMPARE(model.getVideoSize(), QSize(0, 0));
    QCOMPARE(model.getCropMinSize(), QSize(0, 0));
    QCOMPARE(model.getDuration(), 0ull);
    QCOMPARE(model.getPlaylength(), 0ull);
    QVERIFY(model.isReadableSubtitle(QStringLiteral("/nowhere.srt")));
    // No picture to measure a typed size against: nothing written.
    QVERIFY(!model.requestCropSize(QSize(80, 60), true));

    // The push needs a player: without one the overlays keep their own starts.
    VEEditConfig config = configWithStarts(5 * kSecond, 6 * kSecond);
    config.outputWidth = 640;
    config.outputHeight = 360;
    model.setEditConfig(config);
    QCOMPARE(*model.getEditConfig(), config);
    QCOMPARE(model.getTrimStartTime(), 5 * kSecond);
    QCOMPARE(model.getResolutionSize(), QSize(640, 360));

    // Each section comes back as written, deep copies included (equaliser bands, strings).
    VECropSettings crop;
    crop.cropX = 0.25;
    crop.rotation = 90;
    model.setCropSettings(crop);
    VEVideoEffectSettings effect;
    effect.brightness = 30;
    model.setEffectSettings(effect);
    VEWatermarkSettings pack;
    pack.image.file = "/packs/effect.png";
    model.setVideoEffectWkSettings(pack);
    VEWatermarkSettings frame;
    frame.image.file = "/packs/frame.png";
    model.setFrameWkSettings(frame);
    VEAudioSettings audio;
    audio.volume = 150;
    const double freqs[] = { 60, 1000 };
    const double gains[] = { 3, -2 };
    audio.equalize.setBands(freqs, gains, 2);
    model.setAudioSettings(audio);
    VEAudioBackgroundSettings music;
    music.file = "/music/a.mp3";
    model.setAudioBackgroundSettings(music, true);
    VESubtitleSettings style;
    style.size = 40;
    model.setSubtitleSettings(style);
    VESubtitleValue_Info choice;
    choice.subtitleIndex = 2;
    model.setSubtitleInfo(choice);
    VEProgramValueInfo program;
    program.audioType = -1;
    model.setProgramValueInfo(program);
    VEAudioTagInfo tag;
    tag.title = "Title";
    model.setAudioTagInfo(tag);
    QList<EVSubtitleTrack> tracks{ EVSubtitleTrack() };
    model.setSubtitleTrackList(tracks);
    model.setSubtitleTrackList(model.getEditConfig()->subtitleTracks);

    VECropSettings cropOut;
    model.getCropSettings(cropOut);
    QCOMPARE(cropOut, crop);
    VEVideoEffectSettings effectOut;
    model.getEffectSettings(effectOut);
    QCOMPARE(effectOut, effect);
    VEWatermarkSettings packOut, frameOut;
    model.getVideoEffectWkSettings(packOut);
    model.getFrameWkSettings(frameOut);
    QCOMPARE(packOut, pack);
    QCOMPARE(frameOut, frame);
    VEAudioSettings audioOut;
    model.getAudioSettings(audioOut);
    QCOMPARE(audioOut, audio);
    audio.equalize.gains[0] = 9;
    model.getAudioSettings(audioOut);
    QCOMPARE(audioOut.equalize.gains[0], 3.0);
    VEAudioBackgroundSettings musicOut;
    model.getAudioBackgroundSettings(musicOut);
    QCOMPARE(musicOut, music);
    VESubtitleSettings styleOut;
    model.getSubtitleSettings(styleOut);
    QCOMPARE(styleOut, style);
    VESubtitleValue_Info choiceOut;
    model.getSubtitleInfo(choiceOut);
    QCOMPARE(choiceOut, choice);
    VEProgramValueInfo programOut;
    model.getProgramValueInfo(programOut);
    QCOMPARE(programOut, program);
    VEAudioTagInfo tagOut;
    model.getAudioTagInfo(tagOut);
    QCOMPARE(tagOut, tag);
    QCOMPARE(model.getSubtitleTrackList().size(), 1);

    // The trim slot works without a player too; the follow flag moves every start.
    model.setIsWatermarkAudioStartTime(true);
    model.trimTimeChange(7 * kSecond, 8 * kSecond);
    QCOMPARE(model.getTrimStartTime(), 7 * kSecond);
    QCOMPARE(model.getTrimEndTime(), 8 * kSecond);
    QCOMPARE(startsOf(*model.getEditConfig()), allAt(7 * kSecond));

    // setConfigSettings stores the whole configuration as given.
    VEEditConfig plain;
    model.setConfigSettings(plain);
    VEEditConfig out;
    model.getEditConfig(out);
    QCOMPARE(out, plain);
}

void tst_QVideoEditingSettings::watermarkChangesAreAnnouncedWithoutAPlayer()
{
    QVideoEditingSettings model;
    QSignalSpy changed(&model, &QVideoEditingSettings::emitWatermarkSettingsChange);
    VEWatermarkSettings mark;
    mark.text.text = "Hello";
    mark.text.posX = 0.1;
    for (bool withSource : { true, false }) {
        model.setWatermarkSettings(mark, true, withSource);
        QCOMPARE(changed.last().at(0).value<VEWatermarkSettings>(), mark);
    }
    QCOMPARE(changed.count(), 2);

    // A box moved in the preview: stored and announced, nothing sent anywhere.
    mark.text.posX = 0.4;
    model.watermarkRectChange(mark, 5);
    QCOMPARE(changed.count(), 3);
    VEWatermarkSettings stored;
    model.getWatermarkSettings(stored);
    QCOMPARE(stored, mark);
}

void tst_QVideoEditingSettings::fullPushReachesThePlayerAndThePicture_data()
{
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<bool>("trimMode");
    QTest::addColumn<quint64>("playLength");
    QTest::addColumn<int>("shownFrame");
    QTest::newRow("one second from 1 s") << kSecond << 2 * kSecond << true << kSecond << 25;
    QTest::newRow("from 2 s to the end") << 2 * kSecond << 0ull << true << kSecond << 50;
    QTest::newRow("untrimmed plays everything") << 0ull << 0ull << false << 3 * kSecond << 0;
}

void tst_QVideoEditingSettings::fullPushReachesThePlayerAndThePicture()
{
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(bool, trimMode);
    QFETCH(quint64, playLength);
    QFETCH(int, shownFrame);

    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    // Seen first somewhere else, so the push's seek has to move the picture.
    rig.manager.setTrimTime(kSecond / 2, 0);
    QTRY_COMPARE_WITH_TIMEOUT(frameNumberOf(centreOf(rig.preview)), 12, TestWait::kMs);

    QSignalSpy rects(&rig.manager, &YWPlayerManager::emitWatermarkRectChange);
    VEEditConfig config = configWithStarts(start, end);
    config.crop.cropWidth = 0.5;
    config.crop.cropHeight = 0.5;
    rig.model.setEditConfig(config);

    QCOMPARE(rig.manager.getIsTrim(), trimMode);
    QCOMPARE(rig.model.getPlaylength(), playLength);
    QCOMPARE(rig.model.getDuration(), 3 * kSecond);
    QCOMPARE(rig.model.getVideoSize(), QSize(160, 120));
    QCOMPARE(rig.model.getCropMinSize(), rig.manager.getCropMinSize());
    // Image starts and the music start follow the trim start whatever the flag says; text starts stay.
    const VEEditConfig& stored = *rig.model.getEditConfig();
    QCOMPARE(startsOf(stored), (QList<quint64>{ 11, start, 21, start, 31, start, start }));
    // The player keeps the user watermark as its current one (slot 0), measured.
    QCOMPARE(rects.count(), 1);
    VEWatermarkSettings current;
    int slot = -1;
    rig.manager.getCurrentWatermarkSettings(current, slot);
    QCOMPARE(slot, 0);
    QCOMPARE(current.text.text, std::string("mark"));
    QCOMPARE(current.image.showStart, start);
    QVERIFY(current.text.boxWidth > 0);
    // The measured boxes are kept in the model's user watermark.
    QCOMPARE(stored.watermark.text.boxWidth, current.text.boxWidth);
    QCOMPARE(stored.watermark.text.boxHeight, current.text.boxHeight);
    QCOMPARE(stored.watermark.text.showStart, 11ull);
    // The crop the model holds is the player's.
    VECropSettings playerCrop, modelCrop;
    rig.manager.getCropSettings(playerCrop);
    rig.model.getCropSettings(modelCrop);
    QCOMPARE(modelCrop, playerCrop);
    QCOMPARE(modelCrop.cropWidth, 0.5);
    // The player stands at the trim start and shows it (frame 0 is black, below what the luma tells).
    QTRY_COMPARE_WITH_TIMEOUT(rig.manager.getPlayerClass()->GetVideoTime_Player(), start, TestWait::kMs);
    if (shownFrame > 0)
        QTRY_COMPARE_WITH_TIMEOUT(frameNumberOf(centreOf(rig.source)), shownFrame, TestWait::kMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(centreOf(rig.source).green() < 20, TestWait::kMs);
}

void tst_QVideoEditingSettings::trimFromThePlayerFollowsTheFlag_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::newRow("follow, trim") << true << false << 1500000ull << 2500000ull;
    QTest::newRow("follow, reset to 0..0") << true << true << 0ull << 0ull;
    QTest::newRow("stay, trim") << false << false << 1500000ull << 2500000ull;
    QTest::newRow("stay, reset") << false << true << 0ull << 0ull;
}

void tst_QVideoEditingSettings::trimFromThePlayerFollowsTheFlag()
{
    QFETCH(bool, follow);
    QFETCH(bool, reset);
    QFETCH(quint64, start);
    QFETCH(quint64, end);

    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    // Stored without a push, so every start is still the configuration's own.
    VEEditConfig config = configWithStarts(kSecond / 2, 2 * kSecond);
    rig.model.setConfigSettings(config);
    rig.model.setIsWatermarkAudioStartTime(follow);
    const QList<quint64> before = startsOf(config);

    QSignalSpy rects(&rig.manager, &YWPlayerManager::emitWatermarkRectChange);
    if (reset)
        rig.manager.onReset();
    else
        rig.manager.onTrim(start, end);

    QCOMPARE(rig.model.getTrimStartTime(), start);
    QCOMPARE(rig.model.getEditConfig()->trimEnd, end);
    if (follow) {
        QCOMPARE(startsOf(*rig.model.getEditConfig()), allAt(start));
        // The user watermark went to the player again, with its new start.
        QCOMPARE(rects.count(), 1);
        VEWatermarkSettings current;
        int slot = -1;
        rig.manager.getCurrentWatermarkSettings(current, slot);
        QCOMPARE(current.text.showStart, start);
        QCOMPARE(current.image.showStart, start);
    } else {
        QCOMPARE(startsOf(*rig.model.getEditConfig()), before);
        QCOMPARE(rects.count(), 0);
    }
}

void tst_QVideoEditingSettings::trimRequestReachesThePlayer_data()
{
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<quint64>("playLength");
    QTest::newRow("follow, trim") << true << true << kSecond << 2 * kSecond << kSecond;
    QTest::newRow("stay, trim") << false << true << kSecond << 2 * kSecond << kSecond;
    QTest::newRow("follow, reset") << true << false << 0ull << 0ull << 3 * kSecond;
    QTest::newRow("trim to the end") << false << true << 2 * kSecond << 0ull << kSecond;
}

void tst_QVideoEditingSettings::trimRequestReachesThePlayer()
{
    QFETCH(bool, follow);
    QFETCH(bool, trimmed);
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(quint64, playLength);

    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    VEEditConfig config = configWithStarts(kSecond / 2, 2 * kSecond);
    rig.model.setConfigSettings(config);
    rig.model.setIsWatermarkAudioStartTime(follow);
    const QList<quint64> before = startsOf(config);
    QSignalSpy sections(&rig.model, &QVideoEditingSettings::sectionChanged);
    QSignalSpy rects(&rig.manager, &YWPlayerManager::emitWatermarkRectChange);
    QSignalSpy reported(&rig.manager, &YWPlayerManager::emitTrimTimeChange);

    rig.model.requestTrim(start, end, trimmed);

    // The model keeps the range and the trim flag; the player plays that range.
    QCOMPARE(rig.model.getTrimStartTime(), start);
    QCOMPARE(rig.model.getTrimEndTime(), end);
    QCOMPARE(rig.model.getEditConfig()->isTrimmed, trimmed);
    QCOMPARE(rig.manager.getIsTrim(), trimmed);
    QCOMPARE(rig.model.getPlaylength(), playLength);
    QCOMPARE(reported.count(), 1);
    // One announcement: the player's report of the range it was given is not taken as a new one.
    QCOMPARE(sections.count(), 1);
    QCOMPARE(sections.at(0).at(0).value<QVideoEditingSettings::Section>(), QVideoEditingSettings::Trim);
    if (follow) {
        QCOMPARE(startsOf(*rig.model.getEditConfig()), allAt(start));
        QCOMPARE(rects.count(), 1);
        VEWatermarkSettings current;
        int slot = -1;
        rig.manager.getCurrentWatermarkSettings(current, slot);
        QCOMPARE(current.image.showStart, start);
    } else {
        QCOMPARE(startsOf(*rig.model.getEditConfig()), before);
        QCOMPARE(rects.count(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.manager.getPlayerClass()->GetVideoTime_Player(), start, TestWait::kMs);
}

void tst_QVideoEditingSettings::cropDraggedInThePreviewIsARequest()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    QSignalSpy crops(&rig.manager, &YWPlayerManager::emitCropAreaChange);
    QSignalSpy sections(&rig.model, &QVideoEditingSettings::sectionChanged);

    // As a drag step in the preview asks: the model keeps it inside the picture (the pan window as
    // dragged, not fitted again), announces it, and the preview shows what the model kept, once.
    VECropSettings dragged;
    dragged.cropX = 0.1;
    dragged.cropY = 0.2;
    dragged.cropWidth = 0.95;
    dragged.cropHeight = 0.4;
    dragged.panScan = 1;
    dragged.panX = 0.3;
    dragged.panWidth = 0.2;
    emit rig.manager.emitCropDragged(dragged);
    QCOMPARE(crops.count(), 1);
    VECropSettings modelCrop, playerCrop;
    rig.model.getCropSettings(modelCrop);
    rig.manager.getCropSettings(playerCrop);
    QCOMPARE(modelCrop, playerCrop);
    QCOMPARE(modelCrop.cropWidth, 0.9);
    QCOMPARE(modelCrop.panX, 0.3);
    QCOMPARE(modelCrop.panWidth, 0.2);
    QCOMPARE(sections.count(), 1);
    QCOMPARE(sections.last().at(0).value<QVideoEditingSettings::Section>(), QVideoEditingSettings::Crop);

    // A request: settled by the model (held inside the picture), shown once, and the player keeps the
    // model's record.
    VECropSettings typed;
    typed.cropX = 0.3;
    typed.cropWidth = 0.9;
    rig.model.setCropSettings(typed);
    QCOMPARE(crops.count(), 2);
    rig.manager.getCropSettings(playerCrop);
    rig.model.getCropSettings(modelCrop);
    QCOMPARE(modelCrop, playerCrop);
    QCOMPARE(modelCrop.cropWidth, 0.7);
}

void tst_QVideoEditingSettings::typedSizeKeepsTheTypedSide_data()
{
    QTest::addColumn<bool>("widthTyped");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("panWidth");
    QTest::addColumn<double>("panHeight");
    // 160x120 into a 160x90 output: the typed side stays, the other follows 16:9.
    QTest::newRow("width typed") << true << QSize(80, 120) << 0.5 << 0.375;
    QTest::newRow("height typed") << false << QSize(160, 60) << 2.0 / 3 << 0.5;
}

void tst_QVideoEditingSettings::typedSizeKeepsTheTypedSide()
{
    QFETCH(bool, widthTyped);
    QFETCH(QSize, pixels);
    QFETCH(double, panWidth);
    QFETCH(double, panHeight);
    Rig rig;
    VEEditConfig config;
    config.outputWidth = 160;
    config.outputHeight = 90;
    QVERIFY(rig.manager.setPlayFile(TestEnv::fixture("player_counter.mp4"), config, 3));
    rig.manager.resizeVideoWindow();
    VECropSettings pan;
    pan.panScan = 1;
    pan.padEnabled = 1;
    rig.model.setCropSettings(pan);
    rig.model.getCropSettings(pan);
    QSignalSpy crops(&rig.manager, &YWPlayerManager::emitCropAreaChange);

    QVERIFY(rig.model.requestCropSize(pixels, widthTyped));
    VECropSettings kept, shown;
    rig.model.getCropSettings(kept);
    rig.manager.getCropSettings(shown);
    QCOMPARE(crops.count(), 1);
    QCOMPARE(shown, kept);
    QVERIFY2(qAbs(kept.panWidth - panWidth) < 1e-6, qPrintable(QString::number(kept.panWidth)));
    QVERIFY2(qAbs(kept.panHeight - panHeight) < 1e-6, qPrintable(QString::number(kept.panHeight)));
    // The typed window keeps its corner; the next whole crop is fitted automatically again, centred in
    // the crop: the typed side steered one computation only.
    QCOMPARE(kept.panX, pan.panX);
    QCOMPARE(kept.panY, pan.panY);
    rig.model.setCropSettings(kept);
    rig.model.getCropSettings(kept);
    QVERIFY(qAbs(kept.panX - (kept.cropX + (kept.cropWidth - kept.panWidth) / 2)) < 1e-6);
    QVERIFY(qAbs(kept.panY - (kept.cropY + (kept.cropHeight - kept.panHeight) / 2)) < 1e-6);
    QVERIFY(kept.panX > 0.1 || kept.panY > 0.1);
}

void tst_QVideoEditingSettings::colourChangeReachesOnlyThePreview()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    rig.manager.setTrimTime(kSecond, 0);
    QTRY_COMPARE_WITH_TIMEOUT(frameNumberOf(centreOf(rig.preview)), 25, TestWait::kMs);
    // The luma compared below is the source's picture of the same frame, not one still on its way.
    QTRY_COMPARE_WITH_TIMEOUT(frameNumberOf(centreOf(rig.source)), 25, TestWait::kMs);
    const int sourceLuma = centreOf(rig.source).green();

    VEVideoEffectSettings effect;
    effect.brightness = 60;
    rig.model.setEffectSettings(effect);
    QTRY_VERIFY_WITH_TIMEOUT(centreOf(rig.preview).green() > sourceLuma + 20, TestWait::kMs);
    QCOMPARE(centreOf(rig.source).green(), sourceLuma);
}

void tst_QVideoEditingSettings::aDeletedPlayerIsNoLongerAsked()
{
    QVideoEditingSettings model;
    {
        Rig rig;
        QVERIFY(rig.open("player_counter.mp4"));
        new EditPreviewSink(&model, &rig.manager, &model);
        QCOMPARE(model.getDuration(), 3 * kSecond);
    }
    QVERIFY(!model.sourceFacts());
    QCOMPARE(model.getDuration(), 0ull);
    VEEditConfig config = configWithStarts(kSecond, 0);
    model.setEditConfig(config);
    QCOMPARE(startsOf(*model.getEditConfig()), startsOf(config));
}

QTEST_MAIN(tst_QVideoEditingSettings)
#include "tst_QVideoEditingSettings.moc"
