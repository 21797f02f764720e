/*
 * Rewrites the tags of sample files through FaultTagStream and compares the bytes on disk with the
 * states a failure may leave. A test slot picks a source file and a Rewrite, often built by
 * blockRewrite from a function that edits a field list, and hands both to runEveryFault. That
 * helper first runs the rewrite without a fault to learn the finished file and the number of
 * stream operations, then repeats it with a different operation failing each time. Sources are
 * only read; the writes go to a copy in the temporary directory, laid down afresh before each run.
 */
#include "CApeTagBlock.h"
#include "CAsfTagBlock.h"
#include "CFileTagStream.h"
#include "CFlacTagBlock.h"
#include "CId3v1TagBlock.h"
#include "CId3v2TagBlock.h"
#include "CMp4TagBlock.h"
#include "COggVorbisTagBlock.h"
#include "CRiffInfoTagBlock.h"
#include "CTagFieldList.h"
#include "FaultTagStream.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>

// A stream that fails its n-th read or write, for every n along a full rewrite (parse and
// write): the call fails and the file is untouched, or the rewrite is complete.
class tst_TagFaultInjection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds a block on the stream, changes its fields and writes; the result of the rewrite.
    using Rewrite = std::function<int(CTagStream*)>;

    // The returned function parses a new Block on whatever stream it gets, so one Rewrite can run
    // many times with no state carried over. The change is captured by value because the function
    // outlives this call.
    template <class Block> static Rewrite blockRewrite(std::function<void(CTagFieldList*)> change)
    {
        return [change](CTagStream* stream) {
            int result = -1;
            Block block(stream, &result);
            // A fault while parsing ends here, before Write could act on half-read tags. Negative
            // codes become -1, the one failure value runEveryFault accepts.
            if (result < 0)
                return -1;
            change(block.GetFields());
            return block.Write() < 0 ? -1 : 0;
        };
    }

    static void addText(CTagFieldList* list, int id, const char32_t* text) { list->AddText(-1, id, 5, text); }

    // The checks in here return from this helper only, so a slot that calls it twice still makes
    // the second call after the first has failed.
    void runEveryFault(const QString& source, const Rewrite& rewrite)
    {
        // The copy keeps the extension of the source. Each run overwrites the same file.
        const QString path = m_dir.filePath("victim" + source.mid(source.lastIndexOf('.')));
        const QByteArray original = TagTestFiles::read(source);
        QVERIFY(!original.isEmpty());
        const std::u32string p = TagTestFiles::u32(path);

        // The complete result, from a run without faults.
        QVERIFY(TagTestFiles::write(path, original));
        QByteArray expected;
        int operations = 0;
        {
            // The inner scope closes the file before the result is read. A fault number of 0 makes
            // no operation fail and leaves FaultTagStream just counting.
            int result = -1;
            CFileTagStream file(p.c_str(), 1, &result);
            FaultTagStream counting(&file, 0);
            QCOMPARE(rewrite(&counting), 0);
            operations = counting.operations();
        }
        expected = TagTestFiles::read(path);
        // A rewrite that changes nothing would make the two accepted states below the same and the
        // test empty.
        QVERIFY(expected != original);
        QVERIFY(operations > 2);

        for (int failAt = 1; failAt <= operations; ++failAt) {
            QVERIFY(TagTestFiles::write(path, original));
            int result = -1;
            CFileTagStream file(p.c_str(), 1, &result);
            FaultTagStream faulty(&file, failAt);
            const int r = rewrite(&faulty);
            // The run repeats the counting run up to the failing operation, so a fault numbered 1
            // to operations has to be reached.
            QVERIFY(faulty.failed());
            const QByteArray after = TagTestFiles::read(path);
            // Even when the finished bytes are already in place, a rewrite that met a fault has to
            // report -1.
            QVERIFY2(r == -1,
                qPrintable(QString("fault %1 of %2 reported as success").arg(failAt).arg(operations)));
            QVERIFY2(after == original || after == expected,
                qPrintable(QString("fault %1 of %2 damaged the file").arg(failAt).arg(operations)));
        }
    }

