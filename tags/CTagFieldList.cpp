/*
 * Keeps the fields of a tag as a growing array of entries that own their data, with text held as
 * zero-terminated UTF-32. AddText, AddGenre and AddTrack pass through DecodeText, which turns the
 * given encoding into UTF-32, and then through AddField, where StoreCopy makes the list's own copy
 * and spells out genre numbers. EncodeText goes the other way for the blocks that write. The
 * remaining functions look up genres, numbers and the language of the process.
 */
#include "CTagFieldList.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <new>
#include <string>

namespace {

// The position is the genre number used by AddGenre, GetGenreName, FindGenreIndex and the "(n)"
// form in ExpandGenreText, so rows must not be reordered or left out.
const char32_t* const kGenres[CTagFieldList::kGenreCount] = { U"Blues", U"Classic Rock", U"Country", U"Dance",
    U"Disco", U"Funk", U"Grunge", U"Hip-Hop", U"Jazz", U"Metal", U"New Age", U"Oldies", U"Other", U"Pop",
    U"R&B", U"Rap", U"Reggae", U"Rock", U"Techno", U"Industrial", U"Alternative", U"Ska", U"Death Metal",
    U"Pranks", U"Soundtrack", U"Euro-Techno", U"Ambient", U"Trip-Hop", U"Vocal", U"Jazz+Funk", U"Fusion",
    U"Trance", U"Classical", U"Instrumental", U"Acid", U"House", U"Game", U"Sound Clip", U"Gospel", U"Noise",
    U"AlternRock", U"Bass", U"Soul", U"Punk", U"Space", U"Meditative", U"Instrumental Pop",
    U"Instrumental Rock", U"Ethnic", U"Gothic", U"Darkwave", U"Techno-Industrial", U"Electronic", U"Pop-Folk",
    U"Eurodance", U"Dream", U"Southern Rock", U"Comedy", U"Cult", U"Gangsta", U"Top 40", U"Christian Rap",
    U"Pop/Funk", U"Jungle", U"Native US", U"Cabaret", U"New Wave", U"Psychadelic", U"Rave", U"Showtunes",
    U"Trailer", U"Lo-Fi", U"Tribal", U"Acid Punk", U"Acid Jazz", U"Polka", U"Retro", U"Musical",
    U"Rock & Roll", U"Hard Rock", U"Folk", U"Folk-Rock", U"National Folk", U"Swing", U"Fast Fusion", U"Bebob",
    U"Latin", U"Revival", U"Celtic", U"Bluegrass", U"Avantgarde", U"Gothic Rock", U"Progressive Rock",
    U"Psychedelic Rock", U"Symphonic Rock", U"Slow Rock", U"Big Band", U"Chorus", U"Easy Listening",
    U"Acoustic", U"Humour", U"Speech", U"Chanson", U"Opera", U"Chamber Music", U"Sonata", U"Symphony",
    U"Booty Bass", U"Primus", U"Porn Groove", U"Satire", U"Slow Jam", U"Club", U"Tango", U"Samba",
    U"Folklore", U"Ballad", U"Power Ballad", U"Rhytmic Soul", U"Freestyle", U"Duet", U"Punk Rock",
    U"Drum Solo", U"A capella", U"Euro-House", U"Dance Hall", U"Goa", U"Drum & Bass", U"Club-House",
    U"Hardcore", U"Terror", U"Indie", U"BritPop", U"Negerpunk", U"Polsk Punk", U"Beat", U"Christian Gangsta",
    U"Heavy Metal", U"Black Metal", U"Crossover", U"Contemporary C", U"Christian Rock", U"Merengue", U"Salsa",
    U"Thrash Metal", U"Anime", U"JPop", U"Synthpop" };

// GetLanguageCode searches by twoLetter and returns bibliographic. The row with an empty code
// cannot match, since the search text has two characters.
struct LanguageRow
{
    const char* twoLetter;
    const char* bibliographic;
};

// Two-letter code to ISO 639-2/B, in the order of the language list ("qaa" has no two-letter code).
const LanguageRow kLanguages[] = { { "aa", "aar" }, { "ab", "abk" }, { "af", "afr" }, { "sq", "alb" },
    { "am", "amh" }, { "ar", "ara" }, { "hy", "arm" }, { "as", "asm" }, { "ae", "ave" }, { "ay", "aym" },
    { "az", "aze" }, { "ba", "bak" }, { "eu", "baq" }, { "be", "bel" }, { "bn", "ben" }, { "bh", "bih" },
    { "bi", "bis" }, { "bs", "bos" }, { "br", "bre" }, { "bg", "bul" }, { "my", "bur" }, { "ca", "cat" },
    { "ch", "cha" }, { "ce", "che" }, { "zh", "chi" }, { "cu", "chu" }, { "cv", "chv" }, { "kw", "cor" },
    { "co", "cos" }, { "cs", "cze" }, { "da", "dan" }, { "nl", "dut" }, { "dz", "dzo" }, { "en", "eng" },
    { "eo", "epo" }, { "et", "est" }, { "fo", "fao" }, { "fj", "fij" }, { "fi", "fin" }, { "fr", "fre" },
    { "fy", "fry" }, { "ka", "geo" }, { "de", "ger" }, { "gd", "gla" }, { "ga", "gle" }, { "gl", "glg" },
    { "gv", "glv" }, { "el", "ell" }, { "gn", "grn" }, { "gu", "guj" }, { "he", "heb" }, { "hz", "her" },
    { "hi", "hin" }, { "ho", "hmo" }, { "hu", "hun" }, { "is", "ice" }, { "iu", "iku" }, { "ie", "ile" },
    { "ia", "ina" }, { "id", "ind" }, { "ik", "ipk" }, { "it", "ita" }, { "jv", "jav" }, { "ja", "jpn" },
    { "kl", "kal" }, { "kn", "kan" }, { "ks", "kas" }, { "kk", "kaz" }, { "km", "khm" }, { "ki", "kik" },
    { "rw", "kin" }, { "ky", "kir" }, { "kv", "kom" }, { "ko", "kor" }, { "kj", "kua" }, { "ku", "kur" },
    { "lo", "lao" }, { "la", "lat" }, { "lv", "lav" }, { "ln", "lin" }, { "lt", "lit" }, { "lb", "ltz" },
    { "mk", "mac" }, { "mh", "mah" }, { "ml", "mal" }, { "mi", "mao" }, { "mr", "mar" }, { "ms", "may" },
    { "mg", "mlg" }, { "mt", "mlt" }, { "mo", "mol" }, { "mn", "mon" }, { "na", "nau" }, { "nv", "nav" },
    { "nr", "nbl" }, { "nd", "nde" }, { "ng", "ndo" }, { "ne", "nep" }, { "no", "nor" }, { "nn", "nno" },
    { "nb", "nob" }, { "ny", "nya" }, { "oc", "oci" }, { "or", "ori" }, { "om", "orm" }, { "od", "osd" },
    { "os", "oss" }, { "pa", "pan" }, { "fa", "per" }, { "pi", "pli" }, { "pl", "pol" }, { "pt", "por" },
    { "ps", "pus" }, { "qu", "que" }, { "", "qaa" }, { "rm", "roh" }, { "ro", "rum" }, { "rn", "run" },
    { "ru", "rus" }, { "sg", "sag" }, { "sa", "san" }, { "sr", "scc" }, { "hr", "scr" }, { "si", "sin" },
    { "sk", "slo" }, { "sl", "slv" }, { "se", "sme" }, { "sm", "smo" }, { "sn", "sna" }, { "sd", "snd" },
    { "so", "som" }, { "st", "sot" }, { "es", "spa" }, { "sc", "srd" }, { "ss", "ssw" }, { "su", "sun" },
    { "sw", "swa" }, { "sv", "swe" }, { "ty", "tah" }, { "ta", "tam" }, { "tt", "tat" }, { "te", "tel" },
    { "tg", "tgk" }, { "tl", "tgl" }, { "th", "tha" }, { "bo", "tib" }, { "ti", "tir" }, { "to", "ton" },
    { "tn", "tsn" }, { "ts", "tso" }, { "tr", "tur" }, { "tk", "tuk" }, { "tw", "twi" }, { "ug", "uig" },
    { "uk", "ukr" }, { "ur", "urd" }, { "uz", "uzb" }, { "vi", "vie" }, { "vo", "vol" }, { "cy", "wel" },
    { "wo", "wol" }, { "xh", "xho" }, { "yi", "yid" }, { "yo", "yor" }, { "za", "zha" }, { "zu", "zul" } };
static_assert(sizeof(kLanguages) / sizeof(kLanguages[0]) == 166, "language list has 166 rows");

// One iconv call over the whole input into a zero-filled buffer of outCapacity bytes. Fails when
// any input is left over or when no room remains for a terminator of terminatorSize bytes.
bool convertWithIconv(const char* from, const char* to, const void* input, size_t inputLength,
    size_t outCapacity, size_t terminatorSize, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1)
        return false;
    // The second try of a caller may pass in a string that a failed conversion has partly filled;
    // this resets it.
    out.assign(outCapacity, '\0');
    char* in = const_cast<char*>(static_cast<const char*>(input));
    size_t inLeft = inputLength;
    char* outPtr = &out[0];
    size_t outLeft = outCapacity;
    // Empty input skips the call and ends as an empty text, not as a failure.
    size_t r = inputLength ? iconv(cd, &in, &inLeft, &outPtr, &outLeft) : 0;
    iconv_close(cd);
    // iconv stops at a character it cannot convert or when the output is full; either way a
    // shortened text is refused, so that the caller can try another charset.
    if (r == (size_t)-1 || inLeft != 0 || outLeft < terminatorSize)
        return false;
    // Cuts the zero filling off, so that size() is the number of bytes written, without a
    // terminator.
    out.resize(outCapacity - outLeft);
    return true;
}

