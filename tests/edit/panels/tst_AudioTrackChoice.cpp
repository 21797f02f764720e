/*
 * Checks how the audio track list of an edit configuration maps to rows, how a set of ticked boxes
 * is summed up, and what Reset leaves behind. The configurations are built in memory by
 * withTracks(), passed to the static AudioTrackChoice functions, and read back through flags() and
 * programValue. Row 0 is No Audio; when encoding, the tracks start at row 1, while in lossless
 * mode an All Audio row comes first and they start at row 2. A row, entry or index that has no
 * counterpart gives -1.
 */
#include "AudioTrackChoice.h"
#include "VEEditConfig.h"

#include <QSignalSpy>
#include <QTest>

// The Audio tab's track rows and its Reset choice, on configurations without a window.

namespace {

// Builds count tracks; those beyond the end of checked stay unticked, so a call without the list
// gives tracks that are all off.
VEEditConfig withTracks(int count, bool lossless, QVector<bool> checked = {})
{
    VEEditConfig c;
    c.m_bLossless = lossless;
    for (int i = 0; i < count; ++i) {
        EVAudioTrack t;
        t.bChecked = i < checked.size() && checked.at(i);
        c.audioTracks.append(t);
    }
    return c;
}

QVector<bool> flags(const VEEditConfig& c)
{
    QVector<bool> f;
    for (const EVAudioTrack& t : c.audioTracks)
        f << t.bChecked;
    return f;
}

} // namespace

Q_DECLARE_METATYPE(QVector<bool>)

class tst_AudioTrackChoice : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<int>("audioType");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("firstTrackRow");
        // The current row is the list index plus one: index 1 gives row 2, the second track here.
        // In the lossless row below, the same index and row mean the first track, because index 0
        // is All Audio.
        QTest::newRow("encoding, second track") << false << 2 << 0 << 1 << 2 << 1;
        // An audioType of -1 selects No Audio at row 0, whatever the list index says.
        QTest::newRow("encoding, no audio") << false << 2 << -1 << 1 << 0 << 1;
        QTest::newRow("encoding, no tracks") << false << 0 << 0 << 0 << 0 << -1;
        QTest::newRow("lossless, index 1") << true << 3 << 0 << 1 << 2 << 2;
        QTest::newRow("lossless, no tracks") << true << 0 << 0 << 0 << 0 << -1;
        // Index 5 with two tracks matches no row, so the answer is -1 and not the nearest track.
        QTest::newRow("index past the list") << false << 2 << 0 << 5 << -1 << 1;
        QTest::newRow("negative index") << true << 2 << 0 << -3 << -1 << 2;
    }
    void rows()
    {
        QFETCH(bool, lossless);
        QFETCH(int, tracks);
        QFETCH(int, audioType);
        QFETCH(int, index);
        QFETCH(int, current);
        QFETCH(int, firstTrackRow);
        VEEditConfig c = withTracks(tracks, lossless);
        c.programValue.audioType = audioType;
        c.programValue.audioListIndex = index;
        QCOMPARE(AudioTrackChoice::currentRow(c), current);
        QCOMPARE(AudioTrackChoice::rowOfEntry(c, 0), firstTrackRow);
        // Probes both edges of the track block. With two tracks when encoding, the block is rows 1
        // and 2, so rows 0 and 3 must give -1. Without tracks there is no block to probe.
        if (firstTrackRow >= 0) {
            QCOMPARE(AudioTrackChoice::entryOfRow(c, firstTrackRow), 0);
            QCOMPARE(AudioTrackChoice::entryOfRow(c, firstTrackRow - 1), -1);
            QCOMPARE(AudioTrackChoice::entryOfRow(c, firstTrackRow + tracks), -1);
        }
        QCOMPARE(AudioTrackChoice::rowOfEntry(c, tracks), -1);
    }

    // The states are 0 for none, 1 for all and 2 for some, which is not the order of
    // Qt::CheckState, where 1 is partial and 2 is checked.
    void selectState_data()
    {
        QTest::addColumn<QVector<bool>>("boxes");
        QTest::addColumn<int>("state");
        QTest::newRow("only No Audio") << QVector<bool> { true } << 0;
        // A list of just two rows counts as all, even with both boxes off.
        QTest::newRow("two rows") << QVector<bool> { false, false } << 1;
        QTest::newRow("all tracks") << QVector<bool> { false, true, true, true } << 1;
        // Counting begins at the third box: the tracks here are false and true, hence some,
        // although the All Audio box is ticked.
        QTest::newRow("some") << QVector<bool> { false, true, false, true } << 2;
        QTest::newRow("none") << QVector<bool> { true, false, false, false } << 0;
        QTest::newRow("All Audio box does not count") << QVector<bool> { false, false, true, true } << 1;
    }
    void selectState()
    {
        QFETCH(QVector<bool>, boxes);
        QFETCH(int, state);
        QCOMPARE(AudioTrackChoice::selectState(boxes), state);
    }

    void reset_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QVector<bool>>("before");
        QTest::addColumn<QVector<bool>>("after");
        QTest::addColumn<int>("audioType");
        QTest::addColumn<int>("index");
        // Encoding keeps a single track, so the two ticked ones give way to the first. Lossless
        // ticks all of them and uses index 0, the All Audio row.
        QTest::newRow("encoding: first track alone") << false << QVector<bool> { false, true, true }
                                                     << QVector<bool> { true, false, false } << 0 << 0;
        // The only sound stays in the output.
        QTest::newRow("lossless, one track") << true << QVector<bool> { false } << QVector<bool> { true } << 0 << 0;
        QTest::newRow("lossless, three tracks") << true << QVector<bool> { false, true, false }
                                                << QVector<bool> { true, true, true } << 0 << 0;
        QTest::newRow("lossless, no tracks") << true << QVector<bool> {} << QVector<bool> {} << -1 << -1;
        QTest::newRow("encoding, no tracks") << false << QVector<bool> {} << QVector<bool> {} << -1 << -1;
    }
    void reset()
    {
        QFETCH(bool, lossless);
        QFETCH(QVector<bool>, before);
        QFETCH(QVector<bool>, after);
        QFETCH(int, audioType);
        QFETCH(int, index);
        VEEditConfig c = withTracks(before.size(), lossless, before);
        // The starting values make a missed write visible: no row expects index 7, and rows with
        // tracks expect type 0 instead of -1. The subtitle type belongs to another tab and must
        // come through Reset as -3.
        c.programValue.audioType = -1;
        c.programValue.audioListIndex = 7;
        c.programValue.subtlType = -3;
        AudioTrackChoice::reset(c);
        QCOMPARE(flags(c), after);
        QCOMPARE(c.programValue.audioType, audioType);
        QCOMPARE(c.programValue.audioListIndex, index);
        QCOMPARE(c.programValue.subtlType, -3);
    }
};

// There is no application object here, so the functions under test must work without one.
QTEST_APPLESS_MAIN(tst_AudioTrackChoice)
#include "tst_AudioTrackChoice.moc"
