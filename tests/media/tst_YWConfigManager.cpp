/*
 * Checks which library calls YWConfigManager makes for given edit settings, and with which values.
 * Tests fill plain settings structs, pass them with a dummy handle to a static setter, and compare
 * the text lines that NcRecorder collected with the expected ones. The recorder's list is shared
 * by the whole program, so it is emptied before each test and again wherever one test makes a
 * second round of calls. Most comparisons cover the full list, so an extra, lost or reordered call
 * fails them just as a wrong value does. The track tests filter the list first, because
 * setEditConfig also sends many settings that have nothing to do with tracks.
 */
#include "NcRecorder.h"
#include "YWConfigManager.h"

#include <QtTest/QTest>

// Lets the struct travel in a QVariant, which is how the data table of trackChoices stores it and
// QFETCH gets it back. The macro has to stand at global scope, before the first use in the class.
Q_DECLARE_METATYPE(VEEditConfig)

// The settings an edit configuration becomes, seen through a recording stand-in of the library.
class tst_YWConfigManager : public QObject
{
    Q_OBJECT

    void* const config = reinterpret_cast<void*>(0x10);

    // Builds a track that differs from a default one only in its check mark. Its place in the list
    // gives the index or mask bit that a test expects.
    static EVAudioTrack audioTrack(bool checked)
    {
        EVAudioTrack t;
        t.bChecked = checked;
        return t;
    }
    // The codec id is set as well, because the stream copy rows choose the output subtitle codec
    // by it.
    static EVSubtitleTrack subtitleTrack(bool checked, int codecId)
    {
        EVSubtitleTrack t;
        t.bChecked = checked;
        t.trackInfo.codecId = codecId;
        return t;
    }

    // The calls that untouched subtitle settings produce, in the order they are made. Colours are
    // recorded as signed 32-bit numbers: -1 is 0xffffffff, -16777216 is 0xff000000 and -2147483648
    // is 0x80000000. A changed default or a new style call has to be entered here too, or
    // defaultConfiguration fails.
    static QStringList subtitleStyleDefaults()
    {
        return { "NcSetSubtlAlpha_ConvertConfig(255)", "NcSetSubtlScale_ConvertConfig(100, 100)",
            "NcSetSubtlDelay_ConvertConfig(0)", "NcSetSubtlTextFont_ConvertConfig()",
            "NcSetSubtlTextBold_ConvertConfig(0)", "NcSetSubtlTextItalic_ConvertConfig(0)",
            "NcSetSubtlTextUnderline_ConvertConfig(0)", "NcSetSubtlTextStrikeout_ConvertConfig(0)",
            "NcSetSubtlTextSize_ConvertConfig(18)", "NcSetSubtlTextColor_ConvertConfig(-1)",
            "NcSetSubtlTextShadowColor_ConvertConfig(-2147483648)",
            "NcSetSubtlTextOutlineColor_ConvertConfig(-16777216)",
            "NcSetSubtlTextShadowOffset_ConvertConfig(0.5)", "NcSetSubtlTextOutlineSize_ConvertConfig(1)",
            "NcSetSubtlTextMarginH_ConvertConfig(0.05)", "NcSetSubtlTextMarginV_ConvertConfig(0.05)",
            "NcSetSubtlTextAlign_ConvertConfig(0)", "NcSetSubtlTextSpacingH_ConvertConfig(0)",
            "NcSetSubtlTextSpacingV_ConvertConfig(0)" };
    }

    // Keeps the recorded calls whose function is in the list. The result follows the recorded
    // order, not the order of the names, because the calls form the outer loop. That lets a row
    // check order among the functions it names.
    static QStringList callsOf(const QStringList& names)
    {
        QStringList result;
        for (const QString& call : NcRecorder::calls()) {
            for (const QString& name : names) {
                // The opening bracket makes the match exact, so a function whose name merely
                // begins with a listed name is not taken.
                if (call.startsWith(name + "("))
                    result << call;
            }
        }
        return result;
    }

private slots:
    // QtTest runs this before every test function and before every data row, so no row sees the
    // calls of the one before.
    void init() { NcRecorder::reset(); }