bool utf32FromLittleEndianBytes(const std::string& bytes, std::u32string& out)
{
    out.clear();
    out.reserve(bytes.size() / 4);
    // Joining the bytes by shifts gives the same characters on hosts of either byte order. A
    // remainder of fewer than four bytes is ignored.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
        out.push_back(char32_t(p[0]) | char32_t(p[1]) << 8 | char32_t(p[2]) << 16 | char32_t(p[3]) << 24);
    }
    return true;
}

// The counterpart of utf32FromLittleEndianBytes: it fixes the byte order that the name "UTF-32LE"
// tells iconv to expect.
std::string littleEndianBytesFromUtf32(const char32_t* text, int characters)
{
    std::string bytes(size_t(characters) * 4, '\0');
    for (int i = 0; i < characters; ++i) {
        const char32_t c = text[i];
        bytes[size_t(i) * 4] = char(c & 0xFF);
        bytes[size_t(i) * 4 + 1] = char((c >> 8) & 0xFF);
        bytes[size_t(i) * 4 + 2] = char((c >> 16) & 0xFF);
        bytes[size_t(i) * 4 + 3] = char((c >> 24) & 0xFF);
    }
    return bytes;
}

// Tests the pattern of lead and following bytes. "é" as C3 A9 passes, while a CP1252 "é" (E9)
// before a "t" fails, because E9 asks for two following bytes of the form 10xxxxxx. Plain ASCII
// passes as well.
bool passesUtf8Test(const unsigned char* s, size_t n)
{
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t follow;
        if (c < 0x80)
            follow = 0;
        else if ((c & 0xE0) == 0xC0)
            follow = 1;
        else if ((c & 0xF0) == 0xE0)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3; // characters beyond the BMP (emoji)
        else
            return false;
        // The sequence is cut off by the end: with n = 2, a lead byte C3 at index 1 needs index 2.
        if (i + follow >= n && follow > 0)
            return false;
        for (size_t k = 1; k <= follow; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += follow + 1;
    }
    return true;
}

