#include "AudioDigests.h"
#include "AudioStreamProbe.h"
#include "CApeTagBlock.h"
#include "CFileTagStream.h"
#include "CId3v1TagBlock.h"
#include "CId3v2TagBlock.h"
#include "CMemoryTagStream.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>
#include <random>

// TagLib's sample files, truncated files and random bytes: nothing crashes, hangs or damages a
// file the library refuses. Meant to run under AddressSanitizer as well.
class tst_TagCorpus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Parses every block and runs every probe on the bytes; a write of each block must either
    // fail or leave a file that parses again.
    static void exercise(QByteArray bytes)
    {
        CMemoryTagStream memory(bytes.data(), bytes.size());
        FindMpegAudioStart(&memory);
        FindMp3AudioStart(&memory);
        FindAdtsAudioStart(&memory);
        FindApeAudioStart(&memory);
        FindEa3AudioStart(&memory);
        int r = 0;
        CId3v1TagBlock v1(&memory, &r);
        CId3v2TagBlock v2(&memory, &r);
        CApeTagBlock ape(&memory, &r);
        for (CTagBlock* b :
            { static_cast<CTagBlock*>(&v1), static_cast<CTagBlock*>(&v2), static_cast<CTagBlock*>(&ape) }) {
            CTagFieldList* f = b->GetFields();
            for (int i = 0; i < f->GetFieldCount(); ++i) {
                const TagField field = f->GetField(i);
                QVERIFY(field.length > 0);
                QVERIFY(field.data);
            }
        }
        // A memory stream cannot grow; shrinking or same-size writes go through.
        v1.Write();
        v2.GetFields()->ClearFields();
        v2.Write();
        ape.Write();
    }

    QStringList corpusFiles(const QStringList& patterns) const
    {
        QDir dir(TagTestFiles::corpusDir());
        QStringList files;
        for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name))
            files << dir.filePath(name);
        return files;
    }

    // The bytes between the leading ID3v2 tag and the trailing APE tag and ID3v1 record.
    static QByteArray audioRegion(const QString& path)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 0, &result);
        CId3v1TagBlock v1(&stream, &result);
        CId3v2TagBlock v2(&stream, &result);
        CApeTagBlock ape(&stream, &result);
        const int64_t start = v2.GetTagSize();
        int64_t end = stream.GetSize() - v1.GetTagSize();
        if (ape.GetTagSize() > 0)
            end = ape.GetTagOffset();
        return TagTestFiles::read(path).mid(int(start), int(end - start));
    }

    QString copy(const QString& source)
    {
        const QString target = m_dir.filePath(QFileInfo(source).fileName());
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(corpusFiles({ "*" }).size() > 100,
            qPrintable("TagLib's sample files missing in " + TagTestFiles::corpusDir()));
        // The program's write on a copy of every mp3 and ape file up front, so that the decoded
        // audio of the files it takes, before and after, comes from a few ffmpeg runs; the rows
        // write their own copies and find these digests by name and content.
        QVERIFY(QDir(m_dir.path()).mkdir("prepared"));
        const auto fields = TagTestFiles::programFields(TagTestFiles::pngBytes(2000));
        QStringList digests;
        for (const QString& source : corpusFiles({ "*.mp3", "*.ape" })) {
            const QString path = m_dir.filePath("prepared/" + QFileInfo(source).fileName());
            QVERIFY(QFile::copy(source, path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            if (TagTestFiles::writeProgramFields(path, fields) == 0)
                digests << source << path;
        }
        AudioDigests::remember(digests);
    }

    void everyFileParses()
    {
        for (const QString& path : corpusFiles({ "*" }))
            exercise(TagTestFiles::read(path));
    }

    void programWriteTwiceIsStable_data()
    {
        QTest::addColumn<QString>("source");
        for (const QString& path : corpusFiles({ "*.mp3", "*.ape" }))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void programWriteTwiceIsStable()
    {
        QFETCH(QString, source);
        const QString path = copy(source);
        const QByteArray original = TagTestFiles::read(path);
        const QByteArray audio = audioRegion(path);
        const QByteArray cover = TagTestFiles::pngBytes(2000);
        const auto fields = TagTestFiles::programFields(cover);
        const int r = TagTestFiles::writeProgramFields(path, fields);
        if (r != 0) {
            // Refused (no audio found, or a tag that cannot be rewritten safely): untouched.
            QCOMPARE(TagTestFiles::read(path), original);
            return;
        }
        const QByteArray once = TagTestFiles::read(path);
        QCOMPARE(audioRegion(path), audio);
        // The source's decoded audio (the bytes this copy had before the write).
        QCOMPARE(TagTestFiles::read(source), original);
        const QByteArray decoded = AudioDigests::lookup(source);
        // Still decoding. (The samples may differ where a sample file ends in a cut frame that the
        // decoder reads together with the ID3v1 record the program's write removes; the bytes of
        // the audio are compared exactly above.)
        if (!decoded.isEmpty())
            QVERIFY(!AudioDigests::lookup(path).isEmpty());

        // The fields read back from the file's main block.
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 0, &result);
        std::unique_ptr<CTagBlock> main;
        if (path.endsWith(".ape"))
            main.reset(new CApeTagBlock(&stream, &result));
        else
            main.reset(new CId3v2TagBlock(&stream, &result));
        CTagFieldList* f = main->GetFields();
        QCOMPARE(f->GetFieldCount(), int(fields.size()));
        for (int i = 0; i < f->GetFieldCount(); ++i) {
            QCOMPARE(f->GetField(i).id, fields[size_t(i)].id);
            if (fields[size_t(i)].id == kTagPicture)
                QCOMPARE(TagTestFiles::bytes(f->GetField(i)), cover);
            else
                QCOMPARE(TagTestFiles::text(f->GetField(i)), fields[size_t(i)].text);
        }
        QCOMPARE(TagTestFiles::writeProgramFields(path, fields), 0);
        QCOMPARE(TagTestFiles::read(path), once);
    }

    void id3TagsRewriteTwiceIsStable_data()
    {
        QTest::addColumn<QString>("source");
        for (const QString& path : corpusFiles({ "*.mp3", "*.id3", "*.ape" }))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void id3TagsRewriteTwiceIsStable()
    {
        QFETCH(QString, source);
        const QString path = copy(source);
        const std::u32string p = TagTestFiles::u32(path);
        QByteArray once;
        for (int round = 0; round < 2; ++round) {
            int result = -1;
            CFileTagStream stream(p.c_str(), 1, &result);
            QCOMPARE(result, 0);
            CId3v2TagBlock v2(&stream, &result);
            QCOMPARE(result, 0);
            CTagFieldList* f = v2.GetFields();
            // Keep what was read and set a title of our own in front.
            std::u32string title = U"Rewritten";
            for (int i = f->GetFieldCount() - 1; i >= 0; --i) {
                if (f->GetField(i).id == kTagTitle)
                    f->RemoveField(i);
            }
            QCOMPARE(f->AddField(1, kTagTitle, 0, int(title.size() * 4), &title[0]), 0);
            const QByteArray before = TagTestFiles::read(path);
            const int w = v2.Write();
            if (w < 0) {
                QCOMPARE(TagTestFiles::read(path), before);
                return;
            }
            if (round == 0)
                once = TagTestFiles::read(path);
            else
                QCOMPARE(TagTestFiles::read(path), once);
        }
    }

    void truncatedFiles()
    {
        for (const QString& path : corpusFiles({ "*.mp3", "*.id3", "*.ape" })) {
            const QByteArray bytes = TagTestFiles::read(path);
            const int step = qMax(1, bytes.size() / 97);
            for (int length = 0; length < bytes.size(); length += step)
                exercise(bytes.left(length));
            // Cut inside the tags at either end, byte by byte.
            for (int length = 0; length < qMin(bytes.size(), 300); ++length) {
                exercise(bytes.left(length));
                exercise(bytes.right(length));
            }
        }
    }

    void randomBytes()
    {
        std::mt19937 random(20240601);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes(int(random() % 5000), '\0');
            for (char& c : bytes)
                c = char(random());
            // Real magic numbers make the parsers go deeper.
            switch (round % 4) {
            case 0:
                bytes.prepend(QByteArray("ID3\x03\x00\x00\x00\x00\x10\x00", 10));
                break;
            case 1:
                bytes.prepend(QByteArray("ID3\x04\x00\xc0\x00\x00\x10\x00", 10));
                break;
            case 2:
                bytes.append(QByteArray("APETAGEX\xd0\x07\0\0", 12) + QByteArray(20, '\x01'));
                break;
            default:
                bytes.append("TAG" + QByteArray(125, 'x'));
                break;
            }
            exercise(bytes);
        }
    }

    void mutatedTags()
    {
        std::mt19937 random(77);
        for (const char* name :
            { "ape-id3v2.mp3", "unsynch24.id3", "005411.id3", "mac-399-tagged.ape", "rare_frames.mp3" }) {
            const QByteArray original = TagTestFiles::read(TagTestFiles::corpusFile(name));
            QVERIFY(!original.isEmpty());
            for (int round = 0; round < 150; ++round) {
                QByteArray bytes = original;
                const int flips = 1 + int(random() % 8);
                for (int k = 0; k < flips; ++k) {
                    // Mostly in the first and last kilobyte, where the tags are.
                    int at = int(random() % 1024);
                    if (random() % 2)
                        at = bytes.size() - 1 - at;
                    at = qBound(0, at, bytes.size() - 1);
                    bytes[at] = char(random());
                }
                exercise(bytes);
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_TagCorpus)
#include "tst_TagCorpus.moc"
