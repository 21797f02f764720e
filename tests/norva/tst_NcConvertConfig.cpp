/*
 * Runs configuration setters through a table of cases and looks at what the handle holds
 * afterwards. A row pairs a function that calls setters on the opaque handle with one that
 * inspects the NcConvertConfig behind it. The test body makes a fresh handle for the row, applies
 * the first function, compares its answer, lets the second read the fields, and only then releases
 * the handle. A second test passes a pointer that is no metadata blob to the functions that expect
 * one.
 */
#include "NorvaCodec.h"

#include "NcConvertConfig.h"

#include <QtTest/QTest>
#include <functional>

using Set = std::function<int(void*)>;
using Check = std::function<bool(const NcConvertConfig&)>;
// The data columns carry their values as meta types, so the two function types are declared before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Set)
Q_DECLARE_METATYPE(Check)

// The configuration handle keeps what every setter hands it: the encoding and track values the
// converter applies, and the edits it keeps for the edit graph.
class tst_NcConvertConfig : public QObject
{
    Q_OBJECT

private slots:
    void setterStores_data()
    {
        QTest::addColumn<Set>("set");
        QTest::addColumn<Check>("check");
        // The parameter types turn the lambdas into Set and Check before they are streamed.
        // Streamed directly, each lambda would have its own type, which is not the type of the
        // column.
        auto row = [](const char* name, Set set, Check check) { QTest::newRow(name) << set << check; };
        row(
            "video codec", [](void* c) { return NcSetVideoCodec_ConvertConfig(c, 0x48323635); },
            [](const NcConvertConfig& c) { return c.videoCodec == 0x48323635; });
        row(
            "size", [](void* c) { return NcSetVideoSize_ConvertConfig(c, 1280, 720); },
            [](const NcConvertConfig& c) { return c.width == 1280 && c.height == 720; });
        // The rate is kept as two integers, so 30000/1001 comes back exactly and not as a rounded
        // 29.97.
        row(
            "frame rate", [](void* c) { return NcSetVideoFrameRate_ConvertConfig(c, 30000, 1001); },
            [](const NcConvertConfig& c) { return c.frameRateNum == 30000 && c.frameRateDen == 1001; });
        row(
            "bit rates",
            [](void* c) {
                // A single & makes both calls run and gives 1 only if both answered 1. With && a
                // refusal by the first would skip the second.
                return NcSetVideoBitRate_ConvertConfig(c, 4000000)
                    & NcSetAudioBitRate_ConvertConfig(c, 192000);
            },
            [](const NcConvertConfig& c) { return c.videoBitRate == 4000000 && c.audioBitRate == 192000; });
        row(
            "option string", [](void* c) { return NcSetOptionString_ConvertConfig(c, "g=50"); },
            [](const NcConvertConfig& c) { return c.optionString == "g=50"; });
        // Bits 63 and 0 are set, so a mask narrowed to 32 bits on its way to the field would come
        // back as 1 and fail the check.
        row(
            "audio mask", [](void* c) { return NcSetAudioTrackMask_ConvertConfig(c, 0x8000000000000001ull); },
            [](const NcConvertConfig& c) { return c.audioTrackMask == 0x8000000000000001ull; });
        row(
            "subtitle file", [](void* c) { return NcSetSubtlFile_ConvertConfig(c, "/a/b.srt"); },
            [](const NcConvertConfig& c) { return c.subtitleFile == "/a/b.srt"; });
        // A path is stored first so that the null has something to clear; on a fresh handle the
        // empty field would prove nothing.
        row(
            "subtitle file null",
            [](void* c) {
                NcSetSubtlFile_ConvertConfig(c, "/a/b.srt");
                return NcSetSubtlFile_ConvertConfig(c, nullptr);
            },
            [](const NcConvertConfig& c) { return c.subtitleFile.empty(); });
        row(
            "colour",
            [](void* c) {
                return NcSetVideoYOffset_ConvertConfig(c, -20) & NcSetVideoSaturation_ConvertConfig(c, 150)
                    & NcSetVideoContrast_ConvertConfig(c, 80) & NcSetVideoHue_ConvertConfig(c, 30);
            },
            [](const NcConvertConfig& c) {
                return c.yOffset == -20 && c.saturation == 150 && c.contrast == 80 && c.hue == 30;
            });
        // The stored doubles are compared exactly, which holds only while the fields keep the
        // arguments unrounded: 0.1 passed through a float would no longer equal 0.1. The colour is
        // cast because 0xff112233 is above INT_MAX.
        row(
            "crop and pad",
            [](void* c) {
                return NcSetVideoCrop_ConvertConfig(c, 0.1, 0.2, 0.5, 0.6)
                    & NcSetVideoPadAndColor_ConvertConfig(c, 0, int(0xff112233u))
                    & NcSetVideoAspectRatio_ConvertConfig(c, 16, 9) & NcSetVideoRotate_ConvertConfig(c, 90)
                    & NcSetVideoMirror_ConvertConfig(c, 1);
            },
            [](const NcConvertConfig& c) {
                return c.cropX == 0.1 && c.cropHeight == 0.6 && c.pad == 0 && c.padColor == int(0xff112233u)
                    && c.aspectX == 16 && c.aspectY == 9 && c.rotate == 90 && c.mirror == 1;
            });
        // An index selects the slot that the following setters write to. Selecting 2 on an empty
        // list grows it to three slots, and going back to 0 does not shrink it, so slot 2 keeps
        // its image, slot 0 gets the text and slot 1 stays empty.
        row(
            "overlay slots",
            [](void* c) {
                NcSetWatermarkIndex_ConvertConfig(c, 2);
                NcSetWatermarkImageFile_ConvertConfig(c, "frame.png");
                NcSetWatermarkImageCrop_ConvertConfig(c, 0, 0, 0.5, 0.5);
                NcSetWatermarkIndex_ConvertConfig(c, 0);
                NcSetWatermarkText_ConvertConfig(c, "Hello");
                NcSetWatermarkTextFont_ConvertConfig(c, "DejaVu Sans");
                return NcSetWatermarkTextShadowOffset_ConvertConfig(c, 1.5);
            },
            [](const NcConvertConfig& c) {
                return c.watermarks.size() == 3 && c.watermarks[2].image.file == "frame.png"
                    && c.watermarks[2].image.cropWidth == 0.5 && c.watermarks[0].text.text == "Hello"
                    && c.watermarks[0].text.style.font == "DejaVu Sans"
                    && c.watermarks[0].text.style.shadowOffset == 1.5 && c.watermarks[1].image.file.empty();
            });
        row(
            "subtitle style",
            [](void* c) {
                return NcSetSubtlDelay_ConvertConfig(c, -500000) & NcSetSubtlTextSize_ConvertConfig(c, 24)
                    & NcSetSubtlTextMarginV_ConvertConfig(c, 0.1) & NcSetSubtlTextAlign_ConvertConfig(c, 2);
            },
            [](const NcConvertConfig& c) {
                return c.subtitleStyle.delay == -500000 && c.subtitleStyle.text.size == 24
                    && c.subtitleStyle.marginV == 0.1 && c.subtitleStyle.align == 2;
            });
        row(
            "background music",
            [](void* c) {
                // The slot is selected in a statement of its own, before the values: the operands
                // of & below have no fixed order, so the selection could not be one of them.
                NcSetAudioBackgroundIndex_ConvertConfig(c, 0);
                NcSetAudioBackgroundFile_ConvertConfig(c, "music.mp3");
                return NcSetAudioBackgroundShowTime_ConvertConfig(c, 1000000, 5000000)
                    & NcSetAudioBackgroundWeight_ConvertConfig(c, 70);
            },
            [](const NcConvertConfig& c) {
                return c.backgrounds.size() == 1 && c.backgrounds[0].file == "music.mp3"
                    && c.backgrounds[0].showEnd == 5000000 && c.backgrounds[0].weight == 70;
            });
        row(
            "audio effects",
            [](void* c) {
                // These arrays are gone when the check runs, so the configuration has to hold
                // copies. The last argument of the setter is the number of bands, here 3.
                const double f[] = { 60, 1000, 8000 };
                const double g[] = { 3, -2, 1 };
                return NcSetAudioVolume_ConvertConfig(c, 150) & NcSetAudioRate_ConvertConfig(c, 90)
                    & NcChangeSpeed_ConvertConfig(c, 200) & NcSetAudioEqualize_ConvertConfig(c, f, g, 3);
            },
            [](const NcConvertConfig& c) {
                return c.volume == 150 && c.rate == 90 && c.speed == 200
                    && c.eqFrequencies == std::vector<double>({ 60, 1000, 8000 }) && c.eqGains[1] == -2;
            });
        // One band is stored first, then a count of 0 with null arrays must empty both lists.
        row(
            "equaliser cleared",
            [](void* c) {
                const double f[] = { 60 };
                NcSetAudioEqualize_ConvertConfig(c, f, f, 1);
                return NcSetAudioEqualize_ConvertConfig(c, nullptr, nullptr, 0);
            },
            [](const NcConvertConfig& c) { return c.eqFrequencies.empty() && c.eqGains.empty(); });
        row(
            "metadata and cover",
            [](void* c) {
                const unsigned char bytes[] = { 0xff, 0xd8, 0xff };
                const char* blob = NcCreateMetaDataBlob_ConvertConfig(bytes, 3);
                // The blob travels through the text parameter of the setter. It is released before
                // the check runs, so coverImage must be a copy of the three bytes, and the release
                // has to come after the setter has read them.
                const int r = NcSetMetaData_ConvertConfig(c, "title", "Song")
                    & NcSetMetaData_ConvertConfig(c, "cover_image", blob);
                return r & NcReleaseMetaDataBlob_ConvertConfig(blob);
            },
            [](const NcConvertConfig& c) {
                return c.metadata.at("title") == "Song" && c.coverImage.size() == 3
                    && c.coverImage[0] == 0xff;
            });
        row(
            "chapter", [](void* c) { return NcAddChapter_Converter(c, 0, 2000000, "Intro"); },
            [](const NcConvertConfig& c) {
                return c.chapters.size() == 1 && c.chapters[0].title == "Intro"
                    && c.chapters[0].duration == 2000000;
            });
        // Here the answers are joined with |, so a single accepted value turns the result into 1;
        // with & one refusal would hide the others. The last call is refused for its duration of
        // 0. The fields must still hold what a new configuration has, such as a speed of 100.
        row(
            "bad values refused",
            [](void* c) {
                return NcSetAudioChannels_ConvertConfig(c, -1) | NcChangeSpeed_ConvertConfig(c, 0)
                    | NcSetWatermarkIndex_ConvertConfig(c, -1) | NcAddChapter_Converter(c, 0, 0, "empty");
            },
            [](const NcConvertConfig& c) { return c.channels == 0 && c.speed == 100 && c.chapters.empty(); });
    }

