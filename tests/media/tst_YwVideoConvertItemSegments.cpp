/*
 * Tests a conversion item as a segment of a source: copying from a probed source, output size and
 * format, track choices, split plans and the cut range. Tests that need real tracks, tags or
 * chapters get an item from probed() and then change its public fields directly, while the others
 * build a bare item and set only the fields they need. The shared AttributeSetting is state common
 * to all tests, so init() puts it back to defaults before each one. Cut ranges live in a
 * SegmentList, and the last tests go from an item's own list to one list shared by two items.
 */
#include "AttributeSetting.h"
#include "NorvaCodec.h"
#include "SegmentList.h"
#include "TestEnv.h"
#include "YwVideoConvertItem.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// Qt Test runs the private slots as tests, so the helper probed() stands above that section to
// stay out of the run.
class tst_YwVideoConvertItemSegments : public QObject
{
    Q_OBJECT

    std::unique_ptr<YwVideoConvertItem> probed(const QString& name)
    {
        auto item = std::make_unique<YwVideoConvertItem>(nullptr);
        // A failed probe only warns and the item is still returned, so the failure shows up in the
        // caller's first comparison with a known fixture value.
        if (!item->setVideoPath(TestEnv::fixture(name), -1, false))
            qWarning("probe failed: %s", qPrintable(name));
        return item;
    }

private slots:
    void initTestCase()
    {
        // Comes first so that the settings and every later probe already run under the isolated
        // home.
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
        AttributeSetting::createShared();
        // The spies on cutRangeChanged read the arguments back as uint64_t, and QSignalSpy finds
        // argument types through the meta-type system, so the name has to be known before the
        // first spy is made.
        qRegisterMetaType<uint64_t>("uint64_t");
    }
    // Runs before every test and every data row. Assigning through the pointer resets the values
    // but keeps the object, so the shared pointer stays the same for whoever holds it.
    void init() { *AttributeSetting::shared() = AttributeSetting(); }

    void nullSourceChangesNothing()
    {
        YwVideoConvertItem item(nullptr);
        item.m_videoName = "kept";
        // A refused call must return false and leave the item as it was, so the name set
        // beforehand and the unselected state are both checked.
        QVERIFY(!item.setVideoConvertItem(nullptr, -1));
        QCOMPARE(item.m_videoName, QString("kept"));
        QVERIFY(!item.m_bSelected);
    }

    void segmentCopiesTheSource()
    {
        auto source = probed("multi_audio_subs.mkv");
        // The cut, disc flag, index and rotation get values other than the defaults. Only then can
        // the checks further down tell a field that was left out of the copy from one that was
        // copied.
        source->placeCut(1000000, 2000000);
        source->m_bDisc = true;
        source->setIndex(4);
        source->m_editConfig.crop.rotation = 90;
        for (EVAudioTrack& t : source->m_editConfig.audioTracks)
            t.bChecked = true;

        YwVideoConvertItem segment(nullptr);
        QVERIFY(segment.setVideoConvertItem(source.get(), -1));
        QCOMPARE(segment.m_videoName, source->m_videoName);
        QCOMPARE(segment.m_fileExt, source->m_fileExt);
        QCOMPARE(segment.m_formatName, source->m_formatName);
        QCOMPARE(segment.m_filePath, source->m_filePath);
        QCOMPARE(segment.m_programIndex, source->m_programIndex);
        QCOMPARE(segment.m_duration, source->m_duration);
        // The size is compared with the fixture's own numbers and not with the source, since a
        // failed probe could leave both sides equal and still wrong.
        QCOMPARE(segment.m_width, 320);
        QCOMPARE(segment.m_height, 240);
        QCOMPARE(segment.m_chapterCount, source->m_chapterCount);
        QCOMPARE(segment.m_audioNames, source->m_audioNames);
        QCOMPARE(segment.m_subtitleChoices, source->m_subtitleChoices);
        QCOMPARE(segment.m_audioTracks, source->m_audioTracks);
        QCOMPARE(segment.m_subtitleTracks, source->m_subtitleTracks);
        QCOMPARE(segment.m_videoTracks, source->m_videoTracks);
        QVERIFY(segment.m_bSelected);
        // The split plan starts out as a default one.
        QCOMPARE(segment.m_splitInfo, Split_Info());

        // What belongs to the segment itself stays the new item's.
        QCOMPARE(segment.trimStart(), uint64_t(0));
        QCOMPARE(segment.trimEnd(), uint64_t(0));
        QVERIFY(!segment.m_bDisc);
        QCOMPARE(segment.Index(), -1);
        QVERIFY(segment.m_coverImage == nullptr);
        QCOMPARE(segment.m_editConfig.crop.rotation, 0);
        // The source has m_bDisc set to true, and this must not reach the segment's edit config
        // either.
        QVERIFY(!segment.m_editConfig.isDisc);

        const VEEditConfig& config = segment.m_editConfig;
        QCOMPARE(config.audioTrackLabels, source->m_audioNames);
        QCOMPARE(config.subtitleItems, source->m_editConfig.subtitleItems);
        // One subtitle track is counted in both value blocks, which have to agree with each other.
        QCOMPARE(config.subtitleValue.subtitleCount, 1);
        QCOMPARE(config.programValue.subtitleCount, 1);
        QCOMPARE(config.audioTracks.size(), 2);
        // Both source tracks were ticked above, and the segment must show them ticked too.
        QVERIFY(config.audioTracks[0].bChecked && config.audioTracks[1].bChecked);
        QCOMPARE(config.subtitleTracks, source->m_editConfig.subtitleTracks);
    }

