/*
 * Feeds hand-built comment blocks to the parser and checks the fields and leftovers it returns,
 * then has the builder write them out again and parses or inspects the bytes. Byte offsets in the
 * checks follow the layout made by block(): little-endian lengths, each in front of its text. The
 * slot number passed along selects the default vendor and whether a picture is written into the
 * comment. Base64, which carries such pictures, is tested apart with tight buffer sizes.
 */
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "VorbisComment.h"

#include <QtTest/QTest>

// The Vorbis comment codec shared by the Ogg Vorbis and FLAC blocks, and base64.
class tst_VorbisComment : public QObject
{
    Q_OBJECT

    static void le32(QByteArray& b, quint32 v)
    {
        // Lowest byte first: 100 becomes 64 00 00 00 in hex.
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    }

    // Lays out vendor length, vendor, entry count, then each entry with its length, and adds no
    // framing byte at the end. Vendor "v" with "TITLE=One" and "ARTIST=Two" gives 4 + 1 + 4 + (4 +
    // 9) + (4 + 10) = 36 bytes.
    static QByteArray block(const QByteArray& vendor, const QList<QByteArray>& entries)
    {
        QByteArray b;
        le32(b, quint32(vendor.size()));
        b += vendor;
        le32(b, quint32(entries.size()));
        for (const QByteArray& e : entries) {
            le32(b, quint32(e.size()));
            b += e;
        }
        return b;
    }

    // Turns a list into "id:text" strings, or "id:length" for a field that is not text, so that
    // one comparison covers ids, values and order.
    static QStringList fields(const CTagFieldList& list)
    {
        QStringList out;
        for (int i = 0; i < list.GetFieldCount(); ++i) {
            const TagField f = list.GetField(i);
            out << QString("%1:%2").arg(f.id).arg(
                f.kind == 0 ? TagTestFiles::text(f) : QString::number(f.length));
        }
        return out;
    }

    static QByteArray onePixelPng()
    {
        return QByteArray::fromHex(
            "89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
            "53de0000000c4944415408d763f8ffff3f0005fe02fea7d6a0fe0000000049454e44ae426082");
    }

private slots:
    void readingSkipsDamagedEntriesAndKeepsUnknownOnes()
    {
        const QByteArray b = block("vendor",
            { "title=Song", QByteArray(), "Artist=", "noequals", "FOO=bar", "LYRICS=Words",
                "LYRICIST=Someone", "YEAR=1999", "DATE=2000", "ALBUM=Later" });
        CTagFieldList list(20);
        VorbisCommentExtras extras;
        QCOMPARE(ParseVorbisComment(
                     &list, reinterpret_cast<const uint8_t*>(b.constData()), 5, quint32(b.size()), &extras),
            0);
        // Keys match in any case, as "title" shows, but only as a whole: LYRICIST is not taken for
        // LYRICS. YEAR fills field 4 first, so DATE goes to the extras. ALBUM at the end shows
        // that parsing goes on after the damaged entries.
        QCOMPARE(fields(list), QStringList({ "0:Song", "8:Words", "4:1999", "2:Later" }));
        QCOMPARE(QString::fromStdString(extras.vendor), QString("vendor"));
        QStringList kept;
        for (const std::string& e : extras.entries)
            kept << QString::fromStdString(e);
        // Unknown keys and a second value of a key stay; damaged entries go.
        QCOMPARE(kept, QStringList({ "FOO=bar", "LYRICIST=Someone", "DATE=2000" }));

        // Written back: the fields with their keys, then the kept entries.
        std::vector<uint8_t> out;
        QVERIFY(BuildVorbisComment(&list, 5, &extras, &out));
        CTagFieldList again(20);
        VorbisCommentExtras extrasAgain;
        QCOMPARE(ParseVorbisComment(&again, out.data(), 5, quint32(out.size()), &extrasAgain), 0);
        QCOMPARE(fields(again), fields(list));
        QCOMPARE(extrasAgain.entries, extras.entries);
        // The round trip would also pass with another key that the parser maps to field 8, so the
        // key itself is looked for in the bytes.
        QVERIFY(
            QByteArray(reinterpret_cast<const char*>(out.data()), int(out.size())).contains("LYRICS=Words"));
    }

    void entryPastTheEndStopsAndBadVendorFails()
    {
        QByteArray b = block("v", { "TITLE=One", "ARTIST=Two" });
        b.chop(3); // the second entry now claims more than the block holds
        CTagFieldList list(20);
        // A cut-off entry is no error: the block has 33 of its 36 bytes, the second entry claims
        // 10 with 7 left, and the result is 0 with the first field kept.
        QCOMPARE(
            ParseVorbisComment(&list, reinterpret_cast<const uint8_t*>(b.constData()), 7, quint32(b.size())),
            0);
        QCOMPARE(fields(list), QStringList({ "0:One" }));
        QByteArray bad;
        // The vendor claims 100 bytes and 5 follow. With no way to find the entries after it, the
        // whole parse fails.
        le32(bad, 100);
        bad += "short";
        QCOMPARE(ParseVorbisComment(
                     &list, reinterpret_cast<const uint8_t*>(bad.constData()), 7, quint32(bad.size())),
            -1);
    }

