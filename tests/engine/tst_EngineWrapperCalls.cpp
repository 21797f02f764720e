/*
 * Drives YWPlayerClass and YWInfoManager against a recorder that keeps the library calls as text
 * and hands out scripted answers. A table row pairs a call on the player with the text it must
 * leave in the recorder, and one test body runs the rows. Its order is create, reset, script,
 * call, compare: the reset drops the create from the list, and the script has to be in place
 * before the call that takes its answer. The recorder is one state shared by all tests, so init()
 * clears it in between. Two more tests script a 0 for a create and check that later calls stay out
 * of the list.
 */
#include "NcRecorder.h"
#include "TestEnv.h"
#include "YWInfoClass.h"
#include "YWInfoManager.h"
#include "YWPlayerClass.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <functional>

// The wrappers against the recording stand-in of the media library: the player's edit calls reach the
// library under their own names with their arguments in order and their answers come back, and a create
// the library refuses leaves wrappers that call nothing.

typedef std::function<bool(YWPlayerClass&)> PlayerCall;
// addColumn and QFETCH look a column's type up in Qt's meta-type system, which does not know this
// std::function by itself. The declaration has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(PlayerCall)

namespace {

// The lambda in the SetAudioEqualize_Player row captures nothing, yet it can name these arrays
// because they have static storage. That row spells their values and length out again as {1000
// 5000}, {6 -3}, 2, so a change here has to be made there too.
double s_frequencies[] = { 1000, 5000 };
double s_gains[] = { 6, -3 };

// Taking the call as a PlayerCall turns the lambda into a std::function here. Streamed as it is,
// the lambda would have a type of its own, which does not fit the column. The u8 texts bind to
// const char* up to C++17; from C++20 on they are char8_t.
void row(const char* method, const char* expected, PlayerCall call)
{
    QTest::newRow(method) << call << QString::fromUtf8(expected);
}

} // namespace

// QTest finds the tests through the meta-object, so they have to be private slots, and Q_OBJECT in
// a .cpp file needs the .moc include at the end. editCallsForward_data is paired with
// editCallsForward by its suffix and fills the table before that test runs.
class tst_EngineWrapperCalls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editCallsForward_data();
    void editCallsForward();
    void measuredBoxesForward();
    void failedPlayerCreateCallsNothing();
    void failedInfoCreateCallsNothing();
    void setPlayerOpensTheInfoFromThePlayer();
};

// Runs before each test function and again before each table row. Whole call lists are compared,
// so a call left over from one row would fail the next.
void tst_EngineWrapperCalls::init()
{
    NcRecorder::reset();
}