    void segmentKeepsTheSourceTags()
    {
        auto source = probed("h264_aac.mp4");
        // Makes sure the probe really read the tags, as the comparisons below would also hold for
        // two empty ones.
        QCOMPARE(source->m_editConfig.audioTag.title, std::string("Fixture Title"));
        // Every segment, not only the first, writes the source's metadata.
        for (int i = 0; i < 3; ++i) {
            YwVideoConvertItem segment(nullptr);
            QVERIFY(segment.setVideoConvertItem(source.get(), -1));
            QCOMPARE(segment.m_editConfig.audioTag, source->m_editConfig.audioTag);
            QCOMPARE(segment.m_editConfig.audioTag.album, std::string("Fixture Album"));
            // A cover size above 0 rules out that the tags match merely because neither side has a
            // cover.
            QVERIFY(segment.m_editConfig.audioTag.coverSize > 0);
        }
    }

    void segmentIsADeepCopy()
    {
        auto source = probed("track_labels.mkv");
        auto segment = std::make_unique<YwVideoConvertItem>(nullptr);
        QVERIFY(segment->setVideoConvertItem(source.get(), -1));
        // These are copies by value taken before any edit, so the source can be compared with its
        // earlier state after the segment has changed.
        const VEEditConfig before = source->m_editConfig;
        const QList<AudioTrackInfo> tracksBefore = source->m_audioTracks;

        segment->m_editConfig.audioTracks[0].bChecked = true;
        // XOR with 0xff flips all eight bits, so the byte differs from the probed one whatever it
        // was. The edits here go into nested lists, buffers and strings, because a copy that
        // shared any of these with its source would change both. The fixture must have a track
        // with extra data for index 0 to exist.
        segment->m_editConfig.audioTracks[0].trackInfo.extraData[0] ^= 0xff;
        segment->m_editConfig.subtitleItems[0].label = "changed";
        segment->m_editConfig.audioTag.title = "changed";
        segment->m_audioTracks[0].extraData[0] ^= 0xff;
        segment->m_subtitleChoices[1].label = "changed";
        QVERIFY(source->m_editConfig == before);
        QCOMPARE(source->m_audioTracks, tracksBefore);
        // The literal label is a second check that does not depend on a snapshot.
        QCOMPARE(source->m_subtitleChoices[1].label, std::string("French (Forced)(subrip)"));

        // And the other way round: the source may go first.
        const VEEditConfig segmentConfig = segment->m_editConfig;
        // Destroys the source. Everything compared on the next line must therefore be owned by the
        // segment, which is why its config was saved just before.
        source.reset();
        QVERIFY(segment->m_editConfig == segmentConfig);
    }

