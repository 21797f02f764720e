/*
 * Tests how EditApplyStash carries chosen sections of one segment's edits to another, and also the
 * naming of snapshots and the placing of their note. The stash tests follow one path: take()
 * copies the listed sections from edited(), applyTo() writes them into a copy of other(), and the
 * result is compared with fresh copies of both. The two helpers must therefore differ in every
 * value compared. The snapshot tests are independent of the stash and use a temporary folder or
 * plain rectangles.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "EditApplyStash.h"
#include "SnapshotName.h"
#include "SnapshotNotePlace.h"

namespace {

// Trim and show times are in microseconds.
constexpr uint64_t kSecond = 1000000;

// An edited segment with something in every section the stash can take.
VEEditConfig edited()
{
    VEEditConfig c;
    c.trimStart = 2 * kSecond;
    c.trimEnd = 5 * kSecond;
    c.crop.cropX = 0.1;
    c.crop.cropWidth = 0.5;
    c.videoEffect.brightness = 30;
    c.effectOverlay.image.file = "/packs/effect.png";
    c.effectOverlay.image.showStart = 2 * kSecond;
    c.frameOverlay.image.file = "/packs/frame.png";
    c.frameOverlay.text.showStart = 2 * kSecond;
    c.watermark.text.text = "mine";
    c.watermark.text.showStart = 2 * kSecond;
    c.watermark.image.showStart = 2 * kSecond;
    // An index into the source's own subtitle list. It means nothing in another segment's list,
    // which is why the tests expect it to be looked up again by file.
    c.subtitleValue.subtitleIndex = 3;
    c.subtitleValue.subtitleFile = "/a/b/Movie.en.srt";
    c.subtitleValue.audioIndex = 1;
    c.programValue.subtitleListIndex = 2;
    c.programValue.subtlType = -3;
    c.programValue.subtitleFile = "/a/b/Movie.en.srt";
    c.programValue.audioType = 1;
    c.programValue.audioListIndex = 1;
    c.subtitleTracks.append(EVSubtitleTrack());
    // Two audio tracks against none in other(), so the size alone tells whether the tracks were
    // copied.
    c.audioTracks.append(EVAudioTrack());
    c.audioTracks.append(EVAudioTrack());
    c.subtitleStyle.size = 40;
    c.backgroundAudio.file = "/music/song.mp3";
    c.backgroundAudio.showStart = 2 * kSecond;
    c.audio.volume = 50;
    const double frequencies[] = { 60, 250, 1000, 4000 };
    // Only the fourth band is raised, and the test of overlays and music reads it back as
    // gains.at(3).
    const double gains[] = { 0, 0, 0, 7 };
    c.audio.equalize.setBands(frequencies, gains, 4);
    return c;
}

// Another segment: a later range and its own subtitle list.
VEEditConfig other()
{
    VEEditConfig c;
    c.trimStart = 30 * kSecond;
    c.trimEnd = 40 * kSecond;
    // Occupies index 0, so the first subtitle file appended to this list lands at index 1.
    VESubltItemInfo none;
    none.label = "No Subtitle";
    c.subtitleItems.append(none);
    return c;
}

using Sections = QList<EditApplyStash::Section>;

} // namespace

// Lets QTest keep a list of sections in a data column: Qt derives the list's metatype from the
// element's.
Q_DECLARE_METATYPE(EditApplyStash::Section)

class tst_EditApplyStash : public QObject
{
    Q_OBJECT

private slots:
    // Each panel's button marks its sections and nothing else; the copy touches only those.
    void panelsMarkTheirSections_data()
    {
        QTest::addColumn<Sections>("sections");
        QTest::newRow("Adjust") << EditApplyStash::adjustSections();
        QTest::newRow("Effect") << EditApplyStash::effectSections();
        QTest::newRow("Watermark") << EditApplyStash::watermarkSections();
        QTest::newRow("Subtitle") << EditApplyStash::subtitleSections();
        QTest::newRow("Audio") << EditApplyStash::audioSections();
    }

    void panelsMarkTheirSections()
    {
        QFETCH(Sections, sections);
        EditApplyStash stash;
        QVERIFY(stash.isEmpty());
        stash.take(edited(), sections);
        // Compares in both directions: a listed section must be marked, and an unlisted one must
        // not be.
        for (int s = 0; s < EditApplyStash::SectionCount; ++s)
            QCOMPARE(stash.isMarked(EditApplyStash::Section(s)), sections.contains(EditApplyStash::Section(s)));

        VEEditConfig target = other();
        stash.applyTo(target);
        const VEEditConfig source = edited();
        const VEEditConfig untouched = other();
        auto has = [&](EditApplyStash::Section s) { return sections.contains(s); };
        // Each line asserts that the values are equal exactly when the section was taken. A value
        // that was the same in edited() and other() would make the line fail for every panel that
        // does not take its section.
        QCOMPARE(target.crop == source.crop, has(EditApplyStash::Crop));
        QCOMPARE(target.videoEffect == source.videoEffect, has(EditApplyStash::ColourEffects));
        // Only the text is compared, because applying moves the watermark's show times to the
        // target's start and the whole structure would no longer equal the source. The two
        // overlays and the music are compared by file for the same reason.
        QCOMPARE(target.watermark.text.text == source.watermark.text.text, has(EditApplyStash::UserWatermark));
        QCOMPARE(target.effectOverlay.image.file == source.effectOverlay.image.file,
            has(EditApplyStash::EffectOverlay));
        QCOMPARE(target.frameOverlay.image.file == source.frameOverlay.image.file, has(EditApplyStash::FrameOverlay));
        QCOMPARE(target.programValue.subtlType == source.programValue.subtlType,
            has(EditApplyStash::SubtitleSelection));
        QCOMPARE(target.audioTracks.size() == 2, has(EditApplyStash::AudioTrackSelection));
        QCOMPARE(target.subtitleStyle == source.subtitleStyle, has(EditApplyStash::SubtitleStyle));
        QCOMPARE(target.backgroundAudio.file == source.backgroundAudio.file, has(EditApplyStash::BackgroundMusic));
        QCOMPARE(target.audio == source.audio, has(EditApplyStash::Audio));
        // The target's own range is never changed.
        QCOMPARE(target.trimStart, untouched.trimStart);
        QCOMPARE(target.trimEnd, untouched.trimEnd);
    }

    // A target starting at 30 s gets its overlays and music at 30 s, whatever the edited segment's start.
    void overlaysAndMusicStartAtTheTargetsTrim()
    {
        EditApplyStash stash;
        stash.take(edited(), EditApplyStash::effectSections() + EditApplyStash::watermarkSections()
                + EditApplyStash::audioSections());
        VEEditConfig target = other();
        stash.applyTo(target);
        // edited() sets just one of the two show starts for the effect and frame overlays, yet
        // both must come out at 30 s: the target's start is assigned, not added to the old value.
        for (const VEWatermarkSettings* overlay : { &target.effectOverlay, &target.frameOverlay, &target.watermark }) {
            QCOMPARE(overlay->text.showStart, 30 * kSecond);
            QCOMPARE(overlay->image.showStart, 30 * kSecond);
        }
        QCOMPARE(target.backgroundAudio.showStart, 30 * kSecond);
        QCOMPARE(target.audio.equalize.gains.at(3), 7.0);
    }

    // The external subtitle file: found in the target's list, else appended once.
    void subtitleEntryFoundOrAppendedOnce()
    {
        EditApplyStash stash;
        stash.take(edited(), EditApplyStash::subtitleSections());
        VEEditConfig target = other();
        stash.applyTo(target);
        // The "No Subtitle" entry plus the appended file.
        QCOMPARE(target.subtitleItems.size(), 2);
        QCOMPARE(QString::fromStdString(target.subtitleItems[1].label), QString("(Movie.en)[SRT]"));
        QCOMPARE(target.subtitleItems[1].file, std::string("/a/b/Movie.en.srt"));
        // The source's index 3 has become the file's position in the target's list.
        QCOMPARE(target.subtitleValue.subtitleIndex, 1);
        QCOMPARE(target.subtitleValue.subtitleFile, std::string("/a/b/Movie.en.srt"));
        // Applying again finds the file that the first call appended, so neither the list nor the
        // index changes.
        stash.applyTo(target);
        QCOMPARE(target.subtitleItems.size(), 2);
        QCOMPARE(target.subtitleValue.subtitleIndex, 1);

        // Already listed at the front: chosen by its index.
        VEEditConfig listed = other();
        VESubltItemInfo item;
        // A different label from the one the stash would build, so the entry can only be found by
        // its file.
        item.label = "mine";
        item.file = "/a/b/Movie.en.srt";
        listed.subtitleItems.prepend(item);
        stash.applyTo(listed);
        QCOMPARE(listed.subtitleItems.size(), 2);
        QCOMPARE(listed.subtitleValue.subtitleIndex, 0);

        // Without a file nothing is searched or added.
        VEEditConfig noFile = edited();
        noFile.subtitleValue.subtitleFile.clear();
        EditApplyStash plain;
        plain.take(noFile, EditApplyStash::subtitleSections());
        VEEditConfig target2 = other();
        plain.applyTo(target2);
        QCOMPARE(target2.subtitleItems.size(), 1);
        // With no file to look up, the source's index goes over unchanged, even though this list
        // has a single entry.
        QCOMPARE(target2.subtitleValue.subtitleIndex, 3);
    }

    void subtitleLabels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        // Only the last dot separates the extension, which is put in upper case; earlier dots stay
        // in the name.
        QTest::newRow("two dots") << "/a/b/Movie.en.srt"
                                  << "(Movie.en)[SRT]";
        // Without a dot the extension is empty, but its brackets remain.
        QTest::newRow("no dot") << "/a/b/Movie"
                                << "(Movie)[]";
        QTest::newRow("non-ASCII") << QString::fromUtf8("/a/映画.ass") << QString::fromUtf8("(映画)[ASS]");
    }

    void subtitleLabels()
    {
        QFETCH(QString, path);
        QFETCH(QString, label);
        QCOMPARE(QString::fromStdString(EditApplyStash::subtitleLabel(path)), label);
    }

    // Another source's tracks differ: its track choices stay, the rest arrives.
    void anotherSourceKeepsItsTracks()
    {
        EditApplyStash stash;
        stash.take(edited(), EditApplyStash::subtitleSections() + EditApplyStash::audioSections());
        VEEditConfig target = other();
        // The false says that the target comes from another source, whose track numbers would not
        // fit the stashed ones.
        stash.applyTo(target, false);
        const VEEditConfig untouched = other();
        QCOMPARE(target.subtitleValue, untouched.subtitleValue);
        QCOMPARE(target.programValue, untouched.programValue);
        // The list stays as it was too: the stashed subtitle file is not appended.
        QCOMPARE(target.subtitleItems, untouched.subtitleItems);
        QVERIFY(target.audioTracks.isEmpty());
        QCOMPARE(target.subtitleStyle, edited().subtitleStyle);
        QCOMPARE(target.audio, edited().audio);
        QCOMPARE(target.backgroundAudio.file, edited().backgroundAudio.file);
    }

    // A later take from the same panel overwrites with the then current values.
    void laterTakeOverwrites()
    {
        EditApplyStash stash;
        stash.take(edited(), EditApplyStash::adjustSections());
        VEEditConfig changed = edited();
        changed.crop.cropX = 0.25;
        // The stash holds one value per section, so the second take replaces 0.1 with 0.25.
        stash.take(changed, EditApplyStash::adjustSections());
        VEEditConfig target = other();
        stash.applyTo(target);
        QCOMPARE(target.crop.cropX, 0.25);
    }

    void snapshotNames()
    {
        QTemporaryDir dir;
        const QDateTime when(QDate(2026, 12, 13), QTime(8, 5, 9, 7));
        const QString first = SnapshotName::path(dir.path(), "PNG", when);
        // The 17 digits are a four-digit year, two digits each for month, day, hour, minute and
        // second, and three for milliseconds. The padding matters: 8:05:09 and 7 ms become
        // 080509007.
        QCOMPARE(first, dir.path() + "/ScreenCapture_20261213080509007.png");
        QVERIFY(QRegularExpression("ScreenCapture_\\d{17}\\.png$").match(first).hasMatch());
        // Leaves an empty file behind, which is what makes the next call with the same time see
        // the name as taken. Numbering then starts at _2.
        QFile(first).open(QIODevice::WriteOnly);
        const QString second = SnapshotName::path(dir.path(), "PNG", when);
        QCOMPARE(second, dir.path() + "/ScreenCapture_20261213080509007_2.png");
        QFile(second).open(QIODevice::WriteOnly);
        // A name is taken only together with its extension, so the first .jpg needs no number.
        QCOMPARE(SnapshotName::path(dir.path(), "JPG", when), dir.path() + "/ScreenCapture_20261213080509007.jpg");
        // The format is put in lower case before the check, so "png" meets both files made for
        // "PNG" and gets _3.
        QCOMPARE(SnapshotName::path(dir.path(), "png", when), dir.path() + "/ScreenCapture_20261213080509007_3.png");
    }

    // The snapshot note (351 x 125) over an 826 x 546 window, kept on a 1920 x 1040 free area below a
    // 40-pixel panel.
    void snapshotNotePlace_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("note");
        const QRect screen(0, 40, 1920, 1040);
        // x is 300 + (826 - 351) / 2 = 300 + 237 and y is 200 + (546 - 125) / 2 = 200 + 210, with
        // the halves dropped.
        QTest::newRow("centred over the window") << QRect(300, 200, 826, 546) << QPoint(537, 410);
        QTest::newRow("odd sizes round down") << QRect(301, 201, 827, 547) << QPoint(539, 412);
        // Centring gives x = -700 + 237 = -463, which is raised to the area's left edge. The y
        // needs no correction.
        QTest::newRow("window past the left edge") << QRect(-700, 200, 826, 546) << QPoint(0, 410);
        // Centring gives 1937, and the limit is 1920 - 351 = 1569. QRect::right() is one less than
        // x + width, so a limit built from it would come out as 1568.
        QTest::newRow("window past the right edge") << QRect(1700, 200, 826, 546) << QPoint(1569, 410);
        QTest::newRow("window under the panel") << QRect(300, -500, 826, 546) << QPoint(537, 40);
        // The lowest position is 40 + 1040 - 125 = 955; the area's top offset has to be part of
        // the sum.
        QTest::newRow("window below the screen") << QRect(300, 1000, 826, 546) << QPoint(537, 955);
        // The differences are negative here: (100 - 351) / 2 is -125 and (50 - 125) / 2 is -37,
        // since integer division cuts towards zero. Halving with a right shift would give 374 and
        // 462.
        QTest::newRow("window smaller than the note") << QRect(500, 500, 100, 50) << QPoint(375, 463);
    }

    void snapshotNotePlace()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, note);
        QCOMPARE(SnapshotNotePlace::topLeft(window, QSize(351, 125), QRect(0, 40, 1920, 1040)), note);
    }

    // A note larger than the free area starts at its top-left corner; without a screen it is centred.
    void snapshotNoteLargerThanTheScreen()
    {
        // The right-hand limit, 10 + 300 - 351 = -41, lies left of the area itself. The left and
        // top limits must therefore win, so that the note's beginning stays visible.
        QCOMPARE(
            SnapshotNotePlace::topLeft(QRect(100, 100, 826, 546), QSize(351, 125), QRect(10, 20, 300, 100)),
            QPoint(10, 20));
        // An empty rectangle stands for no screen. Limiting to it would pull the note to the
        // origin, so the centred position is returned as it is: 100 + 237 and 100 + 210.
        QCOMPARE(SnapshotNotePlace::topLeft(QRect(100, 100, 826, 546), QSize(351, 125), QRect()),
            QPoint(337, 310));
    }
};

QTEST_MAIN(tst_EditApplyStash)
#include "tst_EditApplyStash.moc"