    // Pins the complete call sequence for default settings. The audio index is 1 because the
    // second of the two tracks is the checked one, and the subtitle index is -1 because no
    // subtitle is chosen.
    void defaultConfiguration()
    {
        VEEditConfig c;
        c.audioTracks << audioTrack(false) << audioTrack(true);
        YWConfigManager::setEditConfig(config, c);
        QStringList expected = { "NcSetVideoYOffset_ConvertConfig(0)",
            "NcSetVideoSaturation_ConvertConfig(100)", "NcSetVideoContrast_ConvertConfig(100)",
            "NcSetVideoHue_ConvertConfig(0)", "NcSetProgrIndex_ConvertConfig(0)",
            "NcSetAudioIndex_ConvertConfig(1)", "NcSetSubtlIndex_ConvertConfig(-1)" };
        expected << subtitleStyleDefaults();
        // All three overlay slots are selected even though they are empty, but no image or text
        // calls follow. Background music likewise gets its index and nothing more while no file is
        // set, and an equaliser without bands is passed as two null arrays with count 0.
        expected << "NcSetVideoWatermarkMaxCount_ConvertConfig(3)"
                 << "NcSetWatermarkIndex_ConvertConfig(0)"
                 << "NcSetWatermarkIndex_ConvertConfig(1)"
                 << "NcSetWatermarkIndex_ConvertConfig(2)"
                 << "NcSetAudioBackgroundIndex_ConvertConfig(0)"
                 << "NcSetVideoAspectRatio_ConvertConfig(0, 0)"
                 << "NcSetVideoRotate_ConvertConfig(0)"
                 << "NcSetVideoMirror_ConvertConfig(0)"
                 << "NcSetVideoPadAndColor_ConvertConfig(1, -16777216)"
                 << "NcSetVideoCrop_ConvertConfig(0, 0, 1, 1)"
                 << "NcSetAudioVolume_ConvertConfig(100)"
                 << "NcSetAudioRate_ConvertConfig(100)"
                 << "NcChangeSpeed_ConvertConfig(100)"
                 << "NcSetAudioEqualize_ConvertConfig(null, null, 0)";
        QCOMPARE(NcRecorder::calls(), expected);
    }

    // Overlay text and a music file are filled in so that there would be something to send. An
    // empty call list then shows that the null handle stopped each of the four setters, not a lack
    // of settings.
    void nullConfigurationCallsNothing()
    {
        VEEditConfig c;
        c.watermark.text.text = "x";
        c.backgroundAudio.file = "/music.mp3";
        YWConfigManager::setEditConfig(nullptr, c);
        YWConfigManager::setConfigSubtitleSettings(nullptr, c.subtitleStyle);
        YWConfigManager::setConfigCropSettings(nullptr, c.crop, 1, 1);
        YWConfigManager::setConfigAudioBackgroundSettings(nullptr, c.backgroundAudio, 0);
        QCOMPARE(NcRecorder::calls(), QStringList());
    }

