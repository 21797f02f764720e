/*
 * Tests how CId3v2TagBlock reads, rewrites and removes the ID3v2 tag in front of audio data,
 * largely by comparing bytes in real files. Helpers assemble tags by hand from frames, sizes and
 * flags; open puts such bytes into a temporary file and parses them; a test then changes the field
 * list, calls Write and reads the file back. The path and the stream are shared members that open
 * replaces, so a block belongs to the latest open. In these tests Write gives 0 after a rewrite, 1
 * when there is nothing to do and -1 when it refuses and leaves the file as it was.
 */
#include "CFileTagStream.h"
#include "CId3v2TagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// Takes the length from the array type, so embedded zero bytes survive where a plain char pointer
// would stop at the first one. Callers split literals such as "\x00" "2015" because a hex escape
// would otherwise swallow the digits after it.
template <size_t N> QByteArray raw(const char (&s)[N])
{
    return QByteArray(s, int(N - 1));
}

class tst_CId3v2TagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by open and read by fileBytes, which therefore sees the file of the latest open.
    QString m_path;
    std::unique_ptr<CFileTagStream> m_stream;
    const QByteArray m_audio = QByteArray(5000, 'A');

    // Returns a block the caller owns, or null when result does not end up 0. The block works on
    // m_stream, which the next call replaces along with the file.
    CId3v2TagBlock* open(const QByteArray& bytes)
    {
        m_path = m_dir.filePath("v2.mp3");
        TagTestFiles::write(m_path, bytes);
        const std::u32string p = TagTestFiles::u32(m_path);
        int result = -1;
        m_stream.reset(new CFileTagStream(p.c_str(), 1, &result));
        CId3v2TagBlock* block = new CId3v2TagBlock(m_stream.get(), &result);
        return result == 0 ? block : nullptr;
    }

    // Seven bits per byte, highest first, top bit clear: 2038 = 15 * 128 + 118 gives 00 00 0F 76.
    // Bits above the 28th are lost.
    static QByteArray syncsafe(int v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (7 * (3 - i))) & 0x7F);
        return b;
    }

    static QByteArray bigEndian(int v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * (3 - i))) & 0xFF);
        return b;
    }

    // Builds id, size, two flag bytes and content. The size counts the content alone, without the
    // frame header.
    static QByteArray frame(const QByteArray& id, const QByteArray& content, int version = 3, int flags = 0)
    {
        // Version 2.2 has three-letter ids, a three-byte size and no flags, so the top size byte
        // is cut off and the flags argument has no effect.
        if (version == 2)
            return id + bigEndian(content.size()).mid(1) + content;
        // 2.4 sizes are syncsafe and 2.3 sizes plain; the two encodings are equal below 128.
        QByteArray f = id + (version == 4 ? syncsafe(content.size()) : bigEndian(content.size()));
        f.append(char(flags >> 8)).append(char(flags & 0xFF));
        return f + content;
    }

    // The ten-byte header holds the id, version, revision 0, flags and a syncsafe size. That size
    // covers frames and padding but not the header itself, in each version.
    static QByteArray tag(const QByteArray& frames, int version = 3, int flags = 0, int padding = 0)
    {
        return raw("ID3") + char(version) + '\0' + char(flags) + syncsafe(frames.size() + padding) + frames
            + QByteArray(padding, '\0');
    }

    QString text(CId3v2TagBlock* block, int index)
    {
        return TagTestFiles::text(block->GetFields()->GetField(index));
    }

    // Reads from disk, so a check sees what Write really left there and not the state of the
    // block.
    QByteArray fileBytes() const { return TagTestFiles::read(m_path); }

