#include "AudioDigests.h"
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "COggVorbisTagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

// The Vorbis comment header of Ogg files: pages laid out anew, later pages renumbered, checked
// page by page by an independent walker and by ogginfo.
class tst_COggVorbisTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Checks every page: capture pattern, CRC, sequence numbers without gaps per stream, and
    // granule -1 on pages where no packet ends. Prints "ok <pages>" or the first fault.
    static QString pageScript() { return TagTestFiles::script("ogg_check_pages.py"); }

    // Writes a copy of an Ogg Vorbis file whose comment header packet is left out (a damaged
    // stream that decoders refuse): argv[1] source, argv[2] target.
    static QString stripScript() { return TagTestFiles::script("ogg_strip_comment.py"); }

    // Writes a copy of an Ogg Vorbis file whose first audio page is merged into the page that
    // ends the setup header, as some muxers do: argv[1] source, argv[2] target.
    static QString mergeScript() { return TagTestFiles::script("ogg_merge_first_audio_page.py"); }

    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    static int rewrite(const QString& path, const std::function<void(COggVorbisTagBlock&)>& change)
    {
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        COggVorbisTagBlock block(&stream, &result);
        if (result < 0)
            return -2;
        change(block);
        return block.Write();
    }

    static QString pages(const QString& path)
    {
        bool ok = false;
        return TagTestFiles::mutagen(pageScript(), path, &ok).trimmed();
    }

    static bool ogginfoIsQuiet(const QString& path, QString* out)
    {
        int code = -1;
        *out = QString::fromUtf8(TestEnv::run("ogginfo", { path }, &code));
        return code == 0 && !out->contains("WARNING") && !out->contains("Hole") && !out->contains("ERROR");
    }

    // A title and a big cover in place of every field.
    static void grow(COggVorbisTagBlock& b)
    {
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        b.GetFields()->ClearFields();
        b.GetFields()->AddText(5, kTagTitle, 5, U"Grown");
        b.GetFields()->AddBinary(5, kTagPicture, cover.size(), cover.constData());
    }

    static void shrink(COggVorbisTagBlock& b)
    {
        b.GetFields()->ClearFields();
        b.GetFields()->AddText(5, kTagTitle, 5, U"Small");
    }

