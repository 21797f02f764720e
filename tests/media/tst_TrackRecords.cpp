/*
 * Pins how the audio, subtitle and video track records and their edit-side twins behave as values:
 * defaults, reset, copying, assignment and conversion. The two fill functions supply records with
 * values away from the defaults, so a field lost on the way shows up in a comparison. Much of the
 * checking concerns the extra data buffer, which a copy must own for itself and whose stored size
 * must agree with its real length.
 */
#include "AudioTrackInfo.h"
#include "EVAudioTrack.h"
#include "EVSubtitleTrack.h"
#include "SubtitleTrackInfo.h"
#include "VideoTrackInfo.h"
#include "YwVideoConvertItem.h"

#include <QtTest/QTest>

#include <memory>

namespace {
// The third byte is zero on purpose of the length checks: a copy that treated the buffer as a C
// string would stop after two bytes instead of six.
const unsigned char kBytes[] = { 0x01, 0x64, 0x00, 0x1f, 0xff, 0xe1 };

// Sets each field that the conversion test compares to something other than its reset value. A
// field added to the record needs a value here too, or losing it in a copy would go unnoticed.
AudioTrackInfo filledAudio()
{
    AudioTrackInfo a;
    a.index = 2;
    a.reserved = 7;
    a.displayName = "English(Commentary)";
    a.title = "Commentary";
    a.codecName = "aac";
    a.reserved2 = 9;
    a.paramA = 48000;
    a.paramB = 2;
    a.paramC = 8;
    a.paramD = 128000;
    a.paramE = 1;
    a.value64 = 3;
    a.language = "English";
    a.setExtraData(kBytes, sizeof(kBytes));
    return a;
}

SubtitleTrackInfo filledSubtitle()
{
    SubtitleTrackInfo s;
    s.kind = SubtitleTrackInfo::SideCarFile;
    s.index = 4;
    s.displayName = "movie(SRT)";
    s.title = "t";
    s.codecName = "subrip";
    s.codecId = 0x43432020;
    s.filePath = "/a/b/movie.srt";
    s.language = "French";
    s.value64 = 17;
    s.setExtraData(kBytes, sizeof(kBytes));
    return s;
}
} // namespace

class tst_TrackRecords : public QObject
{
    Q_OBJECT

private slots:
    void resetValues()
    {
        VideoTrackInfo v;
        v.index = 5;
        v.codecName = "h264";
        v.width = 320;
        v.setExtraData(kBytes, sizeof(kBytes));
        v.reset();
        // Equality with a fresh record would still hold if reset() and the constructor drifted
        // together, so the lines after it also pin the actual values, such as -1 for an index that
        // points at no track.
        QCOMPARE(v, VideoTrackInfo());
        QCOMPARE(v.index, -1);
        QVERIFY(v.displayName.empty() && v.title.empty() && v.codecName.empty() && v.language.empty());
        QCOMPARE(v.width, 0);
        QCOMPARE(v.frameRateDen, 0);
        QCOMPARE(v.extraDataSize, 0u);
        QVERIFY(v.extraData.empty());

        AudioTrackInfo a = filledAudio();
        a.reset();
        QCOMPARE(a.index, -1);
        QCOMPARE(a.reserved, 0);
        QCOMPARE(a.paramD, 0);
        QCOMPARE(a.value64, uint64_t(0));
        QCOMPARE(a.extraDataSize, 0u);
        QVERIFY(a.extraData.empty());
        QCOMPARE(a, AudioTrackInfo());

        SubtitleTrackInfo s = filledSubtitle();
        s.reset();
        QCOMPARE(s.kind, 0);
        QCOMPARE(s.index, -1);
        QVERIFY(s.filePath.empty());
        QCOMPARE(s.codecId, 0);
        QCOMPARE(s, SubtitleTrackInfo());

        // The edit-side types must start from the same values as the records they mirror, with
        // index -1 and nothing checked.
        VEAudioTrackInfo ea;
        QCOMPARE(ea.index, -1);
        VESubtitleTrackInfo es;
        QCOMPARE(es.index, -1);
        QCOMPARE(es.kind, 0);
        EVAudioTrack eat;
        QVERIFY(!eat.bChecked);
    }

    void extraDataNeedsPointerAndSize_data()
    {
        QTest::addColumn<bool>("pointer");
        QTest::addColumn<uint>("size");
        QTest::addColumn<uint>("expected");
        QTest::newRow("pointer and size") << true << 6u << 6u;
        QTest::newRow("pointer, size 0") << true << 0u << 0u;
        QTest::newRow("size, null pointer") << false << 6u << 0u;
    }
    void extraDataNeedsPointerAndSize()
    {
        QFETCH(bool, pointer);
        QFETCH(uint, size);
        QFETCH(uint, expected);
        AudioTrackInfo a;
        a.setExtraData(kBytes, 3); // a previous buffer is replaced, never kept
        // The second call decides alone: with a null pointer or size 0 the three bytes stored just
        // before must go as well, leaving 0 and not 3.
        a.setExtraData(pointer ? kBytes : nullptr, size);
        QCOMPARE(a.extraDataSize, expected);
        // The size field and the container are separate, so both are compared; code that reads by
        // extraDataSize would run past the buffer if the field were the larger one.
        QCOMPARE(uint(a.extraData.size()), expected);
        if (expected)
            QVERIFY(std::equal(a.extraData.begin(), a.extraData.end(), kBytes));
    }

