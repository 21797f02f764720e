/*
 * Edits FLAC files through CFlacTagBlock and lets independent tools judge the result. The
 * file-based tests work on a private copy of a fixture in the temporary directory: rewrite()
 * parses the copy, applies a change to the block and writes it. The copy is then inspected through
 * metaflac's block list and tag export, a trial decode, or a byte comparison. The last test parses
 * byte arrays in memory instead and checks only the constructor's result and the offset found. The
 * external tools metaflac and flac must be runnable for most of these tests.
 */
#include "CFileTagStream.h"
#include "CFlacTagBlock.h"
#include "CMemoryTagStream.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

// FLAC metadata blocks, checked with metaflac and the flac decoder.
class tst_CFlacTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives a test its own writable copy of a fixture, so edits never reach the source file.
    // Returns a null string when copying fails.
    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        // QFile::copy refuses to overwrite an existing file, so an old target has to go first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        // QFile::copy carries the source's permissions over; a read-only fixture would otherwise
        // give a copy that rewrite() could not change.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Runs one parse, change and write cycle on the file. Returns -2 when parsing fails, which
    // keeps that case apart from the -1 that Write() gives for a refused block; otherwise returns
    // Write()'s own result. Stream and block are locals, so both are gone before the caller looks
    // at the file.
    static int rewrite(
        const QString& path, const std::function<void(CFlacTagBlock&)>& change, qint64* audioAt = nullptr)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        CFlacTagBlock block(&stream, &result);
        if (result < 0)
            return -2;
        change(block);
        const int r = block.Write();
        // Read after Write(), so offset plus size describes the new layout: the first byte behind
        // the metadata.
        if (audioAt)
            *audioAt = block.GetTagOffset() + block.GetTagSize();
        return r;
    }

    // Finds the first byte behind the metadata with a fresh parse, or -1 if the file is refused.
    // Tests call it before a rewrite to have a position to compare with.
    static qint64 audioStart(const QString& path)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 0, &result);
        CFlacTagBlock block(&stream, &result);
        return result < 0 ? -1 : block.GetTagOffset() + block.GetTagSize();
    }

    // "TYPE:length" per metadata block from metaflac, e.g. "STREAMINFO:34 PADDING:8192".
    static QString blocks(const QString& path)
    {
        int code = -1;
        const QString out = QString::fromUtf8(TestEnv::run("metaflac", { "--list", path }, &code));
        if (code != 0)
            return "metaflac failed";
        QStringList list;
        QString type;
        // A PICTURE block prints a second "type: " line for the picture type. The flag accepts
        // only the first one after each block heading, so "type: 3 (Cover (front))" can't replace
        // the block's name.
        bool blockStarts = false;
        for (const QString& line : out.split('\n')) {
            const QString t = line.trimmed();
            if (t.startsWith("METADATA block"))
                blockStarts = true;
            else if (t.startsWith("type: ") && blockStarts) {
                // Takes the text between the first "(" and the next ")": "type: 0 (STREAMINFO)"
                // gives "STREAMINFO".
                type = t.section('(', 1).section(')', 0, 0);
                blockStarts = false;
            } else if (t.startsWith("length: ") && !type.isEmpty()) {
                list << type + ":" + t.mid(8);
                type.clear();
            }
        }
        return list.join(' ');
    }

    static QString tags(const QString& path)
    {
        return QString::fromUtf8(TestEnv::run("metaflac", { "--export-tags-to=-", path })).trimmed();
    }

    // flac -t decodes the whole file without writing output, so damaged or misplaced frames show
    // up in the exit code.
    static bool decodes(const QString& path)
    {
        int code = -1;
        TestEnv::run("flac", { "-s", "-t", path }, &code);
        return code == 0;
    }

    static void addTitle(CFlacTagBlock& b, const char32_t* title)
    {
        b.GetFields()->AddText(7, kTagTitle, 5, title);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void paddingAbsorbsTheChange()
    {
        const QString path = copy(TagTestFiles::fixture("tags_padded.flac"), "padded.flac");
        const qint64 size = QFile(path).size();
        const qint64 start = audioStart(path);
        const QString before = blocks(path);
        QVERIFY2(before.startsWith("STREAMINFO:34") && before.contains("PADDING"), qPrintable(before));
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        qint64 audioAt = 0;
        QCOMPARE(rewrite(
                     path,
                     [&cover](CFlacTagBlock& b) {
                         b.GetFields()->ClearFields();
                         addTitle(b, U"Padded");
                         b.GetFields()->AddBinary(7, kTagPicture, cover.size(), cover.constData());
                     },
                     &audioAt),
            0);
        // The audio frames did not move; the padding shrank by what the tags grew.
        QCOMPARE(audioAt, start);
        QCOMPARE(QFile(path).size(), size);
        const QString after = blocks(path);
        QVERIFY2(after.startsWith("STREAMINFO:34 VORBIS_COMMENT:") && after.contains(" PICTURE:")
                && after.section(' ', -1).startsWith("PADDING:"),
            qPrintable(after));
        QVERIFY(tags(path).contains("TITLE=Padded"));
        QVERIFY(decodes(path));
    }

    void outgrowingThePaddingMovesTheAudioOnce()
    {
        const QString path = copy(TagTestFiles::fixture("tags_padded.flac"), "grown.flac");
        const QByteArray original = TagTestFiles::read(path);
        const qint64 start = audioStart(path);
        // Cuts the length out of the list: "STREAMINFO:34 PADDING:8192" gives "8192".
        const QString paddingBefore = blocks(path).section("PADDING:", 1).section(' ', 0, 0);
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        // Kept in a variable because the second rewrite below must apply exactly the same edit.
        auto change = [&cover](CFlacTagBlock& b) {
            b.GetFields()->ClearFields();
            addTitle(b, U"Grown");
            b.GetFields()->AddBinary(7, kTagPicture, cover.size(), cover.constData());
        };
        qint64 audioAt = 0;
        QCOMPARE(rewrite(path, change, &audioAt), 0);
        QVERIFY(audioAt > start);
        // The audio bytes are the same, behind the new region; the padding is kept for later.
        const QByteArray after = TagTestFiles::read(path);
        QCOMPARE(after.mid(int(audioAt)), original.mid(int(start)));
        QCOMPARE(blocks(path).section("PADDING:", 1).section(' ', 0, 0), paddingBefore);
        QVERIFY(decodes(path));
        // With the grown region in place, the same edit fits as it is: the file must come out byte
        // for byte the same, so neither the audio nor the padding shifts again.
        QCOMPARE(rewrite(path, change), 0);
        QCOMPARE(TagTestFiles::read(path), after);
    }

    void otherPicturesAndUnknownEntriesSurvive()
    {
        const QString path = copy(TagTestFiles::fixture("tags_pictures.flac"), "pictures.flac");
        int code = -1;
        // Adds two entries that the later edit doesn't touch, so their survival shows that a
        // rewrite carries over what it was not asked to change.
        TestEnv::run("metaflac", { "--set-tag=FOO=bar", "--set-tag=LYRICIST=Someone", path }, &code);
        QCOMPARE(code, 0);
        const QString before = blocks(path);
        QCOMPARE(before.count("PICTURE"), 2);
        QVERIFY(before.contains("SEEKTABLE"));
        // There is no ClearFields() here: the title joins the fields already read from the file.
        QCOMPARE(rewrite(path, [](CFlacTagBlock& b) { addTitle(b, U"Kept"); }), 0);
        const QString after = blocks(path);
        QCOMPARE(after.count("PICTURE"), 2);
        QVERIFY(after.contains("SEEKTABLE"));
        const QString t = tags(path);
        QVERIFY2(t.contains("FOO=bar") && t.contains("LYRICIST=Someone"), qPrintable(t));
        // The back cover (type 4) is still there, whole.
        const QString list
            = QString::fromUtf8(TestEnv::run("metaflac", { "--list", "--block-type=PICTURE", path }));
        QVERIFY(list.contains("type: 4 (Cover (back))"));
        QVERIFY(list.contains("type: 3 (Cover (front))"));
        QVERIFY(decodes(path));

        // Clearing the block clears what it carried too.
        QCOMPARE(rewrite(path,
                     [](CFlacTagBlock& b) {
                         // ClearFields() empties the field list, while ClearUnmappedItems() drops
                         // what the block carries outside it. Both are called so that neither
                         // pictures nor tags are left.
                         b.GetFields()->ClearFields();
                         b.ClearUnmappedItems();
                     }),
            0);
        QCOMPARE(blocks(path).count("PICTURE"), 0);
        QCOMPARE(tags(path), QString());
    }

    void largePicturesSurviveAndOversizedBlocksAreRefused()
    {
        const QString path = copy(TagTestFiles::fixture("tags_bare.flac"), "large.flac");
        const QString big = m_dir.filePath("big.png");
        const QByteArray bigBytes = TagTestFiles::pngBytes(9 * 1024 * 1024);
        QVERIFY(TagTestFiles::write(big, bigBytes));
        int code = -1;
        // The import spec spells out type, MIME type, description and dimensions, so the lengths
        // of the texts in the block are known for the check below.
        TestEnv::run("metaflac", { "--import-picture-from=3|image/png|big|1x1x24|" + big, path }, &code);
        QCOMPARE(code, 0);
        QCOMPARE(rewrite(path, [](CFlacTagBlock& b) { addTitle(b, U"Big"); }), 0);
        // The body holds eight 32-bit numbers (32 bytes), "image/png" (9), "big" (3) and the image
        // data, so the listed length is the image size plus 44.
        QVERIFY(blocks(path).contains(QString("PICTURE:%1").arg(bigBytes.size() + 32 + 9 + 3)));
        QVERIFY(decodes(path));

        // A cover whose block body would pass 16 MiB cannot be written with a 24-bit length.
        const QByteArray before = TagTestFiles::read(path);
        // 17 * 1024 * 1024 is 17825792, while 24 bits reach only 16777215. Write() must return -1
        // and leave the file untouched, which the byte comparison confirms.
        const QByteArray huge = TagTestFiles::pngBytes(17 * 1024 * 1024);
        QCOMPARE(rewrite(path,
                     [&huge](CFlacTagBlock& b) {
                         b.GetFields()->AddBinary(7, kTagPicture, huge.size(), huge.constData());
                     }),
            -1);
        QCOMPARE(TagTestFiles::read(path), before);
    }

    // The script prepares a file whose vendor string is 100 letters V. Adding a title rewrites the
    // comment block, and the vendor must come back at full length.
    void longVendorIsKeptWhole()
    {
        const QString path = copy(TagTestFiles::fixture("tags_bare.flac"), "vendor.flac");
        bool ok = false;
        TagTestFiles::mutagen(TagTestFiles::script("flac_long_vendor.py"), path, &ok);
        QVERIFY(ok);
        QCOMPARE(rewrite(path, [](CFlacTagBlock& b) { addTitle(b, U"V"); }), 0);
        QCOMPARE(TestEnv::run("metaflac", { "--show-vendor-tag", path }).trimmed(), QByteArray(100, 'V'));
    }

    void parsesBehindId3AndRefusesBadStreamInfo()
    {
        QByteArray flac = TagTestFiles::read(TagTestFiles::fixture("tags_bare.flac"));
        QVERIFY(flac.startsWith("fLaC"));
        // The ID3 header is 10 bytes and declares a 4-byte body; 100 zero bytes follow before the
        // FLAC marker. The tag offset is therefore 10 + 4 + 100 = 114, which shows that the parser
        // also looks past a gap behind the ID3 tag.
        QByteArray withId3
            = QByteArray("ID3\x03\0\0\0\0\0\x04", 10) + QByteArray(4, '\0') + QByteArray(100, '\0') + flac;
        CMemoryTagStream memory(withId3.data(), withId3.size());
        int result = -1;
        CFlacTagBlock block(&memory, &result);
        QCOMPARE(result, 0);
        QCOMPARE(block.GetTagOffset(), qint64(114));

        // A gap of 100 bytes is accepted above, but 4100 bytes in front of the marker are too
        // many. The result still holds 0 from the first parse, so the -1 must come from this
        // constructor.
        QByteArray farAway = QByteArray(4100, '\0') + flac;
        CMemoryTagStream far(farAway.data(), farAway.size());
        CFlacTagBlock none(&far, &result);
        QCOMPARE(result, -1);

        QByteArray zeroRate = flac;
        // STREAMINFO's body starts at byte 8, after the marker and the block header, and its
        // 20-bit sample rate at body offset 10. That covers bytes 18 and 19 and the upper half of
        // byte 20; the mask keeps the lower half, which belongs to the channel count and sample
        // size.
        zeroRate[18] = 0;
        zeroRate[19] = 0;
        zeroRate[20] = char(quint8(zeroRate[20]) & 0x0F);
        CMemoryTagStream bad(zeroRate.data(), zeroRate.size());
        CFlacTagBlock refused(&bad, &result);
        QCOMPARE(result, -1);
    }
};

QTEST_GUILESS_MAIN(tst_CFlacTagBlock)
#include "tst_CFlacTagBlock.moc"