// The legacy charset of a text by its high bytes: CP1252 when the only ones are the
// copyright and registered signs, else GBK.
bool looksLikeCp1252Signs(const unsigned char* s, size_t n)
{
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] >= 0x80) {
            if (s[i] != 0xA9 && s[i] != 0xAE)
                return false;
            any = true;
        }
    }
    // Without any high byte the answer is no, which does no harm: ASCII reads the same in both
    // charsets.
    return any;
}

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Western 8-bit text often decodes as GBK too (an accented letter and the letter after it form
// a double-byte character). Such text is recognised by double-byte characters whose second
// byte is ASCII, or that sit between two Latin letters, which Chinese text hardly ever has.
bool looksWestern(const unsigned char* s, size_t n)
{
    for (size_t i = 0; i < n;) {
        // Bytes below 0x81 do not start a GBK pair, and the last byte has no partner.
        if (s[i] < 0x81 || i + 1 >= n) {
            ++i;
            continue;
        }
        // The case of an accented letter before a plain one or a space: E9 followed by 20.
        if (s[i + 1] < 0x80)
            return true;
        // The case of two accented letters inside a word: in CP1252 "créée" the pair E9 E9 stands
        // between "r" and "e".
        if (i > 0 && isAsciiLetter(s[i - 1]) && i + 2 < n && isAsciiLetter(s[i + 2]))
            return true;
        // Steps over the whole pair, so that its second byte is not taken for the start of
        // another.
        i += 2;
    }
    return false;
}

bool decodeLegacy(const unsigned char* s, size_t n, std::u32string& out)
{
    std::string converted;
    // A byte yields at most one character of four bytes; the other four are the room for a
    // terminator that convertWithIconv insists on.
    const size_t capacity = n * 4 + 4;
    const bool western = looksLikeCp1252Signs(s, n) || looksWestern(s, n);
    const char* first = western ? "CP1252" : "GBK";
    const char* second = western ? "GBK" : "CP1252";
    // Text that is not valid in the likelier charset is tried in the other.
    if (!convertWithIconv(first, "UTF-32LE", s, n, capacity, 4, converted)
        && !convertWithIconv(second, "UTF-32LE", s, n, capacity, 4, converted))
        return false;
    return utf32FromLittleEndianBytes(converted, out);
}

// 16-bit units to characters; a high surrogate followed by a low one is one character, and a
// lone surrogate becomes U+FFFD, so that no invalid code point enters the list.
void decodeUtf16(const unsigned char* s, bool bigEndian, std::u32string& out)
{
    out.clear();
    // Reads by unit index without a bound, so the text has to end in a zero unit.
    auto unitAt = [&](size_t i) -> char32_t {
        return bigEndian ? char32_t(s[i * 2]) << 8 | s[i * 2 + 1] : char32_t(s[i * 2 + 1]) << 8 | s[i * 2];
    };
    for (size_t i = 0;; ++i) {
        const char32_t u = unitAt(i);
        if (u == 0)
            break;
        if (u >= 0xD800 && u <= 0xDBFF) {
            // Looking one unit ahead stays within the text: u is not zero, so the terminator is at
            // i + 1 or later.
            const char32_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                out.push_back(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
            // Only the high surrogate is used up; the unit after it is judged on its own in the
            // next round.
            out.push_back(0xFFFD);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(u);
        }
    }
}

// The buffer is zero-filled, so the bytes behind the text form its terminator. They are not
// counted in byteLength, and the caller frees the buffer with delete[].
uint8_t* copyToNewBuffer(const std::string& bytes, size_t terminatorSize, int* byteLength)
{
    uint8_t* buffer = new (std::nothrow) uint8_t[bytes.size() + terminatorSize]();
    if (!buffer)
        return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    if (byteLength)
        *byteLength = int(bytes.size());
    return buffer;
}

// Changes only A to Z, which is enough for the genre names, as they are all ASCII.
char32_t asciiLower(char32_t c)
{
    return (c >= U'A' && c <= U'Z') ? c + 32 : c;
}

} // namespace

// A capacity of at least 1 is needed because AddField grows the array by doubling, and zero would
// stay zero.
CTagFieldList::CTagFieldList(int capacity)
    : m_fields(nullptr)
    , m_count(0)
    , m_capacity(capacity > 0 ? capacity : 1)
{
    m_fields = new TagField[m_capacity];
}

CTagFieldList::~CTagFieldList()
{
    ClearFields();
    delete[] m_fields;
}

// The returned struct is a copy, but its data still belongs to the list and is gone once the field
// is set, removed or cleared. A bad index gives id -1, length 0 and null data, so callers can test
// the result without a separate error code.
TagField CTagFieldList::GetField(int index) const
{
    if (index < 0 || index >= m_count)
        return TagField { -1, -1, -1, 0, nullptr };
    return m_fields[index];
}

void CTagFieldList::FreeEntry(TagField& entry)
{
    delete[] static_cast<uint8_t*>(entry.data);
    entry.data = nullptr;
}

// Fills entry with a copy of field that has its own data. On failure entry is left as it was,
// which lets AddField and SetField give up without touching the list.
int CTagFieldList::StoreCopy(TagField& entry, const TagField& field)
{
    if (field.length <= 0 || !field.data || field.length > INT_MAX - 8)
        return -1;
    // Only the tail is zeroed: a cover is touched once, by the copy.
    uint8_t* copy = new (std::nothrow) uint8_t[size_t(field.length) + 7];
    if (!copy)
        return -1;
    std::memcpy(copy, field.data, size_t(field.length));
    // Seven bytes are up to three to complete a broken unit plus four for a whole zero one. With
    // length 10, bytes 10 and 11 complete the third unit and 12 to 15 are the terminator.
    std::memset(copy + field.length, 0, 7);
    int length = field.length;
    if (field.id == kTagGenre || field.kind == kTagKindText) {
        // The copy ends in at least one whole zero unit, so the text is terminated whatever
        // the length the caller gave.
        const char32_t* text = reinterpret_cast<const char32_t*>(copy);
        // A genre is expanded whatever way it was added, so "(17)" is stored as "Rock".
        if (field.id == kTagGenre) {
            char32_t* expanded = ExpandGenreText(text);
            delete[] copy;
            if (!expanded)
                return -1;
            length = TextLength(expanded) * 4;
            copy = reinterpret_cast<uint8_t*>(expanded);
        } else {
            // The length is counted anew up to the first zero, so terminators or filling that the
            // caller included are not part of it.
            length = TextLength(text) * 4;
        }
        // An empty text is not stored; the caller sees it as a failure.
        if (length <= 0) {
            delete[] copy;
            return -1;
        }
    }
    // Takes over block, id and kind; the length and the pointer are then replaced by those of the
    // copy.
    entry = field;
    entry.length = length;
    entry.data = copy;
    return 0;
}

int CTagFieldList::AddField(TagField field)
{
    if (field.length <= 0)
        return -1;
    if (m_count == m_capacity) {
        // Doubling beyond this would overflow the int capacity.
        if (m_capacity > INT_MAX / 2)
            return -1;
        TagField* grown = new (std::nothrow) TagField[size_t(m_capacity) * 2];
        if (!grown)
            return -1;
        // The data pointers move to the new array with the entries, so the old array is deleted
        // without freeing what they point to.
        std::memcpy(grown, m_fields, sizeof(TagField) * size_t(m_count));
        delete[] m_fields;
        m_fields = grown;
        m_capacity *= 2;
    }
    TagField entry;
    if (StoreCopy(entry, field) != 0)
        return -1;
    // The count rises only after the copy has succeeded. An array grown before a failed copy is
    // simply kept.
    m_fields[m_count++] = entry;
    return 0;
}

int CTagFieldList::AddField(int block, int id, int kind, int length, void* data)
{
    return AddField(TagField { block, id, kind, length, data });
}

int CTagFieldList::SetField(int index, TagField field)
{
    if (index < 0 || index >= m_count || field.length <= 0)
        return -1;
    TagField entry;
    if (StoreCopy(entry, field) != 0)
        return -1;
    // The old data is freed only after the new copy exists. A failure thus keeps the old field,
    // and field.data may point into the very entry being replaced.
    FreeEntry(m_fields[index]);
    m_fields[index] = entry;
    return 0;
}

// The decoded text is only a temporary: AddField makes its own copy, and the unique_ptr frees this
// one on every way out. Text that decodes to nothing is refused.
int CTagFieldList::AddText(int block, int id, int encoding, const void* text)
{
    std::unique_ptr<char32_t[]> converted(DecodeText(text, encoding));
    if (!converted)
        return -1;
    const int characters = TextLength(converted.get());
    if (characters <= 0)
        return -1;
    return AddField(block, id, kTagKindText, characters * 4, converted.get());
}

// Returns a zero-terminated array that the caller frees with delete[], or null on failure. No
// length is passed in, so the text must end in the terminator of its encoding: one zero byte, a
// 16-bit zero or a 32-bit zero.
char32_t* CTagFieldList::DecodeText(const void* text, int encoding)
{
    // The comparison relies on the encodings being numbered from kTagTextDetect up to
    // kTagText16In32.
    if (!text || encoding < kTagTextDetect || encoding > kTagText16In32)
        return nullptr;
    const unsigned char* bytes = static_cast<const unsigned char*>(text);
    if (encoding == kTagTextDetect) {
        const size_t n = std::strlen(reinterpret_cast<const char*>(bytes));
        // UTF-8 is tried first because legacy text with high bytes seldom fits its pattern. Pure
        // ASCII takes this way too, with the same result.
        encoding = passesUtf8Test(bytes, n) ? kTagTextUtf8 : kTagTextLegacy;
    }
    std::u32string converted;
    switch (encoding) {
    case kTagTextLegacy: {
        const size_t n = std::strlen(reinterpret_cast<const char*>(bytes));
        if (!decodeLegacy(bytes, n, converted))
            return nullptr;
        break;
    }
    case kTagTextUtf8: {
        const size_t n = std::strlen(reinterpret_cast<const char*>(bytes));
        std::string out;
        if (!convertWithIconv("UTF-8", "UTF-32LE", bytes, n, n * 4 + 4, 4, out))
            return nullptr;
        utf32FromLittleEndianBytes(out, converted);
        break;
    }
    case kTagTextUtf16LE:
    case kTagTextUtf16BE:
        decodeUtf16(bytes, encoding == kTagTextUtf16BE, converted);
        break;
    case kTagTextUtf32:
        // Copies up to the first zero unit.
        converted.assign(static_cast<const char32_t*>(text));
        break;
    case kTagText16In32:
        // Each character fills four bytes, with its 16-bit value in the first two, high byte
        // first: 4E 2D 00 00 is U+4E2D. The loop ends only where all four bytes are zero.
        for (const unsigned char* p = bytes;; p += 4) {
            char32_t unit;
            std::memcpy(&unit, p, 4);
            if (unit == 0)
                break;
            converted.push_back(char32_t(p[0]) << 8 | p[1]);
        }
        break;
    }
    // Keeps the length in bytes, four for each character, within an int.
    if (converted.size() > size_t(INT_MAX / 4))
        return nullptr;
    char32_t* result = new (std::nothrow) char32_t[converted.size() + 1]();
    if (!result)
        return nullptr;
    std::memcpy(result, converted.data(), converted.size() * sizeof(char32_t));
    return result;
}

int CTagFieldList::AddBinary(int block, int id, int length, const void* data)
{
    // The cast only serves TagField's pointer type; StoreCopy reads from the data and does not
    // write to it.
    return AddField(block, id, kTagKindBinary, length, const_cast<void*>(data));
}

int CTagFieldList::AddGenre(int block, int index)
{
    if (index < 0 || index >= kGenreCount)
        return -1;
    // The table text is UTF-32 already, so it is copied without going through iconv.
    return AddText(block, kTagGenre, kTagTextUtf32, kGenres[index]);
}

int CTagFieldList::AddTrack(int block, int track)
{
    // Sixteen bytes hold the longest int, eleven characters with its sign, and the terminator. The
    // buffer of 32 in the other overload likewise holds two of them and the slash.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", track);
    return AddText(block, kTagTrack, kTagTextLegacy, text);
}

int CTagFieldList::AddTrack(int block, int track, int total)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", track, total);
    return AddText(block, kTagTrack, kTagTextLegacy, text);
}

