/*
 * Checks the row list of the subtitle combo box and the number conversions behind the subtitle
 * tab, with plain values and no widgets. The combo tests fill a VEEditConfig, let
 * SubtitleComboRows::build turn it into rows, and compare a short text form of those rows and the
 * current row with the expected ones. The remaining tests call the static SubtitleTabMath
 * functions directly for alpha, scale and margin. No state is shared between the test functions,
 * so they can run in any order.
 */
#include "SubtitleComboRows.h"
#include "SubtitleTabMath.h"

#include <QtTest/QTest>

namespace {

EVSubtitleTrack track(const char* name, int kind, bool checked = false)
{
    EVSubtitleTrack t;
    t.bChecked = checked;
    t.trackInfo.kind = kind;
    t.trackInfo.displayName = name;
    return t;
}

// Row kinds as letters: N none, A all, C closed captions, digits the entry position.
QString shape(const SubtitleComboRows& rows)
{
    // An entry is written as its plain decimal number, so the text stays unambiguous while a case
    // has at most ten entries, 0 to 9.
    QString s;
    for (const SubtitleComboRows::Row& r : rows.rows()) {
        switch (r.kind) {
        case SubtitleComboRows::NoSubtitle: s += 'N'; break;
        case SubtitleComboRows::AllSubtitle: s += 'A'; break;
        case SubtitleComboRows::ClosedCaptions: s += 'C'; break;
        case SubtitleComboRows::Track: s += QString::number(r.entry); break;
        }
    }
    return s;
}

} // namespace

