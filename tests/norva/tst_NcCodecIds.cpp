/*
 * Checks the two-way mapping between the library's own codec numbers and FFmpeg's AVCodecID. A
 * table pins fixed numbers to FFmpeg codec names in both directions, and a walk over FFmpeg's
 * descriptor list checks that each codec it knows has a distinct number that leads back to it. The
 * remaining tests cover numbers that convert in one direction only and numbers that must give no
 * codec. The tests share no state, so their order does not matter.
 */
#include "NcCodecIds.h"

#include <QSet>
#include <QtTest/QTest>

extern "C" {
#include <libavcodec/avcodec.h>
}

class tst_NcCodecIds : public QObject
{
    Q_OBJECT

private slots:
    void libraryIdsName_data();
    void libraryIdsName();
    void aliasesAreOneWay();
    void everyFfmpegCodecRoundTrips();
    void idsWithoutCodecAreRefused();
};

void tst_NcCodecIds::libraryIdsName_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // Every id of the encoder table, the subtitle codecs and the closed-caption FourCC.
    const QList<QPair<int, const char*>> rows = {
        { 86019, "ac3" },
        { 65549, "pcm_s24be" },
        { 17, "msmpeg4v3" },
        { 86054, "wmapro" },
        { 86024, "wmav2" },
        { 86023, "wmav1" },
        { 86017, "mp3" },
        { 141, "vp8" },
        { 169, "vp9" },
        { 86018, "aac" },
        { 8, "mjpeg" },
        { 13, "mpeg4" },
        { 86021, "vorbis" },
        { 18, "wmv1" },
        { 19, "wmv2" },
        { 1, "mpeg1video" },
        { 2, "mpeg2video" },
        { 5, "h263" },
        { 28, "h264" },
        { 0x48323635, "hevc" },
        { 86016, "mp2" },
        { 65536, "pcm_s16le" },
        { 69632, "adpcm_ima_qt" },
        { 25, "dvvideo" },
        { 86028, "flac" },
        { 73728, "amr_nb" },
        { 22, "flv1" },
        { 69645, "adpcm_swf" },
        { 72, "wmv3" },
        { 71, "vc1" },
        { 65537, "pcm_s16be" },
        { 86032, "alac" },
        { 31, "theora" },
        { 94210, "text" },
        { 94213, "mov_text" },
        { 0x43432020, "eia_608" },
    };
    for (const auto& row : rows)
        QTest::newRow(row.second) << row.first << QString::fromLatin1(row.second);
}

void tst_NcCodecIds::libraryIdsName()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    const AVCodecID av = NcCodecIds::toAv(id);
    // An id without a mapping fails here too, because avcodec_get_name gives "none" for
    // AV_CODEC_ID_NONE.
    QCOMPARE(QString::fromLatin1(avcodec_get_name(av)), name);
    // Only canonical ids can be rows of the table: 3 would read as mpeg2video but come back as 2.
    QCOMPARE(NcCodecIds::fromAv(av), id);
}

void tst_NcCodecIds::aliasesAreOneWay()
{
    // Encoder FourCCs of MPEG-4 part 2 and the retired MPEG-2 XvMC id read as today's codec and come
    // back under its canonical id.
    QCOMPARE(NcCodecIds::toAv(0x44495658), AV_CODEC_ID_MPEG4);
    QCOMPARE(NcCodecIds::toAv(0x30355844), AV_CODEC_ID_MPEG4);
    QCOMPARE(NcCodecIds::fromAv(AV_CODEC_ID_MPEG4), 13);
    QCOMPARE(NcCodecIds::toAv(3), AV_CODEC_ID_MPEG2VIDEO);
    QCOMPARE(NcCodecIds::fromAv(AV_CODEC_ID_MPEG2VIDEO), 2);
}

void tst_NcCodecIds::everyFfmpegCodecRoundTrips()
{
    QSet<int> seen;
    int count = 0;
    for (const AVCodecDescriptor* d = avcodec_descriptor_next(nullptr); d; d = avcodec_descriptor_next(d)) {
        const int id = NcCodecIds::fromAv(d->id);
        // 0 is the answer for AV_CODEC_ID_NONE, so a real codec must never get it.
        QVERIFY2(id != 0, d->name);
        // Two codecs under one id could not both be found again by toAv.
        QVERIFY2(!seen.contains(id), d->name);
        seen.insert(id);
        QVERIFY2(NcCodecIds::toAv(id) == d->id, d->name);
        ++count;
    }
    // Keeps the test from passing on an empty or very short descriptor list, where the loop would
    // check next to nothing.
    QVERIFY(count > 400);
}

void tst_NcCodecIds::idsWithoutCodecAreRefused()
{
    QCOMPARE(NcCodecIds::toAv(0), AV_CODEC_ID_NONE);
    QCOMPARE(NcCodecIds::toAv(-1), AV_CODEC_ID_NONE);
    QCOMPARE(NcCodecIds::fromAv(AV_CODEC_ID_NONE), 0);
    // Today's numbers of H.264 and HEVC mean other codecs (or none) in the library's numbering.
    QCOMPARE(
        QString::fromLatin1(avcodec_get_name(NcCodecIds::toAv(AV_CODEC_ID_H264))), QStringLiteral("cyuv"));
    QCOMPARE(NcCodecIds::toAv(AV_CODEC_ID_HEVC + 2), AV_CODEC_ID_NONE);
    QCOMPARE(NcCodecIds::toAv(AV_CODEC_ID_ATRAC3 + 1), AV_CODEC_ID_NONE); // retired Voxware
    // FFmpeg's own number is refused although the codec is supported: it is reached through
    // 0x43432020, as in the table above.
    QCOMPARE(NcCodecIds::toAv(AV_CODEC_ID_EIA_608), AV_CODEC_ID_NONE);
    QCOMPARE(NcCodecIds::toAv(0x7fffffff), AV_CODEC_ID_NONE);
}

QTEST_APPLESS_MAIN(tst_NcCodecIds)
#include "tst_NcCodecIds.moc"