int CTagFieldList::RemoveField(int index)
{
    if (index < 0 || index >= m_count)
        return -1;
    FreeEntry(m_fields[index]);
    // Closes the gap and keeps the order. Later fields move down by one, so a loop that removes
    // must look at the same index again.
    for (int i = index + 1; i < m_count; ++i)
        m_fields[i - 1] = m_fields[i];
    --m_count;
    return 0;
}

int CTagFieldList::ClearFields()
{
    for (int i = 0; i < m_count; ++i)
        FreeEntry(m_fields[i]);
    // The array itself stays allocated for further fields.
    m_count = 0;
    return 0;
}

int CTagFieldList::TextLength(const char32_t* text)
{
    if (!text)
        return 0;
    int n = 0;
    // The limit keeps the result times four within an int, which callers use as a length in bytes.
    while (text[n] && n < INT_MAX / 4)
        ++n;
    return n;
}

// Tries GBK, then CP1252, and takes the first that can hold the whole text; null means that
// neither can. isDoubleByte reports the charset chosen and not the content, so it is true for
// plain ASCII as well. The caller frees the result with delete[].
uint8_t* CTagFieldList::EncodeLegacyText(const char32_t* text, int* byteLength, bool* isDoubleByte)
{
    if (!text)
        return nullptr;
    const int n = TextLength(text);
    const std::string input = littleEndianBytesFromUtf32(text, n);
    std::string out;
    // A GBK character takes at most two bytes, so this capacity suffices and leaves room for the
    // terminator.
    if (convertWithIconv("UTF-32LE", "GBK", input.data(), input.size(), size_t(n) * 2 + 2, 1, out)) {
        if (isDoubleByte)
            *isDoubleByte = true;
        return copyToNewBuffer(out, 1, byteLength);
    }
    // GBK has no "ñ" or "ß"; Western text is kept in CP1252 rather than lost.
    if (convertWithIconv("UTF-32LE", "CP1252", input.data(), input.size(), size_t(n) + 1, 1, out)) {
        if (isDoubleByte)
            *isDoubleByte = false;
        return copyToNewBuffer(out, 1, byteLength);
    }
    return nullptr;
}