    void outputSize_data()
    {
        QTest::addColumn<bool>("onlyAudio");
        QTest::addColumn<int>("vWidth");
        QTest::addColumn<int>("vHeight");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A chosen size of 0 means the source's own size, here 320 x 240.
        QTest::newRow("source size") << false << 0 << 0 << 320 << 240;
        QTest::newRow("chosen size") << false << 640 << 480 << 640 << 480;
        // Each dimension falls back by itself: 1280 is taken as chosen, while height 0 becomes the
        // source's 240. The aspect ratio is not used to work out the missing value.
        QTest::newRow("width only") << false << 1280 << 0 << 1280 << 240;
        // Audio-only output has no picture, so both values are 0 even though 640 x 480 was chosen.
        QTest::newRow("audio only") << true << 640 << 480 << 0 << 0;
        QTest::newRow("audio only, source size") << true << 0 << 0 << 0 << 0;
    }
    void outputSize()
    {
        QFETCH(bool, onlyAudio);
        QFETCH(int, vWidth);
        QFETCH(int, vHeight);
        QFETCH(int, width);
        QFETCH(int, height);
        YwVideoConvertItem item(nullptr);
        item.m_width = 320;
        item.m_height = 240;
        AttributeSetting* shared = AttributeSetting::shared();
        // Written into the shared settings because the getters without an argument read them from
        // there. init() undoes this before the next row.
        shared->bOnlyAudio = onlyAudio;
        shared->VWidth = vWidth;
        shared->VHeight = vHeight;
        QCOMPARE(item.getVideoWidth(), width);
        QCOMPARE(item.getVideoHeight(), height);
        // The overloads that take the settings as an argument must give the same result as those
        // that use the shared object.
        QCOMPARE(item.getVideoWidth(*shared), width);
        QCOMPARE(item.getVideoHeight(*shared), height);
    }

    void outputFormat_data()
    {
        // The column format is what getOutFormat() returns, and configFormat is what
        // setEditConfigFormat() stores. In each row the stored one is the lower-case form of the
        // other.
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("fileFormat");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("configFormat");
        QTest::addColumn<QString>("extension");
        // Only lossless together with the exact word "Original" takes the format and extension
        // from the item, giving matroska and mkv.
        QTest::newRow("original lossless") << true << "Original"
                                           << "matroska"
                                           << "matroska"
                                           << "mkv";
        // The match is case-sensitive: "original" counts as an ordinary format name, so the
        // extension comes from the settings, m4v, and not from the item.
        QTest::newRow("original lower case") << true << "original"
                                             << "original"
                                             << "original"
                                             << "m4v";
        // When encoding, "Original" is not replaced by the source's format. The name passes
        // through, and the extension again comes from the settings.
        QTest::newRow("original encoding") << false << "Original"
                                           << "Original"
                                           << "original"
                                           << "m4v";
        // A chosen format wins over the source's even in lossless mode, and is stored as "mov" in
        // the config.
        QTest::newRow("chosen") << true << "MOV"
                                << "MOV"
                                << "mov"
                                << "m4v";
    }
    void outputFormat()
    {
        QFETCH(bool, lossless);
        QFETCH(QString, fileFormat);
        QFETCH(QString, format);
        QFETCH(QString, configFormat);
        QFETCH(QString, extension);
        YwVideoConvertItem item(nullptr);
        item.m_formatName = "matroska";
        item.m_fileExt = "mkv";
        AttributeSetting setting;
        setting.bLossless = lossless;
        setting.fileFormat = fileFormat;
        setting.fileExtend = "m4v";
        QCOMPARE(item.getOutFormat(&setting), format);
        QCOMPARE(item.getOutExtentName(&setting), extension);
        item.setEditConfigFormat(&setting);
        QCOMPARE(item.m_editConfig.m_fileFormat, configFormat);
        item.setEditConfigBLossless(&setting);
        QCOMPARE(item.m_editConfig.m_bLossless, lossless);
    }

