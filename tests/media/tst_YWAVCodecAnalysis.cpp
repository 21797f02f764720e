/*
 * Checks the lookups that turn codec texts, file extensions and demuxer names into codec ids and
 * container names, and the one that turns a frame rate into a fraction. Most tests are tables in
 * which a row holds an input and its expected answer, and QtTest runs the matching function once
 * for each row. Many rows guard the edges: different case, trailing blanks, texts outside the
 * table and rates next to a limit.
 */
#include "NcCodecIds.h"
#include "YWAVCodecAnalysis.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QtTest/QTest>

class tst_YWAVCodecAnalysis : public QObject
{
    Q_OBJECT

private slots:
    // Each FourCC must name the codec it stands for: its id is checked through the media library's id
    // table against FFmpeg's codec name, so a wrong number cannot pass by restating the table.
    void codecIDOfFourcc_data()
    {
        QTest::addColumn<QString>("text");
        // An empty codec name stands for a text that must not be found, for which the lookup
        // returns 0. Several texts may lead to one codec, as MP4V, Xvid and DIVX do.
        QTest::addColumn<QString>("codec");
        const struct
        {
            const char* text;
            const char* codec;
        } rows[] = {
            { "AC3", "ac3" },
            { "in24", "pcm_s24be" },
            { "mp43", "msmpeg4v3" },
            { "wma3", "wmapro" },
            { "wma2", "wmav2" },
            { "wma1", "wmav1" },
            { "MP3", "mp3" },
            { "VP8", "vp8" },
            { "VP9", "vp9" },
            { "AAC", "aac" },
            { "MJPG", "mjpeg" },
            { "MP4V", "mpeg4" },
            { "OGG", "vorbis" },
            { "WMV1", "wmv1" },
            { "WMV2", "wmv2" },
            { "VBIS", "vorbis" },
            { "mpg1", "mpeg1video" },
            { "HMP2", "mpeg2video" },
            { "mp2v", "mpeg2video" },
            { "mp1v", "mpeg1video" },
            { "H263", "h263" },
            { "H264", "h264" },
            { "H265", "hevc" },
            { "Xvid", "mpeg4" },
            { "DIVX", "mpeg4" },
            { "MP2A", "mp2" },
            { "PCM", "pcm_s16le" },
            { "APE", "pcm_s16le" },
            { "caf", "adpcm_ima_qt" },
            { "DV60", "dvvideo" },
            { "flac", "flac" },
            { "AMRN", "amr_nb" },
            { "flv1", "flv1" },
            { "fmp3", "adpcm_swf" },
            { "DV50", "dvvideo" },
            { "WMV3", "wmv3" },
            { "vc-1", "vc1" },
            { "pcmb", "pcm_s16be" },
            { "alac", "alac" },
            { "OGV", "theora" },
            // Exact comparison: case, blanks and unknown texts give 0.
            { "h264", "" },
            { "AAC ", "" },
            { "", "" },
            { "HEVC", "" },
            { "Flac", "" },
        };
        for (const auto& r : rows)
            QTest::newRow(*r.text ? r.text : "(empty)") << QString::fromLatin1(r.text) << QString::fromLatin1(r.codec);
    }
    void codecIDOfFourcc()
    {
        QFETCH(QString, text);
        QFETCH(QString, codec);
        const int id = YWAVCodecAnalysis::codecIDOfFourcc(text.toStdString());
        if (codec.isEmpty()) {
            QCOMPARE(id, 0);
            // Unknown texts end here, since the checks below require an id other than 0.
            return;
        }
        QVERIFY(id != 0);
        // The lookup returns the project's own id, so it goes through toAv() before FFmpeg can
        // name it. A failure here can therefore come from either table.
        QCOMPARE(QString::fromLatin1(avcodec_get_name(NcCodecIds::toAv(id))), codec);
    }

