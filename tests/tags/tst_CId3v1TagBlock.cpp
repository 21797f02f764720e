/*
 * Checks how CId3v1TagBlock reads and writes the 128-byte record at the end of a file. A test
 * calls open() to put chosen bytes on disk and parse them, edits the field list, calls Write(),
 * and then compares the raw record or calls Reload() to read it back as text. The path and stream
 * are members shared by the helpers, so written() refers to the file of the latest open().
 * Expected bytes are spelled out because the record has fixed offsets and no room for longer text.
 */
#include "CFileTagStream.h"
#include "CId3v1TagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

class tst_CId3v1TagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by open() and read by written(), so open() has to come first.
    QString m_path;
    // Held here because the block works on a raw pointer to it, and the block outlives the open()
    // call.
    std::unique_ptr<CFileTagStream> m_stream;

    // Writes the bytes to the test file, replacing earlier content, and parses them. The caller
    // owns the returned block and gets null when the constructor reports anything but 0. A file
    // without a record still counts as success and gives an empty field list.
    CId3v1TagBlock* open(const QByteArray& bytes)
    {
        m_path = m_dir.filePath("v1.mp3");
        TagTestFiles::write(m_path, bytes);
        const std::u32string p = TagTestFiles::u32(m_path);
        int result = -1;
        m_stream.reset(new CFileTagStream(p.c_str(), 1, &result));
        CId3v1TagBlock* block = new CId3v1TagBlock(m_stream.get(), &result);
        return result == 0 ? block : nullptr;
    }

    // Builds a record by hand: title at byte 3, comment at 97, genre at 127. Each text replaces as
    // many bytes as it has, so the size stays 128 as long as the texts fit.
    static QByteArray record(
        const QByteArray& title, const QByteArray& comment, int b125, int b126, int genre)
    {
        QByteArray r(128, '\0');
        r.replace(0, 3, "TAG");
        r.replace(3, title.size(), title);
        r.replace(97, comment.size(), comment);
        // Set after the comment, since a 30-byte comment covers bytes 97 to 126 and these two
        // values overwrite its end. A caller with a full comment has to pass its last two
        // characters here.
        r[125] = char(b125);
        r[126] = char(b126);
        r[127] = char(genre);
        return r;
    }

    // The last 128 bytes of the file, which are the record only if one was written; after a
    // removal they would be audio.
    QByteArray written() const { return TagTestFiles::read(m_path).right(128); }

    static void addText(CTagFieldList* list, int id, const QString& text)
    {
        std::u32string t = TagTestFiles::u32(text);
        // The size is in bytes, four per UTF-32 character and without a terminator, so "abcde" is
        // passed as 20. A failing QCOMPARE leaves only this helper; the calling test goes on,
        // though it is marked as failed.
        QCOMPARE(list->AddField(0, id, kTagKindText, int(t.size() * 4), &t[0]), 0);
    }

