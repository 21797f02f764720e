/*
 * Runs the tag file through its public interface on real files of each kind in a table, then
 * through the cases around it: detection of the kind, refused files, field numbering over several
 * tags, and faults in the middle of a write. initTestCase writes a copy of every row's file up
 * front and collects the audio digests in one batch, which the row tests look up later. The fault
 * test counts the stream operations of a good write and then repeats that write with a failure at
 * each of them in turn.
 */
#include "AudioDigests.h"
#include "CAudioTagFile.h"
#include "CFileTagStream.h"
#include "CTagBlock.h"
#include "CTagFieldList.h"
#include "FaultTagStream.h"
#include "IAudioTagFile.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// The tag file as the program uses it, on every kind of file it writes: all nine program fields
// land in the file's main tag, TagLib and a second reader (mutagen, or exiftool for RIFF INFO)
// agree on them, the decoded audio is unchanged and the file still plays to the end.
class tst_CAudioTagFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set in initTestCase and used by the tests as the cover to write and to expect, so no test
    // may run without it.
    QByteArray m_cover;

    // Replaces an earlier file of that name, since QFile::copy does not overwrite, and makes the
    // copy writable even if the source is read-only. An empty result means that the copy failed.
    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    static QString mutagenScript() { return TagTestFiles::script("read_tags.py"); }

    // The object that the mutagen script must print for a file holding the program's fields. The
    // cover stands in it as the MD5 of its bytes, because JSON cannot hold the image itself.
    QJsonObject expected(bool withCover) const
    {
        QJsonObject o;
        for (const TagTestFiles::Field& f : TagTestFiles::programFields(QByteArray())) {
            // Indexed by field id, so the texts must have the ids 0 to 7 in this order.
            // programFields gets an empty cover here and the cover is added separately below, as
            // its id has no entry in this table.
            static const char* const kNames[]
                = { "title", "artist", "album", "genre", "year", "track", "comment", "copyright" };
            o.insert(QLatin1String(kNames[f.id]), f.text);
        }
        if (withCover)
            o.insert(QStringLiteral("cover"), TagTestFiles::md5Hex(m_cover));
        return o;
    }

    // The cast relies on wchar_t being 32 bits wide, like char32_t. The pointer is valid only
    // during the call, because the string is a local.
    static int openPath(IAudioTagFile* file, const QString& path)
    {
        const std::u32string name = TagTestFiles::u32(path);
        return file->Open(reinterpret_cast<const wchar_t*>(name.c_str()));
    }

    // The record points into storage and does not own the text, so storage must live as long as
    // the record is in use; taking a non-const reference keeps temporaries out. The length is in
    // bytes: "Title" has 5 characters and gives 20.
    static TagField text(int block, int id, std::u32string& storage)
    {
        return TagField { block, id, kTagKindText, int(storage.size() * 4), &storage[0] };
    }

    // type is the number that GetFileType must return for the file. The extension in name matters
    // too, as it decides which kind is tried first.
    struct Row
    {
        const char* tag;
        QString source;
        QString name;
        int type;
    };

    // Names must differ between rows: initTestCase copies all files before any digest is made, so
    // a repeated name would replace the earlier row's copies.
    static QList<Row> rows()
    {
        return {
            { "wav", "audio.wav", "out.wav", 0 },
            { "wav with ID3 chunks and two INFO lists", TagTestFiles::corpusFile("duplicate_tags.wav"),
                "duplicate.wav", 0 },
            { "wma", "audio.wma", "out.wma", 1 },
            { "mp3", "audio_tags.mp3", "out.mp3", 2 },
            { "aac", "tags_sine.aac", "out.aac", 3 },
            { "m4a, mdat first", "audio.m4a", "out.m4a", 4 },
            { "m4a, moov first", "tags_moov_first.m4a", "first.m4a", 4 },
            { "mp4 video with chapters", "h264_aac.mp4", "video.mp4", 4 },
            { "ogg", "audio.ogg", "out.ogg", 5 },
            { "flac with padding", "tags_padded.flac", "padded.flac", 7 },
            { "flac without padding", "tags_bare.flac", "bare.flac", 7 },
            { "flac with seek table and pictures", "tags_pictures.flac", "pictures.flac", 7 },
        };
    }

    // A path that starts with a slash is taken as it is, as for the corpus file; anything else is
    // the name of a fixture.
    static QString sourcePath(const QString& source)
    {
        return source.startsWith('/') ? source : TagTestFiles::fixture(source);
    }