    void defaultVendorsAndLongVendorKept()
    {
        CTagFieldList list(20);
        std::vector<uint8_t> out;
        QVERIFY(BuildVorbisComment(&list, 5, nullptr, &out));
        // The first byte is the low byte of the vendor length, which is the whole length as long
        // as it stays below 256. Each of the three slots has a default vendor of its own length.
        QCOMPARE(int(out[0]), 43);
        QVERIFY(BuildVorbisComment(&list, 7, nullptr, &out));
        QCOMPARE(int(out[0]), 32);
        QVERIFY(BuildVorbisComment(&list, 0, nullptr, &out));
        QCOMPARE(int(out[0]), 7);
        VorbisCommentExtras extras;
        // Set by hand because no parse filled these extras.
        extras.hasVendor = true;
        extras.vendor = std::string(100, 'v');
        QVERIFY(BuildVorbisComment(&list, 5, &extras, &out));
        QCOMPARE(int(out[0]), 100);
        // 4 bytes of length, 100 of vendor and 4 for an entry count of zero.
        QCOMPARE(out.size(), size_t(108));
    }

    void picturesAreLabelledByTheirKindOrLeftOut()
    {
        const QByteArray png = onePixelPng();
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end.
        const QByteArray tiff("II*\0abcdefgh", 12);
        CTagFieldList list(20);
        list.AddBinary(5, 9, tiff.size(), tiff.constData());
        std::vector<uint8_t> out;
        // An image of a kind the builder does not label is left out, and the build still succeeds.
        QVERIFY(BuildVorbisComment(&list, 5, nullptr, &out));
        QVERIFY(!QByteArray(reinterpret_cast<const char*>(out.data()), int(out.size()))
                     .contains("METADATA_BLOCK"));

        CTagFieldList withPng(20);
        withPng.AddBinary(5, 9, png.size(), png.constData());
        // Slot 7 gets no picture entry even for a PNG; the same list built for slot 5 below does.
        QVERIFY(BuildVorbisComment(&withPng, 7, nullptr, &out));
        QVERIFY(!QByteArray(reinterpret_cast<const char*>(out.data()), int(out.size()))
                     .contains("METADATA_BLOCK"));
        QVERIFY(BuildVorbisComment(&withPng, 5, nullptr, &out));
        const QByteArray text(reinterpret_cast<const char*>(out.data()), int(out.size()));
        const int at = text.indexOf("METADATA_BLOCK_PICTURE=");
        QVERIFY(at > 0);
        // The entry's length sits in the four bytes before its key. The two low ones are enough
        // for an entry under 64 KB. The key with its "=" takes 23 characters, and the rest is
        // base64.
        const quint32 length = quint32(quint8(text[at - 4])) | quint32(quint8(text[at - 3])) << 8;
        const QByteArray picture = QByteArray::fromBase64(text.mid(at + 23, int(length) - 23));
        // Big-endian, unlike the lengths around it; picture type 3 is the front cover.
        QCOMPARE(picture.left(4), QByteArray("\0\0\0\3", 4));
        QCOMPARE(picture.mid(8, 9), QByteArray("image/png"));
        // Width 1, height 1, depth 24 (8 bits x 3 channels), no indexed colours.
        QCOMPARE(picture.mid(21, 16), QByteArray::fromHex("00000001000000010000001800000000"));
        // The image starts after type 4, MIME length 4, "image/png" 9, an empty description's
        // length 4, dimensions 16 and data length 4, together 41 bytes.
        QCOMPARE(picture.mid(41), png);
        // And read back as the picture field.
        CTagFieldList back(20);
        QCOMPARE(ParseVorbisComment(&back, out.data(), 5, quint32(out.size())), 0);
        QCOMPARE(fields(back), QStringList({ QString("9:%1").arg(png.size()) }));
    }

    // Pins the capacity limits: a full group of three bytes is refused at capacity 4 although it
    // encodes to four characters, while a single padded byte is accepted there. Empty input gives
    // 0, not an error.
    void base64_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("three bytes, capacity 4") << QByteArray("abc") << 4 << -1 << QByteArray();
        QTest::newRow("three bytes, capacity 8") << QByteArray("abc") << 8 << 4 << QByteArray("YWJj");
        QTest::newRow("one byte, capacity 4") << QByteArray("a") << 4 << 4 << QByteArray("YQ==");
        QTest::newRow("empty") << QByteArray() << 4 << 0 << QByteArray();
    }

    void base64()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, capacity);
        QFETCH(int, result);
        QFETCH(QByteArray, output);
        QByteArray buffer(capacity, '\0');
        QCOMPARE(Base64Encode(input.constData(), input.size(), buffer.data(), capacity), result);
        // The buffer is compared only after a successful, non-empty encode; its content after -1
        // is left open.
        if (result > 0)
            QCOMPARE(buffer.left(result), output);
    }

    // In these rows the decoder wants one byte more than it returns: 3 bytes fail in a buffer of 3
    // and fit in 4. Line breaks are skipped, but a blank is an error, tested with capacity 8 so
    // that space cannot be the cause.
    void base64Decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        QTest::newRow("three bytes into 3") << QByteArray("YWJj") << 3 << -1;
        QTest::newRow("three bytes into 4") << QByteArray("YWJj") << 4 << 3;
        QTest::newRow("padded into 2") << QByteArray("YQ==") << 2 << 1;
        QTest::newRow("padded into 1") << QByteArray("YQ==") << 1 << -1;
        QTest::newRow("line breaks skipped") << QByteArray("YW\r\nJj") << 4 << 3;
        QTest::newRow("blank inside") << QByteArray("YW Jj") << 8 << -1;
    }

    void base64Decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, capacity);
        QFETCH(int, result);
        QByteArray buffer(capacity, '\0');
        // Checks the returned count alone, not the decoded bytes.
        QCOMPARE(Base64Decode(input.constData(), input.size(), buffer.data(), capacity), result);
    }
};

QTEST_GUILESS_MAIN(tst_VorbisComment)
#include "tst_VorbisComment.moc"