    void trackChoicesForEncoding()
    {
        auto item = probed("track_labels.mkv");
        for (EVAudioTrack& t : item->m_editConfig.audioTracks)
            t.bChecked = true;
        for (EVSubtitleTrack& t : item->m_editConfig.subtitleTracks)
            t.bChecked = true;
        // These start away from the values expected after the reset, so the checks would notice a
        // field that was left alone: subtlType goes from 1 to -1, audioListIndex from 3 to 0 and
        // audioType from -1 to 0.
        item->m_editConfig.programValue.subtlType = 1;
        item->m_editConfig.programValue.audioListIndex = 3;
        item->m_editConfig.programValue.audioType = -1;
        AttributeSetting setting;
        setting.bLossless = false;
        // resetTrackData() takes no settings, so the mode must already be in the edit config when
        // it runs. Keep these two calls in this order.
        item->setEditConfigBLossless(&setting);
        item->resetTrackData();
        const VEEditConfig& c = item->m_editConfig;
        QCOMPARE(c.audioTracks.size(), 4);
        // Encoding keeps the first audio track and unticks the other three, though all four were
        // ticked above.
        QVERIFY(c.audioTracks[0].bChecked);
        for (int i = 1; i < c.audioTracks.size(); ++i)
            QVERIFY(!c.audioTracks[i].bChecked);
        for (const EVSubtitleTrack& t : c.subtitleTracks)
            QVERIFY(!t.bChecked);
        QCOMPARE(c.programValue.subtlType, -1);
        QCOMPARE(c.programValue.audioType, 0);
        QCOMPARE(c.programValue.audioListIndex, 0);
        QCOMPARE(c.programValue.subtitleListIndex, 0);
    }

    void trackChoicesForLossless()
    {
        AttributeSetting setting;
        setting.bLossless = true;

        auto withSubtitles = probed("track_labels.mkv");
        // In lossless mode the chosen audio index survives the reset, whereas encoding sets it
        // back to 0.
        withSubtitles->m_editConfig.programValue.audioListIndex = 2;
        withSubtitles->setEditConfigBLossless(&setting);
        withSubtitles->resetTrackData();
        const VEEditConfig& c = withSubtitles->m_editConfig;
        QCOMPARE(c.programValue.subtlType, 0);
        QCOMPARE(c.programValue.audioListIndex, 2);
        // The test ticked nothing itself. Lossless output takes along all audio and subtitle
        // tracks.
        for (const EVAudioTrack& t : c.audioTracks)
            QVERIFY(t.bChecked);
        QCOMPARE(c.subtitleTracks.size(), 2);
        for (const EVSubtitleTrack& t : c.subtitleTracks)
            QVERIFY(t.bChecked);

        // Without a subtitle track there is nothing to choose, so subtlType becomes -1 where the
        // item with subtitles got 0.
        auto without = probed("h264_aac.mp4");
        without->setEditConfigBLossless(&setting);
        without->resetTrackData();
        QCOMPARE(without->m_editConfig.programValue.subtlType, -1);
        QVERIFY(without->m_editConfig.audioTracks[0].bChecked);
    }

    void defaultEditConfig()
    {
        auto item = probed("multi_audio_subs.mkv");
        item->m_editConfig.crop.rotation = 180;
        // The default config is not an empty one: the rotation and the audio tracks are gone, but
        // the three subtitle items are there, and the item still knows its file.
        item->setDefaultEditConfig();
        QCOMPARE(item->m_editConfig.crop.rotation, 0);
        QVERIFY(item->m_editConfig.audioTracks.isEmpty());
        QCOMPARE(item->m_editConfig.subtitleItems.size(), 3);
        QCOMPARE(item->getFilePath(), TestEnv::fixture("multi_audio_subs.mkv"));
    }