    void setterStores()
    {
        QFETCH(Set, set);
        QFETCH(Check, check);
        void* config = NcCreate_ConvertConfig();
        QVERIFY(config);
        const int result = set(config);
        // The expected answer hangs on the row's name: a row renamed in the data function but not
        // here would be expected to answer 1.
        const bool refusalRow = QByteArray(QTest::currentDataTag()) == "bad values refused";
        QCOMPARE(result, refusalRow ? 0 : 1);
        QVERIFY(check(*static_cast<NcConvertConfig*>(config)));
        QCOMPARE(NcRelease_ConvertConfig(config), 1);
        // The second release gets a handle that is no longer live and must answer 0, so the
        // library has to tell live handles from released ones.
        QCOMPARE(NcRelease_ConvertConfig(config), 0);
    }

    // A cover image is accepted only as a blob made by NcCreateMetaDataBlob_ConvertConfig. An
    // ordinary string, which would do for a title, must be refused both as a cover and for
    // release.
    void foreignBlobIsRefused()
    {
        void* config = NcCreate_ConvertConfig();
        QCOMPARE(NcSetMetaData_ConvertConfig(config, "cover_image", "not a blob"), 0);
        QCOMPARE(NcReleaseMetaDataBlob_ConvertConfig("not a blob"), 0);
        NcRelease_ConvertConfig(config);
    }
};

QTEST_GUILESS_MAIN(tst_NcConvertConfig)
#include "tst_NcConvertConfig.moc"
