/*
 * Rewrites the comment header of Ogg Vorbis files through COggVorbisTagBlock and checks the result
 * with independent readers. The tests that write first put a copied or script-built file into
 * m_dir, change it through rewrite(), then look at it from several sides: the Python page walker
 * behind pages(), ogginfo, mutagen, and the md5 of the decoded audio, which a tag write must leave
 * unchanged. Two Python scripts derive unusual page layouts from the plain fixture. The last two
 * tests write nothing: they construct the block over a CMemoryTagStream and look at the
 * constructor's result and the fields it has read.
 */
#include "CFileTagStream.h"
#include "CMemoryTagStream.h"
#include "COggVorbisTagBlock.h"
#include "CTagFieldList.h"
#include "TagTestFiles.h"
#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

// The Vorbis comment header of Ogg files: pages laid out anew, later pages renumbered, checked
// page by page by an independent walker and by ogginfo.
class TestOggVorbisTagBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Checks every page: capture pattern, CRC, sequence numbers without gaps per stream, and
    // granule -1 on pages where no packet ends. Prints "ok <pages>" or the first fault.
    static const char* pageScript()
    {
        // The checksum covers the whole page with its own field, bytes 22 to 25, set to zero, so
        // the script blanks them in a copy before it compares. A lacing value below 255 ends a
        // packet; a page whose values are all 255 therefore finishes none and has to carry granule
        // -1. Faults leave with exit status 0 as well, so a caller has to read the printed text
        // and not the status.
        return "import sys, struct\n"
               "d = open(sys.argv[1], 'rb').read()\n"
               "table = []\n"
               "for i in range(256):\n"
               "    r = i << 24\n"
               "    for _ in range(8):\n"
               "        r = ((r << 1) ^ 0x04c11db7) if r & 0x80000000 else (r << 1)\n"
               "    table.append(r & 0xffffffff)\n"
               "def crc(b):\n"
               "    c = 0\n"
               "    for x in b: c = ((c << 8) & 0xffffffff) ^ table[((c >> 24) ^ x) & 0xff]\n"
               "    return c\n"
               "at = 0; pages = 0; seq = {}\n"
               "while at < len(d):\n"
               "    if d[at:at+4] != b'OggS': print('no page at', at); sys.exit(0)\n"
               "    flags, granule, serial, number, check, n = struct.unpack('<BqIIIB', d[at+5:at+27])\n"
               "    lacing = d[at+27:at+27+n]\n"
               "    size = 27 + n + sum(lacing)\n"
               "    page = bytearray(d[at:at+size]); page[22:26] = b'\\0\\0\\0\\0'\n"
               "    if crc(page) != check: print('crc', number); sys.exit(0)\n"
               "    if serial in seq and number != seq[serial] + 1: print('sequence', serial, number); "
               "sys.exit(0)\n"
               "    seq[serial] = number\n"
               "    if all(l == 255 for l in lacing) and granule != -1: print('granule', number, granule); "
               "sys.exit(0)\n"
               "    at += size; pages += 1\n"
               "print('ok', pages)\n";
    }

    // The start of both rewriting scripts: argv[1] source and argv[2] target, the page checksum crc(),
    // and the source's pages as [header, lacing values, body].
    static const char* oggPages()
    {
        // A page is a 27 byte header, whose last byte counts the lacing values, then those values,
        // then a body as long as their sum. With lacing 255, 255, 90 the body has 600 bytes and
        // the page 27 + 3 + 600 = 630. The header is kept as a bytearray and the lacing as a list
        // because the scripts appended to this one change them in place.
        return "import sys, struct\n"
               "src, dst = sys.argv[1], sys.argv[2]\n"
               "d = open(src, 'rb').read()\n"
               "table = []\n"
               "for i in range(256):\n"
               "    r = i << 24\n"
               "    for _ in range(8):\n"
               "        r = ((r << 1) ^ 0x04c11db7) if r & 0x80000000 else (r << 1)\n"
               "    table.append(r & 0xffffffff)\n"
               "def crc(b):\n"
               "    c = 0\n"
               "    for x in b: c = ((c << 8) & 0xffffffff) ^ table[((c >> 24) ^ x) & 0xff]\n"
               "    return c\n"
               "pages = []\n"
               "at = 0\n"
               "while at < len(d):\n"
               "    n = d[at+26]\n"
               "    lacing = list(d[at+27:at+27+n])\n"
               "    size = 27 + n + sum(lacing)\n"
               "    pages.append([bytearray(d[at:at+27]), lacing, d[at+27+n:at+size]])\n"
               "    at += size\n";
    }

    // Writes a copy of an Ogg Vorbis file whose comment header packet is left out (a damaged
    // stream that decoders refuse): argv[1] source, argv[2] target.
    static QByteArray stripScript()
    {
        // The setup packet is laid out again from page 1 on. Its lacing is one 255 for each full
        // 255 bytes plus the remainder, which is written even when it is 0, since a packet only
        // ends at a value below 255: 510 bytes give 255, 255, 0. A page holds at most 255 lacing
        // values, so a longer packet continues on further pages with flag 1. Later pages shift by
        // delta: if the old headers filled pages 1 and 2 and the setup now fits on page 1, seq
        // ends at 2 and delta is 2 - 3 = -1. Each changed page gets a new checksum.
        return QByteArray(oggPages())
            + "# Packets of the header pages (one logical stream): id on page 0, comment and setup after.\n"
              "packets, cur, headerPages = [], b'', 0\n"
              "for i, (h, lacing, body) in enumerate(pages[1:], 1):\n"
              "    pos = 0\n"
              "    for l in lacing:\n"
              "        cur += body[pos:pos+l]; pos += l\n"
              "        if l < 255: packets.append(cur); cur = b''\n"
              "    if len(packets) >= 2:\n"
              "        headerPages = i\n"
              "        break\n"
              "assert packets[0][:7] == b'\\x03vorbis' and packets[1][:7] == b'\\x05vorbis' and cur == b''\n"
              "setup = packets[1]\n"
              "def page(template, seq, flags, granule, lacing, body):\n"
              "    h = bytearray(template)\n"
              "    h[5] = flags\n"
              "    h[6:14] = struct.pack('<q', granule)\n"
              "    h[18:22] = struct.pack('<I', seq)\n"
              "    h[22:26] = b'\\0\\0\\0\\0'\n"
              "    h[26] = len(lacing)\n"
              "    raw = bytes(h) + bytes(lacing) + body\n"
              "    c = crc(raw)\n"
              "    return raw[:22] + struct.pack('<I', c) + raw[26:]\n"
              "out = bytearray()\n"
              "h0, l0, b0 = pages[0]\n"
              "out += bytes(h0) + bytes(l0) + b0\n"
              "lac = [255] * (len(setup) // 255) + [len(setup) % 255]\n"
              "seq = 1\n"
              "chunks = [lac[i:i+255] for i in range(0, len(lac), 255)]\n"
              "pos = 0\n"
              "for k, c in enumerate(chunks):\n"
              "    n = sum(c)\n"
              "    ends = any(x < 255 for x in c)\n"
              "    out += page(h0, seq, 1 if k else 0, 0 if ends else -1, c, setup[pos:pos+n])\n"
              "    pos += n; seq += 1\n"
              "delta = seq - (headerPages + 1)\n"
              "for h, lacing, body in pages[headerPages+1:]:\n"
              "    number = struct.unpack('<I', h[18:22])[0] + delta\n"
              "    granule = struct.unpack('<q', h[6:14])[0]\n"
              "    out += page(h, number, h[5], granule, lacing, body)\n"
              "open(dst, 'wb').write(out)\n";
    }

    // Writes a copy of an Ogg Vorbis file whose first audio page is merged into the page that
    // ends the setup header, as some muxers do: argv[1] source, argv[2] target.
    static QByteArray mergeScript()
    {
        // Three packets have ended once identification, comment and setup are complete, which
        // marks the page to extend. The assertion stops the script when the joined page would need
        // more than 255 lacing values or when the next page starts with a continued packet. The
        // header page takes over the granule of the audio page because that page's last packet now
        // ends on it. One page is gone, so the numbers after it drop by one and the checksums are
        // computed anew.
        return QByteArray(oggPages())
            + "# The page on which the third header packet ends.\n"
              "count, last = 0, None\n"
              "for i, (h, lacing, body) in enumerate(pages):\n"
              "    count += sum(1 for l in lacing if l < 255)\n"
              "    if count >= 3:\n"
              "        last = i\n"
              "        break\n"
              "nxt = pages[last + 1]\n"
              "assert len(pages[last][1]) + len(nxt[1]) <= 255 and not (nxt[0][5] & 1)\n"
              "# The first audio page's packets move onto the end of the header page, with its granule.\n"
              "pages[last][1] += nxt[1]\n"
              "pages[last][2] += nxt[2]\n"
              "pages[last][0][6:14] = nxt[0][6:14]\n"
              "del pages[last + 1]\n"
              "out = bytearray()\n"
              "for i, (h, lacing, body) in enumerate(pages):\n"
              "    h = bytearray(h)\n"
              "    if i > last:\n"
              "        h[18:22] = struct.pack('<I', struct.unpack('<I', h[18:22])[0] - 1)\n"
              "    h[22:26] = b'\\0\\0\\0\\0'\n"
              "    h[26] = len(lacing)\n"
              "    raw = bytes(h) + bytes(lacing) + body\n"
              "    out += raw[:22] + struct.pack('<I', crc(raw)) + raw[26:]\n"
              "open(dst, 'wb').write(out)\n";
    }

    // Gives each test a private file that it may change, and returns an empty string when the copy
    // fails.
    QString copy(const QString& source, const QString& name)
    {
        const QString target = m_dir.filePath(name);
        // QFile::copy() does not overwrite, so an older target has to go first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return QString();
        // The copy takes over the permissions of its source; a read-only fixture would otherwise
        // give a file that cannot be opened for writing.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Opens the file, lets the callback edit the block's fields and writes. The result is -2 when
    // the block reports a negative result on construction, which keeps that case apart from what
    // Write() returns: the tests here expect 0 after a change and 1 when there was nothing to
    // write. The block works on the stream by pointer, so the stream is declared first and
    // destroyed last.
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

    // The exit flag is ignored on purpose: the script reports a fault as text, and its callers
    // test for the prefix "ok".
    static QString pages(const QString& path)
    {
        bool ok = false;
        return TagTestFiles::mutagen(pageScript(), path, &ok).trimmed();
    }

    // Needs both a zero exit status and an output without the three words. The code starts at -1,
    // so a run that never sets it does not count as quiet. The output goes to the caller for the
    // failure message.
    static bool ogginfoIsQuiet(const QString& path, QString* out)
    {
        int code = -1;
        *out = QString::fromUtf8(TestEnv::run("ogginfo", { path }, &code));
        return code == 0 && !out->contains("WARNING") && !out->contains("Hole") && !out->contains("ERROR");
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Takes one file through a large comment, the same comment again and a small one, so pages are
    // first added and then removed. The md5 is taken before the first write and serves as the
    // reference for both directions.
    void growingAndShrinkingTheComment()
    {
        const QString path = copy(TagTestFiles::fixture("audio.ogg"), "grow.ogg");
        // Makes sure the walker accepts the untouched file, so that a later fault comes from the
        // write.
        QVERIFY(pages(path).startsWith("ok"));
        const QByteArray audio = TagTestFiles::audioMd5(path);
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        // Clearing first makes the change repeatable: a second run ends with the same two fields
        // instead of adding another title and cover.
        auto grow = [&cover](COggVorbisTagBlock& b) {
            b.GetFields()->ClearFields();
            b.GetFields()->AddText(5, kTagTitle, 5, U"Grown");
            b.GetFields()->AddBinary(5, kTagPicture, cover.size(), cover.constData());
        };
        // The comment now spans several pages; later pages are renumbered.
        QCOMPARE(rewrite(path, grow), 0);
        QString check = pages(path);
        QVERIFY2(check.startsWith("ok"), qPrintable(check));
        QString info;
        QVERIFY2(ogginfoIsQuiet(path, &info), qPrintable(info));
        QCOMPARE(TagTestFiles::audioMd5(path), audio);
        QString errors;
        // Decoding to the end without a message is a separate demand from the equal md5, as a
        // decoder may complain and still deliver its samples.
        QVERIFY2(TagTestFiles::playsCleanly(path, &errors), qPrintable(errors));
        bool ok = false;
        const QString title = TagTestFiles::mutagen("import sys\nfrom mutagen.oggvorbis import "
                                                    "OggVorbis\nprint(OggVorbis(sys.argv[1])['title'][0])\n",
            path, &ok);
        QCOMPARE(title.trimmed(), QString("Grown"));
        const QByteArray grown = TagTestFiles::read(path);
        // Writing the same fields again has to give the same bytes, so a repeated write neither
        // grows the file nor moves its pages.
        QCOMPARE(rewrite(path, grow), 0);
        QCOMPARE(TagTestFiles::read(path), grown);

        // Without the cover the comment needs fewer pages, and the pages behind it have to be
        // numbered down without a gap.
        QCOMPARE(rewrite(path,
                     [](COggVorbisTagBlock& b) {
                         b.GetFields()->ClearFields();
                         b.GetFields()->AddText(5, kTagTitle, 5, U"Small");
                     }),
            0);
        check = pages(path);
        QVERIFY2(check.startsWith("ok"), qPrintable(check));
        QVERIFY2(ogginfoIsQuiet(path, &info), qPrintable(info));
        QCOMPARE(TagTestFiles::audioMd5(path), audio);
    }

    // The block is changed without ClearFields(), so whatever it does not know must come through
    // the write untouched: the vendor string and the key FOO.
    void vendorAndUnknownEntriesSurvive()
    {
        const QString path = copy(TagTestFiles::fixture("audio.ogg"), "vendor.ogg");
        bool ok = false;
        // mutagen plants both values beforehand. The vendor gets a length of its own, 100
        // characters, so that a replaced or shortened string shows up in the count printed below.
        TagTestFiles::mutagen("import sys\n"
                              "from mutagen.oggvorbis import OggVorbis\n"
                              "f = OggVorbis(sys.argv[1])\n"
                              "f.tags.vendor = 'V' * 100\n"
                              "f['FOO'] = 'bar'\n"
                              "f.save()\n",
            path, &ok);
        QVERIFY(ok);
        QCOMPARE(rewrite(path,
                     [](COggVorbisTagBlock& b) { b.GetFields()->AddText(5, kTagArtist, 5, U"Someone"); }),
            0);
        // Reads back with the key in lower case; Vorbis comment keys do not depend on case, so
        // this finds the entry saved as FOO.
        const QString out = TagTestFiles::mutagen("import sys\n"
                                                  "from mutagen.oggvorbis import OggVorbis\n"
                                                  "f = OggVorbis(sys.argv[1])\n"
                                                  "print(len(f.tags.vendor), f['foo'][0], f['artist'][0])\n",
            path, &ok);
        QVERIFY(ok);
        QCOMPARE(out.trimmed(), QString("100 bar Someone"));
        QVERIFY(pages(path).startsWith("ok"));
    }

    // Starts from a file that has only the identification and setup headers. The write has to put
    // a comment packet between them and renumber what follows, after which the file must decode
    // like the fixture it came from.
    void aMissingCommentHeaderIsInserted()
    {
        const QString source = TagTestFiles::fixture("audio.ogg");
        const QString path = m_dir.filePath("nocomment.ogg");
        QFile::remove(path);
        int code = -1;
        // Calls Python directly because the script takes two paths, while TagTestFiles::mutagen()
        // passes just one.
        const QByteArray out = TestEnv::run(
            "/usr/bin/python3", { "-c", QString::fromUtf8(stripScript()), source, path }, &code);
        QVERIFY2(code == 0, out.constData());
        QString info;
        // Confirms that the derived file really is damaged; otherwise the quiet ogginfo after the
        // write would prove nothing.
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
        // The reference is the source's md5, since decoders refuse the stripped file itself.
        QCOMPARE(TagTestFiles::audioMd5(path), TagTestFiles::audioMd5(source));
        bool ok = false;
        const QString title = TagTestFiles::mutagen("import sys\nfrom mutagen.oggvorbis import "
                                                    "OggVorbis\nprint(OggVorbis(sys.argv[1])['title'][0])\n",
            path, &ok);
        QCOMPARE(title.trimmed(), QString("Inserted"));
    }

    // Covers a layout where the page that ends the setup header also carries audio. Rewriting the
    // headers must not lose those packets or their granule position, which gives the time at the
    // end of the page.
    void audioOnTheSetupPageKeepsItsGranule()
    {
        const QString source = TagTestFiles::fixture("audio.ogg");
        const QString path = m_dir.filePath("merged.ogg");
        QFile::remove(path);
        int code = -1;
        const QByteArray out = TestEnv::run(
            "/usr/bin/python3", { "-c", QString::fromUtf8(mergeScript()), source, path }, &code);
        QVERIFY2(code == 0, out.constData());
        const QByteArray audio = TagTestFiles::audioMd5(path);
        // Merging pages moves packets without altering them, so equal audio here shows that the
        // script built a sound starting point.
        QCOMPARE(audio, TagTestFiles::audioMd5(source));
        const QByteArray cover = TagTestFiles::read(TagTestFiles::fixture("tags_big_cover.png"));
        // The large cover forces the headers onto more pages, so the audio behind the setup packet
        // cannot stay where it was.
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

    // The first two rows are Ogg files with another codec inside. The third is valid Vorbis that
    // begins at offset 4097, just past the 4096 bytes named in the row.
    void otherCodecsAndLateStreamsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("opus") << TagTestFiles::read(TagTestFiles::fixture("tags_opus.ogg"));
        QTest::newRow("ogg flac") << TagTestFiles::read(TagTestFiles::fixture("tags_flac.ogg"));
        QTest::newRow("OggS after 4096 bytes")
            << QByteArray(4097, 'j') + TagTestFiles::read(TagTestFiles::fixture("audio.ogg"));
    }

    // The result starts at 0, so the expected -1 can only come from the constructors. The fetched
    // array is a local declared before the stream, so its buffer stays alive as long as the stream
    // and the block use it.
    void otherCodecsAndLateStreamsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        CMemoryTagStream memory(bytes.data(), bytes.size());
        int result = 0;
        COggVorbisTagBlock block(&memory, &result);
        QCOMPARE(result, -1);
    }

    // The tag's size field says 10, so the tag takes 10 + 10 = 20 bytes; with 100 bytes of filler
    // the first page lies at offset 120. The explicit length 10 is needed because the header
    // contains zero bytes, at which a plain C string would end.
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

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestOggVorbisTagBlock)
#include "TestOggVorbisTagBlock.moc"
