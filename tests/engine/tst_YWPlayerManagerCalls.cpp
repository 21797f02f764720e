#include "NcRecorder.h"
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include "VEEditConfig.h"
#include "VEProgramValueInfo.h"
#include "VESubtitleSettings.h"
#include "VESubtitleValue_Info.h"
#include "VEVideoEffectSettings.h"
#include "TestWait.h"

#include <QSignalSpy>
#include <QTest>

#include <QTemporaryDir>

#include <thread>

// The preview controller against the recording stand-in of the media library: the order of the calls it
// makes, the fallbacks when the library refuses, and what it does without a handle. Behaviour on the real
// library is in tst_YWPlayerManager.

Q_DECLARE_METATYPE(unsigned char*)

namespace {

// The calls of the given functions only, in order.
QStringList only(const QStringList& functions)
{
    QStringList result;
    for (const QString& call : NcRecorder::calls())
        if (functions.contains(call.left(call.indexOf('('))))
            result << call;
    return result;
}

// Intervals of the controller's running timers, sorted.
QList<int> activeIntervals(const QObject& manager)
{
    QList<int> intervals;
    for (const QTimer* timer : manager.findChildren<QTimer*>())
        if (timer->isActive())
            intervals << timer->interval();
    std::sort(intervals.begin(), intervals.end());
    return intervals;
}

int indexOf(const QString& call)
{
    return NcRecorder::calls().indexOf(call);
}

VEEditConfig config(int width, int height)
{
    VEEditConfig config;
    config.outputWidth = width;
    config.outputHeight = height;
    return config;
}

VEWatermarkSettings overlay(const char* text, const char* file)
{
    VEWatermarkSettings settings;
    settings.text.text = text;
    settings.text.font = "@Mincho";
    settings.image.file = file;
    return settings;
}

} // namespace

class tst_YWPlayerManagerCalls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openSequence();
    void infoFollowsTheSource();
    void failedOpenThenANewOne();
    void adoptingAHandle();
    void withoutHandleNothingIsCalled();
    void overlaySourceOrNot_data();
    void overlaySourceOrNot();
    void currentOverlayMeasuring();
    void subtitleIndexTable_data();
    void subtitleIndexTable();
    void programValueFallbacks_data();
    void programValueFallbacks();
    void subtitleStyleKeepsTheFont();
    void editConfigSequence();
    void waveBlocksOnlyFromTheTimer();
    void captureFailuresWriteNothing();
    void destructorReleasesThePlayerFirst();
    void framesByFormat_data();
    void framesByFormat();
    void windowChangesReRegister();
};

void tst_YWPlayerManagerCalls::init()
{
    qRegisterMetaType<unsigned char*>("unsigned char*");
    NcRecorder::reset();
}

void tst_YWPlayerManagerCalls::openSequence()
{
    YWPlayerManager manager;
    QSignalSpy video(&manager, &YWPlayerManager::emitIsHaveVideo);
    QSignalSpy change(&manager, &YWPlayerManager::emitPlayerChange);
    VEEditConfig edit = config(320, 240);
    edit.programValue.ProgramIndex = 1;
    QVERIFY(manager.setPlayFile("/a/b.mp4", edit, 3));
    QCOMPARE(NcRecorder::calls(),
        QStringList() << "NcCreate_Player(-1)"
                      << "NcIsCompleted_Player()"
                      << "NcStop_Player()"
                      << "NcOpenEx_Player(/a/b.mp4, 320, 240, 0, 0)"
                      << "NcSetProgrIndex_Player(1)"
                      << "NcCreate_Info(-1)"
                      << "NcOpen_Info(/a/b.mp4)"
                      << "NcSetVideoWatermarkMaxCount_Player(3)"
                      << "NcSetTimeInterval_Player(50000)"
                      << "NcSeek_Player(0)"
                      << "NcSetVideoFrameHandle_Player(callback, user)"
                      << "NcSetOriginalVideoFrameHandle_Player(callback, user)"
                      << "NcSetAudioVolume_Player(100)"
                      << "NcSetAudioRendererVolume_Player(100)"
                      << "NcHasVideo_Player()"
                      << "NcEnableAudioWaveData_Player(0)");
    QCOMPARE(video.count(), 1);
    QCOMPARE(video.at(0).at(0).toBool(), true);
    QCOMPARE(change.count(), 1);
    QCOMPARE(manager.getResolutionSize(), quint64(320) | quint64(240) << 32);

    // A disc opens as a disc, and the program is set whatever the open answered.
    NcRecorder::reset();
    NcRecorder::script("NcOpenDVD_ExPlayer", { 0 });
    edit.isDisc = true;
    QVERIFY(!manager.setPlayFile("/disc", edit, 3));
    QCOMPARE(only({ "NcOpenDVD_ExPlayer", "NcOpenEx_Player", "NcSetProgrIndex_Player" }),
        QStringList() << "NcOpenDVD_ExPlayer(/disc, 320, 240, 0, 0)"
                      << "NcSetProgrIndex_Player(1)");

    // The four-argument open sets no program.
    NcRecorder::reset();
    QVERIFY(manager.setPlayFile("/a/c.mp4", 640, 360, 2));
    QCOMPARE(only({ "NcOpenEx_Player", "NcSetProgrIndex_Player", "NcSetVideoWatermarkMaxCount_Player" }),
        QStringList() << "NcOpenEx_Player(/a/c.mp4, 640, 360, 0, 0)"
                      << "NcSetVideoWatermarkMaxCount_Player(2)");
}

