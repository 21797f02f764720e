#include "YWAVCodecAnalysis.h"

#include <QtTest/QTest>

class tst_YWAVCodecAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void codecIDOfFourcc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        const struct
        {
            const char* text;
            int id;
        } rows[] = {
            { "AC3", 86019 },
            { "in24", 65549 },
            { "mp43", 17 },
            { "wma3", 86054 },
            { "wma2", 86024 },
            { "wma1", 86023 },
            { "MP3", 86017 },
            { "VP8", 141 },
            { "VP9", 169 },
            { "AAC", 86018 },
            { "MJPG", 8 },
            { "MP4V", 13 },
            { "OGG", 86021 },
            { "WMV1", 18 },
            { "WMV2", 19 },
            { "VBIS", 86021 },
            { "mpg1", 1 },
            { "HMP2", 2 },
            { "mp2v", 2 },
            { "mp1v", 1 },
            { "H263", 5 },
            { "H264", 28 },
            { "H265", 1211250229 },
            { "Xvid", 1145656920 },
            { "DIVX", 808802372 },
            { "MP2A", 86016 },
            { "PCM", 65536 },
            { "APE", 65536 },
            { "caf", 69632 },
            { "DV60", 25 },
            { "flac", 86028 },
            { "AMRN", 73728 },
            { "flv1", 22 },
            { "fmp3", 69645 },
            { "DV50", 25 },
            { "WMV3", 72 },
            { "vc-1", 71 },
            { "pcmb", 65537 },
            { "alac", 86032 },
            { "OGV", 31 },
            // Exact comparison: case, blanks and unknown texts give 0.
            { "h264", 0 },
            { "AAC ", 0 },
            { "", 0 },
            { "HEVC", 0 },
            { "Flac", 0 },
        };
        for (const auto& r : rows)
            QTest::newRow(*r.text ? r.text : "(empty)") << QString::fromLatin1(r.text) << r.id;
    }
    void codecIDOfFourcc()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QCOMPARE(YWAVCodecAnalysis::codecIDOfFourcc(text.toStdString()), id);
    }

    void formatOfFourCC_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("container");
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
        QTest::newRow("23.976") << 23.976 << 24000u << 1001u;
        QTest::newRow("23.99 bound") << 23.99 << 24u << 1u;
        QTest::newRow("23.5 bound") << 23.5 << 23u << 1u;
        QTest::newRow("24") << 24.0 << 24u << 1u;
        QTest::newRow("25") << 25.0 << 25u << 1u;
        QTest::newRow("29.97") << 29.97 << 30000u << 1001u;
        QTest::newRow("29.999") << 29.999 << 30u << 1u;
        QTest::newRow("59.94") << 59.94 << 60000u << 1001u;
        QTest::newRow("59.5 bound") << 59.5 << 59u << 1u;
        QTest::newRow("12.5") << 12.5 << 12u << 1u;
        QTest::newRow("14.995 rounds up") << 14.995 << 15u << 1u;
        QTest::newRow("0") << 0.0 << 0u << 1u;
    }
    void GetVideoFrameRate()
    {
        QFETCH(double, rate);
        QFETCH(uint, num);
        QFETCH(uint, den);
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
        const QString mov = "mov,mp4,m4a,3gp,3g2,mj2";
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
        std::string ext;
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(86018, ext), std::string("mp4"));
        QCOMPARE(ext, std::string("m4a"));
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(86058, ext), std::string("asf"));
        QCOMPARE(ext, std::string("asf"));
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(86017, ext), std::string("mp3"));
        QCOMPARE(ext, std::string("mp3"));
        QCOMPARE(YWAVCodecAnalysis::formatOfCodecID(0, ext), std::string("mp3"));
    }
};

QTEST_GUILESS_MAIN(tst_YWAVCodecAnalysis)
#include "tst_YWAVCodecAnalysis.moc"