private slots:
    // The fixture and the states of growingAndShrinkingTheComment's file, made here under its
    // name and digested in one ffmpeg run; the functions find the digests by name and content.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QStringList digests = { TagTestFiles::fixture("audio.ogg") };
        for (const char* stage : { "before", "grown", "small" }) {
            QVERIFY(QDir(m_dir.path()).mkdir(stage));
            digests << copy(TagTestFiles::fixture("audio.ogg"), QString(stage) + "/grow.ogg");
        }
        QCOMPARE(rewrite(digests[2], grow), 0);
        QCOMPARE(rewrite(digests[3], grow), 0);
        QCOMPARE(rewrite(digests[3], shrink), 0);
        AudioDigests::remember(digests);
    }

    void growingAndShrinkingTheComment()
    {
        const QString path = copy(TagTestFiles::fixture("audio.ogg"), "grow.ogg");
        QVERIFY(pages(path).startsWith("ok"));
        const QByteArray audio = AudioDigests::lookup(path);
        // The comment now spans several pages; later pages are renumbered.
        QCOMPARE(rewrite(path, grow), 0);
        QString check = pages(path);
        QVERIFY2(check.startsWith("ok"), qPrintable(check));
        QString info;
        QVERIFY2(ogginfoIsQuiet(path, &info), qPrintable(info));
        QCOMPARE(AudioDigests::lookup(path), audio);
        QString errors;
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));
        bool ok = false;
        const QString title = TagTestFiles::mutagen(TagTestFiles::script("ogg_title.py"), path, &ok);
        QCOMPARE(title.trimmed(), QString("Grown"));
        const QByteArray grown = TagTestFiles::read(path);
        QCOMPARE(rewrite(path, grow), 0);
        QCOMPARE(TagTestFiles::read(path), grown);

        QCOMPARE(rewrite(path, shrink), 0);
        check = pages(path);
        QVERIFY2(check.startsWith("ok"), qPrintable(check));
        QVERIFY2(ogginfoIsQuiet(path, &info), qPrintable(info));
        QCOMPARE(AudioDigests::lookup(path), audio);
    }

    void vendorAndUnknownEntriesSurvive()
    {
        const QString path = copy(TagTestFiles::fixture("audio.ogg"), "vendor.ogg");
        bool ok = false;
        TagTestFiles::mutagen(TagTestFiles::script("ogg_long_vendor.py"), path, &ok);
        QVERIFY(ok);
        QCOMPARE(rewrite(path,
                     [](COggVorbisTagBlock& b) { b.GetFields()->AddText(5, kTagArtist, 5, U"Someone"); }),
            0);
        const QString out = TagTestFiles::mutagen(TagTestFiles::script("ogg_read_vendor.py"), path, &ok);
        QVERIFY(ok);
        QCOMPARE(out.trimmed(), QString("100 bar Someone"));
        QVERIFY(pages(path).startsWith("ok"));
    }

    void aMissingCommentHeaderIsInserted()
    {
        const QString source = TagTestFiles::fixture("audio.ogg");
        const QString path = m_dir.filePath("nocomment.ogg");
        QFile::remove(path);
        int code = -1;
        const QByteArray out = TestEnv::run("/usr/bin/python3", { stripScript(), source, path }, &code);
        QVERIFY2(code == 0, out.constData());
        QString info;
        QVERIFY(!ogginfoIsQuiet(path, &info));
        const QByteArray before = TagTestFiles::read(path);
        // Nothing to write and no comment header: nothing changes.
        QCOMPARE(rewrite(path, [](COggVorbisTagBlock&) {}), 1);
        QCOMPARE(TagTestFiles::read(path), before);
        QCOMPARE(rewrite(path,
                     [](COggVorbisTagBlock& b) { b.GetFields()->AddText(5, kTagTitle, 5, U"Inserted"); }),
            0);
        QVERIFY2(ogginfoIsQuiet(path, &info), qPrintable(info));
        const QString check = pages(path);
        QVERIFY2(check.startsWith("ok"), qPrintable(check));
        QCOMPARE(TagTestFiles::audioMd5(path), AudioDigests::lookup(source));
        bool ok = false;
        const QString title = TagTestFiles::mutagen(TagTestFiles::script("ogg_title.py"), path, &ok);
        QCOMPARE(title.trimmed(), QString("Inserted"));
    }

    void audioOnTheSetupPageKeepsItsGranule()
    {
        const QString source = TagTestFiles::fixture("audio.ogg");
        const QString path = m_dir.filePath("merged.ogg");
        QFile::remove(path);
        int code = -1;
        const QByteArray out = TestEnv::run("/usr/bin/python3", { mergeScript(), source, path }, &code);
        QVERIFY2(code == 0, out.constData());
        const QByteArray audio = TagTestFiles::audioMd5(path);
        QCOMPARE(audio, AudioDigests::lookup(source));
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        QCOMPARE(rewrite(path,
                     [&cover](COggVorbisTagBlock& b) {
                         b.GetFields()->AddText(5, kTagArtist, 5, U"Merged");
                         b.GetFields()->AddBinary(5, kTagPicture, cover.size(), cover.constData());
                     }),
            0);
        // The audio packets that shared the page now have one of their own, with its granule.
        QString info;
        QVERIFY2(ogginfoIsQuiet(path, &info), qPrintable(info));
        const QString check = pages(path);
        QVERIFY2(check.startsWith("ok"), qPrintable(check));
        QCOMPARE(TagTestFiles::audioMd5(path), audio);
        QString errors;
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));
    }

    void otherCodecsAndLateStreamsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("opus") << TagTestFiles::read(TagTestFiles::fixture("tags_opus.ogg"));
        QTest::newRow("ogg flac") << TagTestFiles::read(TagTestFiles::fixture("tags_flac.ogg"));
        QTest::newRow("OggS after 4096 bytes")
            << QByteArray(4097, 'j') + TagTestFiles::read(TagTestFiles::fixture("audio.ogg"));
    }

    void otherCodecsAndLateStreamsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        CMemoryTagStream memory(bytes.data(), bytes.size());
        int result = 0;
        COggVorbisTagBlock block(&memory, &result);
        QCOMPARE(result, -1);
    }

    void findsTheStreamBehindAnId3Tag()
    {
        QByteArray bytes = QByteArray("ID3\x03\0\0\0\0\0\x0a", 10) + QByteArray(10, '\0')
            + QByteArray(100, 'j') + TagTestFiles::read(TagTestFiles::fixture("audio.ogg"));
        CMemoryTagStream memory(bytes.data(), bytes.size());
        int result = -1;
        COggVorbisTagBlock block(&memory, &result);
        QCOMPARE(result, 0);
        QCOMPARE(block.GetFields()->GetFieldCount(), 1);
        QCOMPARE(TagTestFiles::text(block.GetFields()->GetField(0)), QString("Ogg Title"));
    }
};

QTEST_GUILESS_MAIN(tst_COggVorbisTagBlock)
#include "tst_COggVorbisTagBlock.moc"