void tst_YWPlayerManagerCalls::infoFollowsTheSource()
{
    YWPlayerManager manager;
    const QStringList infoCalls = { "NcOpen_Info", "NcOpenDVD_Info", "NcRelease_Info" };
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    // The same source keeps its info handle; another one opens it afresh.
    QCOMPARE(only(infoCalls), QStringList() << "NcOpen_Info(/a.mp4)");
    NcRecorder::reset();
    QVERIFY(manager.setPlayFile("/b.mp4", config(64, 48), 3));
    QCOMPARE(only(infoCalls), QStringList() << "NcRelease_Info()" << "NcOpen_Info(/b.mp4)");
    NcRecorder::reset();
    VEEditConfig disc = config(64, 48);
    disc.isDisc = true;
    QVERIFY(manager.setPlayFile("/b.mp4", disc, 3));
    QCOMPARE(only(infoCalls), QStringList() << "NcRelease_Info()" << "NcOpenDVD_Info(/b.mp4)");
    // An info open that failed is tried again next time.
    NcRecorder::reset();
    NcRecorder::script("NcOpen_Info", { 0 });
    QVERIFY(manager.setPlayFile("/c.mp4", config(64, 48), 3));
    QVERIFY(manager.setPlayFile("/c.mp4", config(64, 48), 3));
    QCOMPARE(only({ "NcOpen_Info" }), QStringList() << "NcOpen_Info(/c.mp4)" << "NcOpen_Info(/c.mp4)");
}

void tst_YWPlayerManagerCalls::failedOpenThenANewOne()
{
    YWPlayerManager manager;
    QSignalSpy finish(&manager, &YWPlayerManager::emitPlayFinish);
    QSignalSpy progress(&manager, &YWPlayerManager::emitPlayProgress);
    QSignalSpy time(&manager, &YWPlayerManager::emitPlayTime);
    QSignalSpy time2(&manager, &YWPlayerManager::emitPlayTime2);
    QSignalSpy change(&manager, &YWPlayerManager::emitPlayerChange);
    NcRecorder::script("NcOpenEx_Player", { 0 });
    QVERIFY(!manager.setPlayFile("/broken.mp4", config(64, 48), 3));
    QCOMPARE(NcRecorder::count("NcRelease_Player"), 1);
    QCOMPARE(NcRecorder::count("NcOpen_Info"), 0);
    QCOMPARE(finish.count(), 1);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toDouble(), 0.0);
    QCOMPARE(time.at(0).at(0).toString(), QString("00:00:00 / 00:00:00"));
    QCOMPARE(time2.at(0).at(0).toString(), QString("00:00:00.000 / 00:00:00.000"));
    QCOMPARE(change.count(), 0);
    QVERIFY(!manager.getPlayerClass()->IsCreatePlayer());

    NcRecorder::reset();
    QVERIFY(manager.setPlayFile("/good.mp4", config(64, 48), 3));
    QCOMPARE(NcRecorder::count("NcCreate_Player"), 1);
    QCOMPARE(change.count(), 1);
}