private slots:
    void id3v2GrowsWithALargeCover()
    {
        // The lambda holds its own QByteArray, so the pointer given to AddBinary stays valid
        // through Write in every run. The note in the title, U+1F3B5, lies outside the 16-bit
        // range and takes a surrogate pair in UTF-16.
        const QByteArray cover = TagTestFiles::pngBytes(300 * 1024);
        runEveryFault(
            TagTestFiles::fixture("audio_tags.mp3"), blockRewrite<CId3v2TagBlock>([cover](CTagFieldList* f) {
                f->ClearFields();
                addText(f, kTagTitle, U"Title \U0001F3B5");
                f->AddBinary(-1, kTagPicture, cover.size(), cover.constData());
            }));
    }

    void id3v2Shrinks()
    {
        runEveryFault(
            TagTestFiles::fixture("audio_tags.mp3"), blockRewrite<CId3v2TagBlock>([](CTagFieldList* f) {
                f->ClearFields();
                addText(f, kTagTitle, U"T");
            }));
    }

    void id3v2IsRemoved()
    {
        // The list stays empty, yet the file must still change, or the comparison with the
        // original in runEveryFault fails.
        runEveryFault(TagTestFiles::fixture("audio_tags.mp3"),
            blockRewrite<CId3v2TagBlock>([](CTagFieldList* f) { f->ClearFields(); }));
    }

    void id3v2IsInserted()
    {
        runEveryFault(
            TagTestFiles::fixture("tags_sine.mp3"), blockRewrite<CId3v2TagBlock>([](CTagFieldList* f) {
                addText(f, kTagArtist, U"Someone");
                addText(f, kTagComment, U"Words");
            }));
    }

    void apeGrowsBeforeId3v1()
    {
        // The ID3v1 record sits behind the APE tag at the end of the file, so the longer album
        // name cannot simply run on past the old end.
        runEveryFault(TagTestFiles::corpusFile("ape-id3v1.mp3"),
            blockRewrite<CApeTagBlock>(
                [](CTagFieldList* f) { addText(f, kTagAlbum, U"A much longer album name than before"); }));
    }

    void apeIsRemoved()
    {
        runEveryFault(TagTestFiles::corpusFile("ape-id3v1.mp3"),
            blockRewrite<CApeTagBlock>([](CTagFieldList* f) { f->ClearFields(); }));
    }

    void id3v1IsRewrittenAndRemoved()
    {
        // An ID3v1 record has a fixed 128 bytes, so a new title leaves the file size alone, while
        // the second call below takes the record away. Both calls start from the untouched sample.
        runEveryFault(
            TagTestFiles::corpusFile("ape-id3v1.mp3"), blockRewrite<CId3v1TagBlock>([](CTagFieldList* f) {
                f->ClearFields();
                addText(f, kTagTitle, U"Other");
            }));
        runEveryFault(TagTestFiles::corpusFile("ape-id3v1.mp3"),
            blockRewrite<CId3v1TagBlock>([](CTagFieldList* f) { f->ClearFields(); }));
    }

    void riffListIsAppendedAndRemoved()
    {
        runEveryFault(TagTestFiles::fixture("audio.wav"),
            blockRewrite<CRiffInfoTagBlock>([](CTagFieldList* f) { addText(f, kTagTitle, U"Title"); }));
        // Written out by hand because ClearUnmappedItems belongs to the block, and a change
        // function passed to blockRewrite sees only the field list.
        runEveryFault(TagTestFiles::fixture("audio.wav"), [](CTagStream* stream) {
            int result = -1;
            CRiffInfoTagBlock block(stream, &result);
            if (result < 0)
                return -1;
            block.GetFields()->ClearFields();
            block.ClearUnmappedItems();
            return block.Write() < 0 ? -1 : 0;
        });
    }

    void riffDropsLaterListsAndId3Chunks()
    {
        runEveryFault(TagTestFiles::corpusFile("duplicate_tags.wav"), [](CTagStream* stream) {
            int result = -1;
            CRiffInfoTagBlock block(stream, &result);
            if (result < 0)
                return -1;
            // Both clears come before the title is added; the other way round ClearFields would
            // drop it again.
            block.GetFields()->ClearFields();
            block.ClearUnmappedItems();
            addText(block.GetFields(), kTagTitle, U"Title");
            return block.Write() < 0 ? -1 : 0;
        });
    }

    void mp4GrowsInBothLayouts()
    {
        // MP4 chunk offsets count from the start of the file. When moov stands before the media
        // data, growing it shifts that data and the offsets have to follow.
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        for (const char* name : { "audio.m4a", "tags_moov_first.m4a" }) {
            runEveryFault(TagTestFiles::fixture(name), blockRewrite<CMp4TagBlock>([cover](CTagFieldList* f) {
                addText(f, kTagAlbum, U"Album");
                f->AddBinary(-1, kTagPicture, cover.size(), cover.constData());
            }));
        }
    }

    void mp4UdtaIsRemoved()
    {
        runEveryFault(TagTestFiles::fixture("tags_moov_first.m4a"),
            blockRewrite<CMp4TagBlock>([](CTagFieldList* f) { f->ClearFields(); }));
    }

    void flacFillsPaddingOrMovesTheAudio()
    {
        // FLAC padding can take up new metadata in place; where there is too little of it, the
        // audio frames behind have to move.
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        for (const char* name : { "tags_padded.flac", "tags_bare.flac", "tags_pictures.flac" }) {
            runEveryFault(TagTestFiles::fixture(name), blockRewrite<CFlacTagBlock>([cover](CTagFieldList* f) {
                addText(f, kTagArtist, U"Artist");
                f->AddBinary(-1, kTagPicture, cover.size(), cover.constData());
            }));
        }
    }

    void oggCommentGrowsOverSeveralPages()
    {
        // An Ogg page holds at most 255 segments of 255 bytes, 65025 in all, so a comment packet
        // larger than that has to continue on further pages.
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        runEveryFault(
            TagTestFiles::fixture("audio.ogg"), blockRewrite<COggVorbisTagBlock>([cover](CTagFieldList* f) {
                addText(f, kTagArtist, U"Artist");
                f->AddBinary(-1, kTagPicture, cover.size(), cover.constData());
            }));
    }

    void asfHeaderGrows()
    {
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        runEveryFault(
            TagTestFiles::fixture("audio.wma"), blockRewrite<CAsfTagBlock>([cover](CTagFieldList* f) {
                addText(f, kTagAlbum, U"Album");
                f->AddBinary(-1, kTagPicture, cover.size(), cover.constData());
            }));
    }

    void programWriteOnAPlainMp3()
    {
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("cover.jpg"));
        const auto fields = TagTestFiles::programFields(cover);
        // Capturing by reference works because runEveryFault finishes all its runs before it
        // returns. The result is passed on unchanged, so writeProgramFields itself has to return
        // -1 on a fault.
        runEveryFault(TagTestFiles::fixture("tags_sine.mp3"),
            [&fields](CTagStream* s) { return TagTestFiles::writeProgramFields(s, "mp3", fields); });
    }
};

QTEST_GUILESS_MAIN(tst_TagFaultInjection)
#include "tst_TagFaultInjection.moc"
