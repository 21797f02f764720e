/*
 * Checks how getEncodeParam turns an output setting and an item into a CAVEncodeParam. The
 * baseline from h264Setting is complete, and the data-driven tests change just the fields they are
 * about, so a wrong result points to those fields. A false return stands for a refused cut range
 * or a null target. The last test leaves the item out and checks that copies of a CAVEncodeParam
 * are independent of each other.
 */
#include "AttributeSetting.h"
#include "CAVEncodeParam.h"
#include "YwVideoConvertItem.h"

#include <QtTest/QTest>

#include <cstring>

// The encode parameters of a segment: from the chosen output setting and the item.
class tst_CAVEncodeParam : public QObject
{
    Q_OBJECT

    static AttributeSetting h264Setting()
    {
        AttributeSetting s;
        s.fileFormat = "MP4";
        s.fileExtend = "mp4";
        s.VCodecsId = 28;
        s.VWidth = 640;
        s.VHeight = 360;
        // The rate is a fraction: 30000 / 1001 is about 29.97 frames per second, which a whole
        // number could not hold.
        s.VFrameRate_fps = 30000;
        s.VFrameRate_scale = 1001;
        s.VBitRate = 1500;
        s.nQuality = 2;
        s.AEncoder = "AAC";
        s.ACodecsId = 86018;
        s.AChannel = 2;
        s.ASampleRate = 48000;
        s.ABitRate = 128;
        return s;
    }

private slots:
    void fromSettingAndItem()
    {
        YwVideoConvertItem item;
        // Differs from the 640x360 of the setting, so the size checks below show which of the two
        // won.
        item.m_width = 1920;
        item.m_height = 1080;
        item.m_bDisc = true;
        // Cut points are in microseconds: from 5 s to 8 s, so cutLength must come out as 8000000 -
        // 5000000 = 3000000.
        item.placeCut(5000000, 8000000);
        item.m_editConfig.crop.rotation = 90;
        CAVEncodeParam p;
        // A target may be used again: text from an earlier use has to be gone after the call.
        p.optionString = "left over";
        QVERIFY(item.getEncodeParam(&p, h264Setting()));
        QCOMPARE(QByteArray(p.formatName), QByteArray("mp4"));
        QCOMPARE(p.videoCodecId, 28);
        QCOMPARE(p.width, 640);
        QCOMPARE(p.height, 360);
        // The rate travels in the two fraction fields, and the plain field stays 0.
        QCOMPARE(p.frameRate, 0);
        QCOMPARE(p.frameRateNum, 30000);
        QCOMPARE(p.frameRateDen, 1001);
        QCOMPARE(p.videoBitRate, 1500);
        QCOMPARE(p.videoQuality, 2);
        QCOMPARE(p.audioCodecId, 86018);
        QCOMPARE(p.sampleRate, 48000);
        QCOMPARE(p.channels, 2);
        QCOMPARE(p.audioBitRate, 128);
        // The single nQuality of the setting feeds both the video and the audio quality.
        QCOMPARE(p.audioQuality, 2);
        QCOMPARE(p.containerFlag, 0);
        QVERIFY(p.isDisc);
        QVERIFY(!p.isLossless);
        QCOMPARE(p.cutStart, uint64_t(5000000));
        QCOMPARE(p.cutEnd, uint64_t(8000000));
        QCOMPARE(p.cutLength, uint64_t(3000000));
        QVERIFY(p.optionString.empty());
        QCOMPARE(p.editConfig, item.m_editConfig);
    }

    void pictureSize_data()
    {
        QTest::addColumn<bool>("audioOnly");
        QTest::addColumn<int>("settingWidth");
        QTest::addColumn<int>("settingHeight");
        QTest::addColumn<int>("videoCodec");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Audio only wins over the setting's codec 28 and its 640x360: the codec becomes -1 and
        // the size 0x0.
        QTest::newRow("audio only") << true << 640 << 360 << -1 << 0 << 0;
        // A size of 0x0 in the setting means the size of the source, here 1920x1080.
        QTest::newRow("source size") << false << 0 << 0 << 28 << 1920 << 1080;
        QTest::newRow("chosen size") << false << 640 << 360 << 28 << 640 << 360;
    }
    void pictureSize()
    {
        QFETCH(bool, audioOnly);
        QFETCH(int, settingWidth);
        QFETCH(int, settingHeight);
        AttributeSetting s = h264Setting();
        s.bOnlyAudio = audioOnly;
        s.VWidth = settingWidth;
        s.VHeight = settingHeight;
        YwVideoConvertItem item;
        item.m_width = 1920;
        item.m_height = 1080;
        CAVEncodeParam p;
        QVERIFY(item.getEncodeParam(&p, s));
        QTEST(p.videoCodecId, "videoCodec");
        QTEST(p.width, "width");
        QTEST(p.height, "height");
    }