    void splitPlan()
    {
        auto item = probed("h264_aac.mp4");
        Split_Info parts;
        // Mode 2 divides the source into a given number of parts.
        parts.mode = 2;
        parts.parts = 3;
        item->setSplitInfo(parts);
        QCOMPARE(item->splitPieces().size(), 3);
        uint64_t total = 0;
        for (const auto& piece : item->splitPieces())
            total += piece.second;
        // The second value of a piece is its length, so the lengths must add up to the whole
        // duration. A remainder may not be lost: 10 units in 3 parts of 3 would leave 1 uncovered.
        QCOMPARE(total, item->m_duration);

        Split_Info chapters;
        chapters.mode = 3;
        item->setSplitInfo(chapters);
        const auto pieces = item->splitPieces();
        QCOMPARE(pieces.size(), 3);
        // Mode 3 makes one piece per chapter. The second chapter starts at 3 s and lasts 4 s, so
        // it ends at 7 s.
        QCOMPARE(pieces[1].first, uint64_t(3000000));
        QCOMPARE(pieces[1].second, uint64_t(4000000));

        // No chapters: the chapter mode is not taken.
        auto plain = probed("audio.wav");
        plain->setSplitInfo(chapters);
        // The refused plan leaves mode 0, which yields no pieces at all.
        QCOMPARE(plain->m_splitInfo.mode, 0);
        QVERIFY(plain->splitPieces().isEmpty());

        Split_Info every;
        every.mode = 1;
        // Mode 1 cuts at a fixed step, here one minute. The wav yields a single piece, whose
        // length is the wav's duration and not the full step.
        every.every = 1;
        every.minutes = true;
        plain->setSplitInfo(every);
        QCOMPARE(plain->splitPieces().size(), 1);
        QCOMPARE(plain->splitPieces()[0].second, plain->m_duration);
    }

    // The one cut writer: the room holds only the bounds asked for, then the source and start <= end.
    void cutWriter_data()
    {
        // The call column picks the setter. setCutStart and setCutEnd take one bound only, so the
        // other is given as 0 in their rows and is not read.
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("room");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<quint64>("expectedStart");
        QTest::addColumn<quint64>("expectedEnd");
        QTest::addColumn<int>("signals");
        // Source of 10 s, stored 3..6 s; the room, where given, is 2..8 s.
        const quint64 s = 1'000'000;
        QTest::newRow("range, no room") << "range" << false << 1 * s << 9 * s << 1 * s << 9 * s << 1;
        QTest::newRow("range held to the room") << "range" << true << 1 * s << 9 * s << 2 * s << 8 * s << 1;
        QTest::newRow("end 0 is the source's end, kept")
            << "range" << false << 1 * s << quint64(0) << 1 * s << quint64(0) << 1;
        // An end of 0 stands for the source's end at 10 s, which the room then holds to 8 s.
        // Without a room, as in the row above, the 0 is stored unchanged.
        QTest::newRow("end 0 held to the room")
            << "range" << true << 1 * s << quint64(0) << 2 * s << 8 * s << 1;
        QTest::newRow("end past the source") << "range" << false << 1 * s << 12 * s << 1 * s << 10 * s << 1;
        // A start past the end is pulled back to it and the two are not swapped: 7..5 s becomes
        // the empty range 5..5 s.
        QTest::newRow("start past the end") << "range" << false << 7 * s << 5 * s << 5 * s << 5 * s << 1;
        QTest::newRow("start left of the room") << "start" << true << 1 * s << 0ull << 2 * s << 6 * s << 1;
        // The room would allow 7 s, but the stored end at 6 s is the tighter limit for the start.
        QTest::newRow("start past the end stops at it")
            << "start" << true << 7 * s << 0ull << 6 * s << 6 * s << 1;
        QTest::newRow("end right of the room") << "end" << true << 0ull << 9 * s << 3 * s << 8 * s << 1;
        // The mirror case: an end of 2 s stops at the stored start of 3 s, and the start does not
        // move.
        QTest::newRow("end before the start stops at it")
            << "end" << false << 0ull << 2 * s << 3 * s << 3 * s << 1;
        QTest::newRow("end inside the room") << "end" << true << 0ull << 5 * s << 3 * s << 5 * s << 1;
        // The range equals the stored 3..6 s, so there is no change to announce.
        QTest::newRow("the same range: no signal")
            << "range" << true << 3 * s << 6 * s << 3 * s << 6 * s << 0;
    }
    void cutWriter()
    {
        QFETCH(QString, call);
        QFETCH(bool, room);
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        YwVideoConvertItem item(nullptr);
        // Set before the first cut, since setCutRange() holds the end to the duration.
        item.m_duration = 10'000'000;
        item.setCutRange(3'000'000, 6'000'000);
        if (room)
            item.segments()->setRoom(item.segmentIndex(), 2'000'000, 8'000'000);
        // Created after the setup, so that it counts only signals from the call under test.
        QSignalSpy changes(&item, &YwVideoConvertItem::cutRangeChanged);
        if (call == "range")
            item.setCutRange(start, end);
        else if (call == "start")
            item.setCutStart(start);
        else
            item.setCutEnd(end);
        // QTEST compares with the named column of the current row and needs the same type on both
        // sides, hence the casts to quint64 and int.
        QTEST(quint64(item.trimStart()), "expectedStart");
        QTEST(quint64(item.trimEnd()), "expectedEnd");
        QTEST(int(changes.count()), "signals");
        // The signal must carry the range as stored after all limits, not the one asked for.
        if (!changes.isEmpty()) {
            QCOMPARE(changes.last().at(0).value<uint64_t>(), item.trimStart());
            QCOMPARE(changes.last().at(1).value<uint64_t>(), item.trimEnd());
        }
    }