private slots:
    // The file is shorter than a record, so there is nowhere a tag could be. Writing appends one:
    // 100 + 128 = 228 bytes.
    void smallFileHasNoTagAndGetsOne()
    {
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(100, 'x')));
        QVERIFY(block);
        QCOMPARE(block->GetFields()->GetFieldCount(), 0);
        addText(block->GetFields(), kTagTitle, "T");
        QCOMPARE(block->Write(), 0);
        QCOMPARE(TagTestFiles::read(m_path).size(), 228);
        QCOMPARE(written().left(4), QByteArray("TAGT"));
    }

    void readsV11TrackAndComment()
    {
        // A zero at byte 125 followed by a nonzero byte marks v1.1: byte 126 is track 7 and the
        // comment ends after 28 bytes. Empty artist, album and year give no fields, so the four
        // are title, comment, track and genre, in that order.
        std::unique_ptr<CId3v1TagBlock> block(
            open(QByteArray(300, 'x') + record("Title  ", QByteArray(28, 'c'), 0, 7, 8)));
        CTagFieldList* f = block->GetFields();
        QCOMPARE(f->GetFieldCount(), 4);
        QCOMPARE(TagTestFiles::text(f->GetField(0)), QStringLiteral("Title  ")); // blanks stay
        QCOMPARE(TagTestFiles::text(f->GetField(1)), QString(28, 'c'));
        QCOMPARE(TagTestFiles::text(f->GetField(2)), QStringLiteral("7"));
        QCOMPARE(TagTestFiles::text(f->GetField(3)), QStringLiteral("Jazz"));
        // Here byte 125 is a letter, so the comment takes all 30 bytes and there is no track.
        // Genre 255 means none and the title is empty, which leaves one field.
        block.reset(open(QByteArray(300, 'x') + record("", QByteArray(30, 'd'), 'd', 'd', 255)));
        QCOMPARE(block->GetFields()->GetFieldCount(), 1);
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(0)), QString(30, 'd'));
    }

    void commentPaddingAndTrack()
    {
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(300, 'x')));
        addText(block->GetFields(), kTagComment, "abcde");
        QCOMPARE(block->Write(), 0);
        // The comment is filled with blanks rather than zeros, so byte 125 is not zero and the
        // record doesn't look like v1.1. Reload() gives "abcde" without the filling.
        QCOMPARE(written().mid(97, 30), QByteArray("abcde") + QByteArray(25, ' '));
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(0)), QStringLiteral("abcde"));
    }

    // With a track the comment keeps 28 bytes whatever the order of the fields.
    void trackKeepsCommentAt28Bytes_data()
    {
        QTest::addColumn<bool>("commentFirst");
        QTest::newRow("track first") << false;
        QTest::newRow("comment first") << true;
    }

    void trackKeepsCommentAt28Bytes()
    {
        QFETCH(bool, commentFirst);
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(300, 'x')));
        const QString longComment(30, 'k');
        if (commentFirst)
            addText(block->GetFields(), kTagComment, longComment);
        // Only the number before the slash has a place in the record: "5/12" is stored as 5 and
        // read back as "5".
        addText(block->GetFields(), kTagTrack, "5/12");
        if (!commentFirst)
            addText(block->GetFields(), kTagComment, longComment);
        QCOMPARE(block->Write(), 0);
        const QByteArray r = written();
        QCOMPARE(r.mid(97, 28), QByteArray(28, 'k'));
        QCOMPARE(int(r[125]), 0);
        QCOMPARE(int(r[126]), 5);
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(0)), QString(28, 'k'));
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(1)), QStringLiteral("5"));
    }

    // Names match regardless of case, so "jazz" finds index 8. A name outside the list is stored
    // as 12, the entry for Other.
    void genreIndexes()
    {
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(300, 'x')));
        addText(block->GetFields(), kTagGenre, "jazz");
        QCOMPARE(block->Write(), 0);
        QCOMPARE(int(uint8_t(written()[127])), 8);
        // Removes the first genre, so that the second Write() has only the new one to store.
        block->GetFields()->ClearFields();
        addText(block->GetFields(), kTagGenre, "Vaporwave");
        QCOMPARE(block->Write(), 0);
        QCOMPARE(int(uint8_t(written()[127])), 12);
    }

    void cutsWithoutSplittingCharacters_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("31 ascii") << QString(31, 'a') << QByteArray(30, 'a');
        // 29 ASCII bytes, then a GBK character whose first byte would be the 30th.
        QTest::newRow("gbk at the limit") << QString(29, 'a') + QString::fromUtf8("\xe5\xbc\xa0")
                                          << QByteArray(29, 'a') + QByteArray(1, '\0');
        // 15 GBK characters fill 30 bytes exactly; a 16th is dropped whole.
        QTest::newRow("gbk only") << QString(16, QChar(0x5F20)) << QByteArray("\xd5\xc5").repeated(15);
        // One ASCII byte shifts the pairs: the 15th character would need bytes 30 and 31.
        QTest::newRow("gbk shifted") << "a" + QString(15, QChar(0x5F20))
                                     << "a" + QByteArray("\xd5\xc5").repeated(14) + QByteArray(1, '\0');
        // CP1252 text (GBK lacks the sharp s) is cut at any byte.
        QTest::newRow("cp1252") << QString(29, 'a') + QString::fromUtf8("\xc3\x9f\xc3\x9f")
                                << QByteArray(29, 'a') + "\xdf";
    }

    void cutsWithoutSplittingCharacters()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, bytes);
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(300, 'x')));
        addText(block->GetFields(), kTagTitle, title);
        QCOMPARE(block->Write(), 0);
        // Compares the whole 30-byte title, so the zero filling behind a shortened text is checked
        // as well.
        QCOMPARE(written().mid(3, 30), bytes);
        QCOMPARE(block->Reload(), 0);
        // What comes back must be the beginning of the original title. Half of a two-byte
        // character at the end would decode to something else and break the match.
        QVERIFY(title.startsWith(TagTestFiles::text(block->GetFields()->GetField(0))));
    }

    void westernTextSurvives()
    {
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(300, 'x')));
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // "a" would become part of it.
        addText(block->GetFields(), kTagTitle,
            QString::fromUtf8("Espa\xc3\xb1"
                              "a"));
        addText(block->GetFields(), kTagArtist,
            QString::fromUtf8("Stra\xc3\x9f"
                              "e"));
        addText(block->GetFields(), kTagAlbum, QString::fromUtf8("caf\xc3\xa9"));
        QCOMPARE(block->Write(), 0);
        // The explicit length of 7 keeps the final zero in the comparison: six one-byte
        // characters, with ñ as 0xF1, and then the filling.
        QCOMPARE(written().mid(3, 7),
            QByteArray("Espa\xf1"
                       "a\0",
                7));
        QCOMPARE(block->Reload(), 0);
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(0)),
            QString::fromUtf8("Espa\xc3\xb1"
                              "a"));
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(1)),
            QString::fromUtf8("Stra\xc3\x9f"
                              "e"));
        QCOMPARE(TagTestFiles::text(block->GetFields()->GetField(2)), QString::fromUtf8("caf\xc3\xa9"));
    }

    void clearingRemovesTheRecord()
    {
        const QByteArray audio(300, 'x');
        std::unique_ptr<CId3v1TagBlock> block(open(audio + record("Title", "", 0, 0, 1)));
        QCOMPARE(block->GetFields()->GetFieldCount(), 2);
        block->GetFields()->ClearFields();
        // With no fields left, Write() cuts the record off and the file is the bare 300 bytes
        // again. A second call finds nothing to store or remove and returns 1 instead of 0.
        QCOMPARE(block->Write(), 0);
        QCOMPARE(TagTestFiles::read(m_path), audio);
        QCOMPARE(block->Write(), 1);
    }

    void duplicatesAndForeignIdsAreDropped()
    {
        std::unique_ptr<CId3v1TagBlock> block(open(QByteArray(300, 'x')));
        addText(block->GetFields(), kTagTitle, "One");
        addText(block->GetFields(), kTagTitle, "Two");
        addText(block->GetFields(), kTagCopyright, "C");
        QCOMPARE(block->Write(), 0);
        QCOMPARE(block->GetFields()->GetFieldCount(), 1);
        QCOMPARE(written().mid(3, 4), QByteArray("One\0", 4));
        // Nothing reaches byte 124: byte 125 is zero, so readers see an empty v1.1 comment.
        QCOMPARE(int(written()[125]), 0);
    }
};

QTEST_GUILESS_MAIN(tst_CId3v1TagBlock)
#include "tst_CId3v1TagBlock.moc"