    void vorbisBitRate_data()
    {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<int>("expected");
        // For "OGG" below 32000 Hz the bit rate is capped at 160: 192 becomes 160, while 128
        // further down is left alone.
        QTest::newRow("low rate, high bit rate") << "OGG" << 22050 << 192 << 160;
        // Just inside both limits: 31999 is one below the rate limit and 161 one above the cap.
        // The next row is the first rate without a cap.
        QTest::newRow("31999 Hz") << "OGG" << 31999 << 161 << 160;
        QTest::newRow("32000 Hz") << "OGG" << 32000 << 192 << 192;
        QTest::newRow("normal rate") << "OGG" << 44100 << 192 << 192;
        QTest::newRow("low bit rate") << "OGG" << 22050 << 128 << 128;
        // The encoder name is matched exactly, so "ogg" at 22050 Hz keeps its 192.
        QTest::newRow("lower-case name") << "ogg" << 22050 << 192 << 192;
    }
    void vorbisBitRate()
    {
        QFETCH(QString, encoder);
        QFETCH(int, sampleRate);
        QFETCH(int, bitRate);
        AttributeSetting s = h264Setting();
        s.AEncoder = encoder;
        s.ASampleRate = sampleRate;
        s.ABitRate = bitRate;
        YwVideoConvertItem item;
        CAVEncodeParam p;
        QVERIFY(item.getEncodeParam(&p, s));
        QTEST(p.audioBitRate, "expected");
    }

    void containerFlag_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("flag");
        QTest::newRow("mpegts") << "mpegts" << 1;
        QTest::newRow("avi") << "avi" << 1;
        // The flag does not depend on the case of the format name.
        QTest::newRow("AVI") << "AVI" << 1;
        QTest::newRow("mpeg1video") << "mpeg1video" << 1;
        QTest::newRow("mp4") << "mp4" << 0;
    }
    void containerFlag()
    {
        QFETCH(QString, format);
        AttributeSetting s = h264Setting();
        s.fileFormat = format;
        YwVideoConvertItem item;
        CAVEncodeParam p;
        QVERIFY(item.getEncodeParam(&p, s));
        QTEST(p.containerFlag, "flag");
        // The name is handed on in lower case, so "AVI" in the setting arrives as "avi".
        QCOMPARE(QString(p.formatName), format.toLower());
    }

    void cutRange_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("end");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<quint64>("length");
        // An end of 0 means up to the end of the source. The length is then not known here and
        // stays 0.
        QTest::newRow("to the end") << quint64(5000000) << quint64(0) << true << quint64(0);
        QTest::newRow("three seconds") << quint64(5000000) << quint64(8000000) << true << quint64(3000000);
        QTest::newRow("end before start") << quint64(8000000) << quint64(5000000) << false << quint64(0);
        // An end other than 0 must lie after the start; equal points are refused too.
        QTest::newRow("empty range") << quint64(5000000) << quint64(5000000) << false << quint64(0);
    }
    void cutRange()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, end);
        YwVideoConvertItem item;
        item.placeCut(start, end);
        CAVEncodeParam p;
        QTEST(item.getEncodeParam(&p, h264Setting()), "accepted");
        // Checked after a refusal as well: a refused range must leave the length at 0.
        QTEST(quint64(p.cutLength), "length");
    }

    void losslessOriginalKeepsTheSourceFormat()
    {
        AttributeSetting s = h264Setting();
        s.bLossless = true;
        // With bLossless set, "Original" is not a format name itself but asks for the item's
        // m_formatName.
        s.fileFormat = "Original";
        YwVideoConvertItem item;
        item.m_formatName = "matroska";
        CAVEncodeParam p;
        QVERIFY(item.getEncodeParam(&p, s));
        QCOMPARE(QByteArray(p.formatName), QByteArray("matroska"));
        QVERIFY(p.isLossless);
    }

    void processWideSetting()
    {
        YwVideoConvertItem item;
        CAVEncodeParam p;
        // The overload without a setting takes the shared one, and it must return false for a null
        // target.
        QVERIFY(!item.getEncodeParam(nullptr));
        *AttributeSetting::createShared() = h264Setting();
        QVERIFY(item.getEncodeParam(&p));
        QCOMPARE(p.audioCodecId, 86018);
    }

    void copiesOwnTheirFormatName()
    {
        CAVEncodeParam a;
        a.setFormatName("matroska");
        a.editConfig.audioTag.title = "T";
        a.cutLength = 7;
        CAVEncodeParam b(a);
        // Different pointers show that the copy has a buffer of its own; a shared one would be
        // changed or freed along with a.
        QVERIFY(b.formatName != a.formatName);
        QCOMPARE(QByteArray(b.formatName), QByteArray("matroska"));
        a.setFormatName("mp4");
        QCOMPARE(QByteArray(b.formatName), QByteArray("matroska"));
        CAVEncodeParam c;
        c = a;
        // Self-assignment: an operator that released its own name before copying it would lose
        // "mp4" here.
        c = c;
        QCOMPARE(QByteArray(c.formatName), QByteArray("mp4"));
        QCOMPARE(c.editConfig.audioTag.title, std::string("T"));
        QCOMPARE(c.cutLength, uint64_t(7));
        CAVEncodeParam empty;
        // Assigning from an object without a name must clear the old one, not keep "mp4".
        c = empty;
        QVERIFY(c.formatName == nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_CAVEncodeParam)
#include "tst_CAVEncodeParam.moc"