// Returns a new zero-terminated buffer that the caller frees with delete[]. byteLength, where
// given, receives the size without the terminator. Null means no text, an unknown encoding, a
// failed conversion or no memory.
uint8_t* CTagFieldList::EncodeText(const char32_t* text, int encoding, int* byteLength)
{
    if (!text)
        return nullptr;
    const int n = TextLength(text);
    switch (encoding) {
    case kTagTextLegacy:
        return EncodeLegacyText(text, byteLength, nullptr);
    case kTagTextUtf8: {
        // Four bytes a character: characters above U+FFFF take four in UTF-8.
        const std::string input = littleEndianBytesFromUtf32(text, n);
        std::string out;
        if (!convertWithIconv("UTF-32LE", "UTF-8", input.data(), input.size(), size_t(n) * 4 + 4, 1, out))
            return nullptr;
        return copyToNewBuffer(out, 1, byteLength);
    }
    case kTagTextUtf16LE:
    case kTagTextUtf16BE: {
        const bool big = encoding == kTagTextUtf16BE;
        std::string out;
        // Four bytes a character is the most UTF-16 needs, namely for a surrogate pair.
        out.reserve(size_t(n) * 4);
        auto putUnit = [&](unsigned unit) {
            const char hi = char((unit >> 8) & 0xFF), lo = char(unit & 0xFF);
            out.push_back(big ? hi : lo);
            out.push_back(big ? lo : hi);
        };
        for (int i = 0; i < n; ++i) {
            char32_t c = text[i];
            // Values that are no valid characters would come out as broken surrogates, so U+FFFD
            // takes their place, as in decodeUtf16.
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                c = 0xFFFD;
            if (c >= 0x10000) {
                // For 0x1F600 the rest is 0xF600: its upper bits 0x3D give D83D and its lower ten
                // bits 0x200 give DE00.
                c -= 0x10000;
                putUnit(0xD800 + unsigned(c >> 10));
                putUnit(0xDC00 + unsigned(c & 0x3FF));
            } else {
                putUnit(unsigned(c));
            }
        }
        // A 16-bit text needs a terminator of two bytes.
        return copyToNewBuffer(out, 2, byteLength);
    }
    case kTagTextUtf32: {
        uint8_t* buffer = new (std::nothrow) uint8_t[size_t(n + 1) * 4]();
        if (!buffer)
            return nullptr;
        std::memcpy(buffer, text, size_t(n) * 4);
        if (byteLength)
            *byteLength = n * 4;
        return buffer;
    }
    case kTagText16In32: {
        uint8_t* buffer = new (std::nothrow) uint8_t[size_t(n + 1) * 4]();
        if (!buffer)
            return nullptr;
        for (int i = 0; i < n; ++i) {
            // Lays the bytes out as DecodeText reads them: high byte, low byte, then two zeros
            // left from the zero-filled buffer.
            buffer[i * 4] = uint8_t((text[i] >> 8) & 0xFF);
            buffer[i * 4 + 1] = uint8_t(text[i] & 0xFF);
        }
        if (byteLength)
            *byteLength = n * 4;
        return buffer;
    }
    default:
        return nullptr;
    }
}

