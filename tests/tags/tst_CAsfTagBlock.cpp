/*
 * Changes WMA files through CAsfTagBlock and has an independent reader confirm that attributes and
 * header still fit together. A test copies a fixture into the temporary directory, alters it with
 * a script or with rewrite, which opens, changes and writes in one call, and then inspects the
 * result with fields or another script. The last test works without a file and hands unusable
 * bytes to the block in memory.
 */
#include "CAsfTagBlock.h"
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

// The ASF header objects of WMA files, checked with mutagen.
class tst_CAsfTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // QFile::copy does not overwrite, hence the remove first. It also takes over the source's
    // permissions, so a read-only fixture would give a copy that cannot be written. Returns an
    // empty string when the copy fails.
    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Returns what Write returns, or -2 when the file could not be opened, so that a failed open
    // is not mistaken for a refused write. Stream and block are destroyed on return, before the
    // caller lets another program read the file.
    static int rewrite(const QString& path, const std::function<void(CAsfTagBlock&)>& change)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        CAsfTagBlock block(&stream, &result);
        if (result < 0)
            return -2;
        change(block);
        return block.Write();
    }

    // One "id:text" entry for each text field and "id:length" for the others, in the order of the
    // block's list. A cover of 70000 bytes comes out as "9:70000".
    static QStringList fields(const QString& path)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 0, &result);
        CAsfTagBlock block(&stream, &result);
        QStringList out;
        for (int i = 0; i < block.GetFields()->GetFieldCount(); ++i) {
            const TagField f = block.GetFields()->GetField(i);
            out << QString("%1:%2").arg(f.id).arg(
                f.kind == 0 ? TagTestFiles::text(f) : QString::number(f.length));
        }
        return out;
    }

    // A failed script gives "error: " and its output, which cannot equal an expected result.
    // Comparing with an empty string therefore also proves that the script ran.
    static QString mutagen(const QString& script, const QString& path)
    {
        bool ok = false;
        const QString out = TagTestFiles::mutagen(script, path, &ok);
        return ok ? out.trimmed() : "error: " + out;
    }

    // "name=value" per attribute, sorted, as mutagen reads them (pictures as their length).
    static QString listScript() { return TagTestFiles::script("asf_list.py"); }

    // The File Size of the File Properties object against the real size, and the header's
    // object count against the objects it holds.
    static QString headerScript() { return TagTestFiles::script("asf_header_check.py"); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void numbersAreReadAsDecimalText()
    {
        const QString path = copy(TagTestFiles::fixture("audio.wma"), "numbers.wma");
        QCOMPARE(mutagen(TagTestFiles::script("asf_set_numbers.py"), path), QString());
        const QStringList read = fields(path);
        // Id 4 is the year and id 5 the track; both must come back as plain decimal digits.
        QVERIFY2(read.contains("4:2021") && read.contains("5:1"), qPrintable(read.join(' ')));
    }

    void unmappedAttributesSurviveAndTheHeaderStaysConsistent()
    {
        const QString path = copy(TagTestFiles::fixture("audio.wma"), "kept.wma");
        QCOMPARE(mutagen(TagTestFiles::script("asf_add_unmapped.py"), path), QString());
        const QString before = mutagen(listScript(), path);
        QVERIFY2(
            before.contains("WM/Mood=calm") && before.contains("WM/Composer=Someone"), qPrintable(before));
        QCOMPARE(
            rewrite(path, [](CAsfTagBlock& b) { b.GetFields()->AddText(3, kTagAlbum, 5, U"Album"); }), 0);
        const QString after = mutagen(listScript(), path);
        // Each attribute from before must still be there with its value; the new album may only
        // add to them.
        for (const QString& item : before.split('|'))
            QVERIFY2(after.contains(item), qPrintable(item + " lost: " + after));
        QVERIFY(after.contains("WM/AlbumTitle=Album"));
        QCOMPARE(mutagen(headerScript(), path), QString("True True True"));
        QString errors;
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));

        // Clearing keeps only what describes the encoding.
        QCOMPARE(rewrite(path,
                     [](CAsfTagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.ClearUnmappedItems();
                     }),
            0);
        QCOMPARE(mutagen(listScript(), path), QString("WM/EncodingSettings=Lavf59.27.100"));
        QCOMPARE(mutagen(headerScript(), path), QString("True True True"));
    }

    void largeCoverGoesToTheMetadataLibrary()
    {
        const QString path = copy(TagTestFiles::fixture("audio.wma"), "cover.wma");
        const QByteArray big = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        const QByteArray small = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        // An Extended Content Description attribute stores its length in 16 bits, so 0xFFFF bytes
        // is the most it can hold. The small cover stays well below that, which leaves room for
        // the picture's type, MIME type and description in the same value.
        QVERIFY(big.size() > 0xFFFF && small.size() < 60000);
        const QByteArray audio = TagTestFiles::audioMd5(path);
        QCOMPARE(rewrite(path,
                     [&big](CAsfTagBlock& b) {
                         b.GetFields()->AddBinary(3, kTagPicture, big.size(), big.constData());
                     }),
            0);
        const QString where = mutagen(TagTestFiles::script("asf_picture_kind.py"), path);
        QVERIFY2(where.startsWith("ASFByteArrayAttribute"), qPrintable(where));
        // These 16 bytes identify the library object. The search for them must succeed here and
        // fail after the small cover has replaced the large one.
        QVERIFY(TagTestFiles::read(path).contains(QByteArray::fromHex("941c23449894d149a1411d134e457054")));
        QVERIFY(fields(path).contains(QString("9:%1").arg(big.size())));
        QCOMPARE(mutagen(headerScript(), path), QString("True True True"));
        QCOMPARE(TagTestFiles::audioMd5(path), audio);
        const QByteArray once = TagTestFiles::read(path);
        // A write without changes succeeds and must give the same bytes again, with the cover
        // still in the library object.
        QCOMPARE(rewrite(path, [](CAsfTagBlock&) {}), 0);
        QCOMPARE(TagTestFiles::read(path), once);

        // A small one is an Extended Content Description attribute; the library object goes.
        QCOMPARE(rewrite(path,
                     [&small](CAsfTagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.GetFields()->AddBinary(3, kTagPicture, small.size(), small.constData());
                     }),
            0);
        QVERIFY(!TagTestFiles::read(path).contains(QByteArray::fromHex("941c23449894d149a1411d134e457054")));
        QVERIFY(fields(path).contains(QString("9:%1").arg(small.size())));
        QCOMPARE(mutagen(headerScript(), path), QString("True True True"));
    }

    void headerLargerThanTheFileIsRefused()
    {
        QByteArray bytes = TagTestFiles::read(TagTestFiles::fixture("audio.wma")).left(4000);
        // The header object starts with a 16-byte GUID, followed by its size as a little-endian
        // 64-bit number. Index 19 is the fourth byte of that size, so 0x7F there makes it at least
        // 0x7F000000, about 2.1 billion, against 4000 bytes of data at most.
        bytes[16 + 3] = char(0x7F); // header size far beyond the file
        CMemoryTagStream memory(bytes.data(), bytes.size());
        int result = 0;
        CAsfTagBlock block(&memory, &result);
        QCOMPARE(result, -1);
        // The 46 bytes are the 45 characters and the closing NUL, enough for an object's GUID and
        // size, so the refusal is down to the content and not to a short input.
        QByteArray other("not an asf file at all, no header object here", 46);
        CMemoryTagStream otherMemory(other.data(), other.size());
        CAsfTagBlock none(&otherMemory, &result);
        QCOMPARE(result, -1);
    }
};

QTEST_GUILESS_MAIN(tst_CAsfTagBlock)
#include "tst_CAsfTagBlock.moc"
