/*
 * Pins the behaviour of the edit configuration and the settings records inside it: starting
 * values, what reset() clears or keeps, deep copying, and the small queries answered from the
 * stored fields. filled() supplies a configuration with settings away from their defaults, which
 * the reset and copy tests then change or compare with a fresh one. The query tests start from an
 * empty configuration or record and set only the fields that the answer depends on.
 */
#include "VEEditConfig.h"

#include <QVariant>
#include <QtTest/QTest>

#include <memory>

namespace {
// Fields not passed in keep their defaults, so a test that uses this track depends only on the
// checked flag, the kind and the codec id.
EVSubtitleTrack subtitle(bool checked, int kind, int codecId)
{
    EVSubtitleTrack t;
    t.bChecked = checked;
    t.trackInfo.kind = kind;
    t.trackInfo.codecId = codecId;
    return t;
}

// The two arrays run in parallel, one gain for each frequency, and are passed on with the count 3.
// A change in length must be made in both arrays and in the calls.
const double kFreq[] = { 60, 1000, 8000 };
const double kGain[] = { 3, -2, 6 };

// A configuration with something in every kind of field.
VEEditConfig filled()
{
    VEEditConfig c;
    c.trimStart = 1000000;
    c.trimEnd = 5000000;
    c.isTrimmed = true;
    c.crop.rotation = 90;
    c.crop.cropWidth = 0.5;
    c.videoEffect.brightness = -10;
    c.watermark.text.text = "Mark";
    c.watermark.image.file = "/tmp/logo.png";
    c.effectOverlay.image.file = "/packs/snow.gif";
    c.subtitleValue.subtitleFile = "/a/b/movie.srt";
    c.subtitleItems.append(VESubltItemInfo { "No Subtitle", "" });
    // Times count a million to the second: the end of 3000000 matches the 00:00:03 in the label.
    // The label is stored as text, so it has to be kept in step with the numbers by hand.
    c.chapters.append(
        VEChapterInfo { 1, 0, 3000000, 3000000, "Opening", "  1, 00:00:00-00:00:03 (Opening)" });
    c.subtitleStyle.font = "DejaVu Sans";
    c.backgroundAudio.file = "/music.mp3";
    c.audio.volume = 150;
    c.audio.equalize.setBands(kFreq, kGain, 3);
    c.audioTrackLabels << "English(Commentary)";
    c.audioTag.title = "Title";
    // The length is passed separately because the cover is binary data that may contain zero
    // bytes. The cast is needed since a string literal is made of char, not unsigned char.
    c.audioTag.setCover(reinterpret_cast<const unsigned char*>("\xff\xd8\xff\xe0"), 4);
    c.outputWidth = 640;
    c.m_bLossless = true;
    c.m_fileFormat = "mov";
    c.isDisc = true;
    c.programValue.ProgramIndex = 1;
    c.programValue.subtitleFile = "/x.ass";
    EVAudioTrack a;
    a.bChecked = true;
    a.trackInfo.title = "Commentary";
    const unsigned char bytes[] = { 1, 2, 3 };
    a.trackInfo.setExtraData(bytes, 3);
    c.audioTracks.append(a);
    c.subtitleTracks.append(subtitle(true, 0, 94210));
    return c;
}
} // namespace