int CTagFieldList::FindGenreIndex(const char32_t* name)
{
    if (!name)
        return -1;
    for (int g = 0; g < kGenreCount; ++g) {
        const char32_t* a = kGenres[g];
        const char32_t* b = name;
        while (*a && *b && asciiLower(*a) == asciiLower(*b)) {
            ++a;
            ++b;
        }
        // Both texts must end together, so "Rock" does not match "Rock & Roll".
        if (*a == 0 && *b == 0)
            return g;
    }
    return -1;
}

// Reads a number at the start of a text and ignores what follows, so "7/12" gives 7. Text without
// leading digits gives 0, and null gives -1. Values too large for an int are held at INT_MAX
// before the sign is applied.
int CTagFieldList::ParseNumber(const char32_t* text)
{
    if (!text)
        return -1;
    const char32_t* p = text;
    while (*p == U' ' || *p == U'\t' || *p == U'\n' || *p == U'\r' || *p == U'\v' || *p == U'\f')
        ++p;
    bool negative = false;
    if (*p == U'+' || *p == U'-') {
        negative = *p == U'-';
        ++p;
    }
    long long value = 0;
    while (*p >= U'0' && *p <= U'9') {
        // Once INT_MAX is reached, further digits are skipped. The value is thus below INT_MAX
        // when multiplied by ten, which fits a long long however many digits follow.
        if (value < INT_MAX)
            value = value * 10 + (*p - U'0');
        ++p;
    }
    if (value > INT_MAX)
        value = INT_MAX;
    return int(negative ? -value : value);
}