// A second row for the same method adds a word to its name, as in "SetAudioEqualize_Player null",
// so that a failure tells the two apart. Calls with several arguments pass a different value for
// each, null bands aside, so two swapped on the way change the recorded text.
void tst_EngineWrapperCalls::editCallsForward_data()
{
    QTest::addColumn<PlayerCall>("call");
    QTest::addColumn<QString>("expected");
    row("BeginSettings_Player", u8"NcBeginSettings_Player()",
        [](YWPlayerClass& p) { return p.BeginSettings_Player(); });
    row("EndSettings_Player", u8"NcEndSettings_Player()",
        [](YWPlayerClass& p) { return p.EndSettings_Player(); });
    row("SetVideoRotate_Player", u8"NcSetVideoRotate_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoRotate_Player(90u); });
    row("SetVideoMirror_Player", u8"NcSetVideoMirror_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoMirror_Player(90u); });
    // The recorder prints the colour as an unsigned decimal: 0xff102030 is 255 * 16777216 +
    // 1056816 = 4279246896. Read as a signed 32-bit int it would be -15720400.
    row("SetVideoPadAndColor_Player", u8"NcSetVideoPadAndColor_Player(90, 4279246896)",
        [](YWPlayerClass& p) { return p.SetVideoPadAndColor_Player(90u, 0xff102030u); });
    row("SetVideoCrop_Player", u8"NcSetVideoCrop_Player(0.25, 0.5, 0.125, 0.75)",
        [](YWPlayerClass& p) { return p.SetVideoCrop_Player(0.25, 0.5, 0.125, 0.75); });
    row("SetVideoAspectRatio_Player", u8"NcSetVideoAspectRatio_Player(90, 1)",
        [](YWPlayerClass& p) { return p.SetVideoAspectRatio_Player(90u, 1u); });
    row("SetVideoSaturation_Player", u8"NcSetVideoSaturation_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoSaturation_Player(90u); });
    row("SetVideoContrast_Player", u8"NcSetVideoContrast_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoContrast_Player(90u); });
    row("SetVideoHue_Player", u8"NcSetVideoHue_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoHue_Player(90u); });
    row("SetVideoYOffset_Player", u8"NcSetVideoYOffset_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoYOffset_Player(90u); });
    row("SetVideoWatermarkMaxCount_Player", u8"NcSetVideoWatermarkMaxCount_Player(90)",
        [](YWPlayerClass& p) { return p.SetVideoWatermarkMaxCount_Player(90u); });
    row("SetWatermarkIndex_Player", u8"NcSetWatermarkIndex_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkIndex_Player(90u); });
    row("SetWatermarkBorderAlpha_Player", u8"NcSetWatermarkBorderAlpha_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkBorderAlpha_Player(90u); });
    // The path holds a space and letters outside ASCII and has to arrive as the same UTF-8 bytes;
    // a step through the local code page could change them. No such file is made here, and the
    // call must still be passed on.
    row("SetWatermarkImageFile_Player", u8"NcSetWatermarkImageFile_Player(Ünïcode path.png)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageFile_Player(u8"Ünïcode path.png"); });
    row("SetWatermarkImageMaskFile_Player", u8"NcSetWatermarkImageMaskFile_Player(Ünïcode path.png)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageMaskFile_Player(u8"Ünïcode path.png"); });
    row("SetWatermarkImageMirror_Player", u8"NcSetWatermarkImageMirror_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageMirror_Player(90u); });
    // The times are 64-bit arguments and go over as given, with no change of unit on the way:
    // 1000000 goes in and 1000000 is recorded.
    row("SetWatermarkImageShowTime_Player", u8"NcSetWatermarkImageShowTime_Player(1000000, 2500000)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageShowTime_Player(1000000ull, 2500000ull); });
    row("SetWatermarkImageSplitTime_Player", u8"NcSetWatermarkImageSplitTime_Player(1000000, 2500000)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageSplitTime_Player(1000000ull, 2500000ull); });
    row("SetWatermarkImageMixMode_Player", u8"NcSetWatermarkImageMixMode_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageMixMode_Player(90u); });
    row("SetWatermarkImagePosition_Player", u8"NcSetWatermarkImagePosition_Player(0.25, 0.5)",
        [](YWPlayerClass& p) { return p.SetWatermarkImagePosition_Player(0.25, 0.5); });
    row("SetWatermarkImageSize_Player", u8"NcSetWatermarkImageSize_Player(0.25, 0.5)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageSize_Player(0.25, 0.5); });
    // The negative value shows that the sign is kept: taken through an unsigned 32-bit parameter,
    // -30 would be recorded as 4294967266.
    row("SetWatermarkImageAngle_Player", u8"NcSetWatermarkImageAngle_Player(-30)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageAngle_Player(-30); });
    row("SetWatermarkImageAlpha_Player", u8"NcSetWatermarkImageAlpha_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageAlpha_Player(90u); });
    row("SetWatermarkImageScale_Player", u8"NcSetWatermarkImageScale_Player(90, 1)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageScale_Player(90u, 1u); });
    row("SetWatermarkImageLoop_Player", u8"NcSetWatermarkImageLoop_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageLoop_Player(90u); });
    row("SetWatermarkImageCrop_Player", u8"NcSetWatermarkImageCrop_Player(0.25, 0.5, 0.125, 0.75)",
        [](YWPlayerClass& p) { return p.SetWatermarkImageCrop_Player(0.25, 0.5, 0.125, 0.75); });
    row("EnableWatermarkImageBorder_Player", u8"NcEnableWatermarkImageBorder_Player(-30)",
        [](YWPlayerClass& p) { return p.EnableWatermarkImageBorder_Player(-30); });
    row("SetWatermarkText_Player", u8"NcSetWatermarkText_Player(Hello 世界)",
        [](YWPlayerClass& p) { return p.SetWatermarkText_Player(u8"Hello 世界"); });
    row("SetWatermarkTextShowTime_Player", u8"NcSetWatermarkTextShowTime_Player(1000000, 2500000)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextShowTime_Player(1000000ull, 2500000ull); });
    row("SetWatermarkTextLayerTopmost_Player", u8"NcSetWatermarkTextLayerTopmost_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextLayerTopmost_Player(90u); });
    row("SetWatermarkTextScale_Player", u8"NcSetWatermarkTextScale_Player(90, 1)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextScale_Player(90u, 1u); });
    row("SetWatermarkTextFont_Player", u8"NcSetWatermarkTextFont_Player(Sans)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextFont_Player(u8"Sans"); });
    row("SetWatermarkTextSize_Player", u8"NcSetWatermarkTextSize_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextSize_Player(90u); });
    row("SetWatermarkTextBold_Player", u8"NcSetWatermarkTextBold_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextBold_Player(90u); });
    row("SetWatermarkTextItalic_Player", u8"NcSetWatermarkTextItalic_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextItalic_Player(90u); });
    row("SetWatermarkTextUnderline_Player", u8"NcSetWatermarkTextUnderline_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextUnderline_Player(90u); });
    row("SetWatermarkTextStrikeout_Player", u8"NcSetWatermarkTextStrikeout_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextStrikeout_Player(90u); });
    row("SetWatermarkTextColor_Player", u8"NcSetWatermarkTextColor_Player(4279246896)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextColor_Player(0xff102030u); });
    row("SetWatermarkTextShadowColor_Player", u8"NcSetWatermarkTextShadowColor_Player(4279246896)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextShadowColor_Player(0xff102030u); });
    row("SetWatermarkTextOutlineColor_Player", u8"NcSetWatermarkTextOutlineColor_Player(4279246896)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextOutlineColor_Player(0xff102030u); });
    row("SetWatermarkTextShadowOffset_Player", u8"NcSetWatermarkTextShadowOffset_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextShadowOffset_Player(0.25); });
    row("SetWatermarkTextOutlineSize_Player", u8"NcSetWatermarkTextOutlineSize_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextOutlineSize_Player(0.25); });
    row("SetWatermarkTextAngle_Player", u8"NcSetWatermarkTextAngle_Player(-30)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextAngle_Player(-30); });
    row("EnableWatermarkTextBorder_Player", u8"NcEnableWatermarkTextBorder_Player(90)",
        [](YWPlayerClass& p) { return p.EnableWatermarkTextBorder_Player(90u); });
    row("SetWatermarkTextAlpha_Player", u8"NcSetWatermarkTextAlpha_Player(90)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextAlpha_Player(90u); });
    row("SetWatermarkTextPosition_Player", u8"NcSetWatermarkTextPosition_Player(0.25, 0.5)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextPosition_Player(0.25, 0.5); });
    row("SetWatermarkTextSpacingH_Player", u8"NcSetWatermarkTextSpacingH_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextSpacingH_Player(0.25); });
    row("SetWatermarkTextSpacingV_Player", u8"NcSetWatermarkTextSpacingV_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetWatermarkTextSpacingV_Player(0.25); });
    row("SetSubtlAlpha_Player", u8"NcSetSubtlAlpha_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlAlpha_Player(90u); });
    row("SetSubtlScale_Player", u8"NcSetSubtlScale_Player(90, 1)",
        [](YWPlayerClass& p) { return p.SetSubtlScale_Player(90u, 1u); });
    row("SetSubtlDelay_Player", u8"NcSetSubtlDelay_Player(-500000)",
        [](YWPlayerClass& p) { return p.SetSubtlDelay_Player(-500000ll); });
    row("SetSubtlTextFont_Player", u8"NcSetSubtlTextFont_Player(Sans)",
        [](YWPlayerClass& p) { return p.SetSubtlTextFont_Player(u8"Sans"); });
    row("SetSubtlTextSize_Player", u8"NcSetSubtlTextSize_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlTextSize_Player(90u); });
    row("SetSubtlTextBold_Player", u8"NcSetSubtlTextBold_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlTextBold_Player(90u); });
    row("SetSubtlTextItalic_Player", u8"NcSetSubtlTextItalic_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlTextItalic_Player(90u); });
    row("SetSubtlTextUnderline_Player", u8"NcSetSubtlTextUnderline_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlTextUnderline_Player(90u); });
    row("SetSubtlTextStrikeout_Player", u8"NcSetSubtlTextStrikeout_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlTextStrikeout_Player(90u); });
    row("SetSubtlTextColor_Player", u8"NcSetSubtlTextColor_Player(4279246896)",
        [](YWPlayerClass& p) { return p.SetSubtlTextColor_Player(0xff102030u); });
    row("SetSubtlTextShadowColor_Player", u8"NcSetSubtlTextShadowColor_Player(4279246896)",
        [](YWPlayerClass& p) { return p.SetSubtlTextShadowColor_Player(0xff102030u); });
    row("SetSubtlTextOutlineColor_Player", u8"NcSetSubtlTextOutlineColor_Player(4279246896)",
        [](YWPlayerClass& p) { return p.SetSubtlTextOutlineColor_Player(0xff102030u); });
    row("SetSubtlTextShadowOffset_Player", u8"NcSetSubtlTextShadowOffset_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetSubtlTextShadowOffset_Player(0.25); });
    row("SetSubtlTextOutlineSize_Player", u8"NcSetSubtlTextOutlineSize_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetSubtlTextOutlineSize_Player(0.25); });
    row("SetSubtlTextAlign_Player", u8"NcSetSubtlTextAlign_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlTextAlign_Player(90u); });
    row("SetSubtlTextSpacingH_Player", u8"NcSetSubtlTextSpacingH_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetSubtlTextSpacingH_Player(0.25); });
    row("SetSubtlTextSpacingV_Player", u8"NcSetSubtlTextSpacingV_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetSubtlTextSpacingV_Player(0.25); });
    row("SetSubtlTextMarginH_Player", u8"NcSetSubtlTextMarginH_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetSubtlTextMarginH_Player(0.25); });
    row("SetSubtlTextMarginV_Player", u8"NcSetSubtlTextMarginV_Player(0.25)",
        [](YWPlayerClass& p) { return p.SetSubtlTextMarginV_Player(0.25); });
    row("SetSubtlIndex_Player", u8"NcSetSubtlIndex_Player(90)",
        [](YWPlayerClass& p) { return p.SetSubtlIndex_Player(90u); });
    row("SetSubtlFile_Player", u8"NcSetSubtlFile_Player(Ünïcode path.png)",
        [](YWPlayerClass& p) { return p.SetSubtlFile_Player(u8"Ünïcode path.png"); });
    row("EnableClosedCaption_Player", u8"NcEnableClosedCaption_Player(90)",
        [](YWPlayerClass& p) { return p.EnableClosedCaption_Player(90u); });
    // The arrays go over as pointers with their length as the third argument, and the recorder
    // writes out the elements it finds there. The 2 must not exceed the length of either array, or
    // the reading would run past its end.
    row("SetAudioEqualize_Player", u8"NcSetAudioEqualize_Player({1000 5000}, {6 -3}, 2)",
        [](YWPlayerClass& p) { return p.SetAudioEqualize_Player(s_frequencies, s_gains, 2u); });
    row("SetAudioRate_Player", u8"NcSetAudioRate_Player(1000000)",
        [](YWPlayerClass& p) { return p.SetAudioRate_Player(1000000ull); });
    row("SetAudioBackgroundIndex_Player", u8"NcSetAudioBackgroundIndex_Player(90)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundIndex_Player(90u); });
    row("SetAudioBackgroundFile_Player", u8"NcSetAudioBackgroundFile_Player(Ünïcode path.png)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundFile_Player(u8"Ünïcode path.png"); });
    row("SetAudioBackgroundLoop_Player", u8"NcSetAudioBackgroundLoop_Player(90)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundLoop_Player(90u); });
    row("SetAudioBackgroundMixMode_Player", u8"NcSetAudioBackgroundMixMode_Player(90)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundMixMode_Player(90u); });
    row("SetAudioBackgroundVolume_Player", u8"NcSetAudioBackgroundVolume_Player(90)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundVolume_Player(90u); });
    row("SetAudioBackgroundWeight_Player", u8"NcSetAudioBackgroundWeight_Player(90)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundWeight_Player(90u); });
    row("SetAudioBackgroundShowTime_Player", u8"NcSetAudioBackgroundShowTime_Player(1000000, 2500000)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundShowTime_Player(1000000ull, 2500000ull); });
    row("SetAudioBackgroundSplitTime_Player", u8"NcSetAudioBackgroundSplitTime_Player(1000000, 2500000)",
        [](YWPlayerClass& p) { return p.SetAudioBackgroundSplitTime_Player(1000000ull, 2500000ull); });
    // Null bands with a count reach the library, which refuses them.
    row("SetAudioEqualize_Player null", "NcSetAudioEqualize_Player(null, null, 3)",
        [](YWPlayerClass& p) { return p.SetAudioEqualize_Player(nullptr, nullptr, 3u); });
    // The wrapper has to pass the null on; it may neither drop the call nor put an empty string in
    // its place.
    row("SetWatermarkText_Player null", "NcSetWatermarkText_Player(null)",
        [](YWPlayerClass& p) { return p.SetWatermarkText_Player(nullptr); });
    // -1 (all bits set) is "none" and must not be narrowed on the way.
    row("SetSubtlIndex_Player none", "NcSetSubtlIndex_Player(4294967295)",
        [](YWPlayerClass& p) { return p.SetSubtlIndex_Player(unsigned(-1)); });
}

// The same call is made twice with the answers 1 and 0 waiting. A wrapper that returned a constant
// would fail one of the two checks, and one that reached the library twice, or not at all, would
// fail the list.
void tst_EngineWrapperCalls::editCallsForward()
{
    QFETCH(PlayerCall, call);
    QFETCH(QString, expected);
    // "NcSetVideoRotate_Player(90)" gives "NcSetVideoRotate_Player", the name the script is filed
    // under. The row's own name would not do, as it lacks the prefix and may carry an added word.
    const QString function = expected.left(expected.indexOf('('));

    YWPlayerClass player;
    player.Create_Player(true);
    QVERIFY(player.IsCreatePlayer());
    NcRecorder::reset();

    // Taken, then refused: the library's answer is the method's.
    NcRecorder::script(function, { 1, 0 });
    QVERIFY(call(player));
    QVERIFY(!call(player));
    // Compared while the player is still alive, so a call made on its destruction cannot get into
    // the list.
    QCOMPARE(NcRecorder::calls(), QStringList() << expected << expected);
}

// Checks value and function name together. The answers count up from 3 to 10 over the eight
// getters, so a value kept from the getter before would not pass for the next.
void tst_EngineWrapperCalls::measuredBoxesForward()
{
    const struct
    {
        const char* function;
        double (YWPlayerClass::*method)() const;
    } getters[] = {
        { "NcGetWatermarkTextWidth_Player", &YWPlayerClass::GetWatermarkTextWidth_Player },
        { "NcGetWatermarkTextHeight_Player", &YWPlayerClass::GetWatermarkTextHeight_Player },
        { "NcGetWatermarkTextPosX_Player", &YWPlayerClass::GetWatermarkTextPosX_Player },
        { "NcGetWatermarkTextPosY_Player", &YWPlayerClass::GetWatermarkTextPosY_Player },
        { "NcGetWatermarkImageWidth_Player", &YWPlayerClass::GetWatermarkImageWidth_Player },
        { "NcGetWatermarkImageHeight_Player", &YWPlayerClass::GetWatermarkImageHeight_Player },
        { "NcGetWatermarkImagePosX_Player", &YWPlayerClass::GetWatermarkImagePosX_Player },
        { "NcGetWatermarkImagePosY_Player", &YWPlayerClass::GetWatermarkImagePosY_Player },
    };
    YWPlayerClass player;
    player.Create_Player(true);
    int answer = 2;
    for (const auto& getter : getters) {
        // The first round drops the create call here, the later ones the getter before, so the
        // list compared below has a single entry.
        NcRecorder::reset();
        NcRecorder::script(getter.function, { ++answer });
        QCOMPARE((player.*getter.method)(), double(answer));
        QCOMPARE(NcRecorder::calls(), QStringList() << QString(getter.function) + "()");
    }
}

// A refused create leaves the wrapper without a handle. The methods tried here then answer false
// or 0 by themselves, and the list at the end shows that none of them went to the library.
void tst_EngineWrapperCalls::failedPlayerCreateCallsNothing()
{
    const struct
    {
        // The flag picks the number handed to NcCreate_Player: -1 for true and -3 for false. The
        // refusal has to hold on both paths.
        bool flag;
        const char* create;
    } cases[] = { { true, "NcCreate_Player(-1)" }, { false, "NcCreate_Player(-3)" } };
    for (const auto& c : cases) {
        NcRecorder::reset();
        NcRecorder::script("NcCreate_Player", { 0 });
        YWPlayerClass player;
        player.Create_Player(c.flag);
        QVERIFY(!player.IsCreatePlayer());
        QVERIFY(!player.getPlayer());

        // A real array, so the false from SetAudioEqualize_Player cannot be put down to null
        // bands.
        double bands[] = { 1000 };
        QVERIFY(!player.OpenEx_Player("x.mp4", 640, 360, 0, 0));
        QVERIFY(!player.IsOpenPlayerSuccess());
        QVERIFY(!player.BeginSettings_Player());
        QVERIFY(!player.SetVideoRotate_Player(90));
        QVERIFY(!player.SetWatermarkText_Player("text"));
        QVERIFY(!player.SetAudioEqualize_Player(bands, bands, 1));
        QVERIFY(!player.RefreshVideoFrame_Player());
        QCOMPARE(player.GetWatermarkTextWidth_Player(), 0.0);
        QCOMPARE(player.GetVideoSize_Player(), uint64_t(0));
        QVERIFY(!player.CaptureVideoImage_Player(0, 0, 0));
        // Releasing a player that was not created must not reach the library either, so the list
        // is read after it.
        player.Release_Player();
        QCOMPARE(NcRecorder::calls(), QStringList() << c.create);
    }
}

// The same for the media info, seen through the manager: after the failed create the info object
// exists but has no handle, and the manager's getters give empty results. The path is the
// exception, as it is remembered although the opening failed.
void tst_EngineWrapperCalls::failedInfoCreateCallsNothing()
{
    TestEnv::isolateHome();
    QTemporaryFile file;
    // fileName() is empty until the file has been opened, and an open one exists on the disk. So
    // setMediaFile gets a usable path, and its false does not come from a missing file.
    QVERIFY(file.open());

    // Holds one answer only. The first create takes the 0; the second, further down, gets the
    // recorder's default answer and succeeds.
    NcRecorder::script("NcCreate_Info", { 0 });
    YWInfoManager manager;
    manager.createrPlayer();
    YWInfoClass* info = manager.getInfoClass();
    QVERIFY(info);
    QVERIFY(!info->IsCreateInfo());
    QVERIFY(!manager.setMediaFile(file.fileName(), 0, false));
    QCOMPARE(manager.mediaFile(), file.fileName());
    QVERIFY(!manager.setPlayer(reinterpret_cast<void*>(0x10)));
    QVERIFY(manager.getThumbnail(120).isNull());
    QVERIFY(manager.getChapterInfo().isEmpty());
    QCOMPARE(manager.getAudioTagInfo(), VEAudioTagInfo());
    // A null text gives a null QString, and == treats that like an empty one, so both answers
    // pass.
    QCOMPARE(QString::fromUtf8(info->GetChapterTitle_Info(0)), QString());
    QCOMPARE(NcRecorder::calls(), QStringList() << "NcCreate_Info(-1)");

    // Asked again, the same wrapper gets its handle.
    manager.createrPlayer();
    // The manager keeps the wrapper and only the handle is made anew, so a pointer taken from
    // getInfoClass() earlier stays good after the retry.
    QCOMPARE(manager.getInfoClass(), info);
    QVERIFY(info->IsCreateInfo());
    QCOMPARE(NcRecorder::count("NcCreate_Info"), 2);
}

// Before createrPlayer() there is no info to open, so setPlayer answers false without a library
// call. Afterwards it hands through what NcOpenWithPlayer_Info answers, first 1 and then 0.
void tst_EngineWrapperCalls::setPlayerOpensTheInfoFromThePlayer()
{
    YWInfoManager manager;
    QVERIFY(!manager.setPlayer(reinterpret_cast<void*>(0x10)));
    QCOMPARE(NcRecorder::count("NcOpenWithPlayer_Info"), 0);
    manager.createrPlayer();
    NcRecorder::script("NcOpenWithPlayer_Info", { 1, 0 });
    QVERIFY(manager.setPlayer(reinterpret_cast<void*>(0x10)));
    QVERIFY(!manager.setPlayer(reinterpret_cast<void*>(0x10)));
    // Asks for this one function's calls, as the full list also holds the create. The second
    // setPlayer with the same pointer is passed on too; it is not skipped as a repeat.
    QCOMPARE(NcRecorder::calls("NcOpenWithPlayer_Info"),
        QStringList() << "NcOpenWithPlayer_Info(player)"
                      << "NcOpenWithPlayer_Info(player)");
}

// Starts a QCoreApplication only, so no display is needed. A test that made a widget here would
// abort.
QTEST_GUILESS_MAIN(tst_EngineWrapperCalls)
#include "tst_EngineWrapperCalls.moc"
