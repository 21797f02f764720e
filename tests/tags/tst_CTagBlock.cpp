/*
 * Runs the same checks over the ID3v1, ID3v2 and APE blocks through their common base class. The
 * data rows carry a slot number, factory turns it into a function that creates the matching block,
 * and the test drives that block through a CTagBlock pointer. The main test takes one file through
 * its whole life: no tag, written, reloaded, cleared and closed. Picture detection is static and
 * is tested without a block.
 */
#include "CApeTagBlock.h"
#include "CFileTagStream.h"
#include "CId3v1TagBlock.h"
#include "CId3v2TagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>

// What every tag block offers, run over the three blocks.
class tst_CTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    using Factory = std::function<CTagBlock*(CTagStream*, int*)>;

    // The returned function hands over a new block that the caller must delete; the tests put it
    // straight into a unique_ptr. Slots other than the two named ones give an APE block.
    static Factory factory(int slot)
    {
        switch (slot) {
        case kTagSlotId3v1:
            return [](CTagStream* s, int* r) { return new CId3v1TagBlock(s, r); };
        case kTagSlotId3v2:
            return [](CTagStream* s, int* r) { return new CId3v2TagBlock(s, r); };
        default:
            return [](CTagStream* s, int* r) { return new CApeTagBlock(s, r); };
        }
    }

private slots:
    void nullStream_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("id3v1") << int(kTagSlotId3v1);
        QTest::newRow("id3v2") << int(kTagSlotId3v2);
        QTest::newRow("ape") << int(kTagSlotApe);
    }

    // A constructor cannot return a code, so failure comes back through the result pointer. The
    // object still exists afterwards and must answer Write with -1 instead of using the missing
    // stream.
    void nullStream()
    {
        QFETCH(int, slot);
        int result = 0;
        std::unique_ptr<CTagBlock> block(factory(slot)(nullptr, &result));
        QCOMPARE(result, -1);
        QCOMPARE(block->Write(), -1);
    }

    // Qt Test finds the rows by the _data name, so this forwards to the shared table.
    void emptyFileGetsATagAndLosesItAgain_data() { nullStream_data(); }

    void emptyFileGetsATagAndLosesItAgain()
    {
        QFETCH(int, slot);
        // The slot is part of the name, which gives each row a file of its own.
        const QString path = m_dir.filePath(QString("plain%1.bin").arg(slot));
        const QByteArray audio(3000, 'a');
        QVERIFY(TagTestFiles::write(path, audio));
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        // Declared after the stream and therefore destroyed before it.
        std::unique_ptr<CTagBlock> block(factory(slot)(&stream, &result));
        QCOMPARE(result, 0);
        QCOMPARE(block->GetFields()->GetFieldCount(), 0);
        // No tag in the file and no field in the list: Write returns 1 and leaves the file alone.
        QCOMPARE(block->Write(), 1);
        QCOMPARE(TagTestFiles::read(path), audio);

        QCOMPARE(block->GetFields()->AddText(slot, kTagTitle, 5, U"Title"), 0);
        QCOMPARE(block->Write(), 0);
        QVERIFY(TagTestFiles::read(path).size() > audio.size());
        // A second write works from the recorded position, without a re-read.
        QCOMPARE(block->Write(), 0);
        // Taken after the second write, as the reference for the write that follows the reload.
        const QByteArray once = TagTestFiles::read(path);
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(block->GetFields()->GetFieldCount(), 1);
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(0)), QStringLiteral("Title"));
        QCOMPARE(block->GetFields()->GetField(0).block, slot);
        QCOMPARE(block->Write(), 0);
        QCOMPARE(TagTestFiles::read(path), once);

        block->GetFields()->ClearFields();
        // Here an empty list returns 0 and not 1, because there is a tag to remove. The file must
        // shrink back to exactly its 3000 bytes.
        QCOMPARE(block->Write(), 0);
        QCOMPARE(TagTestFiles::read(path), audio);
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(block->GetFields()->GetFieldCount(), 0);
        // Closing drops the field list, and from then on Write fails as it does without a stream.
        QCOMPARE(block->Close(), 0);
        QVERIFY(!block->GetFields());
        QCOMPARE(block->Write(), -1);
    }

    void pictureSignatures()
    {
        // MNG shares the PNG result, and a WebP file is unknown despite its RIFF header. FF D8
        // alone is not enough for JPEG, while FF D8 FF E0 is. Lengths are given where the bytes
        // contain zeros, which would otherwise end the array early.
        const struct
        {
            QByteArray bytes;
            int format;
        } cases[] = {
            { QByteArray("\x89PNG\r\n", 6), CTagBlock::kPicturePng },
            { QByteArray("\x8aMNG\r\n", 6), CTagBlock::kPicturePng },
            { QByteArray("\xff\xd8\xff\xe0", 4), CTagBlock::kPictureJpeg },
            { QByteArray("GIF89a"), CTagBlock::kPictureGif },
            { QByteArray("BM\0\0", 4), CTagBlock::kPictureBmp },
            { QByteArray("RIFF\0\0\0\0WEBP", 12), CTagBlock::kPictureUnknown },
            { QByteArray("\xff\xd8", 2), CTagBlock::kPictureUnknown },
        };
        for (const auto& c : cases)
            QCOMPARE(CTagBlock::DetectPicture(c.bytes.constData(), c.bytes.size()), c.format);
    }
};

QTEST_GUILESS_MAIN(tst_CTagBlock)
#include "tst_CTagBlock.moc"
