#include "NcCaptionData.h"

#include <QByteArray>
#include <QtTest/QTest>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
}

// Caption data found in the packets of H.264, HEVC and MPEG-2 video, built byte by byte; damaged packets
// give what can be read and never read past their end.
namespace {
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// "GA94", cc_data, process flag + 2 constructs, em_data, the constructs, marker bits.
const char* kGa94 = "4741393403"
                    "42ff"
                    "fc9420"
                    "fc942f"
                    "ff";
const char* kCc = "fc9420fc942f";
// The same user data registered under T.35 (United States, ATSC) as an SEI payload of type 4.
QByteArray t35()
{
    return hex("b50031") + hex(kGa94);
}
QByteArray sei(const QByteArray& payload)
{
    return QByteArray(1, 4) + QByteArray(1, static_cast<char>(payload.size())) + payload + hex("80");
}
QByteArray lengthPrefixed(const QByteArray& nal)
{
    const int n = nal.size();
    return QByteArray(1, static_cast<char>(n >> 24)) + QByteArray(1, static_cast<char>(n >> 16))
        + QByteArray(1, static_cast<char>(n >> 8)) + QByteArray(1, static_cast<char>(n)) + nal;
}
const QByteArray kAvcC = hex("01640016ffe100"); // avcC: four-byte lengths
} // namespace

class tst_NcCaptionData : public QObject
{
    Q_OBJECT

private slots:
    void extract_data()
    {
        QTest::addColumn<int>("codec");
        QTest::addColumn<QByteArray>("extradata");
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray cc = hex(kCc);
        const QByteArray slice = hex("65888400");
        QTest::newRow("h264 length-prefixed")
            << int(AV_CODEC_ID_H264) << kAvcC
            << lengthPrefixed(hex("06") + sei(t35())) + lengthPrefixed(slice) << cc;
        // A user-data-unregistered message before ours holds 00 00 01, escaped as 00 00 03 01: read
        // unescaped, the sizes stay right and our message is found
        // (payload 16 bytes + 00 00 01 03, written 00 00 03 01 03).
        const QByteArray escaped
            = hex("06") + hex("0514") + QByteArray(16, 'u') + hex("0000030103") + sei(t35());
        QTest::newRow("h264 start codes, escaped") << int(AV_CODEC_ID_H264) << QByteArray()
                                                   << hex("00000001") + escaped + hex("000001") + slice << cc;
        QTest::newRow("hevc prefix sei")
            << int(AV_CODEC_ID_HEVC) << QByteArray() << hex("00000001") + hex("4e01") + sei(t35()) << cc;
        QTest::newRow("mpeg2 user data") << int(AV_CODEC_ID_MPEG2VIDEO) << QByteArray()
                                         << hex("00000100001fffff") + hex("000001b5") + hex("8f")
                + hex("000001b2") + hex(kGa94) + hex("0000010100")
                                         << cc;
        QTest::newRow("length past the end")
            << int(AV_CODEC_ID_H264) << kAvcC << lengthPrefixed(hex("06") + sei(t35())).left(20)
            << QByteArray();
        QTest::newRow("sei size past the end")
            << int(AV_CODEC_ID_H264) << QByteArray() << hex("000001") + hex("0604ff") + t35() << QByteArray();
        QTest::newRow("other provider")
            << int(AV_CODEC_ID_H264) << QByteArray()
            << hex("000001") + hex("06") + sei(hex("b5002f") + hex(kGa94)) << QByteArray();
        QTest::newRow("no process flag") << int(AV_CODEC_ID_MPEG2VIDEO) << QByteArray()
                                         << hex("000001b2") + hex("474139340302ff") << QByteArray();
        // cc_count says 31 constructs; only the two that are there are taken.
        QTest::newRow("count past the end") << int(AV_CODEC_ID_MPEG2VIDEO) << QByteArray()
                                            << hex("000001b2") + hex("47413934035fff") + cc << cc;
        QTest::newRow("not a caption codec")
            << int(AV_CODEC_ID_VP9) << QByteArray() << hex("000001") + hex("06") + sei(t35()) << QByteArray();
        QTest::newRow("empty") << int(AV_CODEC_ID_H264) << kAvcC << QByteArray() << QByteArray();
    }

    void extract()
    {
        QFETCH(int, codec);
        QFETCH(QByteArray, extradata);
        QFETCH(QByteArray, packet);
        QFETCH(QByteArray, expected);
        const NcCaptionData finder(
            codec, reinterpret_cast<const uint8_t*>(extradata.constData()), extradata.size());
        QCOMPARE(finder.supported(), codec != AV_CODEC_ID_VP9);
        // The packet is copied to a buffer of its own size, so reading past it is caught by the sanitizer.
        std::vector<uint8_t> data(packet.begin(), packet.end());
        std::vector<uint8_t> out;
        finder.extract(data.empty() ? nullptr : data.data(), static_cast<int>(data.size()), out);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<int>(out.size())).toHex(),
            expected.toHex());
    }
};

QTEST_GUILESS_MAIN(tst_NcCaptionData)
#include "tst_NcCaptionData.moc"
