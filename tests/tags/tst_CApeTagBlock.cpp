/*
 * Builds APE tags byte by byte, writes them to a temporary file behind filler audio and checks
 * what CApeTagBlock reads from them and writes back. The static builders nest: le32 makes the
 * numbers, item and footer the parts, apeTag the whole tag. open puts the bytes on disk and sets a
 * block on a file stream that the test object owns, so a block must not be used once the next open
 * has replaced its stream. Written results are read from disk through the path, not through the
 * stream.
 */
#include "CApeTagBlock.h"
#include "CFileTagStream.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// N counts the literal's closing NUL, which N - 1 drops, while NUL bytes inside the literal stay.
// raw("\x00\x01\x02") gives 3 bytes, where a QByteArray made from a plain char pointer would stop
// at the first NUL and be empty.
template <size_t N> QByteArray raw(const char (&s)[N])
{
    return QByteArray(s, int(N - 1));
}

class tst_CApeTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    // Declared after m_dir, so it is destroyed before the temporary directory is removed.
    std::unique_ptr<CFileTagStream> m_stream;
    const QByteArray m_audio = QByteArray(3000, 'M');

    // Returns a new block that the caller owns, or null when the result is not 0. The block goes
    // on working on m_stream, which stays with the test object.
    CApeTagBlock* open(const QByteArray& bytes)
    {
        m_path = m_dir.filePath("t.ape");
        TagTestFiles::write(m_path, bytes);
        const std::u32string p = TagTestFiles::u32(m_path);
        int result = -1;
        m_stream.reset(new CFileTagStream(p.c_str(), 1, &result));
        CApeTagBlock* block = new CApeTagBlock(m_stream.get(), &result);
        return result == 0 ? block : nullptr;
    }

    static QByteArray le32(uint32_t v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xFF);
        return b;
    }

    // The stored length covers the value alone, without key or flags: item("Title", "A") stores 1
    // and takes 4 + 4 + 5 + 1 + 1 = 15 bytes.
    static QByteArray item(const QByteArray& key, const QByteArray& value, uint32_t flags = 0)
    {
        return le32(uint32_t(value.size())) + le32(flags) + key + '\0' + value;
    }

    // Header and footer share this layout of 8 + 4 * 4 + 8 = 32 bytes; only the flags tell them
    // apart.
    static QByteArray footer(int version, int size, int count, uint32_t flags)
    {
        return raw("APETAGEX") + le32(uint32_t(version)) + le32(uint32_t(size)) + le32(uint32_t(count))
            + le32(flags) + QByteArray(8, '\0');
    }

    static QByteArray apeTag(const QList<QByteArray>& items, int version = 2000, bool header = true)
    {
        QByteArray body;
        for (const QByteArray& i : items)
            body += i;
        // The stored size counts the items and the footer but not the header: one item of 15 bytes
        // gives 47, while the tag with its header takes 79 bytes in the file.
        const int size = body.size() + 32;
        QByteArray t;
        // Bit 31 says that the tag has a header, bit 29 that this block is the header. 0xA0000000
        // sets both, the footer's 0x80000000 only the first.
        if (header)
            t += footer(version, size, items.size(), 0xA0000000u);
        return t + body + footer(version, size, items.size(), header ? 0x80000000u : 0);
    }

    static QByteArray id3v1() { return raw("TAG") + QByteArray(125, '\0'); }

    QByteArray fileBytes() const { return TagTestFiles::read(m_path); }
    static QString text(CApeTagBlock* b, int i) { return TagTestFiles::text(b->GetFields()->GetField(i)); }

