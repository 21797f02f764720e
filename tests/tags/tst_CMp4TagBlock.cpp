#include "AudioDigests.h"
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "CMp4TagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

// The MP4 item list: chunk offsets follow the moved data in both layouts, items the block does
// not map survive, and files it cannot rewrite safely are refused untouched.
class tst_CMp4TagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // An independent walk of every stco/co64 table: the md5 of the 16 bytes at every chunk
    // offset, and the number of offsets.
    static QString chunkScript() { return TagTestFiles::script("mp4_chunk_offsets.py"); }

    static QString itemScript() { return TagTestFiles::script("mp4_item_keys.py"); }

    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    static int rewrite(const QString& path, const std::function<void(CMp4TagBlock&)>& change)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        if (result < 0)
            return -2;
        CMp4TagBlock block(&stream, &result);
        if (result < 0)
            return -2;
        change(block);
        return block.Write();
    }

    static QString run(const QString& script, const QString& path)
    {
        bool ok = false;
        const QString out = TagTestFiles::mutagen(script, path, &ok);
        return ok ? out.trimmed() : QString("error: ") + out;
    }

    static void be32(QByteArray& b, quint32 v)
    {
        for (int i = 3; i >= 0; --i)
            b.append(char(v >> (8 * i)));
    }

    static QByteArray atom(const QByteArray& type, const QByteArray& body)
    {
        QByteArray a;
        be32(a, quint32(body.size() + 8));
        return a + type + body;
    }

    // ftyp, then moov with one track whose stco has the given entries, then mdat.
    static QByteArray handMade(
        const QList<quint32>& offsets, quint32 declaredCount, const QByteArray& udta = {}, bool co64 = false)
    {
        QByteArray table(4, '\0');
        be32(table, declaredCount);
        for (quint32 o : offsets) {
            if (co64)
                be32(table, 0);
            be32(table, o);
        }
        const QByteArray stbl = atom("stbl", atom(co64 ? "co64" : "stco", table));
        const QByteArray moov = atom("moov", atom("trak", atom("mdia", atom("minf", stbl))) + udta);
        return atom("ftyp", "M4A \0\0\0\0") + moov + atom("mdat", QByteArray(64, 'x'));
    }

    // Fails its n-th read (from 1); its first read parses another block first, on the same
    // thread, as a stream that consults other files while it serves a read could.
    class NestingStream : public CTagStream
    {
    public:
        NestingStream(QByteArray bytes, int failAt)
            : m_bytes(bytes)
            , m_memory(m_bytes.data(), m_bytes.size())
            , m_other(bytes)
            , m_failAt(failAt)
        {
        }
        int Read(void* buffer, int size) override
        {
            if (++m_reads == 1) {
                CMemoryTagStream other(m_other.data(), m_other.size());
                int result = -1;
                CMp4TagBlock inner(&other, &result);
            }
            return m_reads == m_failAt ? -1 : m_memory.Read(buffer, size);
        }
        int Write(const void*, int) override { return -1; }
        int64_t GetSize() override { return m_memory.GetSize(); }
        int64_t Truncate(int64_t) override { return -1; }
        int64_t Tell() override { return m_memory.Tell(); }
        int64_t Seek(int64_t offset) override { return m_memory.Seek(offset); }
        int reads() const { return m_reads; }

    private:
        QByteArray m_bytes;
        CMemoryTagStream m_memory;
        QByteArray m_other;
        int m_failAt;
        int m_reads = 0;
    };

    static QStringList offsetSources() { return { "audio.m4a", "tags_moov_first.m4a", "h264_aac.mp4" }; }

    static QString offsetName(const QString& source)
    {
        return "offsets" + source.mid(source.lastIndexOf('.'));
    }

    static QByteArray bigCover()
    {
        return TagTestFiles::read(TagTestFiles::fixture("cover.jpg")).repeated(40);
    }

    // Grows the item list by a title and a large cover.
    static void grow(CMp4TagBlock& b)
    {
        const QByteArray cover = bigCover();
        b.GetFields()->AddText(4, kTagTitle, 5, U"Grown");
        b.GetFields()->AddBinary(4, kTagPicture, cover.size(), cover.constData());
    }

    // Shrinks it to a bare title.
    static void shrink(CMp4TagBlock& b)
    {
        b.GetFields()->ClearFields();
        b.GetFields()->AddText(4, kTagTitle, 5, U"T");
    }