    void formatOfFourCC_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("container");
        // Keys are matched with their case: mkv becomes matroska while MKV comes back as it is.
        // WebM is in the table and webm is not, yet both end as webm. A caller cannot tell from
        // the result alone whether the key was found.
        const char* rows[][2] = {
            { "m4v", "mp4" },
            { "wmv", "asf" },
            { "mkv", "matroska" },
            { "mpg", "mpeg" },
            { "ts", "mpegts" },
            { "m4a", "mp4" },
            { "DivX", "avi" },
            { "ogv", "ogg" },
            { "WebM", "webm" },
            { "trp", "mpegts" },
            { "wma", "asf" },
            { "mka", "matroska" },
            { "aac", "adts" },
            { "m4b", "mp4" },
            { "m4r", "mp4" },
            { "alac", "mov" },
            // Keys outside the table come back unchanged.
            { "MKV", "MKV" },
            { "mp4", "mp4" },
            { "webm", "webm" },
            { "", "" },
        };
        for (const auto& r : rows)
            QTest::newRow(*r[0] ? r[0] : "(empty)") << QString(r[0]) << QString(r[1]);
    }
    void formatOfFourCC()
    {
        QFETCH(QString, key);
        QFETCH(QString, container);
        QCOMPARE(QString::fromStdString(YWAVCodecAnalysis::formatOfFourCC(key.toStdString())), container);
    }

    void GetVideoFrameRate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<uint>("num");
        QTest::addColumn<uint>("den");
        // The fractional broadcast rates become a fraction over 1001, as 24000 / 1001 is about
        // 23.976. Both limits of that range lie outside it: 23.99 already gives 24 / 1 and 23.5
        // gives 23 / 1.
        QTest::newRow("23.976") << 23.976 << 24000u << 1001u;
        QTest::newRow("23.99 bound") << 23.99 << 24u << 1u;
        QTest::newRow("23.5 bound") << 23.5 << 23u << 1u;
        QTest::newRow("24") << 24.0 << 24u << 1u;
        QTest::newRow("25") << 25.0 << 25u << 1u;
        QTest::newRow("29.97") << 29.97 << 30000u << 1001u;
        QTest::newRow("29.999") << 29.999 << 30u << 1u;
        QTest::newRow("59.94") << 59.94 << 60000u << 1001u;
        QTest::newRow("59.5 bound") << 59.5 << 59u << 1u;
        // An exact half goes down: 12.5 gives 12, 23.5 gives 23 and 59.5 gives 59. Ordinary
        // rounding would turn these into 13, 24 and 60, so it cannot replace the present method,
        // even though 14.995 does go up to 15.
        QTest::newRow("12.5") << 12.5 << 12u << 1u;
        QTest::newRow("14.995 rounds up") << 14.995 << 15u << 1u;
        // A rate of 0 still gets the denominator 1, so dividing the two results is defined.
        QTest::newRow("0") << 0.0 << 0u << 1u;
    }
    void GetVideoFrameRate()
    {
        QFETCH(double, rate);
        QFETCH(uint, num);
        QFETCH(uint, den);
        // No row expects a 7, so an output that the call left unwritten would fail the comparison.
        unsigned n = 7;
        unsigned d = 7;
        YWAVCodecAnalysis::GetVideoFrameRate(rate, n, d);
        QCOMPARE(n, num);
        QCOMPARE(d, den);
    }

    void formatForFormatName_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("container");
        // FFmpeg uses one demuxer for this whole family and reports this list as its name. The
        // name alone cannot tell mov from mp4, so the brand has to decide.
        const QString mov = "mov,mp4,m4a,3gp,3g2,mj2";
        // Brands are four characters long and padded with blanks, and the blanks count: the padded
        // form gives mov, while the bare two letters fall back to mp4. So do isom, M4A and a
        // missing brand.
        QTest::newRow("qt brand") << mov << "qt  "
                                  << "mov";
        QTest::newRow("qt without blanks") << mov << "qt"
                                           << "mp4";
        QTest::newRow("f4v") << mov << "f4v "
                             << "f4v";
        QTest::newRow("3gp5") << mov << "3gp5"
                              << "3gp";
        QTest::newRow("3g2a") << mov << "3g2a"
                              << "3g2";
        QTest::newRow("isom") << mov << "isom"
                              << "mp4";
        QTest::newRow("M4A") << mov << "M4A "
                             << "mp4";
        QTest::newRow("no brand") << mov << ""
                                  << "mp4";
        QTest::newRow("matroska brand") << "matroska,webm"
                                        << "matroska"
                                        << "matroska";
        QTest::newRow("webm brand") << "matroska,webm"
                                    << "webm"
                                    << "webm";
        // The Matroska demuxer gives no brand; such a source is still Matroska.
        QTest::newRow("matroska without brand") << "matroska,webm"
                                                << ""
                                                << "matroska";
        // DVD, Bluray and ACD in this spelling are translated, to vob, mpegts and wav. Names
        // without a rule of their own come back unchanged, which is why dvd in lower case stays
        // dvd, and the brand x has no effect on mpegts.
        QTest::newRow("DVD") << "DVD"
                             << ""
                             << "vob";
        QTest::newRow("Bluray") << "Bluray"
                                << ""
                                << "mpegts";
        QTest::newRow("ACD") << "ACD"
                             << ""
                             << "wav";
        QTest::newRow("avi") << "avi"
                             << ""
                             << "avi";
        QTest::newRow("mpegts") << "mpegts"
                                << "x"
                                << "mpegts";
        QTest::newRow("dvd lower case") << "dvd"
                                        << ""
                                        << "dvd";
    }
    void formatForFormatName()
    {
        QFETCH(QString, format);
        QFETCH(QString, brand);
        QFETCH(QString, container);
        QCOMPARE(QString::fromStdString(
                     YWAVCodecAnalysis::formatForFormatName(format.toStdString(), brand.toStdString())),
            container);
    }

    void formatOfCodecID()
    {
        // Receives the file extension while the return value names the container. The same string
        // serves all four calls, so a call has to replace what the one before it left there.
        std::string ext;
        // Container and extension can differ: this id gives mp4 as the container but m4a for the
        // file, so neither may be used in place of the other.
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(86018, ext), std::string("mp4"));
        QCOMPARE(ext, std::string("m4a"));
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(86058, ext), std::string("asf"));
        QCOMPARE(ext, std::string("asf"));
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(86017, ext), std::string("mp3"));
        QCOMPARE(ext, std::string("mp3"));
        // An id of 0 falls back to mp3 and not to an empty name.
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(0, ext), std::string("mp3"));
    }
};

QTEST_GUILESS_MAIN(tst_YWAVCodecAnalysis)
#include "tst_YWAVCodecAnalysis.moc"