class tst_VEEditConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreTheResetValues()
    {
        const VEEditConfig c;
        QCOMPARE(c.trimStart, uint64_t(0));
        QCOMPARE(c.trimEnd, uint64_t(0));
        QCOMPARE(c.crop.reserved2, 1);
        QCOMPARE(c.crop.padEnabled, 1);
        // The colour fields are signed, so a value with the top bit set is negative once stored:
        // 0xff000000 becomes -16777216. Without the cast QCOMPARE would be given two different
        // types.
        QCOMPARE(c.crop.padColor, int(0xff000000));
        QCOMPARE(c.crop.cropWidth, 1.0);
        QCOMPARE(c.crop.panHeight, 1.0);
        QCOMPARE(c.videoEffect.saturation, 100);
        QCOMPARE(c.videoEffect.contrast, 100);
        QCOMPARE(c.watermark.text.size, 28);
        QCOMPARE(c.watermark.text.color, -1);
        QCOMPARE(c.watermark.text.shadowColor, int(0x80000000));
        QCOMPARE(c.watermark.text.shadowOffset, 0.5);
        QCOMPARE(c.watermark.image.reservedC, 100);
        QCOMPARE(c.watermark.image.cropHeight, 1.0);
        QCOMPARE(c.subtitleValue.valueC, -1);
        QCOMPARE(c.subtitleStyle.size, 18);
        QCOMPARE(c.subtitleStyle.marginV, 0.05);
        QCOMPARE(c.backgroundAudio.weight, 50);
        QCOMPARE(c.backgroundAudio.loop, 1);
        QCOMPARE(c.audio.volume, 100);
        QCOMPARE(c.audio.equalize.count, 0);
        QVERIFY(c.audio.equalize.frequencies.empty() && c.audio.equalize.gains.empty());
        QCOMPARE(c.audioTag, VEAudioTagInfo());
        QCOMPARE(c.programValue.subtlType, -1);
        QVERIFY(c.m_fileFormat.isEmpty());
        // A null and an empty QString compare equal, so comparing configurations cannot tell them
        // apart; the format has to be tested for null separately.
        QVERIFY(!c.m_fileFormat.isNull());
    }

    void overlaySlotsAfterReset()
    {
        VEEditConfig c = filled();
        c.reset();
        // The slots share one image record but start differently. The effect slot gets mix mode 1
        // and size 1 x 1, the frame slot mode 0 and size 1 x 1, and the watermark stays at 0 x 0.
        // The configuration therefore has to put these values on top of the record's own defaults,
        // and do so again on each reset.
        QCOMPARE(c.effectOverlay.image.mixMode, 1);
        QCOMPARE(c.effectOverlay.image.sizeWidth, 1.0);
        QCOMPARE(c.effectOverlay.image.sizeHeight, 1.0);
        QCOMPARE(c.frameOverlay.image.mixMode, 0);
        QCOMPARE(c.frameOverlay.image.sizeWidth, 1.0);
        QCOMPARE(c.frameOverlay.image.sizeHeight, 1.0);
        QCOMPARE(c.watermark.image.mixMode, 0);
        QCOMPARE(c.watermark.image.sizeWidth, 0.0);
        QCOMPARE(c.watermark.image.sizeHeight, 0.0);
        // A free-standing slot has size 0 x 0.
        QCOMPARE(VEWatermarkSettings().image.sizeWidth, 0.0);
    }

    void resetEqualsDefaultButKeepsProbedLists()
    {
        VEEditConfig c = filled();
        c.reset();
        // Three lists survive a reset: the subtitle items, the chapters and the audio track
        // labels. The audio and subtitle track lists are emptied, so their checked flags go with
        // them.
        QCOMPARE(c.subtitleItems.size(), 1);
        QCOMPARE(c.chapters.size(), 1);
        QCOMPARE(c.audioTrackLabels, QStringList { "English(Commentary)" });
        QVERIFY(c.audioTracks.isEmpty());
        QVERIFY(c.subtitleTracks.isEmpty());
        QVERIFY(!c.m_fileFormat.isNull());

        VEEditConfig fresh;
        // The kept lists count in the comparison, so a reset configuration differs from a new one.
        // Once those three are copied over nothing else may differ, which shows that reset()
        // missed no other compared field.
        QVERIFY(c != fresh);
        fresh.subtitleItems = c.subtitleItems;
        fresh.chapters = c.chapters;
        fresh.audioTrackLabels = c.audioTrackLabels;
        QVERIFY(c == fresh);
    }

    void copiesAreDeep()
    {
        // Held by pointer so that original.reset() near the end destroys the whole configuration
        // instead of calling its own reset(). The copies must then stand without it.
        auto original = std::make_unique<VEEditConfig>(filled());
        VEEditConfig copy(*original);
        VEEditConfig assigned;
        assigned = *original;
        QVERIFY(copy == *original);
        QVERIFY(assigned == *original);
        // Equal contents would also pass with a shared buffer; different addresses prove that the
        // bands were copied.
        QVERIFY(copy.audio.equalize.frequencies.data() != original->audio.equalize.frequencies.data());

        // Changes one thing at each depth of the copy: text in a nested record, a band, a flag in
        // a list element, a byte in that element's buffer. The original must keep its old value
        // for each, for instance a first gain of 3 and not 99.
        copy.watermark.text.text = "Other";
        copy.audioTag.title = "Other";
        copy.audio.equalize.gains[0] = 99;
        copy.audioTracks[0].bChecked = false;
        copy.audioTracks[0].trackInfo.extraData[0] = 42;
        copy.subtitleItems[0].label = "Changed";
        copy.chapters[0].title = "Changed";
        copy.m_fileFormat = "mp4";
        QCOMPARE(original->watermark.text.text, std::string("Mark"));
        QCOMPARE(original->audioTag.title, std::string("Title"));
        QCOMPARE(original->audio.equalize.gains[0], 3.0);
        QVERIFY(original->audioTracks[0].bChecked);
        QCOMPARE(int(original->audioTracks[0].trackInfo.extraData[0]), 1);
        QCOMPARE(original->subtitleItems[0].label, std::string("No Subtitle"));
        QCOMPARE(original->chapters[0].title, std::string("Opening"));
        QCOMPARE(original->m_fileFormat, QString("mov"));

        // The source going away leaves the copies whole.
        original.reset();
        QCOMPARE(assigned.audio.equalize.count, 3);
        QCOMPARE(assigned.audio.equalize.frequencies, std::vector<double>({ 60, 1000, 8000 }));
        QCOMPARE(assigned.audioTag.coverSize, 4);
        QCOMPARE(assigned.audioTag.cover.size(), size_t(4));
    }

    void selfAssignmentKeepsEverything()
    {
        VEEditConfig c = filled();
        VEEditConfig& alias = c;
        c = alias;
        QVERIFY(c == filled());
        VEEqualizeSettings eq;
        eq.setBands(kFreq, kGain, 3);
        VEEqualizeSettings& eqAlias = eq;
        // The bands are worth testing on their own, because an operator that cleared its arrays
        // before reading the other side would end up with a count of 0 here.
        eq = eqAlias;
        QCOMPARE(eq.count, 3);
        QCOMPARE(eq.gains, std::vector<double>({ 3, -2, 6 }));
    }

    void assigningNoBandsFreesTheBands()
    {
        VEEqualizeSettings target;
        target.setBands(kFreq, kGain, 3);
        // The target goes from three bands to none, so the old arrays must be emptied along with
        // the count.
        target = VEEqualizeSettings();
        QCOMPARE(target.count, 0);
        QVERIFY(target.frequencies.empty());
        QVERIFY(target.gains.empty());

        VEEqualizeSettings bad;
        // One missing array makes the call store no bands at all. The valid frequencies are
        // dropped too, which keeps the count and both arrays in step.
        bad.setBands(kFreq, nullptr, 3);
        QCOMPARE(bad.count, 0);
        QVERIFY(bad.frequencies.empty());
    }

    void losslessSubtitleMask_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<qulonglong>("expected");
        // The first track gives bit 0 and the caption track, second in the list, gives bit 1. Only
        // mov lets the caption bit through, so mp4 ends with 0b1 and mov with 0b11. The name is
        // compared with its case, so MOV is handled like mp4.
        QTest::newRow("mp4 skips captions") << "mp4" << qulonglong(0b1);
        QTest::newRow("mov keeps captions") << "mov" << qulonglong(0b11);
        QTest::newRow("MOV is not mov") << "MOV" << qulonglong(0b1);
    }
    void losslessSubtitleMask()
    {
        QFETCH(QString, container);
        QFETCH(qulonglong, expected);
        VEEditConfig c;
        c.m_fileFormat = container;
        // The third track has kind 1 and adds no bit. Neither does the fourth, although it is
        // checked and built just like the first, so a track of kind 0 listed after one of another
        // kind does not count.
        c.subtitleTracks << subtitle(true, 0, 94210) << subtitle(true, 0, VEEditConfig::kClosedCaptionCodecId)
                         << subtitle(true, 1, 0) << subtitle(true, 0, 94210);
        QCOMPARE(qulonglong(c.losslessSubtitleMask()), expected);
    }

    void losslessSubtitleMaskIgnoresTracksPast64()
    {
        VEEditConfig c;
        c.m_fileFormat = "mkv";
        for (int i = 0; i < 70; ++i)
            c.subtitleTracks << subtitle(true, 0, 94210);
        // The first 64 tracks fill the whole mask, and the six after them have no bit left.
        QCOMPARE(qulonglong(c.losslessSubtitleMask()), ~qulonglong(0));

        // Now only tracks 64 to 69 are checked. Shifting a 64-bit value by 64 or more is undefined
        // in C++, and on common processors the shift wraps, so that track 64 would show up as bit
        // 0; the expected 0 rules that out.
        for (int i = 0; i < 70; ++i)
            c.subtitleTracks[i].bChecked = i >= 64;
        QCOMPARE(qulonglong(c.losslessSubtitleMask()), qulonglong(0));
        c.subtitleTracks[63].bChecked = true;
        // The bit follows the place in the list, not the number of checked tracks: track 63 lands
        // on bit 63 even though the 63 before it are unchecked.
        QCOMPARE(qulonglong(c.losslessSubtitleMask()), qulonglong(1) << 63);
    }

    void trackLookups()
    {
        VEEditConfig c;
        QCOMPARE(c.firstCheckedAudioIndex(), -1);
        QCOMPARE(c.firstCheckedSubtitleIndex(), -1);
        // An empty list gives a default track, so the caller always gets a record and has to look
        // at bChecked to know whether it means anything.
        EVSubtitleTrack none = c.firstCheckedSubtitleTrack();
        QVERIFY(!none.bChecked);
        QCOMPARE(none.trackInfo, VESubtitleTrackInfo());

        for (int i = 0; i < 4; ++i) {
            EVAudioTrack a;
            a.bChecked = i == 2;
            c.audioTracks << a;
        }
        QCOMPARE(c.firstCheckedAudioIndex(), 2);
        c.audioTracks[2].bChecked = false;
        QCOMPARE(c.firstCheckedAudioIndex(), -1);

        c.subtitleTracks << subtitle(false, 0, 1) << subtitle(false, 0, 2) << subtitle(false, 1, 3);
        QCOMPARE(c.firstCheckedSubtitleIndex(), -1);
        // With tracks present but none checked, the last one comes back, here codec id 3, while
        // the index lookup says -1. Callers must therefore test the flag or the index before they
        // use the track.
        EVSubtitleTrack last = c.firstCheckedSubtitleTrack();
        QVERIFY(!last.bChecked);
        QCOMPARE(last.trackInfo.codecId, 3);
        // With two tracks checked the earlier one wins: index 1, codec id 2.
        c.subtitleTracks[1].bChecked = true;
        c.subtitleTracks[2].bChecked = true;
        QCOMPARE(c.firstCheckedSubtitleIndex(), 1);
        QCOMPARE(c.firstCheckedSubtitleTrack().trackInfo.codecId, 2);
        QVERIFY(c.firstCheckedSubtitleTrack().bChecked);
    }

    void recordsTravelAsMetaTypes()
    {
        VECropSettings crop;
        crop.rotation = 270;
        const QVariant v = QVariant::fromValue(crop);
        // QVariant::value() gives a default record when the types do not match, so reading back
        // 270 shows that the crop really went through.
        QCOMPARE(v.value<VECropSettings>().rotation, 270);
        VEWatermarkSettings mark;
        mark.text.text = "x";
        QCOMPARE(QVariant::fromValue(mark).value<VEWatermarkSettings>(), mark);
        // Registration by name is what lets Qt find the type at run time, for example when a
        // queued signal carries it as an argument.
        QVERIFY(qRegisterMetaType<VECropSettings>("VECropSettings") > 0);
        QVERIFY(qRegisterMetaType<VEWatermarkSettings>("VEWatermarkSettings") > 0);
    }

    // The questions the crop record answers for the preview, the output and the panels alike.
    void cropQuestions_data()
    {
        QTest::addColumn<int>("aspectMode");
        QTest::addColumn<int>("panScan");
        QTest::addColumn<int>("padEnabled");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("sideways");
        QTest::addColumn<bool>("panScanInEffect");
        // Read together, the rows give the rules. Full screen is aspect mode 2. Sideways means a
        // quarter turn either way. Pan-scan is in effect only when its value is exactly 1, the
        // padding is not 0 and the mode is not full screen.
        QTest::newRow("defaults") << 0 << 0 << 1 << 0 << false << false << false;
        QTest::newRow("pan-scan") << 0 << 1 << 1 << 0 << false << false << true;
        QTest::newRow("pan-scan without padding") << 0 << 1 << 0 << 0 << false << false << false;
        QTest::newRow("pan-scan, any non-zero pad") << 3 << 1 << -1 << 180 << false << false << true;
        // Pan-scan and padding are both on, yet full screen overrules them. The quarter turn is
        // still reported, as it does not depend on the mode.
        QTest::newRow("pan-scan in full screen") << 2 << 1 << 1 << 90 << true << true << false;
        QTest::newRow("other pan-scan value") << 0 << 2 << 1 << 0 << false << false << false;
        QTest::newRow("a quarter back") << 1 << 0 << 1 << 270 << false << true << false;
        // A remainder keeps its sign in C++, so -90 % 180 is -90. A test for 90 alone would miss
        // this turn.
        QTest::newRow("a quarter the other way") << 1 << 0 << 1 << -90 << false << true << false;
        QTest::newRow("upside down") << 4 << 0 << 1 << 180 << false << false << false;
    }
    void cropQuestions()
    {
        QFETCH(int, aspectMode);
        QFETCH(int, panScan);
        QFETCH(int, padEnabled);
        QFETCH(int, rotation);
        VECropSettings crop;
        crop.aspectMode = aspectMode;
        crop.panScan = panScan;
        crop.padEnabled = padEnabled;
        crop.rotation = rotation;
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH of their own.
        QTEST(crop.fullScreen(), "fullScreen");
        QTEST(crop.sideways(), "sideways");
        QTEST(crop.panScanInEffect(), "panScanInEffect");
    }

    void bandCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("frequencies");
        QTest::addColumn<int>("gains");
        QTest::addColumn<int>("expected");
        // The answer is the smallest of the count and the two array lengths, and never below 0: a
        // count of 9 over arrays of three gives 3, and three frequencies with a single gain give
        // 1.
        QTest::newRow("in step") << 3 << 3 << 3 << 3;
        QTest::newRow("none") << 0 << 0 << 0 << 0;
        QTest::newRow("negative count") << -2 << 3 << 3 << 0;
        QTest::newRow("count past the arrays") << 9 << 3 << 3 << 3;
        QTest::newRow("fewer gains") << 3 << 3 << 1 << 1;
        QTest::newRow("fewer frequencies") << 3 << 2 << 3 << 2;
    }
    void bandCount()
    {
        QFETCH(int, count);
        QFETCH(int, frequencies);
        QFETCH(int, gains);
        VEEqualizeSettings e;
        // The fields are set directly, because setBands() would not produce a count that disagrees
        // with the arrays. Since the fields are public, loops over the bands should go by
        // bandCount() and not by count.
        e.count = count;
        e.frequencies.assign(size_t(frequencies), 100.0);
        e.gains.assign(size_t(gains), 1.0);
        QTEST(e.bandCount(), "expected");
    }

    void tagInfoResetAndCover()
    {
        VEAudioTagInfo tag;
        tag.title = "a";
        tag.disc = "1/2";
        tag.setCover(reinterpret_cast<const unsigned char*>("abc"), 3);
        tag.reserved = 5;
        // Copied before the reset, so the checks below also show that clearing the tag leaves an
        // earlier copy with its cover and reserved value.
        VEAudioTagInfo copy = tag;
        tag.reset();
        QCOMPARE(tag, VEAudioTagInfo());
        QCOMPARE(tag.coverSize, 0);
        QCOMPARE(copy.cover, std::string("abc"));
        QCOMPARE(copy.coverSize, 3);
        QCOMPARE(copy.reserved, 5);
        // A null pointer clears the cover even though the length says 3; the old three bytes must
        // not stay.
        copy.setCover(nullptr, 3);
        QCOMPARE(copy.coverSize, 0);
        QVERIFY(copy.cover.empty());
    }
};

QTEST_GUILESS_MAIN(tst_VEEditConfig)
#include "tst_VEEditConfig.moc"