    // A room taken away (no current time item) holds nothing.
    void clearedRoomHoldsNothing()
    {
        YwVideoConvertItem item(nullptr);
        item.m_duration = 10'000'000;
        // A room of 5..5 s would force any cut to 5 s, so getting 1..9 s back proves that it no
        // longer applies.
        item.segments()->setRoom(item.segmentIndex(), 5'000'000, 5'000'000);
        item.segments()->clearRoom(item.segmentIndex());
        item.setCutRange(1'000'000, 9'000'000);
        QCOMPARE(item.trimStart(), uint64_t(1'000'000));
        QCOMPARE(item.trimEnd(), uint64_t(9'000'000));
    }

    // A listed item's range lives in the list's entry: it joins with the item, follows swaps and
    // leaves with the item.
    void listedItemsShareTheListsRanges()
    {
        SegmentList list;
        auto* a = new YwVideoConvertItem(nullptr);
        auto* b = new YwVideoConvertItem(nullptr);
        a->m_duration = b->m_duration = 10'000'000;
        // Cut while the item still uses its own list, to show that joining carries the range over
        // into the shared one.
        a->setCutRange(1'000'000, 2'000'000);
        a->joinSegments(&list, -1);
        b->joinSegments(&list, -1);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.range(0), (SegmentList::Range { 1'000'000, 2'000'000 }));
        QSignalSpy changes(b, &YwVideoConvertItem::cutRangeChanged);
        // Written through the list and not through the item, yet b must return the new range and
        // send its own signal.
        QVERIFY(list.requestRange(1, 3'000'000, 4'000'000));
        QCOMPARE(b->trimStart(), uint64_t(3'000'000));
        QCOMPARE(changes.count(), 1);
        // Moving entry 0 to place 1 changes a's index, but its range goes with it, so the end is
        // still 2 s.
        list.move(0, 1);
        QCOMPARE(a->segmentIndex(), 1);
        QCOMPARE(a->trimEnd(), uint64_t(2'000'000));
        // The destructor takes the item's entry out of the list, and b moves up to index 0. The
        // list must therefore still exist when its items are deleted.
        delete a;
        QCOMPARE(list.count(), 1);
        QCOMPARE(b->segmentIndex(), 0);
        delete b;
        QCOMPARE(list.count(), 0);
    }
};

// Runs the tests with a QCoreApplication, so no GUI is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_YwVideoConvertItemSegments)
#include "tst_YwVideoConvertItemSegments.moc"
