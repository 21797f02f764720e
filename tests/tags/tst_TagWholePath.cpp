/*
 * Writes tags into copies of fixture and corpus files and compares the result with what other
 * programs read from it. initTestCase first builds each needed state of a file in numbered folders
 * and hands the paths to AudioDigests::remember. The test functions then repeat the same writes on
 * files of the same name directly in m_dir and look the digests up. The two halves must stay in
 * step: a changed name, field list or order of writes in a test function needs the same change in
 * initTestCase.
 */
#include "AudioDigests.h"
#include "CFileTagStream.h"
#include "CId3v1TagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

// The write the program makes after a conversion, on real mp3, aac and ape files, checked with
// mutagen and ffprobe, with the decoded audio unchanged.
class tst_TagWholePath : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString id3Script() { return TagTestFiles::script("id3_read.py"); }

    static QString apeScript() { return TagTestFiles::script("ape_read.py"); }

    static QString md5Hex(const QByteArray& b)
    {
        return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
    }

    // A 300 KB cover with a title.
    static std::vector<TagTestFiles::Field> bigCoverFields()
    {
        return { { 0, "Big", {} }, { 9, {}, TagTestFiles::pngBytes(300 * 1024) } };
    }

    // Puts a fresh, writable copy into m_dir and returns its path, or an empty string when the
    // copy fails. The name matters where a digest is looked up later, as it has to be the one
    // staged in initTestCase.
    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        // QFile::copy does not overwrite, so a file left under this name would make it fail.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        // QFile::copy carries the source's permissions over; a read-only source would give a copy
        // that cannot be tagged.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    struct Row
    {
        const char* tag;
        QString source;
        QString name;
    };

    // Shared by initTestCase and programWrite_data, so a new row gets its digests staged and its
    // test run together. Names must be unique, and the suffix must fit the content: programWrite
    // takes the APE branch for names ending in ".ape", so "apev1.mp3" is still checked as ID3.
    static QList<Row> rows()
    {
        return {
            { "plain mp3", TagTestFiles::fixture("tags_sine.mp3"), "plain.mp3" },
            { "mp3 with id3v2.3 and cover", TagTestFiles::fixture("audio_tags.mp3"), "tagged.mp3" },
            { "plain aac", TagTestFiles::fixture("tags_sine.aac"), "plain.aac" },
            { "mp3 with ape and id3v1", TagTestFiles::corpusFile("ape-id3v1.mp3"), "apev1.mp3" },
            { "mp3 with ape and id3v2", TagTestFiles::corpusFile("ape-id3v2.mp3"), "apev2.mp3" },
            { "ape", TagTestFiles::corpusFile("mac-399.ape"), "plain.ape" },
            { "tagged ape", TagTestFiles::corpusFile("mac-399-tagged.ape"), "tagged.ape" },
            { "ape with id3v2", TagTestFiles::corpusFile("mac-399-id3v2.ape"), "id3v2.ape" },
        };
    }

    // A copy of source named name in its own folder for the n-th stage of a file's writes.
    QString stage(const QString& source, const QString& name, int n)
    {
        // The states of one file differ by folder and not by name, since the digests are found by
        // name: "plain.mp3" becomes stage0/plain.mp3 and stage1/plain.mp3.
        const QString folder = QStringLiteral("stage%1").arg(n);
        QDir(m_dir.path()).mkpath(folder);
        const QString target = m_dir.filePath(folder + '/' + name);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Writes an ID3v1 tag through the block class itself instead of writeProgramFields. Returns
    // the first non-zero AddText result, else the result of Write. initTestCase and
    // id3v1ForOtherReaders both call it, so the two files get the same tag.
    static int writeId3v1(const QString& path)
    {
        // Declared before the stream and so destroyed after it, which keeps the pointer passed
        // below valid for the stream's whole life.
        const std::u32string p = TagTestFiles::u32(path);
        int result = -1;
        CFileTagStream stream(p.c_str(), 1, &result);
        CId3v1TagBlock v1(&stream, &result);
        CTagFieldList* f = v1.GetFields();
        // The braced list is evaluated in full, left to right, before the loop looks at a result,
        // so a failed field does not stop the later ones from being tried. The comment is 28
        // characters long, the most ID3v1.1 holds beside a track number; of "7/10" just the 7 is
        // expected back.
        for (int r : { f->AddText(0, kTagComment, 5, U"A comment of exactly 28 char"),
                 f->AddText(0, kTagTitle, 5, U"Espa\u00F1a"), f->AddText(0, kTagArtist, 5, U"Stra\u00DFe"),
                 f->AddText(0, kTagTrack, 5, U"7/10"), f->AddText(0, kTagGenre, 5, U"Jazz") }) {
            if (r != 0)
                return r;
        }
        return v1.Write();
    }

private slots:
    // Every file whose decoded audio a function below checks, in every state it checks it in,
    // made here and digested in a few ffmpeg runs; the functions make their own files and find
    // the digests by name and content.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QStringList digests;
        const auto fields
            = TagTestFiles::programFields(TagTestFiles::read(TagTestFiles::fixture("cover.jpg")));
        for (const Row& row : rows()) {
            // Stage 0 stays as copied and gives the "before" digest; stage 1, the last in the
            // list, gets the program's fields and gives the "after" digest.
            digests << stage(row.source, row.name, 0) << stage(row.source, row.name, 1);
            QCOMPARE(TagTestFiles::writeProgramFields(digests.last(), fields), 0);
        }
        const QString tagged = TagTestFiles::fixture("audio_tags.mp3");
        // Three states for largeCoverOnLongerFile: untouched, with the big cover, and with the
        // cover replaced by a short title.
        digests << stage(tagged, "big.mp3", 0) << stage(tagged, "big.mp3", 1) << stage(tagged, "big.mp3", 2);
        // Stage 2 goes through both writes in the order the test makes them, because its bytes
        // have to match the test's file after the second one.
        QCOMPARE(TagTestFiles::writeProgramFields(digests.last(), bigCoverFields()), 0);
        QCOMPARE(TagTestFiles::writeProgramFields(digests.last(), { { 0, "Small", {} } }), 0);
        // Stage 1 stops after the cover. The eight rows gave 16 paths, so the list now holds 19
        // and size() - 2 is index 17, the middle one of the three just added.
        QCOMPARE(TagTestFiles::writeProgramFields(digests[digests.size() - 2], bigCoverFields()), 0);
        const QString sine = TagTestFiles::fixture("tags_sine.mp3");
        digests << stage(sine, "v1.mp3", 0) << stage(sine, "v1.mp3", 1);
        QCOMPARE(writeId3v1(digests.last()), 0);
        // Has to come after the last write: the digests belong to the bytes a file has at this
        // point.
        AudioDigests::remember(digests);
    }

    void programWrite_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        for (const Row& row : rows())
            QTest::newRow(row.tag) << row.source << row.name;
    }

    // Runs one row through a write, an audio comparison, two independent tag readers and a second
    // write. It makes the same write as stage 1 in initTestCase.
    void programWrite()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        const QString path = copy(source, name);
        QVERIFY(!path.isEmpty());
        const bool ape = name.endsWith(".ape");
        const QByteArray before = AudioDigests::lookup(path);
        // Without this check two empty digests would compare equal below and prove nothing.
        QVERIFY(!before.isEmpty());

        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        // The start of a JPEG. It also fails for an empty read, and the ID3 branch below relies on
        // the type when it expects "image/jpeg".
        QVERIFY(cover.startsWith("\xff\xd8"));
        const auto fields = TagTestFiles::programFields(cover);
        QCOMPARE(TagTestFiles::writeProgramFields(path, fields), 0);
        const QByteArray once = TagTestFiles::read(path);

        // The audio decodes to the same samples.
        QCOMPARE(AudioDigests::lookup(path), before);

        // ffprobe reads the tags.
        bool ok = false;
        const QStringList tags = TagTestFiles::ffprobeTags(path, &ok);
        QVERIFY(ok);
        // Indexes 0, 1 and 6 are the title, artist and comment, so these checks depend on the
        // order in which programFields lists them. The full tag list is printed on failure.
        QVERIFY2(tags.contains("title=" + fields[0].text), qPrintable(tags.join('|')));
        QVERIFY(tags.contains("artist=" + fields[1].text));
        QVERIFY(tags.contains("album=The Album"));
        QVERIFY(tags.contains("genre=Jazz"));
        QVERIFY(tags.contains("track=4/9"));
        QVERIFY(tags.contains("copyright=(c) Us"));

        // mutagen reads every field back.
        const QString script = ape ? apeScript() : id3Script();
        const QString out = TagTestFiles::mutagen(script, path, &ok);
        QVERIFY2(ok, qPrintable(out));
        // Output that is not JSON gives an empty object; each value then reads as an empty string
        // or 0 and the comparisons fail.
        const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
        if (ape) {
            QCOMPARE(o.value("Title").toString(), fields[0].text);
            QCOMPARE(o.value("Artist").toString(), fields[1].text);
            QCOMPARE(o.value("Album").toString(), QStringLiteral("The Album"));
            QCOMPARE(o.value("Genre").toString(), QStringLiteral("Jazz"));
            QCOMPARE(o.value("Year").toString(), QStringLiteral("2021"));
            QCOMPARE(o.value("Track").toString(), QStringLiteral("4/9"));
            QCOMPARE(o.value("Comment").toString(), fields[6].text);
            QCOMPARE(o.value("Copyright").toString(), QStringLiteral("(c) Us"));
            // The picture is compared by the MD5 of its bytes. Here the digest stands alone, while
            // the APIC value below has the MIME type in front of it.
            QCOMPARE(o.value("Cover Art (front)").toString(), md5Hex(cover));
        } else {
            // The tag must come out as ID3v2.3, which is also why the year is looked for in TYER,
            // a frame that 2.4 replaced.
            QCOMPARE(o.value("version").toInt(), 3);
            QCOMPARE(o.value("TIT2").toString(), fields[0].text);
            QCOMPARE(o.value("TPE1").toString(), fields[1].text);
            QCOMPARE(o.value("TALB").toString(), QStringLiteral("The Album"));
            QCOMPARE(o.value("TCON").toString(), QStringLiteral("Jazz"));
            QCOMPARE(o.value("TYER").toString(), QStringLiteral("2021"));
            QCOMPARE(o.value("TRCK").toString(), QStringLiteral("4/9"));
            QCOMPARE(o.value("TCOP").toString(), QStringLiteral("(c) Us"));
            QCOMPARE(o.value("COMM").toString(), fields[6].text);
            // A COMM frame carries a three-letter language code; its length is checked, not which
            // language it names.
            QCOMPARE(o.value("COMMlang").toString().size(), 3);
            QCOMPARE(o.value("APIC").toString(), "image/jpeg " + md5Hex(cover));
        }

        // The same fields again leave the file byte-identical.
        QCOMPARE(TagTestFiles::writeProgramFields(path, fields), 0);
        QCOMPARE(TagTestFiles::read(path), once);
    }

    // Compares whole files and no decoded audio, so "bare.mp3" needs no stage in initTestCase.
    void clearingEverythingLeavesTheBareAudio()
    {
        const QString path = copy(TagTestFiles::fixture("tags_sine.mp3"), "bare.mp3");
        const QByteArray original = TagTestFiles::read(path);
        QCOMPARE(TagTestFiles::writeProgramFields(path,
                     TagTestFiles::programFields(TagTestFiles::read(TagTestFiles::fixture("cover.png")))),
            0);
        // Shows that the first write did change the file; otherwise a write that does nothing
        // would pass the last comparison.
        QVERIFY(TagTestFiles::read(path) != original);
        // An empty field list asks for the tag to be removed, not for the file to be left alone.
        QCOMPARE(TagTestFiles::writeProgramFields(path, {}), 0);
        QCOMPARE(TagTestFiles::read(path), original);
    }

    void largeCoverOnLongerFile()
    {
        // A 300 KB cover moves the whole file through the region moves more than once.
        const QString path = copy(TagTestFiles::fixture("audio_tags.mp3"), "big.mp3");
        const QByteArray before = AudioDigests::lookup(path);
        // bigCoverFields builds its picture anew on each call, so the MD5 check below needs
        // pngBytes to return the same bytes every time.
        const QByteArray cover = bigCoverFields()[1].bytes;
        QCOMPARE(TagTestFiles::writeProgramFields(path, bigCoverFields()), 0);
        QCOMPARE(AudioDigests::lookup(path), before);
        bool ok = false;
        const QString out = TagTestFiles::mutagen(id3Script(), path, &ok);
        QVERIFY(ok);
        const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
        QCOMPARE(o.value("APIC").toString(), "image/png " + md5Hex(cover));
        // Takes the file from the big tag to a small one, so the audio is moved back as well. This
        // is the state staged as stage2/big.mp3.
        QCOMPARE(TagTestFiles::writeProgramFields(path, { { 0, "Small", {} } }), 0);
        QCOMPARE(AudioDigests::lookup(path), before);
    }

    // Frames and items the library does not map, written by mutagen into a 2.4 tag and an APE
    // tag, are still there for mutagen after our rewrite.
    void unmappedItemsSurviveForOtherReaders()
    {
        const QString mp3 = copy(TagTestFiles::fixture("tags_sine.mp3"), "carried.mp3");
        bool ok = false;
        QString out = TagTestFiles::mutagen(TagTestFiles::script("id3_write_unmapped.py"), mp3, &ok);
        QVERIFY2(ok, qPrintable(out));
        // Only a title is passed, so the other values expected below can come from nowhere but the
        // tag mutagen wrote.
        QCOMPARE(TagTestFiles::writeProgramFields(mp3, { { 0, "New", {} } }), 0);
        out = TagTestFiles::mutagen(TagTestFiles::script("id3_read_unmapped.py"), mp3, &ok);
        QVERIFY2(ok, qPrintable(out));
        QCOMPARE(out.trimmed(), QString::fromUtf8("3 New -6.20 dB \xc3\xa9 000102"));

        const QString ape = copy(TagTestFiles::corpusFile("mac-399.ape"), "carried.ape");
        out = TagTestFiles::mutagen(TagTestFiles::script("ape_write_unmapped.py"), ape, &ok);
        QVERIFY2(ok, qPrintable(out));
        QCOMPARE(TagTestFiles::writeProgramFields(ape, { { 0, "New", {} } }), 0);
        out = TagTestFiles::mutagen(TagTestFiles::script("ape_read_unmapped.py"), ape, &ok);
        QVERIFY2(ok, qPrintable(out));
        QCOMPARE(out.trimmed(), QStringLiteral("New -3.00 dB"));
    }

    // ID3v1 as other readers decode it (Latin-1): Western text the GBK table lacks is kept as
    // CP1252, and a track leaves the comment its 28 bytes.
    void id3v1ForOtherReaders()
    {
        // Has to be named "v1.mp3", the name under which initTestCase staged the untouched and the
        // tagged state.
        const QString path = copy(TagTestFiles::fixture("tags_sine.mp3"), "v1.mp3");
        const QByteArray before = AudioDigests::lookup(path);
        QCOMPARE(writeId3v1(path), 0);
        QCOMPARE(AudioDigests::lookup(path), before);
        bool ok = false;
        const QString out
            = TagTestFiles::mutagen(TagTestFiles::script("id3_read_program_fields.py"), path, &ok);
        QVERIFY2(ok, qPrintable(out));
        // The literal is split after \xb1 and \x9f because a hex escape takes in every hex digit
        // that follows: "\xb1a" would be read as one escape. Joined, it reads
        // España|Straße|7|Jazz.
        QCOMPARE(out.split('\n').value(0),
            QString::fromUtf8("Espa\xc3\xb1"
                              "a|Stra\xc3\x9f"
                              "e|7|Jazz"));
        QCOMPARE(out.split('\n').value(1), QStringLiteral("A comment of exactly 28 char"));
        const QStringList tags = TagTestFiles::ffprobeTags(path, &ok);
        QVERIFY(ok);
        QVERIFY2(tags.contains("comment=A comment of exactly 28 char"), qPrintable(tags.join('|')));
        QVERIFY(tags.contains("genre=Jazz"));
        QVERIFY(tags.contains("track=7"));
    }
};

QTEST_GUILESS_MAIN(tst_TagWholePath)
#include "tst_TagWholePath.moc"
