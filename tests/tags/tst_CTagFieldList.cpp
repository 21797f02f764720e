/*
 * Checks the field list and the static text helpers that the tag code shares. Fields go in through
 * AddField, AddText, AddTrack or AddGenre and are stored as copies, with text held as UTF-32 and
 * its length counted in bytes. The helpers expand genre references, look up genre names, parse
 * numbers, find a language code and encode text. AddText and EncodeText use the same encoding
 * numbers: 1 legacy, 2 UTF-8, 3 and 4 UTF-16 little and big endian, 5 UTF-32 and 6 a 16-bit unit
 * in a 32-bit cell; 0 asks AddText to detect the encoding.
 */
#include "CTagFieldList.h"
#include "TagTestFiles.h"

#include <QtTest/QTest>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

// The tests build their own lists and can run in any order. The language test also changes the
// locale and the environment of the process.
class tst_CTagFieldList : public QObject
{
    Q_OBJECT

private:
    static QString fieldText(const CTagFieldList& list, int index)
    {
        return TagTestFiles::text(list.GetField(index));
    }

private slots:
    void addFieldCopiesAndRecomputesTextLength()
    {
        CTagFieldList list(20);
        char32_t buffer[8] = { U'a', U'b', 0, 0, 0, 0, 0, 0 };
        // A length of zero is refused and adds nothing.
        QCOMPARE(list.AddField(0, kTagTitle, kTagKindText, 0, buffer), -1);
        QCOMPARE(list.GetFieldCount(), 0);
        QCOMPARE(list.AddField(0, kTagTitle, kTagKindText, sizeof(buffer), buffer), 0);
        // Changing the source afterwards shows that the list holds its own copy.
        buffer[0] = U'z';
        const TagField f = list.GetField(0);
        // The 32 bytes passed in hold two characters before the first zero, so the stored length
        // is 2 * 4 = 8.
        QCOMPARE(f.length, 8);
        QCOMPARE(fieldText(list, 0), QStringLiteral("ab"));
        // An index outside the list, negative or too large, gives a field with -1 in block, id and
        // kind and a null data pointer.
        const TagField empty = list.GetField(1);
        QCOMPARE(empty.block, -1);
        QCOMPARE(empty.id, -1);
        QCOMPARE(empty.kind, -1);
        QVERIFY(!empty.data);
        QCOMPARE(list.GetField(-1).id, -1);
    }

    void growsByDoubling()
    {
        CTagFieldList list(20);
        // The 21st track no longer fits the initial capacity of 20, so it doubles to 40 and the
        // earlier fields must survive the move.
        for (int i = 0; i < 21; ++i)
            QCOMPARE(list.AddTrack(0, i + 1), 0);
        QCOMPARE(list.GetCapacity(), 40);
        QCOMPARE(list.GetFieldCount(), 21);
        QCOMPARE(fieldText(list, 0), QStringLiteral("1"));
        QCOMPARE(fieldText(list, 20), QStringLiteral("21"));
        // With 21 fields the last index is 20, so 21 is already out of range.
        QCOMPARE(list.RemoveField(21), -1);
        QCOMPARE(list.RemoveField(0), 0);
        // Removing a field moves the later ones down by one index.
        QCOMPARE(fieldText(list, 0), QStringLiteral("2"));
        QCOMPARE(list.ClearFields(), 0);
        QCOMPARE(list.GetFieldCount(), 0);
    }

    void setFieldReplacesCopy()
    {
        CTagFieldList list(20);
        std::u32string a = U"one", b = U"three";
        // Lengths are in bytes: three characters of four bytes make 12, and the five of "three"
        // make 20.
        QCOMPARE(list.AddField(1, kTagTitle, kTagKindText, 12, &a[0]), 0);
        QCOMPARE(list.SetField(0, TagField { 1, kTagArtist, kTagKindText, 20, &b[0] }), 0);
        QCOMPARE(list.GetField(0).id, int(kTagArtist));
        QCOMPARE(fieldText(list, 0), QStringLiteral("three"));
        // SetField replaces and does not append: index 1 is refused while the list holds one
        // field. A zero length is refused as in AddField.
        QCOMPARE(list.SetField(1, TagField { 1, kTagArtist, kTagKindText, 20, &b[0] }), -1);
        QCOMPARE(list.SetField(0, TagField { 1, kTagArtist, kTagKindText, 0, &b[0] }), -1);
    }