void tst_YWPlayerManagerCalls::adoptingAHandle()
{
    YWPlayerManager manager;
    QSignalSpy change(&manager, &YWPlayerManager::emitPlayerChange);
    manager.setIsM4VPlayer(true);
    QVERIFY(!manager.setPlayer(nullptr, 64, 48, 3));
    QCOMPARE(change.count(), 0);
    NcRecorder::reset();
    QVERIFY(manager.setPlayer(reinterpret_cast<void*>(0x10), 320, 240, 3));
    // No stop and no program: the handle plays on as its owner set it.
    const QStringList calls = NcRecorder::calls();
    QCOMPARE(calls.mid(calls.indexOf("NcReference_Player(player)")).filter("NcStop_Player").size(), 0);
    QCOMPARE(NcRecorder::count("NcSetProgrIndex_Player"), 0);
    QCOMPARE(only({ "NcReference_Player", "NcOpenWithPlayer_Info", "NcSetVideoWatermarkMaxCount_Player" }),
        QStringList() << "NcReference_Player(player)"
                      << "NcOpenWithPlayer_Info(player)"
                      << "NcSetVideoWatermarkMaxCount_Player(3)");
    QCOMPARE(change.count(), 1);
    QCOMPARE(manager.getResolutionSize(), quint64(320) | quint64(240) << 32);
}

void tst_YWPlayerManagerCalls::withoutHandleNothingIsCalled()
{
    YWPlayerManager manager;
    QSignalSpy state(&manager, QOverload<bool>::of(&YWPlayerManager::emitPlayState));
    QSignalSpy finish(&manager, &YWPlayerManager::emitPlayFinish);
    QSignalSpy rect(&manager, &YWPlayerManager::emitWatermarkRectChange);
    QSignalSpy crop(&manager, &YWPlayerManager::emitCropAreaChange);
    QSignalSpy trim(&manager, &YWPlayerManager::emitTrimTimeChange);
    manager.onPlay();
    manager.onStop();
    manager.progressValueChange(0.5);
    manager.beginAsyncSeek();
    manager.endAsyncSeek();
    manager.onTrimPlay(0.1f, 0.2f);
    manager.onPreviousStep(true, 0.5f);
    manager.onNextStep(true, 0.5f);
    manager.onTrim(1000000, 2000000);
    manager.onReset();
    manager.videoNextStep();
    manager.updateTime();
    manager.updataScreen();
    manager.audioDataChanged();
    manager.setSoundVolume(50);
    manager.setTrimTime(1, 2);
    manager.resizeVideoWindow();
    manager.setVideoEffectSettings(VEVideoEffectSettings());
    manager.setSubtitleSettings(VESubtitleSettings());
    manager.setProgramValueInfo(VEProgramValueInfo());
    manager.setSubtitleValueInfo(VESubtitleValue_Info());
    manager.setCropSettings(VECropSettings());
    manager.setEditConfig(VEEditConfig());
    manager.setWatermarkSettingsList({ VEWatermarkSettings() });
    QVERIFY(!manager.captureImage(QDir::temp().filePath("never.png"), "PNG"));
    QCOMPARE(NcRecorder::calls(), QStringList());
    QCOMPARE(manager.getPlaylength(), 0ull);
    QCOMPARE(manager.getDuration(), 0ull);
    QCOMPARE(manager.getVideoSize(), quint64(0));
    QCOMPARE(crop.count(), 0);
    QCOMPARE(trim.count(), 0);
    QCOMPARE(finish.count(), 0);
    // Pause still reports, and the current overlay is still kept and reported.
    manager.onPause();
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).toBool(), false);
    manager.setCurrentWatermarkSettings(overlay("A", ""), 0, true);
    QCOMPARE(rect.count(), 1);
    VEWatermarkSettings current;
    int slot = -2;
    QCOMPARE(manager.getCurrentWatermarkSettings(current, slot), 0);
    QCOMPARE(current.text.text, std::string("A"));
}