    void copiesNeverShareTheBuffer()
    {
        // Held by pointer so that the source can be destroyed halfway through the test while its
        // copies live on.
        auto source = std::make_unique<AudioTrackInfo>(filledAudio());
        AudioTrackInfo copy(*source);
        AudioTrackInfo assigned;
        assigned = *source;
        QCOMPARE(copy, *source);
        QVERIFY(copy.extraData.data() != source->extraData.data());
        QVERIFY(assigned.extraData.data() != source->extraData.data());

        // Writing 0x77 into the source must leave the copy's first byte at 0x01.
        source->extraData[0] = 0x77;
        QCOMPARE(copy.extraData[0], kBytes[0]);
        // This is the reset of the unique_ptr, not of the record: it destroys the source, so a
        // copy that still pointed into its buffer would now be reading freed memory.
        source.reset();
        QCOMPARE(copy.extraDataSize, 6u);
        QVERIFY(std::equal(copy.extraData.begin(), copy.extraData.end(), kBytes));
        QVERIFY(std::equal(assigned.extraData.begin(), assigned.extraData.end(), kBytes));
    }

    void assignmentWithoutBufferClearsTheDestination()
    {
        SubtitleTrackInfo dest = filledSubtitle();
        const SubtitleTrackInfo empty;
        // The destination holds six bytes at this point. An assignment that copied only when the
        // source has a buffer would leave them behind.
        dest = empty;
        QCOMPARE(dest.extraDataSize, 0u);
        QVERIFY(dest.extraData.empty());

        VideoTrackInfo v;
        v.setExtraData(kBytes, sizeof(kBytes));
        v = VideoTrackInfo();
        QCOMPARE(v.extraDataSize, 0u);
        QVERIFY(v.extraData.empty());
    }

    void selfAssignmentKeepsTheRecord()
    {
        AudioTrackInfo a = filledAudio();
        // Assigning through a reference avoids the compiler warning for a plain a = a and still
        // runs the operator with the same object on both sides. An operator that freed its own
        // buffer before copying would lose the data here.
        AudioTrackInfo& alias = a;
        a = alias;
        QCOMPARE(a, filledAudio());
        EVSubtitleTrack t { true, YwVideoConvertItem::fromSubtitleTrackInfo(filledSubtitle()) };
        EVSubtitleTrack& tAlias = t;
        t = tAlias;
        QVERIFY(t.bChecked);
        QCOMPARE(t.trackInfo.extraDataSize, 6u);
    }

    void listElementsCopyCheckedFlagAndTrack()
    {
        EVAudioTrack track { true, YwVideoConvertItem::fromAudioTrackInfo(filledAudio()) };
        EVAudioTrack copy = track;
        QVERIFY(copy.bChecked);
        QCOMPARE(copy, track);
        track.trackInfo.extraData[1] = 0;
        QCOMPARE(copy.trackInfo.extraData[1], kBytes[1]);

        QList<EVAudioTrack> list { track };
        QList<EVAudioTrack> listCopy = list;
        // QList shares its elements until one side is written to. The non-const access detaches
        // this list first, so listCopy keeps the checked flag and the old title.
        list[0].bChecked = false;
        list[0].trackInfo.title = "changed";
        QVERIFY(listCopy[0].bChecked);
        QCOMPARE(listCopy[0].trackInfo.title, std::string("Commentary"));
    }

    // The twins are separate types and are compared field by field, so a field added to a record
    // needs a line here as well as a value in its fill function.
    void editSideTwinsCarryEveryField()
    {
        const AudioTrackInfo a = filledAudio();
        const VEAudioTrackInfo ea = YwVideoConvertItem::fromAudioTrackInfo(a);
        QCOMPARE(ea.index, a.index);
        QCOMPARE(ea.reserved, a.reserved);
        QCOMPARE(ea.displayName, a.displayName);
        QCOMPARE(ea.title, a.title);
        QCOMPARE(ea.codecName, a.codecName);
        QCOMPARE(ea.reserved2, a.reserved2);
        QCOMPARE(ea.paramA, a.paramA);
        QCOMPARE(ea.paramB, a.paramB);
        QCOMPARE(ea.paramC, a.paramC);
        QCOMPARE(ea.paramD, a.paramD);
        QCOMPARE(ea.paramE, a.paramE);
        QCOMPARE(ea.value64, a.value64);
        QCOMPARE(ea.language, a.language);
        QCOMPARE(ea.extraDataSize, a.extraDataSize);
        QCOMPARE(ea.extraData, a.extraData);
        // Equal contents are not enough: the converted track must have its own buffer, as a plain
        // copy does.
        QVERIFY(ea.extraData.data() != a.extraData.data());

        const SubtitleTrackInfo s = filledSubtitle();
        const VESubtitleTrackInfo es = YwVideoConvertItem::fromSubtitleTrackInfo(s);
        QCOMPARE(es.kind, s.kind);
        QCOMPARE(es.index, s.index);
        QCOMPARE(es.displayName, s.displayName);
        QCOMPARE(es.title, s.title);
        QCOMPARE(es.codecName, s.codecName);
        QCOMPARE(es.codecId, s.codecId);
        QCOMPARE(es.filePath, s.filePath);
        QCOMPARE(es.language, s.language);
        QCOMPARE(es.value64, s.value64);
        QCOMPARE(es.extraDataSize, s.extraDataSize);
        QCOMPARE(es.extraData, s.extraData);
    }
};

QTEST_GUILESS_MAIN(tst_TrackRecords)
#include "tst_TrackRecords.moc"