    void genreExpansion_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reference") << "(17)"
                                   << "Rock";
        // A space is put between an expanded name and the text behind it.
        QTest::newRow("reference and text") << "(17)Live"
                                            << "Rock Live";
        // Two spaces are expected: the one from the input and one put in front of the expanded
        // name.
        QTest::newRow("text then reference") << "Pop (13)"
                                             << "Pop  Pop";
        // A doubled opening parenthesis stands for a literal one, so the number behind it is not
        // looked up.
        QTest::newRow("escaped parenthesis") << "((17)"
                                             << "(17)";
        QTest::newRow("remix") << "(RX)"
                               << "Remix";
        QTest::newRow("cover") << "(CR)"
                               << "Cover";
        // No digits count as number 0, which is Blues.
        QTest::newRow("empty number") << "()"
                                      << "Blues";
        QTest::newRow("letters") << "(abc)"
                                 << "(abc)";
        // A number beyond the genre table leaves the text as it was.
        QTest::newRow("too large") << "(999)"
                                   << "(999)";
        // A reference without its closing parenthesis is dropped together with the space before
        // it.
        QTest::newRow("unterminated") << "Rock (12"
                                      << "Rock";
    }

    void genreExpansion()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const std::u32string in = TagTestFiles::u32(input);
        // The expanded text is a new array that the caller frees with delete[], hence the array
        // form of unique_ptr.
        std::unique_ptr<char32_t[]> out(CTagFieldList::ExpandGenreText(in.c_str()));
        QCOMPARE(QString::fromUcs4(reinterpret_cast<const uint*>(out.get())), expected);
    }

    void genreFieldsAreExpandedOnEntry()
    {
        CTagFieldList list(20);
        std::u32string g = U"(17)";
        QCOMPARE(list.AddField(1, kTagGenre, kTagKindText, 16, &g[0]), 0);
        QCOMPARE(fieldText(list, 0), QStringLiteral("Rock"));
        // "Rock" has four characters, so 16 bytes; the terminating zero is not counted.
        QCOMPARE(list.GetField(0).length, 16);
        // The table ends at 147, so 148 is the first number refused.
        QCOMPARE(list.AddGenre(0, 148), -1);
        QCOMPARE(list.AddGenre(0, 8), 0);
        QCOMPARE(fieldText(list, 1), QStringLiteral("Jazz"));
    }

    void genreTable()
    {
        const struct
        {
            int index;
            // The unusual spellings are what the table must contain; a corrected name would fail
            // here.
            const char* name;
        } rows[] = { { 12, "Other" }, { 64, "Native US" }, { 67, "Psychadelic" }, { 85, "Bebob" },
            { 118, "Rhytmic Soul" }, { 136, "Christian Gangsta" }, { 140, "Contemporary C" },
            { 147, "Synthpop" } };
        for (const auto& row : rows)
            QCOMPARE(QString::fromUcs4(reinterpret_cast<const uint*>(CTagFieldList::GetGenreName(row.index))),
                QString::fromLatin1(row.name));
        // The search ignores case but compares the whole name, so a trailing space prevents a
        // match.
        QCOMPARE(CTagFieldList::FindGenreIndex(U"rock"), 17);
        QCOMPARE(CTagFieldList::FindGenreIndex(U"Rock "), -1);
        QCOMPARE(CTagFieldList::FindGenreIndex(nullptr), -1);
    }

    void parseNumber()
    {
        // Parsing skips leading spaces, accepts a sign and stops at the first character that is
        // not a digit, so "07/12" gives 7. Text without a number gives 0, too large a value stops
        // at the largest int, and null gives -1.
        QCOMPARE(CTagFieldList::ParseNumber(U"07/12"), 7);
        QCOMPARE(CTagFieldList::ParseNumber(U"3/12"), 3);
        QCOMPARE(CTagFieldList::ParseNumber(U"  -4x"), -4);
        QCOMPARE(CTagFieldList::ParseNumber(U"abc"), 0);
        QCOMPARE(CTagFieldList::ParseNumber(U"99999999999999"), 2147483647);
        QCOMPARE(CTagFieldList::ParseNumber(nullptr), -1);
    }

    void addTextEncodings_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("detect utf-8")
            << 0 << QByteArray("Caf\xc3\xa9") << 0 << QString::fromUtf8("Caf\xc3\xa9");
        // Not valid GBK (the last byte is an incomplete character): read as CP1252.
        QTest::newRow("detect cp1252 cafe")
            << 0 << QByteArray("caf\xe9") << 0 << QString::fromUtf8("caf\xc3\xa9");
        // F1 followed by 61 is also a well-formed GBK pair, so being valid GBK does not settle the
        // choice; the result must still be the Western text. The literal is split because the
        // letter a would be read as part of the hex escape.
        QTest::newRow("legacy n tilde") << 1
                                        << QByteArray("Espa\xf1"
                                                      "a")
                                        << 0
                                        << QString::fromUtf8("Espa\xc3\xb1"
                                                             "a");
        QTest::newRow("legacy sharp s") << 1
                                        << QByteArray("Stra\xdf"
                                                      "e!")
                                        << 0
                                        << QString::fromUtf8("Stra\xc3\x9f"
                                                             "e!");
        QTest::newRow("legacy copyright") << 1 << QByteArray("\xa9") << 0 << QString::fromUtf8("\xc2\xa9");
        QTest::newRow("legacy gbk") << 1 << QByteArray("\xd5\xc5\xc8\xfd") << 0
                                    << QString::fromUtf8("\xe5\xbc\xa0\xe4\xb8\x89");
        // Characters beyond the BMP (emoji) are valid UTF-8, not GBK pairs.
        QTest::newRow("detect four-byte utf-8")
            << 0 << QByteArray("\xf0\x9f\x98\x80") << 0 << QString::fromUtf8("\xf0\x9f\x98\x80");
        // E7 E3 could also be read as one GBK character, yet two accented letters are expected.
        QTest::newRow("legacy portuguese")
            << 1 << QByteArray("Can\xe7\xe3o") << 0 << QString::fromUtf8("Can\xc3\xa7\xc3\xa3o");
        QTest::newRow("utf-8 four-byte")
            << 2 << QByteArray("a\xf0\x9f\x98\x80") << 0 << QString::fromUtf8("a\xf0\x9f\x98\x80");
        // C3 announces a second byte that does not come. With the encoding named as UTF-8 there is
        // no fallback, so the text is refused.
        QTest::newRow("utf-8 invalid") << 2 << QByteArray("a\xc3") << -1 << QString();
        // The units D83D and DE00, stored low byte first, combine to the single character U+1F600.
        QTest::newRow("utf-16le surrogate pair")
            << 3 << QByteArray("A\0\x3d\xd8\x00\xde\0\0", 8) << 0 << QString::fromUtf8("A\xf0\x9f\x98\x80");
        QTest::newRow("utf-16be") << 4 << QByteArray("\0H\0i\0\0", 6) << 0 << QStringLiteral("Hi");
        // A high surrogate without its partner becomes U+FFFD and the text goes on; it is not an
        // error as broken UTF-8 is.
        QTest::newRow("utf-16le lone surrogate") << 3
                                                 << QByteArray("\x3d\xd8"
                                                               "A\0\0\0",
                                                        6)
                                                 << 0
                                                 << QString::fromUtf8("\xef\xbf\xbd"
                                                                      "A");
        // Each character takes four bytes, with a big-endian 16-bit unit in the first two.
        QTest::newRow("16 in 32") << 6 << QByteArray("\0A\0\0\0B\0\0\0\0\0\0", 12) << 0
                                  << QStringLiteral("AB");
        QTest::newRow("bad code") << 7 << QByteArray("x") << -1 << QString();
    }

    void addTextEncodings()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(QString, expected);
        CTagFieldList list(20);
        // AddText gets no length and reads up to a terminator, which is up to four bytes wide
        // depending on the encoding. QByteArray itself supplies one zero byte.
        bytes.append(QByteArray(4, '\0'));
        QCOMPARE(list.AddText(0, kTagTitle, encoding, bytes.constData()), result);
        QCOMPARE(list.GetFieldCount(), result == 0 ? 1 : 0);
        if (result == 0) {
            QCOMPARE(fieldText(list, 0), expected);
            // The length counts characters after decoding: the letter a and an emoji give 2 * 4 =
            // 8 bytes, although the UTF-8 input had 5. QString::size would count the emoji twice.
            QCOMPARE(list.GetField(0).length, expected.toUcs4().size() * 4);
        }
    }

    void addTextUtf32()
    {
        CTagFieldList list(20);
        QCOMPARE(list.AddText(0, kTagTitle, 5, U"\U0001F600x"), 0);
        QCOMPARE(list.GetField(0).length, 8);
        QCOMPARE(list.AddText(0, kTagTitle, 5, nullptr), -1);
    }

    void encodeText()
    {
        int length = 0;
        // Three characters: a three-byte and two four-byte ones fit a buffer of 4 bytes each.
        std::unique_ptr<uint8_t[]> utf8(CTagFieldList::EncodeText(U"\u20AC\U0001F600\U0001F601", 2, &length));
        QVERIFY(utf8);
        // 3 + 4 + 4 bytes; the terminating zero is not part of the length.
        QCOMPARE(length, 11);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(utf8.get())),
            QByteArray("\xe2\x82\xac\xf0\x9f\x98\x80\xf0\x9f\x98\x81"));
        utf8.reset(CTagFieldList::EncodeText(U"\U0001F600\U0001F601\U0001F602", 2, &length));
        QVERIFY(utf8);
        QCOMPARE(length, 12);

        // Characters above U+FFFF become surrogate pairs.
        std::unique_ptr<uint8_t[]> utf16(CTagFieldList::EncodeText(U"A\U0001F600", 3, &length));
        // Two bytes for A and four for the surrogate pair. The comparison reads 8 bytes and so
        // covers the two-byte terminator as well.
        QCOMPARE(length, 6);
        QCOMPARE(
            QByteArray(reinterpret_cast<char*>(utf16.get()), 8), QByteArray("A\0\x3d\xd8\x00\xde\0\0", 8));
        utf16.reset(CTagFieldList::EncodeText(U"A\U0001F600", 4, &length));
        QCOMPARE(
            QByteArray(reinterpret_cast<char*>(utf16.get()), 8), QByteArray("\0A\xd8\x3d\xde\x00\0\0", 8));

        // Legacy: GBK where it can, CP1252 for Western text GBK lacks.
        std::unique_ptr<uint8_t[]> legacy(CTagFieldList::EncodeText(U"\u5F20\u4E09", 1, &length));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(legacy.get())), QByteArray("\xd5\xc5\xc8\xfd"));
        legacy.reset(CTagFieldList::EncodeText(U"Espa\u00F1a Stra\u00DFe", 1, &length));
        QVERIFY(legacy);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(legacy.get())),
            QByteArray("Espa\xf1"
                       "a Stra\xdf"
                       "e"));
        // An emoji exists in neither GBK nor CP1252, so the result is null rather than text with a
        // substitute character.
        legacy.reset(CTagFieldList::EncodeText(U"\U0001F600", 1, &length));
        QVERIFY(!legacy);

        std::unique_ptr<uint8_t[]> raw(CTagFieldList::EncodeText(U"AB", 6, &length));
        QCOMPARE(
            QByteArray(reinterpret_cast<char*>(raw.get()), 12), QByteArray("\0A\0\0\0B\0\0\0\0\0\0", 12));
        // Encoding 0 means detection and makes sense for reading only, so encoding with it fails.
        // The length argument may be left out.
        QVERIFY(!CTagFieldList::EncodeText(U"x", 0));
        QVERIFY(!CTagFieldList::EncodeText(nullptr, 2));
    }

    void legacyRoundTripKeepsWesternText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cafe") << QString::fromUtf8("caf\xc3\xa9");
        QTest::newRow("n tilde") << QString::fromUtf8("\xc3\xb1");
        QTest::newRow("sharp s") << QString::fromUtf8("Stra\xc3\x9f"
                                                      "e");
        QTest::newRow("chinese") << QString::fromUtf8("\xe5\xbc\xa0\xe4\xb8\x89");
        QTest::newRow("chinese and latin") << QString::fromUtf8("\xe5\xbc\xa0 Band");
        // GBK has the e with acute but neither the c with cedilla nor the a with tilde, so the
        // whole text has to go through CP1252.
        QTest::newRow("accented words") << QString::fromUtf8("L'\xc3\xa9t\xc3\xa9 Cora\xc3\xa7\xc3\xa3o");
    }

    void legacyRoundTripKeepsWesternText()
    {
        QFETCH(QString, text);
        const std::u32string in = TagTestFiles::u32(text);
        std::unique_ptr<uint8_t[]> bytes(CTagFieldList::EncodeText(in.c_str(), 1));
        QVERIFY(bytes);
        CTagFieldList list(20);
        // The encoded bytes are passed on without added zeros, so this relies on the terminator
        // that EncodeText writes.
        QCOMPARE(list.AddText(0, kTagTitle, 1, bytes.get()), 0);
        QCOMPARE(fieldText(list, 0), text);
    }

    void languageCodeFromEnvironment()
    {
        const QByteArray saved = qgetenv("LANG");
        const QByteArray savedAll = qgetenv("LC_ALL");
        const QByteArray savedMessages = qgetenv("LC_MESSAGES");
        // Sets the C locale and removes the two variables that could override LANG, so that the
        // first checks depend on LANG alone.
        std::setlocale(LC_ALL, "C");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "de_DE.UTF-8");
        // The expected codes are the bibliographic three-letter ones: ger and fre, not deu and
        // fra.
        QCOMPARE(QByteArray(CTagFieldList::GetLanguageCode()), QByteArray("ger"));
        qputenv("LANG", "sr_RS");
        QCOMPARE(QByteArray(CTagFieldList::GetLanguageCode()), QByteArray("scc"));
        qputenv("LANG", "xx_YY");
        // An unknown language gives null, as do "C" and "C.UTF-8".
        QVERIFY(!CTagFieldList::GetLanguageCode());
        qputenv("LANG", "C");
        QVERIFY(!CTagFieldList::GetLanguageCode());
        qputenv("LANG", "C.UTF-8");
        QVERIFY(!CTagFieldList::GetLanguageCode());
        // A C locale in LC_MESSAGES does not end the search: LANG is still consulted and gives
        // Japanese.
        qputenv("LC_MESSAGES", "C.UTF-8");
        qputenv("LANG", "ja_JP.UTF-8");
        QCOMPARE(QByteArray(CTagFieldList::GetLanguageCode()), QByteArray("jpn"));
        qunsetenv("LC_MESSAGES");
        // LANG still names Japanese here, so the French result shows that LC_ALL takes precedence.
        qputenv("LC_ALL", "fr_FR");
        QCOMPARE(QByteArray(CTagFieldList::GetLanguageCode()), QByteArray("fre"));
        qputenv("LANG", saved);
        qputenv("LC_ALL", savedAll);
        qputenv("LC_MESSAGES", savedMessages);
        // An unset variable was saved as an empty array, and putting that back would leave it
        // defined but empty, so it is removed again.
        if (savedAll.isEmpty())
            qunsetenv("LC_ALL");
        if (savedMessages.isEmpty())
            qunsetenv("LC_MESSAGES");
    }
};

QTEST_GUILESS_MAIN(tst_CTagFieldList)
#include "tst_CTagFieldList.moc"