void tst_YWPlayerManagerCalls::overlaySourceOrNot_data()
{
    QTest::addColumn<bool>("withSources");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    const QString begin = "NcBeginSettings_Player()";
    const QString index = "NcSetWatermarkIndex_Player(2)";
    const QString end = "NcEndSettings_Player()";
    QTest::newRow("empty, with sources: cleared")
        << true << "" << ""
        << (QStringList() << begin << index << "NcSetWatermarkImageFile_Player(null)"
                          << "NcSetWatermarkImageMaskFile_Player(null)"
                          << "NcSetWatermarkText_Player(null)"
                          << "NcSetWatermarkBorderAlpha_Player(0)" << end);
    QTest::newRow("empty, without sources: nothing changes") << false << "" << ""
                                                             << (QStringList() << begin << index << end);
}

void tst_YWPlayerManagerCalls::overlaySourceOrNot()
{
    QFETCH(bool, withSources);
    QFETCH(QString, text);
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    NcRecorder::reset();
    const VEWatermarkSettings settings = overlay(text.toUtf8().constData(), file.toUtf8().constData());
    if (withSources)
        manager.setWatermarkSettingsSource(settings, 2);
    else
        manager.setWatermarkSettingsNotSource(settings, 2);
    QCOMPARE(NcRecorder::calls(), expected);
}

void tst_YWPlayerManagerCalls::currentOverlayMeasuring()
{
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    QSignalSpy rect(&manager, &YWPlayerManager::emitWatermarkRectChange);
    NcRecorder::setDefault("NcGetWatermarkTextWidth_Player", 3);
    NcRecorder::setDefault("NcGetWatermarkImageWidth_Player", 5);

    // Slot -1 changes nothing and emits nothing.
    NcRecorder::reset();
    manager.setCurrentWatermarkSettings(overlay("Hi", "/red.png"), -1, true);
    QCOMPARE(NcRecorder::calls(), QStringList());
    QCOMPARE(rect.count(), 0);

    // "@" is dropped from the overlay's font; without measuring the record comes back unchanged.
    VEWatermarkSettings settings = overlay("Hi", "/missing.png");
    settings.text.boxWidth = 0.7;
    manager.setCurrentWatermarkSettings(settings, 0, false);
    QCOMPARE(NcRecorder::calls("NcSetWatermarkTextFont_Player"), QStringList() << "NcSetWatermarkTextFont_Player(Mincho)");
    // The library refuses a missing file; the record is still kept and reported.
    QCOMPARE(NcRecorder::calls("NcSetWatermarkImageFile_Player"),
        QStringList() << "NcSetWatermarkImageFile_Player(/missing.png)");
    QCOMPARE(rect.count(), 1);
    QCOMPARE(rect.at(0).at(0).value<VEWatermarkSettings>(), settings);
    QCOMPARE(rect.at(0).at(1).toInt(), 0);

    // Measuring after a refresh: an empty text measures 0 x 0 and is not asked.
    NcRecorder::reset();
    NcRecorder::setDefault("NcGetWatermarkImageWidth_Player", 5);
    manager.setCurrentWatermarkSettings(overlay("", "/red.png"), 1, true);
    const VEWatermarkSettings measured = rect.last().at(0).value<VEWatermarkSettings>();
    QCOMPARE(measured.text.boxWidth, 0.0);
    QCOMPARE(measured.text.boxHeight, 0.0);
    QCOMPARE(measured.image.boxWidth, 5.0);
    QCOMPARE(NcRecorder::count("NcGetWatermarkTextWidth_Player"), 0);
    QVERIFY(indexOf("NcRefreshVideoFrame_Player()") < indexOf("NcGetWatermarkImageWidth_Player()"));
    VEWatermarkSettings current;
    int slot = -1;
    manager.getCurrentWatermarkSettings(current, slot);
    QCOMPARE(current, measured);
    QCOMPARE(slot, 1);

    // Without sources the sizes are read whatever the record holds, and the text position is not.
    NcRecorder::reset();
    NcRecorder::setDefault("NcGetWatermarkTextWidth_Player", 3);
    manager.setCurrentWatermarkSettingsNotSource(overlay("", ""), 1, true);
    QCOMPARE(rect.last().at(0).value<VEWatermarkSettings>().text.boxWidth, 3.0);
    QCOMPARE(NcRecorder::count("NcGetWatermarkTextPosX_Player"), 0);
    QCOMPARE(NcRecorder::count("NcGetWatermarkImagePosX_Player"), 1);
    QCOMPARE(NcRecorder::count("NcSetWatermarkText_Player"), 0);
}

