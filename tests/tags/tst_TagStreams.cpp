/*
 * Pins down the return values and positions of the tag streams, and checks that resizing or
 * replacing a region of a stream either completes or changes nothing. The file, buffered, window
 * and memory streams are tried on small known contents, with wrappers built on an inner stream
 * that is declared first and so outlives them. The region functions then run on real files,
 * compared byte for byte through a separate read of the path. Their failures come from
 * FaultTagStream, from a refused growth and from the process's own file size limit.
 */
#include "CBufferedTagStream.h"
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "CWindowTagStream.h"
#include "FaultTagStream.h"
#include "TagStreamRegion.h"
#include "TagTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <csignal>
#include <sys/resource.h>

// The slots share one temporary directory, so each uses file names of its own. The resource limit
// and signal calls tie the class to POSIX systems.
class tst_TagStreams : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Bytes that show when data has moved. Multiples of 7 alone would repeat every 256 bytes; the
    // i / 251 term breaks that: byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 7 + i / 251) & 0xFF);
        return b;
    }

private slots:
    void fileStreamModes()
    {
        const std::u32string missing = TagTestFiles::u32(path("missing.bin"));
        int result = 0;
        {
            // Mode 1 does not create a missing file. The failed stream can still be called and
            // answers -1.
            CFileTagStream s(missing.c_str(), 1, &result);
            QCOMPARE(result, -1);
            char c;
            QCOMPARE(s.Read(&c, 1), -1);
            QCOMPARE(s.GetSize(), int64_t(-1));
        }
        {
            // Mode 2 creates the file, which the check after this block relies on.
            CFileTagStream s(missing.c_str(), 2, &result);
            QCOMPARE(result, 0);
            QCOMPARE(s.GetSize(), int64_t(0));
        }
        QVERIFY(QFile::exists(path("missing.bin")));
        // The file exists by now, so the refusal comes from the mode and not from the path.
        CFileTagStream bad(missing.c_str(), 3, &result);
        QCOMPARE(result, -1);
        CFileTagStream null(nullptr, 0, &result);
        QCOMPARE(result, -1);
    }

    void fileStreamUnicodePaths()
    {
        // The names need two and four bytes per character in UTF-8 (U+00E9 and U+1F600). The files
        // differ in size, so opening the wrong one would show.
        const QString e = path(QString::fromUtf8("caf\xc3\xa9.bin"));
        const QString smile = path(QString::fromUtf8("\xf0\x9f\x98\x80.bin"));
        QVERIFY(TagTestFiles::write(e, "x"));
        QVERIFY(TagTestFiles::write(smile, "yz"));
        int result = -1;
        const std::u32string ep = TagTestFiles::u32(e), sp = TagTestFiles::u32(smile);
        CFileTagStream a(ep.c_str(), 0, &result);
        QCOMPARE(result, 0);
        QCOMPARE(a.GetSize(), int64_t(1));
        CFileTagStream b(sp.c_str(), 0, &result);
        QCOMPARE(result, 0);
        QCOMPARE(b.GetSize(), int64_t(2));
    }

    void fileStreamReadWriteTruncate()
    {
        QVERIFY(TagTestFiles::write(path("rw.bin"), pattern(100)));
        const std::u32string p = TagTestFiles::u32(path("rw.bin"));
        int result = -1;
        CFileTagStream s(p.c_str(), 1, &result);
        QCOMPARE(s.Seek(90), int64_t(90));
        char buf[20];
        // From 90 only 10 of the 100 bytes are left. A short read returns what there is, the end
        // of the file gives 0, and only a bad length gives -1.
        QCOMPARE(s.Read(buf, 20), 10);
        QCOMPARE(s.Read(buf, 20), 0);
        QCOMPARE(s.Read(buf, -1), -1);
        QCOMPARE(s.Seek(-5), int64_t(-1));
        // Truncate also moves the position to the new end; it stood at 100 after the reads.
        QCOMPARE(s.Truncate(40), int64_t(40));
        QCOMPARE(s.Tell(), int64_t(40));
        QCOMPARE(s.GetSize(), int64_t(40));
        QCOMPARE(s.Truncate(-1), int64_t(-1));
        // Truncate can lengthen a file too: bytes 40 to 59 become zeros and the position goes to
        // 60, so the two bytes written next make the size 62.
        QCOMPARE(s.Truncate(60), int64_t(60));
        QCOMPARE(s.Write("ab", 2), 2);
        QCOMPARE(s.GetSize(), int64_t(62));
        QCOMPARE(TagTestFiles::read(path("rw.bin")).mid(40, 22), QByteArray(20, '\0') + "ab");
    }

    void bufferedStream()
    {
        QVERIFY(TagTestFiles::write(path("ten.bin"), "0123456789"));
        const std::u32string p = TagTestFiles::u32(path("ten.bin"));
        int result = -1;
        CFileTagStream file(p.c_str(), 0, &result);
        CBufferedTagStream s(&file);
        char buf[32] = {};
        QCOMPARE(s.Read(buf, 4), 4);
        QCOMPARE(s.Tell(), int64_t(4));
        // The wrapper has read ahead to the end of the file, so its own position, 4, and that of
        // the inner stream differ.
        QCOMPARE(file.Tell(), int64_t(10));
        QCOMPARE(s.Seek(1), int64_t(1));
        QCOMPARE(file.Tell(), int64_t(10)); // served from the buffer
        QCOMPARE(s.Read(buf, 20), 9);
        QCOMPARE(QByteArray(buf, 9), QByteArray("123456789"));
        QCOMPARE(s.Write("x", 1), -1);
        QCOMPARE(s.GetSize(), int64_t(10));
        CBufferedTagStream none(nullptr);
        QCOMPARE(none.Read(buf, 1), -1);
        QCOMPARE(none.GetSize(), int64_t(-1));
    }

    void bufferedLargeReadGoesStraightThrough()
    {
        const QByteArray data = pattern(20000);
        // The cast is only there for the constructor's parameter type; this test does nothing but
        // read.
        CMemoryTagStream memory(const_cast<char*>(data.constData()), data.size());
        FaultTagStream counting(&memory, 0);
        CBufferedTagStream s(&counting);
        QByteArray out(10000, '\0');
        QCOMPARE(s.Read(out.data(), 10000), 10000);
        QCOMPARE(out, data.left(10000));
        // One inner operation for 10000 bytes: the request was not split into buffer-sized pieces.
        QCOMPARE(counting.operations(), 1);
        QCOMPARE(s.Tell(), int64_t(10000));
    }

    void windowStream()
    {
        QByteArray data = pattern(1000);
        CMemoryTagStream memory(data.data(), data.size());
        // Position 0 of the window is byte 100 of the memory. Sizes shift the same way: 1000 - 100
        // = 900, and truncating the window to 500 leaves 600 bytes below.
        CWindowTagStream w(&memory, 100);
        QCOMPARE(w.GetSize(), int64_t(900));
        QCOMPARE(w.Seek(0), int64_t(0));
        QCOMPARE(w.Tell(), int64_t(0));
        char c = 0;
        QCOMPARE(w.Read(&c, 1), 1);
        QCOMPARE(c, data[100]);
        QCOMPARE(w.Truncate(500), int64_t(500));
        QCOMPARE(memory.GetSize(), int64_t(600));
    }

    void memoryStream()
    {
        QByteArray data = pattern(10);
        CMemoryTagStream m(data.data(), 10);
        char buf[20];
        QCOMPARE(m.Seek(8), int64_t(8));
        QCOMPARE(m.Read(buf, 20), 2);
        // Unlike the file stream, this one clamps: 50 becomes the end, 10, and -3 further down
        // becomes 0, where CFileTagStream returns -1 for a negative position.
        QCOMPARE(m.Seek(50), int64_t(10));
        // At the end there is no room, which counts as 0 bytes written and not as an error.
        // Truncate(20) likewise stays at 10.
        QCOMPARE(m.Write("abc", 3), 0);
        QCOMPARE(m.Truncate(20), int64_t(10));
        QCOMPARE(m.Truncate(4), int64_t(4));
        QCOMPARE(m.Tell(), int64_t(4));
        QCOMPARE(m.Seek(-3), int64_t(0));
        CMemoryTagStream none(nullptr, 4);
        QCOMPARE(none.Read(buf, 1), -1);
    }

    void resizeRegionChecksItsArguments()
    {
        QByteArray data = pattern(100);
        CMemoryTagStream m(data.data(), data.size());
        QCOMPARE(ResizeStreamRegion(nullptr, 0, 1, 2), -1);
        QCOMPARE(ResizeStreamRegion(&m, 10, 5, 5), 0);
        // The region would end at 110, past the 100 bytes there are. Further down, offset 101 is
        // refused even though nothing would be resized.
        QCOMPARE(ResizeStreamRegion(&m, 90, 20, 0), -1);
        QCOMPARE(ResizeStreamRegion(&m, -1, 5, 0), -1);
        QCOMPARE(ResizeStreamRegion(&m, 0, -5, 0), -1);
        QCOMPARE(ResizeStreamRegion(&m, 0, 5, -1), -1);
        QCOMPARE(ResizeStreamRegion(&m, 101, 0, 0), -1);
        // A memory stream cannot grow: growing fails and leaves it as it was.
        QCOMPARE(ResizeStreamRegion(&m, 0, 10, 30), -1);
        // The stream works directly on this buffer, so a stray write would show here.
        QCOMPARE(data, pattern(100));
    }

    void resizeRegionGrowsAndShrinks()
    {
        const QByteArray original = pattern(20000);
        QVERIFY(TagTestFiles::write(path("grow.bin"), original));
        const std::u32string p = TagTestFiles::u32(path("grow.bin"));
        int result = -1;
        CFileTagStream s(p.c_str(), 1, &result);
        // The 19990 bytes behind the region move up by 20 and overlap their old place, so the
        // copying order matters. Bytes 10 to 29 are the new room, whose content is not checked.
        QCOMPARE(ResizeStreamRegion(&s, 0, 10, 30), 0);
        QByteArray now = TagTestFiles::read(path("grow.bin"));
        QCOMPARE(now.size(), 20020);
        QCOMPARE(now.mid(30), original.mid(10));
        QCOMPARE(now.left(10), original.left(10));
        QCOMPARE(ResizeStreamRegion(&s, 0, 30, 10), 0);
        QCOMPARE(TagTestFiles::read(path("grow.bin")).mid(10), original.mid(10));
        QCOMPARE(TagTestFiles::read(path("grow.bin")).size(), 20000);
    }

    // A failing read or write anywhere in a region move leaves the stream as it was.
    void replaceRegionFailureLeavesStreamUntouched_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        // Offsets refer to a file of 30000 bytes: "append" starts right at its end, and "remove
        // end" covers 29872 + 128 = 30000. The 3-byte shifts make source and target overlap almost
        // entirely; "same size" moves nothing and only replaces content.
        QTest::newRow("grow at start") << 0 << 100 << 9000;
        QTest::newRow("shrink at start") << 0 << 9000 << 100;
        QTest::newRow("grow a little") << 5000 << 10 << 13;
        QTest::newRow("shrink a little") << 5000 << 13 << 10;
        QTest::newRow("append") << 30000 << 0 << 128;
        QTest::newRow("remove end") << 29872 << 128 << 0;
        QTest::newRow("same size") << 100 << 128 << 128;
    }

    void replaceRegionFailureLeavesStreamUntouched()
    {
        QFETCH(int, offset);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        const QByteArray original = pattern(30000);
        const QByteArray content(newSize, 'N');
        QByteArray expected = original;
        expected.replace(offset, oldSize, content);
        const std::u32string p = TagTestFiles::u32(path("fault.bin"));
        int total = 0;
        // The number of operations is not known beforehand, so the loop runs until a fault is no
        // longer reached. With 5 operations, round 6 completes, its result is checked and total
        // becomes 5.
        for (int failAt = 1;; ++failAt) {
            QVERIFY(TagTestFiles::write(path("fault.bin"), original));
            int result = -1;
            CFileTagStream file(p.c_str(), 1, &result);
            FaultTagStream s(&file, failAt);
            const int r = ReplaceStreamRegion(&s, offset, oldSize, content.constData(), newSize);
            const QByteArray after = TagTestFiles::read(path("fault.bin"));
            if (!s.failed()) {
                QCOMPARE(r, 0);
                QCOMPARE(after, expected);
                total = failAt - 1;
                break;
            }
            QVERIFY2(r == -1, qPrintable(QString("fault at %1").arg(failAt)));
            // Stricter than runEveryFault: after a failure only the original bytes will do, not
            // the finished result.
            QVERIFY2(after == original, qPrintable(QString("damaged by fault at %1").arg(failAt)));
        }
        // Guards against a loop that ended in its first round without trying a single fault.
        QVERIFY(total >= 1);
    }

    void growthWithoutRoomFailsCleanly()
    {
        const QByteArray original = pattern(30000);
        QVERIFY(TagTestFiles::write(path("full.bin"), original));
        const std::u32string p = TagTestFiles::u32(path("full.bin"));
        int result = -1;
        CFileTagStream file(p.c_str(), 1, &result);
        FaultTagStream s(&file, 0);
        // With fault number 0 no counted operation fails, so the refused growth is the sole cause
        // of the -1.
        s.setFailGrowth(true);
        QCOMPARE(ReplaceStreamRegion(&s, 0, 10, QByteArray(5000, 'x').constData(), 5000), -1);
        QCOMPARE(TagTestFiles::read(path("full.bin")), original);
    }

    void fileSizeLimitRefusesGrowth()
    {
        // The file system refusing to grow the file (here through the file size limit) is a
        // failure of the resize, reported before any byte moves.
        const QByteArray original = pattern(30000);
        QVERIFY(TagTestFiles::write(path("limit.bin"), original));
        const std::u32string p = TagTestFiles::u32(path("limit.bin"));
        int result = -1;
        CFileTagStream file(p.c_str(), 1, &result);
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns an error instead.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = saved;
        // The replacement needs 30000 - 10 + 1000 = 30990 bytes. A limit of 30500 lies between the
        // old and the new size, so part of the growth would still fit.
        limit.rlim_cur = 30500;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const int r = ReplaceStreamRegion(&file, 0, 10, QByteArray(1000, 'x').constData(), 1000);
        // Put back before the checks, since a failing QCOMPARE returns at once and would leave the
        // limit on for the rest of the process. The limit goes first, while the signal is still
        // ignored.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(r, -1);
        QCOMPARE(TagTestFiles::read(path("limit.bin")), original);
    }
};

QTEST_GUILESS_MAIN(tst_TagStreams)
#include "tst_TagStreams.moc"