const char32_t* CTagFieldList::GetGenreName(int index)
{
    return (index >= 0 && index < kGenreCount) ? kGenres[index] : nullptr;
}

const char* CTagFieldList::GetLanguageCode()
{
    // The locale the process runs in; without one set (the "C" locale) the environment.
    auto isNamed = [](const char* locale) {
        // "C", its variants such as "C.UTF-8", and "POSIX" name no language, so they count as not
        // set.
        return locale && *locale && std::strcmp(locale, "C") != 0 && std::strncmp(locale, "C.", 2) != 0
            && std::strcmp(locale, "POSIX") != 0;
    };
    std::string name;
    // A null second argument only asks for the current locale and changes nothing.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (isNamed(current))
        name = current;
    // The order is the usual precedence of these variables: LC_ALL overrides LC_MESSAGES, and LANG
    // is the fallback.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (!name.empty())
            break;
        const char* value = std::getenv(variable);
        if (isNamed(value))
            name = value;
    }
    if (name.size() < 2)
        return nullptr;
    // Only two-letter codes are in the table. "de_DE.UTF-8" goes on as "de" and gives "ger", while
    // "fil_PH" stops here, as it would otherwise be cut to "fi" and taken for Finnish.
    if (name.size() > 2 && name[2] != '_' && name[2] != '.' && name[2] != '@' && name[2] != '-')
        return nullptr;
    const char lower[3] = { char(std::tolower(static_cast<unsigned char>(name[0]))),
        char(std::tolower(static_cast<unsigned char>(name[1]))), 0 };
    for (const LanguageRow& row : kLanguages) {
        if (std::strcmp(row.twoLetter, lower) == 0)
            return row.bibliographic;
    }
    return nullptr;
}