class tst_SubtitleTabRules : public QObject
{
    Q_OBJECT

private slots:
    void comboRows_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<int>("tracks"); // source tracks
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("current");
        QTest::newRow("encoding, nothing") << false << 0 << 0 << -1 << 0 << "NC" << 0;
        QTest::newRow("encoding, no tracks, captions") << false << 0 << 0 << -2 << 0 << "NC" << 1;
        // The captions row stands between source tracks and files, so an entry's row depends on
        // its kind. In N01C2 the source track at entry 1 is row 1 + 1 = 2, while the file at entry
        // 2 is row 2 + 2 = 4.
        QTest::newRow("encoding, 2+1, file") << false << 2 << 1 << -3 << 2 << "N01C2" << 4;
        QTest::newRow("encoding, 2+1, track 2") << false << 2 << 1 << 0 << 1 << "N01C2" << 2;
        QTest::newRow("encoding, 2+1, captions") << false << 2 << 1 << -2 << 0 << "N01C2" << 3;
        // Lossless rows start with N and A, so entry 1 is row 1 + 2 = 3. The file stays in the
        // configuration but gets no row, and neither do captions.
        QTest::newRow("lossless, files left out") << true << 2 << 1 << 0 << 1 << "NA01" << 3;
        QTest::newRow("lossless, none chosen") << true << 3 << 0 << -1 << 2 << "NA012" << 0;
        // Without tracks there is no A row either, and the choice of entry 0 falls back to row 0.
        QTest::newRow("lossless, empty list") << true << 0 << 0 << 0 << 0 << "N" << 0;
        // An index past the list points past the rows: no valid row.
        QTest::newRow("encoding, index past the list") << false << 1 << 0 << 0 << 7 << "N0C" << 8;
    }
    void comboRows()
    {
        QFETCH(bool, lossless);
        QFETCH(int, tracks);
        QFETCH(int, files);
        QFETCH(int, choice);
        QFETCH(int, index);
        VEEditConfig config;
        config.m_bLossless = lossless;
        // Source tracks go in before files, so a file's entry number starts at the track count:
        // with 2 + 1 the file is entry 2.
        for (int i = 0; i < tracks; ++i)
            config.subtitleTracks << track("t", SubtitleTrackInfo::EmbeddedTrack);
        for (int i = 0; i < files; ++i)
            config.subtitleTracks << track("f", SubtitleTrackInfo::SideCarFile);
        // The count covers source tracks and leaves the files out.
        config.programValue.subtitleCount = tracks;
        config.programValue.subtlType = choice;
        config.programValue.subtitleListIndex = index;
        const SubtitleComboRows rows = SubtitleComboRows::build(config);
        // QTEST compares with the column of that name in the current data row, which is why these
        // two columns are not fetched above.
        QTEST(shape(rows), "rows");
        QTEST(rows.currentRow(), "current");
    }

    void losslessAllCheckedCountsOnlySourceTracks()
    {
        VEEditConfig config;
        config.m_bLossless = true;
        // The unticked file must not spoil the result: two ticked source tracks are enough for
        // "all", and unticking one of them below is enough to lose it.
        config.subtitleTracks << track("a", 0, true) << track("b", 0, true) << track("file", 1, false);
        QVERIFY(SubtitleComboRows::build(config).allTracksChecked());
        config.subtitleTracks[1].bChecked = false;
        QVERIFY(!SubtitleComboRows::build(config).allTracksChecked());
    }

    void alpha_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("alpha");
        QTest::newRow("100 is opaque") << 100 << 255;
        QTest::newRow("50") << 50 << 128;
        // The expected alphas are rounded up: 99 * 2.55 = 252.45 gives 253, and 1 * 2.55 gives 3.
        QTest::newRow("99") << 99 << 253;
        QTest::newRow("1") << 1 << 3;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("above 100") << 150 << 255;
    }
    void alpha()
    {
        QFETCH(int, percent);
        QFETCH(int, alpha);
        QCOMPARE(SubtitleTabMath::alphaFromPercent(percent), alpha);
    }
    void everyTypedPercentReadsBack()
    {
        // Rounding up one way and down the other makes the pair exact. 99 becomes 253, and 253 *
        // 100 / 255 = 99.2 reads back as 99; an alpha of 252 would give 98.8 and read back as 98.
        for (int p = 0; p <= 100; ++p)
            QCOMPARE(SubtitleTabMath::alphaPercent(SubtitleTabMath::alphaFromPercent(p)), p);
        QCOMPARE(SubtitleTabMath::alphaPercent(255), 100);
        QCOMPARE(SubtitleTabMath::alphaPercent(254), 99);
        QCOMPARE(SubtitleTabMath::alphaFromFraction(1.0), 255);
    }

    void scale()
    {
        QCOMPARE(SubtitleTabMath::scaleSliderValue(25), 0);
        QCOMPARE(SubtitleTabMath::scaleSliderValue(100), 2000);
        QCOMPARE(SubtitleTabMath::scaleSliderValue(400), 4000);
        // The slider positions are logarithmic: each doubling of the scale adds 1000, so 25 to 100
        // covers 2000 steps and 200 lies halfway between 100 and 400.
        QCOMPARE(SubtitleTabMath::scaleSliderValue(200), 3000);
        QCOMPARE(int(SubtitleTabMath::scaleFromFraction(0.0)), 25);
        QCOMPARE(int(SubtitleTabMath::scaleFromFraction(1.0)), 400);
        // The middle band snaps to 100 %.
        QCOMPARE(SubtitleTabMath::scaleFromFraction(0.495), 100.0);
        QCOMPARE(SubtitleTabMath::scaleFromFraction(0.505), 100.0);
        // 0.52 is just outside the snapping band; on the same curve it is about 25 * 16^0.52 =
        // 106.
        QVERIFY(SubtitleTabMath::scaleFromFraction(0.52) > 100.0);
        QCOMPARE(SubtitleTabMath::clampScale(1000), 400);
        QCOMPARE(SubtitleTabMath::clampScale(10), 25);
    }

    void margin()
    {
        QCOMPARE(SubtitleTabMath::marginPercent(0.05), 5);
        // 0.29 * 100 is slightly below 29 in binary floating point, so cutting off the fraction
        // would give 28.
        QCOMPARE(SubtitleTabMath::marginPercent(0.29), 29);
        QCOMPARE(SubtitleTabMath::marginPercent(1.0), 100);
        QCOMPARE(SubtitleTabMath::marginPercent(0.0), 0);
    }
};

QTEST_APPLESS_MAIN(tst_SubtitleTabRules)
#include "tst_SubtitleTabRules.moc"