private slots:
    void readsBeforeId3v1AndKeepsIt()
    {
        const QByteArray tag = apeTag({ item("Title", "Song"), item("ARTIST", "Band") });
        std::unique_ptr<CApeTagBlock> block(open(m_audio + tag + id3v1()));
        QCOMPARE(block->GetFields()->GetFieldCount(), 2);
        QCOMPARE(text(block.get(), 0), QStringLiteral("Song"));
        QCOMPARE(block->GetFields()->GetField(1).id, int(kTagArtist));
        QCOMPARE(block->GetTagOffset(), int64_t(m_audio.size()));
        // The reported size includes the header, unlike the size stored in the footer, and leaves
        // out the 128 bytes of ID3v1 behind the tag.
        QCOMPARE(block->GetTagSize(), int64_t(tag.size()));
        block->GetFields()->ClearFields();
        QCOMPARE(block->GetFields()->AddText(-1, kTagAlbum, 5, U"Longer album name"), 0);
        QCOMPARE(block->Write(), 0);
        const QByteArray bytes = fileBytes();
        QVERIFY(bytes.startsWith(m_audio));
        QVERIFY(bytes.endsWith(id3v1()));
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(text(block.get(), 0), QStringLiteral("Longer album name"));
    }

    void rejectsMalformedTags_data()
    {
        QTest::addColumn<QByteArray>("file");
        QByteArray loneHeader = footer(2000, 32, 0, 0xA0000000u);
        QTest::newRow("lone header") << m_audio + loneHeader;
        QTest::newRow("version 3000") << m_audio + apeTag({ item("Title", "x") }, 3000);
        QByteArray tooBig = apeTag({ item("Title", "x") });
        // The size field lies 12 bytes into the 32-byte footer, so 20 bytes before the end.
        // mid(32) then drops the header, which leaves a file of 10 + 15 + 32 = 57 bytes against a
        // claimed size of 100000.
        tooBig.replace(tooBig.size() - 20, 4, le32(100000));
        QTest::newRow("size past the start") << QByteArray(10, 'x') + tooBig.mid(32);
        QTest::newRow("too many items") << m_audio + footer(2000, 32, 70000, 0);
        QTest::newRow("short file") << QByteArray(20, 'x');
    }

    void rejectsMalformedTags()
    {
        QFETCH(QByteArray, file);
        std::unique_ptr<CApeTagBlock> block(open(file));
        // A malformed tag does not make the open fail: the block must exist and look like that of
        // a file without a tag.
        QVERIFY(block);
        QCOMPARE(block->GetFields()->GetFieldCount(), 0);
        QCOMPARE(block->GetTagSize(), int64_t(0));
    }

    void version1000TextIsDetected()
    {
        std::unique_ptr<CApeTagBlock> block(open(m_audio
            + apeTag(
                { item("Title", raw("caf\xe9")), item("Artist", raw("\xc3\xa9t\xc3\xa9")) }, 1000, false)));
        // The byte E9 on its own is not valid UTF-8, so the title is taken as single-byte text.
        // The artist's C3 A9 pairs are valid and are read as UTF-8, although both items are in the
        // same tag.
        QCOMPARE(text(block.get(), 0), QString::fromUtf8("caf\xc3\xa9"));
        QCOMPARE(text(block.get(), 1), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    }

    void coverArtKeys()
    {
        const QByteArray png = TagTestFiles::pngBytes(40);
        std::unique_ptr<CApeTagBlock> block(open(m_audio
            + apeTag({ item("cOVER aRT (Back)", "b.png" + QByteArray(1, '\0') + png, 2),
                item("Cover Artist", "Someone"),
                item("Cover Art", "x.png" + QByteArray(1, '\0') + png, 2) })));
        // Cover keys match in any case but only as a whole, so "Cover Artist" does not pass for
        // "Cover Art". The value is a file name, a NUL and the image, of which the field holds
        // just the image.
        QCOMPARE(block->GetFields()->GetFieldCount(), 2);
        QCOMPARE(TagTestFiles::bytes(block->GetFields()->GetField(0)), png);
        QCOMPARE(block->GetFields()->GetField(0).id, int(kTagPicture));
        QCOMPARE(block->GetUnmappedItemCount(), 1); // "Cover Artist" is no picture
    }

    void oversizedValueIsSkipped()
    {
        const QByteArray big(CTagFieldList::kMaxValueSize + 1, 'v');
        std::unique_ptr<CApeTagBlock> block(
            open(m_audio + apeTag({ item("Comment", big), item("Title", "After") })));
        QCOMPARE(block->GetFields()->GetFieldCount(), 1);
        QCOMPARE(text(block.get(), 0), QStringLiteral("After"));
    }

    void writesTheDocumentedLayout()
    {
        std::unique_ptr<CApeTagBlock> block(open(m_audio));
        const QByteArray png = TagTestFiles::pngBytes(100);
        QCOMPARE(block->GetFields()->AddText(-1, kTagTitle, 5, U"A"), 0);
        QCOMPARE(block->GetFields()->AddBinary(-1, kTagPicture, png.size(), png.constData()), 0);
        QCOMPARE(block->Write(), 0);
        const QByteArray tag = fileBytes().mid(m_audio.size());
        // 32 for the header, 15 for the title, 137 for the cover and 32 for the footer. The cover
        // item is 8 + 17 + 1 bytes up to its value, then 10 + 1 + 100. Without the header that
        // makes the 184 stored as the size.
        QCOMPARE(tag.size(), 216);
        QCOMPARE(tag.left(32), footer(2000, 184, 2, 0xA0000000u));
        QCOMPARE(tag.right(32), footer(2000, 184, 2, 0x80000000u));
        QCOMPARE(tag.mid(32, 15), item("Title", "A"));
        QCOMPARE(tag.mid(47, 137), item("Cover Art (front)", "conver.png" + QByteArray(1, '\0') + png, 2));
    }

    void unknownItemsSurviveARewrite()
    {
        const QByteArray gain = item("REPLAYGAIN_TRACK_GAIN", "-6.20 dB");
        const QByteArray binary = item("Custom Data", raw("\x00\x01\x02"), 2);
        std::unique_ptr<CApeTagBlock> block(
            open(m_audio + apeTag({ item("Title", "Old"), gain, binary }) + id3v1()));
        QCOMPARE(block->GetUnmappedItemCount(), 2);
        block->GetFields()->ClearFields();
        QCOMPARE(block->GetFields()->AddText(-1, kTagTitle, 5, U"New"), 0);
        QCOMPARE(block->Write(), 0);
        QByteArray bytes = fileBytes();
        // The search is for the complete item, so a changed length, flag or key fails here just as
        // a lost item does.
        QVERIFY(bytes.contains(gain));
        QVERIFY(bytes.contains(binary));
        QVERIFY(!bytes.contains("Old"));
        // Writing only a field the format lacks keeps the unknown items in the tag.
        block->GetFields()->ClearFields();
        QCOMPARE(block->GetFields()->AddText(-1, kTagAlbumArtist, 5, U"AA"), 0);
        QCOMPARE(block->Write(), 0);
        // After a write the list shows what the tag holds, so the album artist that could not be
        // stored is gone from it.
        QCOMPARE(block->GetFields()->GetFieldCount(), 0);
        QVERIFY(fileBytes().contains(gain));
        block->ClearUnmappedItems();
        QCOMPARE(block->Write(), 0);
        // With neither fields nor unknown items left the whole tag goes, and the ID3v1 tag moves
        // up to the audio. A further write finds nothing to do and returns 1 instead of 0.
        QCOMPARE(fileBytes(), m_audio + id3v1());
        QCOMPARE(block->Write(), 1);
    }

    void oversizedCoverIsRefused()
    {
        std::unique_ptr<CApeTagBlock> block(open(m_audio + apeTag({ item("Title", "Old") })));
        const QByteArray before = fileBytes();
        // The stored value is "conver.png", a NUL and the image, 11 bytes more than the image. At
        // kMaxValueSize - 5 it is 6 bytes too long, at kMaxValueSize - 11 it fits exactly. The
        // list accepts the image either way, so Write has to refuse it, and before it changes the
        // file.
        const QByteArray huge = TagTestFiles::pngBytes(CTagFieldList::kMaxValueSize - 5);
        QCOMPARE(block->GetFields()->AddBinary(-1, kTagPicture, huge.size(), huge.constData()), 0);
        QCOMPARE(block->Write(), -1);
        QCOMPARE(fileBytes(), before);
        // The largest cover the format takes is written and read back.
        block->GetFields()->ClearFields();
        const QByteArray largest = TagTestFiles::pngBytes(CTagFieldList::kMaxValueSize - 11);
        QCOMPARE(block->GetFields()->AddBinary(-1, kTagPicture, largest.size(), largest.constData()), 0);
        QCOMPARE(block->Write(), 0);
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(TagTestFiles::bytes(block->GetFields()->GetField(0)), largest);
    }

    void tagPastTheEndIsRefused()
    {
        std::unique_ptr<CApeTagBlock> block(open(m_audio + apeTag({ item("Title", "T") })));
        QVERIFY(block->GetTagSize() > 0);
        // The file shrinks behind the block's back: the recorded tag no longer fits.
        m_stream->Truncate(m_audio.size() + 10);
        // The block still has the tag at 3000 to 3079, while the file now ends at 3010.
        const QByteArray before = fileBytes();
        QCOMPARE(block->Write(), -1);
        QCOMPARE(fileBytes(), before);
    }
};

QTEST_GUILESS_MAIN(tst_CApeTagBlock)
#include "tst_CApeTagBlock.moc"