void tst_YWPlayerManagerCalls::subtitleIndexTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    const QString none = "4294967295";
    // Two subtitle tracks.
    QTest::newRow("0: no subtitle") << 0
                                    << (QStringList() << "NcSetSubtlIndex_Info(" + none + ")"
                                                      << "NcSetSubtlIndex_Player(" + none + ")");
    QTest::newRow("1: the first track")
        << 1 << (QStringList() << "NcSetSubtlIndex_Info(0)" << "NcSetSubtlIndex_Player(0)");
    QTest::newRow("n: the last track")
        << 2 << (QStringList() << "NcSetSubtlIndex_Info(1)" << "NcSetSubtlIndex_Player(1)");
    QTest::newRow("n + 1: closed captions")
        << 3 << (QStringList() << "NcEnableClosedCaption_Info(1)" << "NcEnableClosedCaption_Player(1)");
    const QStringList file = QStringList() << "NcSetSubtlIndex_Info(" + none + ")" << "NcSetSubtlFile_Player(/cue.srt)";
    QTest::newRow("n + 2: the file") << 4 << file;
    QTest::newRow("huge: the file") << std::numeric_limits<int>::max() << file;
    // Compared unsigned, a negative index is a huge one.
    QTest::newRow("negative: the file") << -1 << file;
}

void tst_YWPlayerManagerCalls::subtitleIndexTable()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    NcRecorder::reset();
    NcRecorder::setDefault("NcGetSubtlCount_Info", 2);
    VESubtitleValue_Info value;
    value.audioIndex = 1;
    value.subtitleIndex = index;
    value.subtitleFile = "/cue.srt";
    manager.setSubtitleValueInfo(value);
    QCOMPARE(only({ "NcSetAudioIndex_Info", "NcSetAudioIndex_Player" }),
        QStringList() << "NcSetAudioIndex_Info(1)" << "NcSetAudioIndex_Player(1)");
    QCOMPARE(only({ "NcSetSubtlIndex_Info", "NcSetSubtlIndex_Player", "NcEnableClosedCaption_Info",
                 "NcEnableClosedCaption_Player", "NcSetSubtlFile_Player" }),
        expected);

    // An audio track the info handle refuses stops the whole choice.
    NcRecorder::reset();
    NcRecorder::setDefault("NcGetSubtlCount_Info", 2);
    NcRecorder::script("NcSetAudioIndex_Info", { 0 });
    manager.setSubtitleValueInfo(value);
    QCOMPARE(NcRecorder::calls(), QStringList() << "NcSetAudioIndex_Info(1)");
}

void tst_YWPlayerManagerCalls::programValueFallbacks_data()
{
    QTest::addColumn<int>("subtlType");
    QTest::addColumn<int>("infoAnswer");
    QTest::addColumn<QString>("playerCall");
    QTest::newRow("-1 accepted") << -1 << 1 << "NcSetSubtlIndex_Player(4294967295)";
    QTest::newRow("-1 refused: the track") << -1 << 0 << "NcSetSubtlIndex_Player(3)";
    QTest::newRow("-2 accepted") << -2 << 1 << "NcEnableClosedCaption_Player(1)";
    QTest::newRow("-2 refused: the track") << -2 << 0 << "NcSetSubtlIndex_Player(3)";
    QTest::newRow("-3 accepted") << -3 << 1 << "NcSetSubtlFile_Player(/cue.srt)";
    QTest::newRow("-3 refused: the track") << -3 << 0 << "NcSetSubtlIndex_Player(3)";
    QTest::newRow("a track") << 0 << 1 << "NcSetSubtlIndex_Player(3)";
}