private slots:
    // The files whose decoded audio chunkOffsetsFollowTheData compares, before and after its
    // writes, made here under its names and digested in a few ffmpeg runs; the rows make their
    // own files and find the digests by name and content.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QStringList digests;
        for (const QString& source : offsetSources()) {
            for (const char* stage : { "before", "after" }) {
                const QString folder = source + '/' + stage;
                QVERIFY(QDir(m_dir.path()).mkpath(folder));
                digests << copy(TagTestFiles::fixture(source), folder + '/' + offsetName(source));
            }
            QCOMPARE(rewrite(digests.last(), grow), 0);
            QCOMPARE(rewrite(digests.last(), shrink), 0);
        }
        AudioDigests::remember(digests);
    }

    void chunkOffsetsFollowTheData_data()
    {
        QTest::addColumn<QString>("source");
        const QStringList sources = offsetSources();
        QTest::newRow("mdat first") << sources[0];
        QTest::newRow("moov first") << sources[1];
        QTest::newRow("video with chapters, moov first") << sources[2];
    }

    void chunkOffsetsFollowTheData()
    {
        QFETCH(QString, source);
        const QString path = copy(TagTestFiles::fixture(source), offsetName(source));
        const QString before = run(chunkScript(), path);
        QVERIFY2(!before.startsWith("error") && !before.startsWith("0 "), qPrintable(before));
        const QByteArray audio = AudioDigests::lookup(path);

        // Grow by a large cover, then shrink to a bare title.
        QCOMPARE(rewrite(path, grow), 0);
        QCOMPARE(run(chunkScript(), path), before);
        QCOMPARE(rewrite(path, shrink), 0);
        QCOMPARE(run(chunkScript(), path), before);
        QCOMPARE(AudioDigests::lookup(path), audio);
        QString errors;
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));
    }

    void unmappedItemsSurviveAndClearingKeepsTheTechnicalOnes()
    {
        const QString path = copy(TagTestFiles::fixture("h264_aac.mp4"), "items.mp4");
        bool ok = false;
        TagTestFiles::mutagen(TagTestFiles::script("mp4_add_unmapped.py"), path, &ok);
        QVERIFY(ok);
        const QString items = run(itemScript(), path);
        QVERIFY2(items.contains("tmpo") && items.contains("@too"), qPrintable(items));
        const QByteArray chapters
            = TestEnv::run("ffprobe", { "-v", "error", "-show_chapters", "-of", "csv", path });
        QCOMPARE(chapters.count('\n'), 3);

        // A write that clears nothing keeps every item it does not map.
        QCOMPARE(
            rewrite(path, [](CMp4TagBlock& b) { b.GetFields()->AddText(4, kTagAlbum, 5, U"New album"); }), 0);
        QVERIFY(items.contains("@alb"));
        QCOMPARE(run(itemScript(), path), items);
        QCOMPARE(TestEnv::run("ffprobe", { "-v", "error", "-show_chapters", "-of", "csv", path }), chapters);

        // Clearing drops tags in the user's sense, keeps chapters, gapless data, media kind and encoder.
        QCOMPARE(rewrite(path,
                     [](CMp4TagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.ClearUnmappedItems();
                     }),
            0);
        QCOMPARE(run(itemScript(), path), QString("----:com.apple.iTunes:iTunSMPB @too stik"));
        QCOMPARE(TestEnv::run("ffprobe", { "-v", "error", "-show_chapters", "-of", "csv", path }), chapters);
        QString errors;
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));
    }

    void refusedFilesStayUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("fragmented") << QByteArray() << "tags_fragmented.m4a";
        // An offset behind moov that would pass 4 GiB in a 32-bit table.
        QTest::newRow("32-bit offset overflow") << handMade({ 0xFFFFFFF0u }, 1) << QString();
        // A table that claims more entries than it holds.
        QTest::newRow("table count too large") << handMade({ 200 }, 1000) << QString();
    }

    void refusedFilesStayUntouched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fixture);
        const QString path = m_dir.filePath("refused.m4a");
        if (!fixture.isEmpty())
            bytes = TagTestFiles::read(TagTestFiles::fixture(fixture));
        QVERIFY(TagTestFiles::write(path, bytes));
        QCOMPARE(
            rewrite(path, [](CMp4TagBlock& b) { b.GetFields()->AddText(4, kTagTitle, 5, U"Title"); }), -1);
        QCOMPARE(TagTestFiles::read(path), bytes);
    }

    void handMadeLayoutShiftsOnlyOffsetsBehindTheChange()
    {
        // Offset 8 points into ftyp (before moov), 200 behind moov.
        const QByteArray bytes = handMade({ 8, 200 }, 2);
        const QString path = m_dir.filePath("hand.m4a");
        QVERIFY(TagTestFiles::write(path, bytes));
        QCOMPARE(rewrite(path, [](CMp4TagBlock& b) { b.GetFields()->AddText(4, kTagTrack, 5, U"3/12"); }), 0);
        const QByteArray after = TagTestFiles::read(path);
        // One item of 32 bytes in a udta of 62 + 32.
        const int grown = after.size() - bytes.size();
        QCOMPARE(grown, 94);
        const int stco = after.indexOf("stco");
        QByteArray entries;
        be32(entries, 8);
        be32(entries, quint32(200 + grown));
        QCOMPARE(after.mid(stco + 12, 8), entries);
        const int trkn = after.indexOf("trkn");
        QCOMPARE(after.mid(trkn + 20, 8), QByteArray::fromHex("00000003000c0000"));
        // The moov size follows.
        const int moov = after.indexOf("moov") - 4;
        QCOMPARE(quint32(quint8(after[moov + 2])) << 8 | quint8(after[moov + 3]),
            quint32(bytes.indexOf("mdat") - 4 - moov + grown));

        // Read back, and the same fields again leave the bytes as they are.
        CMemoryTagStream memory(const_cast<char*>(after.constData()), after.size());
        int result = -1;
        CMp4TagBlock block(&memory, &result);
        QCOMPARE(result, 0);
        QCOMPARE(block.GetFields()->GetFieldCount(), 1);
        QCOMPARE(TagTestFiles::text(block.GetFields()->GetField(0)), QString("3/12"));
        QCOMPARE(rewrite(path, [](CMp4TagBlock&) {}), 0);
        QCOMPARE(TagTestFiles::read(path), after);

        // Removing every field removes the udta again.
        QCOMPARE(rewrite(path, [](CMp4TagBlock& b) { b.GetFields()->ClearFields(); }), 0);
        QCOMPARE(TagTestFiles::read(path), bytes);
        QCOMPARE(rewrite(path, [](CMp4TagBlock&) {}), 1);
    }

    void both64And32BitTablesShift()
    {
        // Two tracks: one with a 32-bit table, one with a 64-bit table; both point behind moov.
        QByteArray stco(4, '\0');
        be32(stco, 1);
        be32(stco, 300);
        QByteArray co64(4, '\0');
        be32(co64, 1);
        be32(co64, 0);
        be32(co64, 310);
        auto track = [](const QByteArray& type, const QByteArray& table) {
            return atom("trak", atom("mdia", atom("minf", atom("stbl", atom(type, table)))));
        };
        const QByteArray bytes = atom("ftyp", "M4A \0\0\0\0")
            + atom("moov", track("stco", stco) + track("co64", co64)) + atom("mdat", QByteArray(400, 'x'));
        const QString path = m_dir.filePath("tables.m4a");
        QVERIFY(TagTestFiles::write(path, bytes));
        QCOMPARE(rewrite(path, [](CMp4TagBlock& b) { b.GetFields()->AddText(4, kTagTitle, 5, U"abc"); }), 0);
        const QByteArray after = TagTestFiles::read(path);
        const int grown = after.size() - bytes.size();
        QCOMPARE(grown, 62 + 24 + 3);
        QByteArray want32, want64(4, '\0');
        be32(want32, quint32(300 + grown));
        be32(want64, quint32(310 + grown));
        QCOMPARE(after.mid(after.indexOf("stco") + 12, 4), want32);
        QCOMPARE(after.mid(after.indexOf("co64") + 12, 8), want64);
    }

    void furtherCoversOfTheItemSurvive()
    {
        const QString path = copy(TagTestFiles::fixture("audio.m4a"), "covers.m4a");
        QCOMPARE(run(TagTestFiles::script("mp4_two_covers.py"), path), QString());
        QCOMPARE(
            rewrite(path, [](CMp4TagBlock& b) { b.GetFields()->AddText(4, kTagArtist, 5, U"Two covers"); }),
            0);
        const QString out = run(TagTestFiles::script("mp4_read_covers.py"), path);
        QCOMPARE(out, QString("Two covers 2 13 14"));
        // Clearing the tags takes them all.
        QCOMPARE(rewrite(path,
                     [](CMp4TagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.ClearUnmappedItems();
                     }),
            0);
        QCOMPARE(TagTestFiles::read(path).indexOf("covr"), -1);
    }

    void readsGenreNumbersAndPairs()
    {
        // gnre holds the ID3v1 genre number plus one: 9 is Jazz (8).
        auto item = [](const QByteArray& key, quint32 type, const QByteArray& payload) {
            QByteArray data(4, '\0');
            data[3] = char(type);
            return atom(key, atom("data", data + QByteArray(4, '\0') + payload));
        };
        const QByteArray ilst = atom("ilst",
            item("gnre", 0, QByteArray::fromHex("0009"))
                + item("disk", 0, QByteArray::fromHex("000000010002"))
                + item("\xA9nam", 1, QByteArray::fromHex("fffe41004200"))
                + item("tmpo", 21, QByteArray::fromHex("0078")));
        const QByteArray meta = atom("meta", QByteArray(4, '\0') + ilst);
        QByteArray bytes = handMade({ 8 }, 1, atom("udta", meta));
        CMemoryTagStream memory(bytes.data(), bytes.size());
        int result = -1;
        CMp4TagBlock block(&memory, &result);
        QCOMPARE(result, 0);
        QStringList fields;
        for (int i = 0; i < block.GetFields()->GetFieldCount(); ++i) {
            const TagField f = block.GetFields()->GetField(i);
            fields << QString("%1:%2").arg(f.id).arg(TagTestFiles::text(f));
        }
        QCOMPARE(fields, QStringList({ "3:Jazz", "13:1/2", "0:AB" }));
        QCOMPARE(block.GetUnmappedItemCount(), 1);
    }

    // A read that fails anywhere in the parse leaves the block without a tag it could write
    // over, also when another parse ran meanwhile on the same thread.
    void aFailedReadRefusesTheParseWhateverRanBefore()
    {
        const QString path = copy(TagTestFiles::fixture("audio.m4a"), "nested.m4a");
        // Larger than the parser's read-ahead: its payload is read on its own.
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg")).repeated(8);
        QCOMPARE(rewrite(path,
                     [&cover](CMp4TagBlock& b) {
                         b.GetFields()->AddText(4, kTagTitle, 5, U"Title");
                         b.GetFields()->AddText(4, kTagArtist, 5, U"Artist");
                         b.GetFields()->AddBinary(4, kTagPicture, cover.size(), cover.constData());
                     }),
            0);
        QCOMPARE(
            TagTestFiles::mutagen(itemScript(), path, nullptr).trimmed(), QString("@ART @nam @too covr"));
        const QByteArray bytes = TagTestFiles::read(path);
        int reads = 0;
        {
            NestingStream whole(bytes, 0);
            int result = -1;
            CMp4TagBlock block(&whole, &result);
            QCOMPARE(result, 0);
            QCOMPARE(block.GetFields()->GetFieldCount(), 3);
            reads = whole.reads();
        }
        QVERIFY2(reads >= 3, qPrintable(QString::number(reads)));
        for (int failAt = 1; failAt <= reads; ++failAt) {
            NestingStream stream(bytes, failAt);
            int result = 0;
            CMp4TagBlock block(&stream, &result);
            QVERIFY2(result < 0, qPrintable(QString("read %1 failed unnoticed").arg(failAt)));
            QCOMPARE(block.Write(), -1);
        }
    }
};

QTEST_GUILESS_MAIN(tst_CMp4TagBlock)
#include "tst_CMp4TagBlock.moc"
