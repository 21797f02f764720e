/*
 * Builds small WAV files byte by byte and checks how CRiffInfoTagBlock reads, rewrites, appends,
 * merges and removes their LIST INFO chunk. The byte helpers nest: chunk frames data, info makes a
 * list of such chunks and wave puts the RIFF header around everything, so expected files are built
 * the same way as the input. The rewrite helper stores the bytes as a file, runs the block over it
 * and hands back the new content. Write answers 0 when the tag was written or removed, 1 when
 * there was nothing to do and -1 when it refused.
 */
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "CRiffInfoTagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

// The LIST INFO chunk of WAV files, on small hand-made files.
class tst_CRiffInfoTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Appends the low byte first, whatever the byte order of the host: 42 becomes 2A 00 00 00.
    static void le32(QByteArray& b, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    }

    // The bytes go through quint8 before they are widened because char may be signed: 0xF0 would
    // otherwise become 0xFFFFFFF0 and overwrite the higher bytes. The array must reach at least to
    // at + 3.
    static quint32 readLe32(const QByteArray& b, int at)
    {
        return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
            | quint32(quint8(b[at + 3])) << 24;
    }

    // The size field counts the data without the pad byte: "abcde" gives size 5 but a chunk of 8 +
    // 5 + 1 = 14 bytes.
    static QByteArray chunk(const QByteArray& id, const QByteArray& data)
    {
        QByteArray c = id;
        le32(c, quint32(data.size()));
        c += data;
        if (data.size() & 1)
            c.append('\0');
        return c;
    }

    static QByteArray fmtAndData()
    {
        // A data chunk of odd size, followed by its pad byte.
        return chunk("fmt ", QByteArray::fromHex("01000100401f0000803e000002001000"))
            + chunk("data", "abcde");
    }

    // The RIFF size covers "WAVE" and the chunks but not the first 8 bytes. With the 38 bytes of
    // fmtAndData the size is 42 and the file has 50 bytes.
    static QByteArray wave(const QByteArray& chunks)
    {
        QByteArray b("RIFF");
        le32(b, quint32(chunks.size() + 4));
        return b + "WAVE" + chunks;
    }

    static QByteArray info(const QByteArray& subChunks) { return chunk("LIST", "INFO" + subChunks); }

    // Opens a block on a file holding the bytes, applies the change and writes.
    int rewrite(
        const QByteArray& bytes, const std::function<void(CRiffInfoTagBlock&)>& change, QByteArray* after)
    {
        const QString path = m_dir.filePath("t.wav");
        TagTestFiles::write(path, bytes);
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        CRiffInfoTagBlock block(&stream, &result);
        // Uses -2 so that a file that could not be opened as a block is told apart from a Write
        // that returns -1. The after array is left as it was.
        if (result < 0)
            return -2;
        change(block);
        // The file is read back while the stream is still open, so the new bytes must have reached
        // it when Write returns.
        const int r = block.Write();
        *after = TagTestFiles::read(path);
        return r;
    }

    static void setTitle(CRiffInfoTagBlock& b, const char32_t* title)
    {
        CTagFieldList* f = b.GetFields();
        for (int i = 0; i < f->GetFieldCount(); ++i) {
            if (f->GetField(i).id == kTagTitle)
                f->RemoveField(i);
        }
        // The new title goes behind the fields that remain, which decides the chunk order the
        // tests expect. Encoding 5 takes the UTF-32 text as it is.
        f->AddText(2, kTagTitle, 5, title);
    }