void tst_YWPlayerManagerCalls::programValueFallbacks()
{
    QFETCH(int, subtlType);
    QFETCH(int, infoAnswer);
    QFETCH(QString, playerCall);
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    NcRecorder::reset();
    NcRecorder::setDefault("NcSetSubtlIndex_Info", infoAnswer);
    NcRecorder::setDefault("NcEnableClosedCaption_Info", infoAnswer);
    VEProgramValueInfo value;
    value.audioType = -1;
    value.audioListIndex = 2;
    value.subtitleListIndex = 3;
    value.subtlType = subtlType;
    value.subtitleFile = "/cue.srt";
    manager.setProgramValueInfo(value);
    QCOMPARE(only({ "NcSetSubtlIndex_Player", "NcEnableClosedCaption_Player", "NcSetSubtlFile_Player" }),
        QStringList() << playerCall);
    QCOMPARE(only({ "NcSetAudioIndex_Info", "NcSetAudioIndex_Player" }),
        QStringList() << "NcSetAudioIndex_Info(4294967295)" << "NcSetAudioIndex_Player(4294967295)");

    // No audio refused by the info handle: the checked track instead.
    NcRecorder::reset();
    NcRecorder::script("NcSetAudioIndex_Info", { 0, 1 });
    manager.setProgramValueInfo(value);
    QCOMPARE(only({ "NcSetAudioIndex_Info", "NcSetAudioIndex_Player" }),
        QStringList() << "NcSetAudioIndex_Info(4294967295)" << "NcSetAudioIndex_Info(2)"
                      << "NcSetAudioIndex_Player(2)");
}

void tst_YWPlayerManagerCalls::subtitleStyleKeepsTheFont()
{
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    NcRecorder::reset();
    VESubtitleSettings style;
    style.font = "@Mincho";
    style.delay = -500000;
    manager.setSubtitleSettings(style);
    const QStringList calls = NcRecorder::calls();
    QCOMPARE(calls.size(), 19);
    QCOMPARE(calls.first(), QString("NcSetSubtlAlpha_Player(255)"));
    QCOMPARE(calls.at(1), QString("NcSetSubtlDelay_Player(-500000)"));
    QCOMPARE(calls.at(3), QString("NcSetSubtlTextFont_Player(@Mincho)"));
    QCOMPARE(calls.last(), QString("NcSetSubtlTextSpacingV_Player(0)"));
}

void tst_YWPlayerManagerCalls::editConfigSequence()
{
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    QSignalSpy crop(&manager, &YWPlayerManager::emitCropAreaChange);
    QSignalSpy rect(&manager, &YWPlayerManager::emitWatermarkRectChange);
    NcRecorder::reset();
    VEEditConfig edit = config(64, 48);
    edit.trimStart = 1000000;
    edit.trimEnd = 2000000;
    edit.audio.volume = 150;
    edit.audio.speed = 200;
    edit.audio.rate = 90;
    const double frequencies[] = { 100, 1000 };
    const double gains[] = { 3, -3 };
    edit.audio.equalize.setBands(frequencies, gains, 2);
    edit.videoEffect.brightness = 7;
    edit.watermark = overlay("W", "");
    edit.subtitleStyle.alpha = 99;
    manager.setEditConfig(edit);
    // Each section in the model's order.
    const QStringList markers = { "NcSeek_Player(1000000)", "NcSetVideoRotate_Player(0)",
        "NcSetAudioEqualize_Player({100 1000}, {3 -3}, 2)", "NcSetAudioVolume_Player(150)",
        "NcChangeSpeed_Player(200)", "NcSetAudioRate_Player(90)", "NcSetVideoYOffset_Player(7)",
        "NcSetAudioBackgroundIndex_Player(0)", "NcSetWatermarkIndex_Player(2)", "NcSetWatermarkIndex_Player(1)",
        "NcSetWatermarkIndex_Player(0)", "NcRefreshVideoFrame_Player()", "NcSetAudioIndex_Info(0)",
        "NcSetSubtlAlpha_Player(99)" };
    int previous = -1;
    for (const QString& marker : markers) {
        const int at = indexOf(marker);
        QVERIFY2(at > previous, qPrintable(marker + " in " + NcRecorder::calls().join('\n')));
        previous = at;
    }
    QVERIFY(manager.getIsTrim());
    QCOMPARE(crop.count(), 1);
    QCOMPARE(rect.count(), 1);
    QCOMPARE(rect.at(0).at(1).toInt(), 0);
    // The transport volume is the controller's own: the segment's volume does not replace it.
    NcRecorder::reset();
    manager.setSoundVolume(80);
    QCOMPARE(NcRecorder::calls(), QStringList() << "NcSetAudioVolume_Player(80)");
}