private slots:
    // Every row's file before and after the program's write, made here under the row's name
    // and digested in a few ffmpeg runs; the rows make their own files and find the digests
    // by name and content.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        QVERIFY(m_cover.size() > 100);
        QDir dir(m_dir.path());
        QVERIFY(dir.mkdir("before") && dir.mkdir("after"));
        QStringList digests;
        for (const Row& row : rows()) {
            // Both copies carry the row's file name and differ only in their folder, because the
            // digests are later found by name and content. The "before" copy stays as the source
            // was.
            const QString before = copy(sourcePath(row.source), "before/" + row.name);
            const QString after = copy(sourcePath(row.source), "after/" + row.name);
            QVERIFY(!before.isEmpty() && !after.isEmpty());
            QCOMPARE(TagTestFiles::programWrite(after, TagTestFiles::programFields(m_cover)), 0);
            digests << before << after;
        }
        AudioDigests::remember(digests);
    }

    void programWriteEveryKind_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        for (const Row& row : rows())
            QTest::newRow(row.tag) << row.source << row.name << row.type;
    }

    void programWriteEveryKind()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(int, type);
        const QString path = copy(sourcePath(source), name);
        QVERIFY(!path.isEmpty());
        // Must come before the write: the same path with its new content leads to another digest,
        // which is fetched near the end of the test and compared with this one.
        const QByteArray audioBefore = AudioDigests::lookup(path);
        QVERIFY(!audioBefore.isEmpty());

        {
            // The block ends the file's life before programWrite opens the same path again.
            // Objects from CreateAudioTagFile go back through DestroyAudioTagFile, hence the
            // custom deleter.
            std::unique_ptr<IAudioTagFile, void (*)(IAudioTagFile*)> file(
                CreateAudioTagFile(), DestroyAudioTagFile);
            QCOMPARE(openPath(file.get(), path), 0);
            QCOMPARE(file->GetFileType(), type);
        }
        const auto fields = TagTestFiles::programFields(m_cover);
        QCOMPARE(TagTestFiles::programWrite(path, fields), 0);
        // Kept for the last check, which writes the same fields a second time and expects these
        // bytes again.
        const QByteArray once = TagTestFiles::read(path);

        // TagLib.
        bool ok = false;
        const QStringList lines = type == 3 ? QStringList() : TagTestFiles::taglib(path, &ok);
        QVERIFY(ok || type == 3);
        const QJsonObject want = expected(true);
        const QStringList keys
            = { "TITLE", "ARTIST", "ALBUM", "GENRE", "DATE", "TRACKNUMBER", "COMMENT", "COPYRIGHT" };
        const QStringList names
            = { "title", "artist", "album", "genre", "year", "track", "comment", "copyright" };
        const bool riff = type == 0;
        // TagLib has no ADTS reader.
        for (int i = 0; i < keys.size() && type != 3; ++i) {
            // Starts as the value that was written and is cut down where TagLib reports less: a
            // track "3/12" would be expected as "3".
            QString value = want.value(names[i]).toString();
            // TagLib keeps the RIFF track as a number only.
            if (riff && keys[i] == "TRACKNUMBER")
                value = value.section('/', 0, 0);
            // ... and lists no RIFF copyright (exiftool checks it below).
            if (riff && keys[i] == "COPYRIGHT")
                continue;
            const QString line = keys[i] + "=" + value;
            QVERIFY2(lines.contains(line), qPrintable(line + " not in " + lines.join(" | ")));
        }
        if (!riff && type != 3) {
            // The first picture TagLib lists is the cover (other pictures of the file went).
            QVERIFY2(
                lines.contains(QString("PICTURE=%1").arg(m_cover.size())), qPrintable(lines.join(" | ")));
            // Exactly one picture may be left, so a picture that the source already had must not
            // survive next to the new cover.
            QCOMPARE(lines.filter("PICTURE=").size(), 1);
        }

        // The second reader.
        if (riff) {
            int code = -1;
            const QByteArray json = TestEnv::run("exiftool",
                { "-j", "-charset", "riff=utf8", "-RIFF:Title", "-RIFF:Artist", "-RIFF:Product",
                    "-RIFF:Genre", "-RIFF:DateCreated", "-RIFF:Comment", "-RIFF:Copyright", path },
                &code);
            QCOMPARE(code, 0);
            const QJsonObject o = QJsonDocument::fromJson(json).array().at(0).toObject();
            // RIFF INFO names some fields differently: the album is read as Product and the year
            // as DateCreated.
            QCOMPARE(o.value("Title").toString(), want.value("title").toString());
            QCOMPARE(o.value("Artist").toString(), want.value("artist").toString());
            QCOMPARE(o.value("Product").toString(), want.value("album").toString());
            QCOMPARE(o.value("Genre").toString(), want.value("genre").toString());
            // exiftool prints a year as a JSON number, for which QJsonValue::toString would give
            // an empty string. The way through QVariant turns number and text alike into text.
            QCOMPARE(o.value("DateCreated").toVariant().toString(), want.value("year").toString());
            // exiftool has no name for IPRT; ffprobe reads it.
            const QStringList probe = TagTestFiles::ffprobeTags(path, &ok);
            QVERIFY(probe.contains("track=" + want.value("track").toString()));
            QCOMPARE(o.value("Comment").toString(), want.value("comment").toString());
            QCOMPARE(o.value("Copyright").toString(), want.value("copyright").toString());
        } else {
            const QString out = TagTestFiles::mutagen(mutagenScript(), path, &ok);
            QVERIFY2(ok, qPrintable(out));
            // Whole objects are compared, so a field too many fails the test just as a missing or
            // wrong one does.
            QCOMPARE(QJsonDocument::fromJson(out.toUtf8()).object(), want);
        }
        int code = -1;
        // Title tags are requested from the format and from the streams, because ffprobe reports
        // Ogg tags on the stream and those of most other kinds on the format. The check starts at
        // the "=", as the case of the key differs between formats.
        const QString probe = QString::fromUtf8(TestEnv::run("ffprobe",
            { "-v", "error", "-show_entries", "format_tags=title:stream_tags=title", "-of", "default=nw=1",
                path },
            &code));
        QCOMPARE(code, 0);
        QVERIFY2(probe.contains("=" + want.value("title").toString()), qPrintable(probe));

        if (type == 7) {
            // The decoder's own check, and STREAMINFO still first.
            int code = -1;
            TestEnv::run("flac", { "-s", "-t", path }, &code);
            QCOMPARE(code, 0);
            const QByteArray list = TestEnv::run("metaflac", { "--list", path }, &code);
            QCOMPARE(code, 0);
            QVERIFY(list.indexOf("(STREAMINFO)") < list.indexOf("(VORBIS_COMMENT)"));
        } else if (type == 5) {
            int code = -1;
            const QByteArray info = TestEnv::run("ogginfo", { path }, &code);
            QCOMPARE(code, 0);
            // Warnings count as failures too, since ogginfo can report a flaw in the stream as a
            // mere warning.
            QVERIFY2(!info.contains("WARNING") && !info.contains("ERROR"), info.constData());
        }
        // The path is the one looked up at the start, but the file now has the content of the
        // "after" copy, so this is the digest of the written file.
        QCOMPARE(AudioDigests::lookup(path), audioBefore);
        QString errors;
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));

        // The same fields again leave the file as it is.
        QCOMPARE(TagTestFiles::programWrite(path, fields), 0);
        QVERIFY(TagTestFiles::read(path) == once);
    }

    void extensionDecidesFirstAndCaseDoesNotMatter()
    {
        const QString mp3 = copy(TagTestFiles::fixture("tags_sine.mp3"), "upper.MP3");
        std::unique_ptr<IAudioTagFile, void (*)(IAudioTagFile*)> file(
            CreateAudioTagFile(), DestroyAudioTagFile);
        // The same object is opened again and again in this test, so each Open also has to replace
        // what the one before it left.
        QCOMPARE(openPath(file.get(), mp3), 0);
        QCOMPARE(file->GetFileType(), 2);
        // A WAV named .mp3: no MPEG audio in it, so the other kinds are tried.
        const QString wav = copy(TagTestFiles::fixture("audio.wav"), "wave.mp3");
        QCOMPARE(openPath(file.get(), wav), 0);
        QCOMPARE(file->GetFileType(), 0);
        const QString unknown = copy(TagTestFiles::fixture("cover.png"), "picture.flac");
        const QByteArray before = TagTestFiles::read(unknown);
        // The file before this one was a WAV of type 0. A failed open must not leave that state
        // behind, so type, count, field access, write and clear all have to report that nothing is
        // open.
        QCOMPARE(openPath(file.get(), unknown), -1);
        QCOMPARE(file->GetFileType(), -1);
        QCOMPARE(file->GetFieldCount(), -1);
        QVERIFY(file->GetField(0).data == nullptr);
        QCOMPARE(file->Write(), -1);
        QCOMPARE(file->ClearFields(), -1);
        QVERIFY(TagTestFiles::read(unknown) == before);
        QCOMPARE(openPath(file.get(), m_dir.filePath("missing.mp3")), -1);
        // MPEG frames inside a file named .wav that is no RIFF WAVE (RF64 here): not taken for
        // an mp3, whose ID3v2 tag in front would break it.
        const QString rf64 = m_dir.filePath("frames.wav");
        // Twelve bytes shaped like a RIFF WAVE header, with RF64 as the first four, followed by a
        // complete mp3.
        QByteArray bytes = "RF64" + QByteArray(4, '\xff') + "WAVE"
            + TagTestFiles::read(TagTestFiles::fixture("tags_sine.mp3"));
        QVERIFY(TagTestFiles::write(rf64, bytes));
        QCOMPARE(openPath(file.get(), rf64), -1);
        // The same bytes under the name .mp3 are accepted, so the refusal above comes from the
        // extension and not from the content.
        QVERIFY(TagTestFiles::write(m_dir.filePath("frames.mp3"), bytes));
        QCOMPARE(openPath(file.get(), m_dir.filePath("frames.mp3")), 0);
        // Null must be accepted; getting past this call is the whole check.
        DestroyAudioTagFile(nullptr);
    }

    void refusedFilesAreLeftUntouched_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("opus") << "tags_opus.ogg";
        QTest::newRow("ogg flac") << "tags_flac.ogg";
        QTest::newRow("fragmented m4a") << "tags_fragmented.m4a";
    }

    void refusedFilesAreLeftUntouched()
    {
        QFETCH(QString, source);
        // Only the extension is kept, "tags_opus.ogg" becoming "other.ogg", because the extension
        // decides which kind is tried first.
        const QString path
            = copy(TagTestFiles::fixture(source), "other" + source.mid(source.lastIndexOf('.')));
        const QByteArray before = TagTestFiles::read(path);
        // The write must report -1, and the comparison after it shows that nothing was changed
        // before the refusal.
        QCOMPARE(TagTestFiles::programWrite(path, TagTestFiles::programFields(m_cover)), -1);
        QVERIFY(TagTestFiles::read(path) == before);
    }

    void fieldNumberingAndMainBlock()
    {
        // An mp3 with ID3v2, APE and ID3v1: ID3v2 fields first, then APE, then ID3v1.
        const QString path = copy(TagTestFiles::corpusFile("ape-id3v1.mp3"), "three.mp3");
        std::unique_ptr<IAudioTagFile, void (*)(IAudioTagFile*)> file(
            CreateAudioTagFile(), DestroyAudioTagFile);
        QCOMPARE(openPath(file.get(), path), 0);
        auto* tagFile = static_cast<CAudioTagFile*>(file.get());
        std::u32string title = U"Title";
        // Added before the three counts are taken, so that they include this title.
        QCOMPARE(file->AddField(text(-1, kTagTitle, title)), 0);
        const int v2 = tagFile->GetBlock(kTagSlotId3v2)->GetFields()->GetFieldCount();
        const int ape = tagFile->GetBlock(kTagSlotApe)->GetFields()->GetFieldCount();
        const int v1 = tagFile->GetBlock(kTagSlotId3v1)->GetFields()->GetFieldCount();
        QVERIFY(v2 >= 1 && ape >= 1 && v1 >= 1);
        // The file's index runs through the blocks one after another. With counts of 2, 3 and 4,
        // index 0 is in ID3v2, 2 is the first in APE, 5 the first in ID3v1, and 9 is past the end
        // and gives a field without data.
        QCOMPARE(file->GetFieldCount(), v2 + ape + v1);
        QCOMPARE(file->GetField(0).block, int(kTagSlotId3v2));
        QCOMPARE(file->GetField(v2).block, int(kTagSlotApe));
        QCOMPARE(file->GetField(v2 + ape).block, int(kTagSlotId3v1));
        QVERIFY(file->GetField(v2 + ape + v1).data == nullptr);
        // A record naming another block than the one holding the index is refused.
        QCOMPARE(file->SetField(0, text(kTagSlotApe, kTagTitle, title)), -1);
        QCOMPARE(file->SetField(0, text(kTagSlotId3v2, kTagTitle, title)), 0);
        // Neither block number can be used on an mp3: 9 is refused, and so is RIFF INFO, although
        // it is the block of another kind of file.
        QCOMPARE(file->AddField(text(9, kTagTitle, title)), -1);
        QCOMPARE(file->AddField(text(kTagSlotRiffInfo, kTagTitle, title)), -1);

        // Clearing every field and writing removes all three tags.
        QCOMPARE(file->ClearFields(), 0);
        QCOMPARE(file->Write(), 0);
        file->Close();
        const QByteArray after = TagTestFiles::read(path);
        QVERIFY(!after.startsWith("ID3"));
        QVERIFY(!after.contains("APETAGEX"));
        // An ID3v1 tag fills the last 128 bytes of a file and begins with "TAG", so this is the
        // one place to look.
        QVERIFY(after.mid(after.size() - 128, 3) != "TAG");
        QCOMPARE(openPath(file.get(), path), 0);
        QCOMPARE(file->GetFieldCount(), 0);
    }

    void id3v24ChaptersSurviveTheProgramWrite()
    {
        // The program clears every field; chapters are no tags and stay, rewritten for ID3v2.3.
        const QString path = copy(TagTestFiles::corpusFile("toc_many_children.mp3"), "chapters.mp3");
        const QString script = TagTestFiles::script("id3_chapters.py");
        bool ok = false;
        const QString before = TagTestFiles::mutagen(script, path, &ok).trimmed();
        QVERIFY(ok);
        QCOMPARE(before, QString("129 129 toplevel toc 100 Marker 1"));
        QCOMPARE(TagTestFiles::programWrite(path, TagTestFiles::programFields(m_cover)), 0);
        // The script's output must be exactly what it was for the source file, whose chapters were
        // read before the write.
        QCOMPARE(TagTestFiles::mutagen(script, path, &ok).trimmed(), before);
        const QString version = TagTestFiles::mutagen(TagTestFiles::script("id3_version.py"), path, &ok);
        QCOMPARE(version.trimmed(), QString("(2, 3, 0)"));
    }

    void addFieldGoesToTheNativeBlockOfFlac()
    {
        const QString path = copy(TagTestFiles::fixture("tags_padded.flac"), "native.flac");
        std::unique_ptr<IAudioTagFile, void (*)(IAudioTagFile*)> file(
            CreateAudioTagFile(), DestroyAudioTagFile);
        QCOMPARE(openPath(file.get(), path), 0);
        std::u32string artist = U"Someone";
        QCOMPARE(file->AddField(text(-1, kTagArtist, artist)), 0);
        // A new field goes to the end of its block, and here it is also the last of the whole
        // file. Its block number shows where a field added with block -1 ended up.
        const TagField last = file->GetField(file->GetFieldCount() - 1);
        QCOMPARE(last.id, int(kTagArtist));
        QCOMPARE(last.block, int(kTagSlotFlac));
    }

    // A failing block in a write of several: the call fails and the file is as before, for a
    // fault at every read or write along the way.
    void multiBlockWriteIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("mp3 with ID3v2, APE and ID3v1")
            << TagTestFiles::corpusFile("ape-id3v1.mp3") << "multi.mp3";
        QTest::newRow("flac gaining ID3v2 and ID3v1")
            << TagTestFiles::fixture("tags_padded.flac") << "multi.flac";
    }

    // A run without a fault first counts the stream operations and records the expected file. Then
    // each operation of the change fails once, always starting from the original bytes. A call
    // that reports -1 must leave the original, one that reports 0 the complete new file; a mixture
    // of both is never accepted.
    void multiBlockWriteIsAllOrNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        const QString path = m_dir.filePath(name);
        const QByteArray original = TagTestFiles::read(source);
        const std::u32string p = TagTestFiles::u32(path);
        const bool flac = name.endsWith(".flac");
        // Every run makes the identical change, otherwise the operation numbers of the counting
        // run would not fit the faulty ones. Three blocks receive fields, so a fault can strike
        // after one of them has been written and the earlier part must be undone.
        auto change = [flac](IAudioTagFile* file) {
            std::u32string title = U"A title long enough to grow every tag of the file";
            std::u32string album = U"An album";
            file->ClearFields();
            for (int slot :
                { int(kTagSlotId3v1), int(kTagSlotId3v2), flac ? int(kTagSlotFlac) : int(kTagSlotApe) }) {
                file->AddField(text(slot, kTagTitle, title));
                file->AddField(text(slot, kTagAlbum, album));
            }
            return file->Write();
        };
        QVERIFY(TagTestFiles::write(path, original));
        int openOperations = 0, operations = 0;
        {
            int result = -1;
            CFileTagStream stream(p.c_str(), 1, &result);
            // With 0 as the operation to fail, the wrapper only counts.
            FaultTagStream counting(&stream, 0);
            CAudioTagFile file;
            QCOMPARE(file.Open(&counting), 0);
            // Opening reads through the same stream. Its operations are taken off here and added
            // back in the loop, so that faults hit only the change: with 40 for the open and 25
            // for the change, operations 41 to 65 fail in turn.
            openOperations = counting.operations();
            QCOMPARE(change(&file), 0);
            operations = counting.operations() - openOperations;
        }
        const QByteArray expectedBytes = TagTestFiles::read(path);
        // If the change left the bytes as they were, the comparisons with the original in the loop
        // would prove nothing.
        QVERIFY(expectedBytes != original);
        QVERIFY(operations > 10);
        int lateFaults = 0;
        for (int failAt = 1; failAt <= operations; ++failAt) {
            QVERIFY(TagTestFiles::write(path, original));
            int result = -1;
            CFileTagStream stream(p.c_str(), 1, &result);
            FaultTagStream faulty(&stream, openOperations + failAt);
            CAudioTagFile file;
            QCOMPARE(file.Open(&faulty), 0);
            const int r = change(&file);
            // Confirms that the planned fault really happened; without it a run that never reached
            // the operation would pass as a good one.
            QVERIFY(faulty.failed());
            const QByteArray after = TagTestFiles::read(path);
            // A fault while re-reading the blocks after a complete write leaves the new file.
            if (r == 0) {
                QVERIFY2(after == expectedBytes,
                    qPrintable(QString("fault %1 of %2 reported as success").arg(failAt).arg(operations)));
                ++lateFaults;
                continue;
            }
            QCOMPARE(r, -1);
            QVERIFY2(after == original,
                qPrintable(QString("fault %1 of %2 left the file changed").arg(failAt).arg(operations)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_CAudioTagFile)
#include "tst_CAudioTagFile.moc"