// Replaces genre numbers in parentheses by their names and copies other text: "(4)Eurodisco"
// becomes "Disco Eurodisco". While pending is set, the scan is between "(" and ")", with start at
// the parenthesis and number holding the digits read so far. The caller frees the result with
// delete[].
char32_t* CTagFieldList::ExpandGenreText(const char32_t* text)
{
    if (!text)
        return nullptr;
    const size_t n = size_t(TextLength(text));
    std::u32string out;
    auto writeName = [&out](const char32_t* name) {
        if (!out.empty())
            out.push_back(U' ');
        out += name;
        out.push_back(U' ');
    };
    bool pending = false;
    size_t start = 0;
    int number = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        if (!pending) {
            // A doubled parenthesis stands for a plain one: "((Live)" becomes "(Live)".
            if (c == U'(' && i + 1 < n && text[i + 1] == U'(') {
                out.push_back(U'(');
                ++i;
            } else if (c == U'(' && i + 3 < n + 0 && text[i + 3] == U')'
                && ((text[i + 1] == U'R' && text[i + 2] == U'X')
                    || (text[i + 1] == U'C' && text[i + 2] == U'R'))) {
                // "(RX)" and "(CR)" are the two codes that are letters instead of a number.
                writeName(text[i + 1] == U'R' ? U"Remix" : U"Cover");
                i += 3;
            } else if (c == U'(') {
                pending = true;
                start = i;
                number = 0;
            } else {
                out.push_back(c);
            }
            continue;
        }
        if (c == U')') {
            // number is a valid index here, because reaching kGenreCount ends the pending state
            // below.
            writeName(kGenres[number]);
            pending = false;
        } else if (c >= U'0' && c <= U'9') {
            number = number * 10 + int(c - U'0');
            // Tested after each digit, so a long row of digits cannot overflow the int. The text
            // from the parenthesis on is copied as it stands, and the rest follows as ordinary
            // characters.
            if (number >= kGenreCount) {
                out.append(text + start, i - start + 1);
                pending = false;
            }
        } else {
            // Not a number after all: for "(Live)" this copies "(L", and the following rounds add
            // "ive)".
            out.append(text + start, i - start + 1);
            pending = false;
        }
    }
    // Takes off the space that writeName puts behind a name at the end of the text.
    if (!out.empty() && out.back() == U' ')
        out.pop_back();
    char32_t* result = new (std::nothrow) char32_t[out.size() + 1]();
    if (!result)
        return nullptr;
    std::memcpy(result, out.data(), out.size() * sizeof(char32_t));
    return result;
}