    // Track, subtitle and codec choices: the calls of the listed functions, in order.
    void trackChoices_data()
    {
        QTest::addColumn<VEEditConfig>("config");
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QStringList>("expected");
        // Rows that use this list also check what is absent: any of these six calls that a row
        // does not expect makes it fail.
        const QStringList subtitleCalls
            = { "NcSetSubtlIndex_ConvertConfig", "NcSetSubtlTrackMask_ConvertConfig",
                  "NcSetSubtlTrackString_ConvertConfig", "NcSetSubtlCodec_ConvertConfig",
                  "NcSetSubtlFile_ConvertConfig", "NcEnableClosedCaption_ConvertConfig" };
        {
            VEEditConfig c;
            c.audioTracks << audioTrack(true);
            // An audio type of -1 switches audio off and wins over the check mark on the track.
            c.programValue.audioType = -1;
            QTest::newRow("no audio even with a checked track")
                << c << QStringList { "NcSetAudioIndex_ConvertConfig" }
                << QStringList { "NcSetAudioIndex_ConvertConfig(-1)" };
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            // Tracks 0 and 2 are checked, so the mask is 1 + 4 = 5, while the single index names
            // the first checked track, 0.
            c.audioTracks << audioTrack(true) << audioTrack(false) << audioTrack(true);
            QTest::newRow("stream copy keeps the checked audio tracks")
                << c
                << QStringList { "NcSetAudioIndex_ConvertConfig", "NcSetAudioTrackMask_ConvertConfig",
                       "NcSetAudioTrackString_ConvertConfig" }
                << QStringList { "NcSetAudioIndex_ConvertConfig(0)", "NcSetAudioTrackMask_ConvertConfig(5)",
                       "NcSetAudioTrackString_ConvertConfig()" };
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            c.m_fileFormat = "mov";
            c.programValue.subtlType = 0;
            // In a mov copy the track's own codec id is passed on as the output codec. The mask is
            // 1 because only bit 0, the first track, is set.
            c.subtitleTracks << subtitleTrack(true, 94213);
            QTest::newRow("mov copy: MOV text")
                << c << subtitleCalls
                << QStringList { "NcSetSubtlIndex_ConvertConfig(0)", "NcSetSubtlTrackString_ConvertConfig()",
                       "NcSetSubtlTrackMask_ConvertConfig(1)", "NcSetSubtlCodec_ConvertConfig(94213)" };
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            c.m_fileFormat = "mp4";
            c.programValue.subtlType = 0;
            // Closed captions copied to mp4 are given a codec id of their own, 94210, in place of
            // the id stored in the track.
            c.subtitleTracks << subtitleTrack(true, VEEditConfig::kClosedCaptionCodecId);
            QTest::newRow("mp4 copy of closed captions: plain text")
                << c << QStringList { "NcSetSubtlCodec_ConvertConfig" }
                << QStringList { "NcSetSubtlCodec_ConvertConfig(94210)" };
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            c.m_fileFormat = "mp4";
            c.programValue.subtlType = 0;
            // The same track id as in the mov row, but with mp4 no codec call may be made. The
            // empty expected list checks exactly that.
            c.subtitleTracks << subtitleTrack(true, 94213);
            QTest::newRow("mp4 copy of a text track: no codec")
                << c << QStringList { "NcSetSubtlCodec_ConvertConfig" } << QStringList();
        }
        {
            VEEditConfig c;
            c.programValue.subtlType = 0;
            // The subtitle type is 0, yet index 1 is expected, so the index comes from the check
            // mark and not from the type. Without stream copy neither a mask nor a codec is sent.
            c.subtitleTracks << subtitleTrack(false, 94213) << subtitleTrack(true, 94213);
            QTest::newRow("encoding: the checked track only")
                << c << subtitleCalls << QStringList { "NcSetSubtlIndex_ConvertConfig(1)" };
        }
        {
            VEEditConfig c;
            // Type -3 selects an external file. Only the file call is expected, with no track
            // index beside it.
            c.programValue.subtlType = -3;
            c.programValue.subtitleFile = "/subs/film.srt";
            QTest::newRow("subtitle file")
                << c << subtitleCalls << QStringList { "NcSetSubtlFile_ConvertConfig(/subs/film.srt)" };
        }
        {
            VEEditConfig c;
            // Type -2 selects closed captions, again without a track index.
            c.programValue.subtlType = -2;
            QTest::newRow("closed captions")
                << c << subtitleCalls << QStringList { "NcEnableClosedCaption_ConvertConfig(1)" };
        }
    }
    void trackChoices()
    {
        QFETCH(VEEditConfig, config);
        QFETCH(QStringList, functions);
        QFETCH(QStringList, expected);
        // The fetched settings hide the member of the same name, so the dummy handle has to be
        // reached through this.
        YWConfigManager::setEditConfig(this->config, config);
        QCOMPARE(callsOf(functions), expected);
    }