private slots:
    void writesTitleFrame()
    {
        std::unique_ptr<CId3v2TagBlock> block(open(m_audio));
        QCOMPARE(block->GetFields()->AddText(-1, kTagTitle, 5, U"Hi"), 0);
        QCOMPARE(block->Write(), 0);
        // The tag size 0x11 is 17: a ten-byte frame header plus seven bytes of content, which are
        // encoding 1, the mark FF FE and two UTF-16 units. With the tag header that makes 27
        // bytes, and the audio follows without padding.
        const QByteArray expected = QByteArray("ID3\x03\0\0\0\0\0\x11", 10)
            + QByteArray("TIT2\0\0\0\x07\0\0\x01\xff\xfeH\0i\0", 17);
        QCOMPARE(fileBytes(), expected + m_audio);
        QCOMPARE(block->GetTagSize(), int64_t(27));
    }

    void writesSurrogatePairs()
    {
        std::unique_ptr<CId3v2TagBlock> block(open(m_audio));
        QCOMPARE(block->GetFields()->AddText(-1, kTagTitle, 5, U"\U0001F600"), 0);
        QCOMPARE(block->Write(), 0);
        // U+1F600 lies beyond 16 bits and becomes the pair D83D DE00, stored low byte first as 3D
        // D8 00 DE. The first ten bytes skipped are the tag header.
        QCOMPARE(fileBytes().mid(10, 17), QByteArray("TIT2\0\0\0\x07\0\0\x01\xff\xfe\x3d\xd8\x00\xde", 17));
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(text(block.get(), 0), QString::fromUtf8("\xf0\x9f\x98\x80"));
    }

    // Each row is a complete file and the texts of all its fields in the order the block lists
    // them.
    void readsEveryVersion_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("texts");
        const QByteArray utf16Title("\x01\xff\xfeT\0i\0", 7);
        // TDRC is a 2.4 frame id, yet it has to be read in a 2.3 tag too.
        QTest::newRow("2.3") << tag(frame("TIT2", utf16Title)
                                    + frame("TDRC",
                                        raw("\x00"
                                            "2015")))
                + m_audio << QStringList { "Ti", "2015" };
        // Encoding byte 3 stands for UTF-8. The literal is split because C, a and f are hex digits
        // and would join the escape.
        QTest::newRow("2.4 utf-8") << tag(frame("TIT2",
                                              raw("\x03"
                                                  "Caf\xc3\xa9"),
                                              4),
                                          4)
                + m_audio << QStringList { QString::fromUtf8("Caf\xc3\xa9") };
        // Encoding 2 is big-endian UTF-16 without a byte-order mark.
        QTest::newRow("2.4 utf-16be")
            << tag(frame("TPE1", QByteArray("\x02\0A\0B", 5), 4), 4) + m_audio << QStringList { "AB" };
        QTest::newRow("2.2") << tag(frame("TT2",
                                        raw("\x00"
                                            "Old"),
                                        2)
                                        + frame("TYE",
                                            raw("\x00"
                                                "1999"),
                                            2),
                                    2)
                + m_audio << QStringList { "Old", "1999" };
        // Latin-1 text that is not GBK is Western text.
        QTest::newRow("comment cp1252") << tag(frame("COMM",
                                               QByteArray("\x00"
                                                          "eng\0caf\xe9",
                                                   9)))
                + m_audio << QStringList { QString::fromUtf8("caf\xc3\xa9") };
        // Encoding 1 announces UTF-16, but three bytes without a mark cannot be that, so they are
        // expected back as single-byte text.
        QTest::newRow("utf-16 without bom") << tag(frame("TIT2",
                                                   raw("\x01"
                                                       "Hey")))
                + m_audio << QStringList { "Hey" };
        // The encoding byte says Latin-1, but the UTF-8 mark EF BB BF wins, and the mark itself is
        // not part of the text.
        QTest::newRow("utf-8 bom") << tag(frame("TIT2", QByteArray("\x00\xef\xbb\xbf\xc3\xa9", 6))) + m_audio
                                   << QStringList { QString::fromUtf8("\xc3\xa9") };
        // 2.3 whole-tag unsynchronisation: FF 00 stands for FF.
        // Frame sizes count the resynchronised bytes.
        QByteArray unsynchronised = tag(frame("TIT2", raw("\x01\xff\xfeH\0")), 3, 0x80);
        unsynchronised.replace(raw("\xff\xfe"), raw("\xff\x00\xfe"));
        // The inserted zero makes the tag one byte longer, 15 to 16, which fits the last size byte
        // without a carry. The frame size stays 5.
        unsynchronised[9] = char(unsynchronised[9] + 1);
        QTest::newRow("2.3 unsynchronised") << unsynchronised + m_audio << QStringList { "H" };
        // 2.4 frame unsynchronisation and data length indicator are decoded.
        QTest::newRow("2.4 unsynchronised frame")
            << tag(frame("TIT2", QByteArray("\0\0\0\x05\x01\xff\x00\xfeH\0", 10), 4, 0x0003), 4) + m_audio
            << QStringList { "H" };
        // A compressed 2.4 frame is skipped, never read as text.
        QTest::newRow("2.4 compressed")
            << tag(frame("TIT2", QByteArray("\0\0\0\x09x\x9c\x03\0", 8), 4, 0x0009)
                       + frame("TALB",
                           raw("\x00"
                               "Alb"),
                           4),
                   4)
                + m_audio
            << QStringList { "Alb" };
        // 4 size bytes, 2 bytes and 6 zeros make 12, the size given; flag 0x40 announces the
        // extended header.
        QTest::newRow("2.4 extended header") << tag(syncsafe(12) + QByteArray("\x01\x00", 2)
                                                        + QByteArray(6, '\0')
                                                        + frame("TIT2",
                                                            raw("\x03"
                                                                "X"),
                                                            4),
                                                    4, 0x40)
                + m_audio << QStringList { "X" };
        // Here the size 6 leaves out its own 4 bytes, so the first frame starts 10 bytes after the
        // tag header.
        QTest::newRow("2.3 extended header") << tag(bigEndian(6) + QByteArray(6, '\0')
                                                        + frame("TIT2",
                                                            raw("\x00"
                                                                "Y")),
                                                    3, 0x40)
                + m_audio << QStringList { "Y" };
        QTest::newRow("padding stops") << tag(frame("TIT2",
                                                  raw("\x00"
                                                      "P")),
                                              3, 0, 100)
                + m_audio << QStringList { "P" };
        // TALB claims 4096 bytes where the tag has none left; it is dropped and the frame before
        // it is kept.
        QTest::newRow("frame past the tag") << tag(frame("TIT2",
                                                       raw("\x00"
                                                           "Q"))
                                                   + QByteArray("TALB\0\0\x10\0\0\0", 10))
                + m_audio << QStringList { "Q" };
        // An unknown major version still yields a usable block, only without fields.
        QTest::newRow("version 5 is no tag") << tag(frame("TIT2",
                                                        raw("\x00"
                                                            "Z")),
                                                    5)
                + m_audio << QStringList {};
    }

    void readsEveryVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, texts);
        std::unique_ptr<CId3v2TagBlock> block(open(file));
        // Ends the test here when open gave null, before the block is dereferenced.
        QVERIFY(block);
        QStringList got;
        for (int i = 0; i < block->GetFields()->GetFieldCount(); ++i)
            got << text(block.get(), i);
        QCOMPARE(got, texts);
    }

    void extendedHeaderOffsets()
    {
        // The 2.4 size counts itself; the 2.3 size does not.
        std::unique_ptr<CId3v2TagBlock> block(open(tag(syncsafe(12) + QByteArray(8, '\0')
                                                           + frame("TIT2",
                                                               raw("\x00"
                                                                   "A"),
                                                               4),
                                                       4, 0x40)
            + m_audio));
        // Applying the other version's rule would start the frame search four bytes off and miss
        // the title.
        QCOMPARE(block->GetFields()->GetFieldCount(), 1);
        block.reset(open(tag(bigEndian(6) + QByteArray(6, '\0')
                                 + frame("TIT2",
                                     raw("\x00"
                                         "B")),
                             3, 0x40)
            + m_audio));
        QCOMPARE(block->GetFields()->GetFieldCount(), 1);
    }

    void pictures()
    {
        const QByteArray png = TagTestFiles::pngBytes(100);
        const QByteArray apic = frame("APIC",
            QByteArray("\x00image/png\0\x03"
                       "desc\0",
                17)
                + png);
        // The mixed-case MIME type and the JPEG start bytes are deliberate: such an object must
        // count as a picture.
        const QByteArray geob
            = frame("GEOB", QByteArray("\x00Image/JPEG\0f.jpg\0d\0", 20) + "\xff\xd8\xff\xe0xyz");
        const QByteArray other = frame("GEOB", QByteArray("\x00text/plain\0f\0d\0", 16) + "hello");
        std::unique_ptr<CId3v2TagBlock> block(open(tag(apic + geob + other) + m_audio));
        QCOMPARE(block->GetFields()->GetFieldCount(), 2);
        QCOMPARE(TagTestFiles::bytes(block->GetFields()->GetField(0)), png);
        QCOMPARE(TagTestFiles::bytes(block->GetFields()->GetField(1)), raw("\xff\xd8\xff\xe0xyz"));
        // The non-image object is not a field; it is carried through a rewrite.
        QCOMPARE(block->GetUnmappedItemCount(), 1);
        QCOMPARE(block->Write(), 0);
        QVERIFY(fileBytes().contains(QByteArray("text/plain\0f\0d\0hello", 20)));
        const QByteArray written = fileBytes();
        // The size 118 is encoding 1, "image/png" with its zero 10, picture type 1, description 6
        // and image 100. The description "desc" is written as the single letter e.
        QVERIFY(written.contains(raw("APIC") + bigEndian(10 + 100 + 9 - 1)
            + raw("\0\0\x01image/png\0\x03\xff\xfe\x65\0\0\0") + png));
        QVERIFY(!written.contains("image/jpeg")); // the second picture is dropped
    }

    void cleaningOnWrite()
    {
        std::unique_ptr<CId3v2TagBlock> block(open(m_audio));
        CTagFieldList* f = block->GetFields();
        QCOMPARE(f->AddText(-1, kTagTitle, 5, U"First"), 0);
        QCOMPARE(f->AddText(-1, kTagTitle, 5, U"Second"), 0);
        QCOMPARE(f->AddText(-1, kTagGrouping, 5, U"Group"), 0);
        const QByteArray webp("RIFF\0\0\0\0WEBPVP8 ", 16);
        QCOMPARE(f->AddBinary(-1, kTagPicture, webp.size(), webp.constData()), 0);
        QCOMPARE(f->AddText(-1, kTagYear, 5, U"2015"), 0);
        QCOMPARE(block->Write(), 0);
        // Write cleans the list as well as the file: of five fields the second title and the WebP
        // picture go, leaving title, grouping and year.
        QCOMPARE(f->GetFieldCount(), 3);
        const QByteArray bytes = fileBytes();
        QVERIFY(bytes.contains("TIT2"));
        QVERIFY(bytes.contains("TIT1"));
        QVERIFY(bytes.contains("TYER"));
        QVERIFY(!bytes.contains("RIFF"));
        // The start of "Second" as little-endian UTF-16, the form in which a title would be
        // written.
        QVERIFY(!bytes.contains(QByteArray("S\0e\0c", 5)));
    }

    void removingAllFieldsRemovesTheWholeTag()
    {
        // The frame takes 10 + 4 = 14 bytes, padding fills the tag body up to 2038, and the header
        // brings it to 2048.
        const QByteArray old = tag(frame("TIT2",
                                       raw("\x00"
                                           "Old")),
            3, 0, 2038 - 14);
        QCOMPARE(old.size(), 2048);
        std::unique_ptr<CId3v2TagBlock> block(open(old + m_audio));
        QCOMPARE(block->GetTagSize(), int64_t(2048));
        block->GetFields()->ClearFields();
        QCOMPARE(block->Write(), 0);
        QCOMPARE(fileBytes(), m_audio);
        // Neither a tag in the file nor a field in the list remains, so a second write has nothing
        // to do.
        QCOMPARE(block->Write(), 1);
    }

    void unmappedFramesAreCarried()
    {
        const QByteArray txxx = frame("TXXX", QByteArray("\x00replaygain_track_gain\0-6.2 dB", 31));
        const QByteArray priv = frame("PRIV", QByteArray("owner\0\x01\x02\x03", 9));
        // Frames that ask to be discarded when the tag changes are discarded.
        const QByteArray discard = frame("XDSC", "gone", 3, 0x8000);
        std::unique_ptr<CId3v2TagBlock> block(open(tag(frame("TIT2",
                                                           raw("\x00"
                                                               "Old"))
                                                       + txxx + priv + discard)
            + m_audio));
        // XDSC is already left out of the count after parsing, before anything is written.
        QCOMPARE(block->GetUnmappedItemCount(), 2);
        // Clears the mapped fields only; the unmapped frames need the separate call further down.
        block->GetFields()->ClearFields();
        QCOMPARE(block->GetFields()->AddText(-1, kTagTitle, 5, U"New"), 0);
        QCOMPARE(block->Write(), 0);
        QByteArray bytes = fileBytes();
        QVERIFY(bytes.contains(txxx));
        QVERIFY(bytes.contains(priv));
        QVERIFY(!bytes.contains("XDSC"));
        QVERIFY(bytes.endsWith(m_audio));
        // A caller that clears them gets a bare tag.
        block->ClearUnmappedItems();
        block->GetFields()->ClearFields();
        QCOMPARE(block->Write(), 0);
        QCOMPARE(fileBytes(), m_audio);
    }

    void version24FramesBecome23()
    {
        const QByteArray txxx = frame("TXXX",
            QByteArray("\x03"
                       "k\0v\xc3\xa9",
                6),
            4);
        const QByteArray chap = frame("CHAP", QByteArray("ch0\0\0\0\0\0\0\0\0\x10\0\0\0\0\0\0\0\0", 20), 4);
        // In 2.4 the bit 0x4000 asks for discarding when the tag changes, as 0x8000 does in 2.3,
        // so this frame is not counted below.
        const QByteArray ufid = frame("UFID", QByteArray("owner\0id", 8), 4, 0x4000 >> 0);
        const QByteArray priv = frame("PRIV", QByteArray("o\0\x05", 3), 4, 0x2000);
        std::unique_ptr<CId3v2TagBlock> block(open(tag(txxx + chap + ufid + priv, 4) + m_audio));
        QCOMPARE(block->GetUnmappedItemCount(), 3);
        QCOMPARE(block->Write(), 0);
        const QByteArray bytes = fileBytes();
        QCOMPARE(bytes.left(5), QByteArray("ID3\x03\0", 5));
        // UTF-8 strings become UTF-16 with byte-order marks; status flags move one bit up.
        QVERIFY(bytes.contains(raw("TXXX\0\0\0\x0d\0\0\x01\xff\xfek\0\0\0\xff\xfev\0\xe9\0")));
        // 0x2000 in 2.4 becomes 0x4000 in 2.3, seen here as the bytes 40 00.
        QVERIFY(bytes.contains(QByteArray("PRIV\0\0\0\x03\x40\0o\0\x05", 13)));
        // Chapters are carried, their head unchanged (they embed no frames here).
        QVERIFY(bytes.contains(QByteArray("CHAP\0\0\0\x14\0\0", 10)
            + QByteArray("ch0\0\0\0\0\0\0\0\0\x10\0\0\0\0\0\0\0\0", 20)));
        QVERIFY(!bytes.contains("UFID"));
    }

    void oldTagPointingPastTheEndAbortsTheWrite()
    {
        QByteArray bytes = tag(frame("TIT2",
            raw("\x00"
                "Old")));
        // The header now claims 100000 bytes in a file of 5024. The title can still be read, but
        // where the audio starts is unknown, so Write has to refuse.
        bytes.replace(6, 4, syncsafe(100000));
        bytes += m_audio;
        std::unique_ptr<CId3v2TagBlock> block(open(bytes));
        QCOMPARE(text(block.get(), 0), QStringLiteral("Old"));
        QCOMPARE(block->GetFields()->AddText(-1, kTagArtist, 5, U"Someone"), 0);
        QCOMPARE(block->Write(), -1);
        QCOMPARE(fileBytes(), bytes);
        // Removing the tag needs the same boundary as rewriting it, so clearing is refused too.
        block->GetFields()->ClearFields();
        QCOMPARE(block->Write(), -1);
        QCOMPARE(fileBytes(), bytes);
    }

    void oversizedPictureIsRefused()
    {
        std::unique_ptr<CId3v2TagBlock> block(open(m_audio));
        const QByteArray huge = TagTestFiles::pngBytes(CTagFieldList::kMaxValueSize + 1);
        // The list accepts the value; the size limit takes effect in Write, which fails before the
        // file changes.
        QCOMPARE(block->GetFields()->AddBinary(-1, kTagPicture, huge.size(), huge.constData()), 0);
        QCOMPARE(block->Write(), -1);
        QCOMPARE(fileBytes(), m_audio);
    }

    void commentUsesLanguage()
    {
        const QByteArray saved = qgetenv("LANG");
        const QByteArray savedAll = qgetenv("LC_ALL");
        // LC_ALL and LC_MESSAGES outrank LANG, so they must be gone for the LANG values below to
        // count.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        std::setlocale(LC_ALL, "C");
        qputenv("LANG", "C");
        std::unique_ptr<CId3v2TagBlock> block(open(m_audio));
        QCOMPARE(block->GetFields()->AddText(-1, kTagComment, 5, U"c"), 0);
        QCOMPARE(block->Write(), 0);
        // The size 12 is encoding 1, language 3, an empty description of mark and terminator 4,
        // and the marked text 4. The C locale gives "eng".
        QVERIFY(fileBytes().contains(QByteArray("COMM\0\0\0\x0c\0\0\x01"
                                                "eng\xff\xfe\0\0\xff\xfe"
                                                "c\0",
            22)));
        // The language is looked up at each write, so the same block now writes "ger", with no
        // field changed in between.
        qputenv("LANG", "de_DE.UTF-8");
        QCOMPARE(block->Write(), 0);
        QVERIFY(fileBytes().contains(QByteArray("\x01"
                                                "ger",
            4)));
        qputenv("LANG", saved);
        if (!savedAll.isEmpty())
            qputenv("LC_ALL", savedAll);
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(text(block.get(), 0), QStringLiteral("c"));
    }
};

QTEST_GUILESS_MAIN(tst_CId3v2TagBlock)
#include "tst_CId3v2TagBlock.moc"