void tst_YWPlayerManagerCalls::waveBlocksOnlyFromTheTimer()
{
    YWPlayerManager manager;
    NcRecorder::setDefault("NcHasVideo_Player", 0);
    QSignalSpy video(&manager, &YWPlayerManager::emitIsHaveVideo);
    QSignalSpy wave(&manager, &YWPlayerManager::emitAudioData);
    QVERIFY(manager.setPlayFile("/a.m4a", config(64, 48), 3));
    QCOMPARE(video.at(0).at(0).toBool(), false);
    QCOMPARE(NcRecorder::calls("NcEnableAudioWaveData_Player"), QStringList() << "NcEnableAudioWaveData_Player(1)");
    NcRecorder::setDefault("NcGetAudioWaveData_Player", 1);
    // The stand-in's block is 108 bytes: the level view gets the length the main player panel gives it.
    manager.onPlay();
    // Playing: the position tick and the wave timer.
    QCOMPARE(activeIntervals(manager), QList<int>() << 50 << 100);
    QTRY_VERIFY_WITH_TIMEOUT(wave.count() > 0, TestWait::kMs);
    QVERIFY(wave.at(0).at(0).value<unsigned char*>() != nullptr);
    QCOMPARE(wave.at(0).at(1).toInt(), 54);
    QVERIFY(NcRecorder::count("NcFreeAudioWaveData_Player") >= 1);
    // A pause clears the bars and stops the blocks.
    manager.onPause();
    QCOMPARE(wave.last().at(0).value<unsigned char*>(), static_cast<unsigned char*>(nullptr));
    QCOMPARE(wave.last().at(1).toInt(), 0);
    const int after = wave.count();
    // Paused, only the picture refresh runs: no timer is left to send a block.
    QCOMPARE(activeIntervals(manager), QList<int>() << 50);
    // A missing block sends nothing but is still handed back.
    NcRecorder::reset();
    NcRecorder::setDefault("NcGetAudioWaveData_Player", 0);
    manager.audioDataChanged();
    QCOMPARE(wave.count(), after);
    QCOMPARE(NcRecorder::calls("NcFreeAudioWaveData_Player"), QStringList() << "NcFreeAudioWaveData_Player(null)");
}

void tst_YWPlayerManagerCalls::captureFailuresWriteNothing()
{
    YWPlayerManager manager;
    QVERIFY(manager.setPlayFile("/a.mp4", config(64, 48), 3));
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.png");
    NcRecorder::reset();
    NcRecorder::script("NcCaptureVideoImage_Player", { 0 });
    QVERIFY(!manager.captureImage(path, "PNG"));
    // The picture is refreshed first, so that it has the edits made just before.
    QCOMPARE(NcRecorder::calls(),
        QStringList() << "NcRefreshVideoFrame_Player()" << "NcCaptureVideoImage_Player(0, 0, 0)");
    // Bytes that are no BMP: false, no file, and the bytes are still handed back.
    NcRecorder::reset();
    QVERIFY(!manager.captureImage(path, "PNG"));
    QCOMPARE(NcRecorder::calls(),
        QStringList() << "NcRefreshVideoFrame_Player()" << "NcCaptureVideoImage_Player(0, 0, 0)"
                      << "NcFreeVideoImage_Player(image)");
    QVERIFY(!QFile::exists(path));
}

void tst_YWPlayerManagerCalls::destructorReleasesThePlayerFirst()
{
    auto* manager = new YWPlayerManager;
    QVERIFY(manager->setPlayFile("/a.mp4", config(64, 48), 3));
    NcRecorder::reset();
    delete manager;
    const int player = indexOf("NcRelease_Player()");
    const int info = indexOf("NcRelease_Info()");
    QVERIFY(player >= 0);
    QVERIFY(info > player);
}