private slots:
    // Qt Test runs this before the other functions and skips them if it fails, so they can rely on
    // the directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readsAfterAnOddDataChunk()
    {
        // The explicit lengths include the terminating zero: "abc" with 4 bytes needs no pad byte,
        // while "Lavf" with 5 gets one.
        QByteArray bytes = wave(fmtAndData()
            + info(chunk("INAM", QByteArray("abc", 4)) + chunk("TRCK", QByteArray("3", 2))
                + chunk("ISFT", QByteArray("Lavf", 5))));
        CMemoryTagStream memory(bytes.data(), bytes.size());
        int result = -1;
        CRiffInfoTagBlock block(&memory, &result);
        QCOMPARE(result, 0);
        // INAM and TRCK become fields in file order; ISFT is counted as an unmapped item instead.
        QCOMPARE(block.GetFields()->GetFieldCount(), 2);
        QCOMPARE(TagTestFiles::text(block.GetFields()->GetField(0)), QString("abc"));
        QCOMPARE(block.GetFields()->GetField(1).id, int(kTagTrack));
        QCOMPARE(TagTestFiles::text(block.GetFields()->GetField(1)), QString("3"));
        QCOMPARE(block.GetUnmappedItemCount(), 1);
        // The list starts at 12 + 38 = 50. A reader that skipped the 5 data bytes without the pad
        // byte would look for it at 49.
        QCOMPARE(block.GetTagOffset(), qint64(12 + fmtAndData().size()));
    }

    void rewritesInPlaceKeepingOtherItems()
    {
        const QByteArray head = fmtAndData();
        const QByteArray bytes = wave(head
            + info(chunk("INAM", QByteArray("abc", 4)) + chunk("TRCK", QByteArray("3", 2))
                + chunk("ISFT", QByteArray("Lavf", 5))));
        QByteArray after;
        QCOMPARE(rewrite(
                     bytes, [](CRiffInfoTagBlock& b) { setTitle(b, U"ab"); }, &after),
            0);
        // The chunks before the list are untouched; TRCK is written as IPRT; ISFT stays.
        QCOMPARE(after.mid(12, head.size()), head);
        // The track stays in the field list and the title is added after it, so IPRT precedes
        // INAM; the unmapped ISFT follows the fields. "ab" with its zero is 3 bytes plus padding,
        // so the list keeps its 48 bytes.
        const QByteArray expected = wave(head
            + info(chunk("IPRT", QByteArray("3", 2)) + chunk("INAM", QByteArray("ab", 3))
                + chunk("ISFT", QByteArray("Lavf", 5))));
        QCOMPARE(after, expected);
        QCOMPARE(readLe32(after, 4), quint32(after.size() - 8));
        // The same fields again change nothing.
        QByteArray again;
        QCOMPARE(rewrite(
                     after, [](CRiffInfoTagBlock&) {}, &again),
            0);
        QCOMPARE(again, after);
    }

    void appendsAListAndRemovesIt()
    {
        // The RIFF data ends on an odd byte: the missing pad byte goes in before the list.
        QByteArray bytes = wave(fmtAndData());
        bytes.chop(1);
        // After the cut the file has 49 bytes, so the size becomes 41. Patching the low byte is
        // enough because the other three are zero.
        bytes[4] = char(bytes.size() - 8);
        QByteArray after;
        QCOMPARE(rewrite(
                     bytes, [](CRiffInfoTagBlock& b) { setTitle(b, U"abc"); }, &after),
            0);
        const QByteArray list = info(chunk("INAM", QByteArray("abc", 4)));
        // The comparison starts at byte 8 because the RIFF size differs from the input. It is
        // checked on its own below: 49 + 1 + 24 = 74 bytes, so the field holds 66.
        QCOMPARE(after.mid(8), (bytes + QByteArray(1, '\0') + list).mid(8));
        QCOMPARE(readLe32(after, 4), quint32(after.size() - 8));
        QCOMPARE(after.size() % 2, 0);

        QByteArray removed;
        QCOMPARE(rewrite(
                     after,
                     [](CRiffInfoTagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.ClearUnmappedItems();
                     },
                     &removed),
            0);
        // The list goes as a whole once nothing is left in it, but the pad byte added earlier
        // stays, so the file ends with 50 bytes and not with 49.
        QCOMPARE(removed.mid(8), (bytes + QByteArray(1, '\0')).mid(8));
        QCOMPARE(readLe32(removed, 4), quint32(removed.size() - 8));
        QByteArray nothing;
        // With no list in the file and no field to write, Write reports 1.
        QCOMPARE(rewrite(
                     removed, [](CRiffInfoTagBlock&) {}, &nothing),
            1);
    }

    void laterListsAreMergedAndId3ChunksGoWhenCleared()
    {
        // The chunk holds nothing but a ten-byte ID3v2.3 header whose tag size is zero.
        const QByteArray id3 = chunk("id3 ", QByteArray("ID3\3\0\0\0\0\0\0", 10));
        const QByteArray first
            = info(chunk("INAM", QByteArray("one", 4)) + chunk("ISFT", QByteArray("Lavf", 5)));
        const QByteArray second
            = info(chunk("INAM", QByteArray("two", 4)) + chunk("IART", QByteArray("him", 4)));
        const QByteArray bytes = wave(fmtAndData() + id3 + first + second);
        QByteArray after;
        // The second list's title would hide ours for readers that take the last one: it goes,
        // its artist joins the first list. The ID3 chunk stays while nothing is cleared.
        QCOMPARE(rewrite(
                     bytes, [](CRiffInfoTagBlock& b) { setTitle(b, U"new"); }, &after),
            0);
        // IART comes first because setTitle takes the old title out and adds the new one behind
        // the artist.
        const QByteArray merged = info(chunk("IART", QByteArray("him", 4))
            + chunk("INAM", QByteArray("new", 4)) + chunk("ISFT", QByteArray("Lavf", 5)));
        QCOMPARE(after.mid(8), wave(fmtAndData() + id3 + merged).mid(8));
        QCOMPARE(readLe32(after, 4), quint32(after.size() - 8));
        QByteArray cleared;
        QCOMPARE(rewrite(
                     after,
                     [](CRiffInfoTagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.ClearUnmappedItems();
                         setTitle(b, U"new");
                     },
                     &cleared),
            0);
        // After both clears the ID3 chunk, the artist and ISFT are gone; what remains is the title
        // that was added afterwards.
        QCOMPARE(cleared.mid(8), wave(fmtAndData() + info(chunk("INAM", QByteArray("new", 4)))).mid(8));
        QCOMPARE(readLe32(cleared, 4), quint32(cleared.size() - 8));
    }

    void sizeClaimingMoreThanTheFileIsClamped()
    {
        // The patched bytes change the size from 42 to 0x000FFFF0, that is 1048560, in a file of
        // 50 bytes.
        QByteArray bytes = wave(fmtAndData());
        bytes[4] = char(0xF0); // 0x...F0 bytes claimed, far beyond the file
        bytes[5] = char(0xFF);
        bytes[6] = char(0x0F);
        QByteArray after;
        QCOMPARE(rewrite(
                     bytes, [](CRiffInfoTagBlock& b) { setTitle(b, U"abc"); }, &after),
            0);
        const QByteArray list = info(chunk("INAM", QByteArray("abc", 4)));
        // The list follows the real end of the data, not the claimed one.
        QCOMPARE(after.mid(bytes.size()), list);
        // The claimed size is replaced by one computed from the real file: 50 + 24 = 74 bytes, so
        // the field holds 66.
        QCOMPARE(readLe32(after, 4), quint32(after.size() - 8));
    }

    void otherRiffFormsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray rf64 = wave(fmtAndData());
        rf64.replace(0, 4, "RF64");
        QTest::newRow("RF64") << rf64;
        QByteArray avi = wave(fmtAndData());
        avi.replace(8, 4, "AVI ");
        QTest::newRow("AVI") << avi;
        // Eleven bytes, one less than the RIFF header with its form type needs.
        QTest::newRow("short") << QByteArray("RIFF\4\0\0\0WAV", 11);
    }

    void otherRiffFormsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        CMemoryTagStream memory(bytes.data(), bytes.size());
        // Starts at 0 so that the -1 below must come from the constructor.
        int result = 0;
        CRiffInfoTagBlock block(&memory, &result);
        QCOMPARE(result, -1);
    }

    void damagedChunksRefuseANewList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A chunk that claims more than the RIFF data holds: a list behind it is never reached.
        QByteArray huge = wave(fmtAndData() + chunk("junk", "abcd"));
        // The junk chunk is the last 12 bytes, so its size field starts 8 bytes before the end.
        // The low byte turns 4 into 255 although 4 bytes of data follow.
        huge[huge.size() - 8] = char(0xFF);
        QTest::newRow("chunk past the end") << huge;
        // A RIFF size that ends inside the format chunk.
        QByteArray shortSize = wave(fmtAndData());
        // Size 8 puts the end of the RIFF data at byte 16, in the middle of the "fmt " chunk
        // header, which occupies bytes 12 to 19.
        shortSize[4] = 8;
        QTest::newRow("RIFF size inside a chunk") << shortSize;
    }

    void damagedChunksRefuseANewList()
    {
        QFETCH(QByteArray, bytes);
        QByteArray after;
        // Since rewrite would return -2 for a failed constructor, -1 shows that the block opens
        // and that Write is what refuses. The file must then be unchanged.
        QCOMPARE(rewrite(
                     bytes, [](CRiffInfoTagBlock& b) { setTitle(b, U"abc"); }, &after),
            -1);
        QCOMPARE(after, bytes);
    }

    void filesOver4GiBAreRefused()
    {
        const QString path = m_dir.filePath("huge.wav");
        QByteArray head = wave(fmtAndData());
        TagTestFiles::write(path, head);
        {
            // The inner scope closes this handle before the stream opens the same path. Growing
            // the file by resize leaves a hole where the file system supports it, so little disk
            // space is used.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (!f.resize(qint64(0x100000000ll) + 4096))
                QSKIP("the file system cannot hold a sparse 4 GiB file");
        }
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        {
            // Opening succeeds; the refusal comes from Write, since a 32-bit RIFF size cannot
            // describe a file of this length. The scope ends the block and the stream before the
            // file is examined and removed.
            CFileTagStream stream(p.c_str(), 1, &result);
            CRiffInfoTagBlock block(&stream, &result);
            QCOMPARE(result, 0);
            setTitle(block, U"abc");
            QCOMPARE(block.Write(), -1);
        }
        QFile f(path);
        QCOMPARE(f.size(), qint64(0x100000000ll) + 4096);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(head.size()), head);
        f.close();
        QFile::remove(path);
    }
};

// The moc include beneath is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_CRiffInfoTagBlock)
#include "tst_CRiffInfoTagBlock.moc"
