#include "AudioDigests.h"
#include "CAsfTagBlock.h"
#include "CAudioTagFile.h"
#include "CFlacTagBlock.h"
#include "CMemoryTagStream.h"
#include "CMp4TagBlock.h"
#include "COggVorbisTagBlock.h"
#include "CRiffInfoTagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <random>

// TagLib's sample files through the tag file as the program uses it, and damaged inputs through
// every container block: files of the kinds it writes take the program's fields and keep their
// audio, files it refuses are left byte for byte, nothing crashes or hangs. Meant to run under
// AddressSanitizer as well.
class tst_AudioTagFileCorpus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QStringList corpusFiles(const QStringList& patterns) const
    {
        QDir dir(TagTestFiles::corpusDir());
        QStringList files;
        for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name))
            files << dir.filePath(name);
        return files;
    }

    // Every container block on the bytes: fields are well formed, and a write (which cannot grow
    // a memory stream) fails or succeeds without harm. The tag file too.
    static void exercise(QByteArray bytes)
    {
        const QByteArray cover = QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(64, 'j');
        {
            CMemoryTagStream memory(bytes.data(), bytes.size());
            int r = 0;
            CRiffInfoTagBlock riff(&memory, &r);
            CMp4TagBlock mp4(&memory, &r);
            CFlacTagBlock flac(&memory, &r);
            COggVorbisTagBlock ogg(&memory, &r);
            CAsfTagBlock asf(&memory, &r);
            for (CTagBlock* b : { static_cast<CTagBlock*>(&riff), static_cast<CTagBlock*>(&mp4),
                     static_cast<CTagBlock*>(&flac), static_cast<CTagBlock*>(&ogg),
                     static_cast<CTagBlock*>(&asf) }) {
                CTagFieldList* f = b->GetFields();
                if (!f)
                    continue;
                for (int i = 0; i < f->GetFieldCount(); ++i) {
                    const TagField field = f->GetField(i);
                    QVERIFY(field.length > 0);
                    QVERIFY(field.data);
                }
                f->RemoveField(0);
                f->AddText(-1, kTagTitle, 5, U"T");
                f->AddBinary(-1, kTagPicture, cover.size(), cover.constData());
                b->Write();
                b->GetUnmappedItemCount();
                b->ClearUnmappedItems();
                f->ClearFields();
                b->Write();
            }
        }
        CMemoryTagStream memory(bytes.data(), bytes.size());
        CAudioTagFile file;
        if (file.Open(&memory) == 0) {
            for (int i = 0; i < file.GetFieldCount(); ++i)
                QVERIFY(file.GetField(i).data);
            file.ClearFields();
            file.Write();
        }
    }

    QStringList writeSources() const
    {
        QStringList files;
        for (const QString& path : corpusFiles({ "*" })) {
            if (!path.endsWith(".LGPL") && !path.endsWith(".md"))
                files << path;
        }
        return files;
    }

    static int mainBlockFieldCount(const QString& path)
    {
        CAudioTagFile file;
        const std::u32string name = TagTestFiles::u32(path);
        if (file.Open(reinterpret_cast<const wchar_t*>(name.c_str())) != 0)
            return -1;
        return file.GetFieldCount();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(corpusFiles({ "*" }).size() > 100,
            qPrintable("TagLib's sample files missing in " + TagTestFiles::corpusDir()));
        // The program's write on a copy of every sample file up front, so that the decoded
        // audio of the files it takes, before and after, comes from a few ffmpeg runs; the
        // rows below write their own copies and find these digests by name and content.
        QVERIFY(QDir(m_dir.path()).mkdir("prepared"));
        const auto fields
            = TagTestFiles::programFields(TagTestFiles::read(TagTestFiles::fixture("cover.jpg")));
        QStringList digests;
        for (const QString& source : writeSources()) {
            const QString path = m_dir.filePath("prepared/" + QFileInfo(source).fileName());
            QVERIFY(QFile::copy(source, path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            if (TagTestFiles::programWrite(path, fields) == 0)
                digests << source << path;
        }
        AudioDigests::remember(digests);
    }

    // Corpus files that decode, that do not (no audio; a broken header), that decode with
    // errors, and one that ffmpeg names in an error it survives: the batch gives what ffmpeg
    // on each file alone gives.
    void batchDigestsAgreeWithSingleRuns()
    {
        QStringList paths;
        for (const char* name :
            { "no-tags.flac", "005411.id3", "garbage.mp3", "mac-390-hdr.ape", "tagged.wv", "alaw.wav" })
            paths << TagTestFiles::corpusFile(name);
        const QVector<QByteArray> batch = AudioDigests::batch(paths);
        int decoded = 0;
        for (int i = 0; i < paths.size(); ++i) {
            QCOMPARE(batch[i], TagTestFiles::audioMd5(paths[i]));
            decoded += batch[i].isEmpty() ? 0 : 1;
        }
        // Both kinds are there.
        QVERIFY(decoded > 0 && decoded < paths.size());
    }

    void programWrite_data()
    {
        QTest::addColumn<QString>("source");
        const QStringList files = writeSources();
        for (const QString& path : files)
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        // A test function with a _data function and no rows ends the whole run with a fatal error.
        if (files.isEmpty())
            QTest::newRow("no sample files") << TagTestFiles::corpusDir() + "/*";
    }

    void programWrite()
    {
        QFETCH(QString, source);
        QVERIFY(TagTestFiles::require(source));
        const QString path = m_dir.filePath(QFileInfo(source).fileName());
        QFile::remove(path);
        QVERIFY(QFile::copy(source, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray original = TagTestFiles::read(path);
        const auto fields
            = TagTestFiles::programFields(TagTestFiles::read(TagTestFiles::fixture("cover.jpg")));
        const int r = TagTestFiles::programWrite(path, fields);
        if (r != 0) {
            QCOMPARE(TagTestFiles::read(path), original);
            return;
        }
        const QByteArray once = TagTestFiles::read(path);
        // The source's decoded audio (the bytes this copy had before the write).
        QCOMPARE(TagTestFiles::read(source), original);
        const QByteArray audio = AudioDigests::lookup(source);
        // All fields read back: eight texts, and the cover where the format holds pictures.
        const int count = mainBlockFieldCount(path);
        QVERIFY2(count == 8 || count == 9, qPrintable(QString::number(count)));
        // MPEG and APE streams may end in a cut frame that decodes differently without the
        // tags after it; the tag blocks' own tests compare those bytes exactly.
        const bool framed = path.endsWith(".mp3") || path.endsWith(".ape") || path.endsWith(".aac");
        if (!audio.isEmpty()) {
            const QByteArray after = AudioDigests::lookup(path);
            if (framed)
                QVERIFY(!after.isEmpty());
            else
                QCOMPARE(after, audio);
        }
        QCOMPARE(TagTestFiles::programWrite(path, fields), 0);
        QCOMPARE(TagTestFiles::read(path), once);
    }

    void truncatedFiles()
    {
        for (const QString& path : corpusFiles(
                 { "*.wav", "*.m4a", "*.m4v", "*.3g2", "*.mp4", "*.ogg", "*.oga", "*.flac", "*.wma" })) {
            const QByteArray bytes = TagTestFiles::read(path);
            const int step = qMax(1, bytes.size() / 61);
            for (int length = 0; length < bytes.size(); length += step)
                exercise(bytes.left(length));
        }
    }

    void randomBytes()
    {
        std::mt19937 random(20261212);
        const QList<QByteArray> heads = { QByteArray("RIFF\xff\xff\0\0WAVE", 12),
            QByteArray("\0\0\0\x14"
                       "ftypM4A \0\0\0\0\0\0\0\x10moov",
                24),
            QByteArray("fLaC\0\0\0\x22", 8),
            QByteArray("OggS\0\x02", 6) + QByteArray(20, '\0') + QByteArray("\x01\x1e\x01vorbis", 9),
            QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c")
                + QByteArray("\xff\x0f\0\0\0\0\0\0\x05\0\0\0\x01\x02", 14) };
        for (int round = 0; round < 500; ++round) {
            QByteArray bytes(int(random() % 6000), '\0');
            for (char& c : bytes)
                c = char(random() % 4 == 0 ? random() : random() % 8);
            bytes.prepend(heads[round % heads.size()]);
            exercise(bytes);
        }
    }

    void mutatedFiles()
    {
        std::mt19937 random(4242);
        for (const char* fixture : { "audio.wav", "audio.m4a", "tags_moov_first.m4a", "audio.ogg",
                 "tags_pictures.flac", "audio.wma" }) {
            const QByteArray original = TagTestFiles::read(TagTestFiles::fixture(fixture)).left(16384);
            QVERIFY(!original.isEmpty());
            for (int round = 0; round < 120; ++round) {
                QByteArray bytes = original;
                for (int k = 0; k < 1 + int(random() % 8); ++k)
                    bytes[int(random() % uint32_t(bytes.size()))] = char(random());
                exercise(bytes);
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_AudioTagFileCorpus)
#include "tst_AudioTagFileCorpus.moc"