void tst_YWPlayerManagerCalls::framesByFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("referenced");
    QTest::addColumn<unsigned>("result");
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("planar YUV: three planes in order")
        << 0 << true << 1u
        << (QStringList() << "NcGetVideoStride_Frame(0)" << "NcGetVideoStride_Frame(1)" << "NcGetVideoStride_Frame(2)"
                          << "NcGetVideoData_Frame(0)" << "NcGetVideoData_Frame(1)" << "NcGetVideoData_Frame(2)");
    QTest::newRow("packed: one plane")
        << 30 << true << 1u << (QStringList() << "NcGetVideoData_Frame(0)" << "NcGetVideoStride_Frame(0)");
    QTest::newRow("another format: nothing shown") << 1 << true << 0u << QStringList();
    QTest::newRow("not lent: nothing shown") << 0 << false << 0u << QStringList();
}

void tst_YWPlayerManagerCalls::framesByFormat()
{
    QFETCH(int, format);
    QFETCH(bool, referenced);
    QFETCH(unsigned, result);
    QFETCH(QStringList, reads);
    YWPlayerManager manager;
    QMediaElementWindow source;
    QMediaElementWindow preview;
    void* frame = reinterpret_cast<void*>(0x20);
    // Without a window nothing is borrowed.
    QCOMPARE(manager.DrawOrignalVideoFrame(frame), 0u);
    QCOMPARE(NcRecorder::calls(), QStringList());
    manager.setMediaOriginalWindow(&source);
    manager.setMediaPreviewWindow(&preview);
    NcRecorder::setDefault("NcGetVideoFormat_Frame", format);
    // A packed 64-pixel row takes 256 bytes.
    if (format == 30)
        NcRecorder::setDefault("NcGetVideoStride_Frame", 256);
    NcRecorder::setDefault("NcReference_Frame", referenced ? 1 : 0);
    // On a thread of its own, as the playback thread calls: the pictures wait for the GUI thread.
    unsigned answer = 99;
    std::thread([&] { answer = VideoEditFrameLoop(&manager, frame); }).join();
    QCOMPARE(answer, result);
    QCOMPARE(only({ "NcGetVideoStride_Frame", "NcGetVideoData_Frame" }), reads);
    // The lent frame is given back before the callback returns, and only the preview got a picture.
    QCOMPARE(NcRecorder::count("NcRelease_Frame"), referenced ? 1 : 0);
    QCOMPARE(preview.videoElement()->pendingFrames(), int(result));
    QCOMPARE(source.videoElement()->pendingFrames(), 0);
    std::thread([&] { answer = OrignalVideEditoFrameLoop(&manager, frame); }).join();
    QCOMPARE(answer, result);
    QCOMPARE(source.videoElement()->pendingFrames(), int(result));
}

void tst_YWPlayerManagerCalls::windowChangesReRegister()
{
    YWPlayerManager manager;
    QMediaElementWindow source;
    QMediaElementWindow preview;
    // Without a handle a window is only kept.
    manager.setMediaOriginalWindow(&source);
    QCOMPARE(NcRecorder::calls(), QStringList());
    QVERIFY(manager.setPlayFile("/a.mp4", config(320, 180), 3));
    NcRecorder::reset();
    // With one, every change goes through the library, which waits out a callback in progress.
    manager.setMediaOriginalWindow(nullptr);
    manager.setMediaPreviewWindow(&preview);
    manager.setMediaOriginalWindow(&source);
    QCOMPARE(only({ "NcSetOriginalVideoFrameHandle_Player", "NcSetVideoFrameHandle_Player" }),
        QStringList() << "NcSetOriginalVideoFrameHandle_Player(null, user)"
                      << "NcSetVideoFrameHandle_Player(callback, user)"
                      << "NcSetOriginalVideoFrameHandle_Player(callback, user)");
    // Each change shapes the windows: the source by its display aspect (4:3), the preview by the output.
    QCOMPARE(source.videoWidth(), 4);
    QCOMPARE(source.videoHeight(), 3);
    QCOMPARE(preview.videoWidth(), 320);
    QCOMPARE(preview.videoHeight(), 180);
}

QTEST_MAIN(tst_YWPlayerManagerCalls)
#include "tst_YWPlayerManagerCalls.moc"