    void crop_data()
    {
        QTest::addColumn<VECropSettings>("crop");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("expected");
        // A quarter turn swaps the ratio, so 16:9 is sent as 9:16. The pan-scan flag is set too,
        // but the crop still comes from cropX and its neighbours, and the 1280x720 size appears in
        // no call.
        VECropSettings full;
        full.aspectMode = 2;
        full.ratioWidth = 16;
        full.ratioHeight = 9;
        full.rotation = 90;
        full.panScan = 1;
        full.cropX = 0.25;
        QTest::newRow("full screen turned sideways")
            << full << 1280 << 720
            << QStringList { "NcSetVideoAspectRatio_ConvertConfig(9, 16)",
                   "NcSetVideoRotate_ConvertConfig(90)", "NcSetVideoMirror_ConvertConfig(0)",
                   "NcSetVideoPadAndColor_ConvertConfig(0, -16777216)",
                   "NcSetVideoCrop_ConvertConfig(0.25, 0, 1, 1)" };
        // Here the ratio goes out unswapped as 4:3, followed by a second ratio call with the frame
        // size swapped for the 270 degree turn: 1280x720 becomes 720, 1280. The crop rectangle is
        // taken from the pan fields. Padding is off although the row leaves padEnabled at its
        // default, for which defaultConfiguration expects 1.
        VECropSettings pan;
        pan.panScan = 1;
        pan.rotation = 270;
        pan.ratioWidth = 4;
        pan.ratioHeight = 3;
        pan.panX = 0.1;
        pan.panY = 0.2;
        pan.panWidth = 0.5;
        pan.panHeight = 0.6;
        QTest::newRow("pan-scan turned sideways")
            << pan << 1280 << 720
            << QStringList { "NcSetVideoAspectRatio_ConvertConfig(4, 3)",
                   "NcSetVideoRotate_ConvertConfig(270)", "NcSetVideoMirror_ConvertConfig(0)",
                   "NcSetVideoAspectRatio_ConvertConfig(720, 1280)",
                   "NcSetVideoPadAndColor_ConvertConfig(0, -16777216)",
                   "NcSetVideoCrop_ConvertConfig(0.1, 0.2, 0.5, 0.6)" };
        // With padding disabled the colour is still sent, as given and without an alpha part:
        // 0x00ff00 is 65280. A zero frame size is accepted here.
        VECropSettings mirrored;
        mirrored.mirror = 1;
        mirrored.rotation = 180;
        mirrored.padEnabled = 0;
        mirrored.padColor = 0x00ff00;
        QTest::newRow("upside down without padding")
            << mirrored << 0 << 0
            << QStringList { "NcSetVideoAspectRatio_ConvertConfig(0, 0)",
                   "NcSetVideoRotate_ConvertConfig(180)", "NcSetVideoMirror_ConvertConfig(1)",
                   "NcSetVideoPadAndColor_ConvertConfig(0, 65280)",
                   "NcSetVideoCrop_ConvertConfig(0, 0, 1, 1)" };
    }
    void crop()
    {
        QFETCH(VECropSettings, crop);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, expected);
        YWConfigManager::setConfigCropSettings(config, crop, width, height);
        QCOMPARE(NcRecorder::calls(), expected);
    }

    void overlaySlot()
    {
        VEWatermarkSettings w;
        w.image.file = "/logo.png";
        w.image.posX = 0.5;
        w.text.text = "Hello";
        w.text.font = "@Noto Sans";
        YWConfigManager::setConfigWatermarkSettings(config, w, 2);
        const QStringList calls = NcRecorder::calls();
        QCOMPARE(calls.first(), QString("NcSetWatermarkIndex_ConvertConfig(2)"));
        // One call selects the slot, 11 describe the image and 19 the text. The image calls
        // therefore fill positions 1 to 11 and the text calls 12 to 30, which the fixed positions
        // below rely on. The slot must come first, since the later calls do not name it.
        QCOMPARE(calls.size(), 1 + 11 + 19);
        QCOMPARE(calls.at(1), QString("NcSetWatermarkImageFile_ConvertConfig(/logo.png)"));
        QCOMPARE(calls.at(4), QString("NcSetWatermarkImagePosition_ConvertConfig(0.5, 0)"));
        QCOMPARE(calls.at(12), QString("NcSetWatermarkText_ConvertConfig(Hello)"));
        // A vertical-writing alias reaches the library as the family name.
        QVERIFY(calls.contains("NcSetWatermarkTextFont_ConvertConfig(Noto Sans)"));
        QCOMPARE(calls.last(), QString("NcSetWatermarkTextSpacingV_ConvertConfig(0)"));

        // Starts a second round in the same test, so that the font found below can only come from
        // the subtitle settings.
        NcRecorder::reset();
        VESubtitleSettings s;
        s.font = "@Noto Sans";
        YWConfigManager::setConfigSubtitleSettings(config, s);
        QVERIFY(NcRecorder::calls().contains("NcSetSubtlTextFont_ConvertConfig(Noto Sans)"));
    }

    void backgroundMusicAndEqualiser()
    {
        VEAudioBackgroundSettings b;
        b.file = "/music.mp3";
        b.showStart = 1000000;
        b.showEnd = 2000000;
        YWConfigManager::setConfigAudioBackgroundSettings(config, b, 0);
        QCOMPARE(NcRecorder::calls(),
            QStringList({ "NcSetAudioBackgroundIndex_ConvertConfig(0)",
                "NcSetAudioBackgroundFile_ConvertConfig(/music.mp3)",
                "NcSetAudioBackgroundLoop_ConvertConfig(1)", "NcSetAudioBackgroundMixMode_ConvertConfig(0)",
                "NcSetAudioBackgroundVolume_ConvertConfig(100)",
                "NcSetAudioBackgroundWeight_ConvertConfig(50)",
                "NcSetAudioBackgroundShowTime_ConvertConfig(1000000, 2000000)",
                "NcSetAudioBackgroundSplitTime_ConvertConfig(0, 0)" }));

        NcRecorder::reset();
        VEAudioSettings a;
        // Volume and speed get different values to show where each one goes: the speed of 200
        // reaches NcChangeSpeed, while the audio rate stays at 100.
        a.volume = 150;
        a.speed = 200;
        const double frequencies[] = { 60, 1000 };
        const double gains[] = { 3, -2.5 };
        a.equalize.setBands(frequencies, gains, 2);
        YWConfigManager::setAudioSettings(config, a);
        QCOMPARE(NcRecorder::calls(),
            QStringList({ "NcSetAudioVolume_ConvertConfig(150)", "NcSetAudioRate_ConvertConfig(100)",
                "NcChangeSpeed_ConvertConfig(200)",
                "NcSetAudioEqualize_ConvertConfig([60 1000], [3 -2.5], 2)" }));
    }

    // Thirteen text tags come first, at positions 0 to 12, then three calls for the cover. Empty
    // tags are sent as well, as album_artist shows. The blob is created, attached and only then
    // released, and that order has to hold because the middle call uses it.
    void tagsAsOutputMetadata()
    {
        VEAudioTagInfo tags;
        tags.title = "T";
        const unsigned char cover[] = { 0xff, 0xd8, 0xff };
        tags.setCover(cover, 3);
        YWConfigManager::setAudioTagInfoSettings(config, tags);
        const QStringList calls = NcRecorder::calls();
        QCOMPARE(calls.size(), 13 + 3);
        QCOMPARE(calls.first(), QString("NcSetMetaData_ConvertConfig(title, T)"));
        QCOMPARE(calls.at(2), QString("NcSetMetaData_ConvertConfig(album_artist, )"));
        QCOMPARE(calls.at(13), QString("NcCreateMetaDataBlob_ConvertConfig(ptr, 3)"));
        QCOMPARE(calls.at(14), QString("NcSetMetaData_ConvertConfig(cover_image, blob)"));
        QCOMPARE(calls.at(15), QString("NcReleaseMetaDataBlob_ConvertConfig(blob)"));
    }
};

// Runs the tests without creating an application object. The moc include below is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_YWConfigManager)
#include "tst_YWConfigManager.moc"
