/*
 * Finds the moov atom of an MP4 or QuickTime file, turns the items under its udta into tag fields
 * and writes them back. Parsing leaves the fields in m_fields, raw copies of atoms it does not
 * map, and the offsets of moov and udta. Write builds a whole new udta from fields and copies,
 * puts it in the old one's place and shifts the chunk offsets that point behind it. Layouts that
 * can be read but not rewritten set m_fragmented or m_foreignMeta, and an atom that could not be
 * kept sets m_readFailed; each makes Write refuse.
 */
#include "CMp4TagBlock.h"

#include "ByteOrder.h"
#include "CBufferedTagStream.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "CTagWriteLog.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// Keys are compared as four raw bytes. Some literals are split after \xA9 because a hex escape
// takes in every hex digit that follows: "\xA9" joined to "alb" would be read as one longer
// escape.
struct AtomKeyRow
{
    const char* key;
    int id;
};

// The first key of each id is the one written.
const AtomKeyRow kAtomKeys[] = { { "\xA9nam", kTagTitle },
    { "\xA9"
      "ART",
        kTagArtist },
    { "\xA9"
      "alb",
        kTagAlbum },
    { "\xA9gen", kTagGenre },
    { "\xA9"
      "day",
        kTagYear },
    { "trkn", kTagTrack },
    { "\xA9"
      "cmt",
        kTagComment },
    { "cprt", kTagCopyright }, { "\xA9lyr", kTagLyrics }, { "covr", kTagPicture },
    { "aART", kTagAlbumArtist }, { "\xA9wrt", kTagComposer }, { "\xA9grp", kTagGrouping },
    { "disk", kTagDisc },
    { "\xA9"
      "aut",
        kTagArtist },
    { "gnre", kTagGenre }, { "\xA9inf", kTagComment },
    { "\xA9"
      "des",
        kTagComment },
    { "\xA9"
      "cpy",
        kTagCopyright } };

// A file is taken for this format only if its first atom has one of these types.
const char* const kFirstAtomTypes[]
    = { "ftyp", "moov", "mdat", "free", "junk", "skip", "wide", "pnot", "udta", "pict", "uuid", "prfl" };

// Items that describe the file rather than tag it; a caller clearing the tags keeps them.
const char* const kTechnicalItems[] = { "stik", "pgap", "hdvd", "\xA9too" };
// Compared with the whole text of a "----" item's "name" child, so case and spaces count.
const char* const kTechnicalFreeform[] = { "iTunSMPB", "iTunNORM", "Encoding Params" };
const char* const kTechnicalUdta[] = { "chpl", "hnti", "hinf" };

// Largest atom kept in memory to be carried through a rewrite.
const uint64_t kMaxKeptAtom = 64u << 20;

// Several keys may lead to one id, such as the two for kTagArtist; the parser's seen array then
// lets the first usable item win. -1 means the atom is carried raw.
int mapAtomKey(const char* key)
{
    for (const AtomKeyRow& row : kAtomKeys) {
        if (std::memcmp(row.key, key, 4) == 0)
            return row.id;
    }
    return -1;
}

// Null for an id without a row. BuildUdta hands the result to putItem unchecked, so only fields
// with a row may reach it.
const char* writtenAtomKey(int id)
{
    for (const AtomKeyRow& row : kAtomKeys) {
        if (row.id == id)
            return row.key;
    }
    return nullptr;
}

using byte_order::be32;
using byte_order::putBe32;

uint64_t be64(const uint8_t* p)
{
    return uint64_t(be32(p)) << 32 | be32(p + 4);
}

// Overwrites four bytes in place, where putBe32 appends. It fills in sizes that are known only
// once the content has been written.
void storeBe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * (3 - i)));
}

void storeBe64(uint8_t* p, uint64_t v)
{
    storeBe32(p, uint32_t(v >> 32));
    storeBe32(p + 4, uint32_t(v));
}

// Only control characters and 0x7F are refused; bytes from 0x80 up pass, so types starting with
// 0xA9 count as printable.
bool printable(const uint8_t* type)
{
    for (int i = 0; i < 4; ++i) {
        if (type[i] < 0x20 || type[i] == 0x7F)
            return false;
    }
    return true;
}

// A child atom header with a 32-bit size inside [at, end): its size, or 0 when it does not fit.
// A failed read sets *failed (when given): the walk then saw less than the file holds.
uint64_t childAt(CTagStream* in, int64_t at, int64_t end, uint8_t* header, bool* failed)
{
    if (at + 8 > end)
        return 0;
    const int n = in->ReadAt(at, header, 8);
    if (n < 0 && failed)
        *failed = true;
    if (n != 8)
        return 0;
    const uint32_t size = be32(header);
    // The special sizes 0 and 1 of the top level are not followed here and end the walk like any
    // size below 8. A returned size is therefore at least 8, which keeps the callers' loops moving
    // forward.
    if (size < 8 || int64_t(size) > end - at)
        return 0;
    return size;
}

// False both for an atom above kMaxKeptAtom and for a failed or short read. The limit also keeps
// the size within the int that ReadAt takes.
bool readAtom(CTagStream* in, int64_t at, uint64_t size, std::vector<uint8_t>* bytes)
{
    if (size > kMaxKeptAtom)
        return false;
    try {
        bytes->resize(size_t(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return in->ReadAt(at, bytes->data(), int(size)) == int(size);
}

// The name of a "----" item ("mean", "name", "data" children).
std::string freeformName(const std::vector<uint8_t>& item)
{
    // Starts behind the item's own 8-byte header. The text of a child begins 12 bytes in, after
    // its header and four bytes of version and flags: a "name" child of size 20 holds 8
    // characters.
    for (size_t at = 8; at + 8 <= item.size();) {
        const uint32_t size = be32(&item[at]);
        if (size < 8 || size > item.size() - at)
            break;
        if (std::memcmp(&item[at + 4], "name", 4) == 0 && size >= 12)
            return std::string(reinterpret_cast<const char*>(&item[at + 12]), size - 12);
        at += size;
    }
    return std::string();
}

// Appends an item with a single "data" child. The 24 bytes are the item header (8) plus the
// child's header, type and a zero word (16): a payload of 5 bytes gives an item size of 29 and a
// child size of 21.
void putItem(std::vector<uint8_t>& out, const char* key, uint32_t type, const uint8_t* payload, size_t length)
{
    putBe32(out, uint32_t(24 + length));
    out.insert(out.end(), key, key + 4);
    putBe32(out, uint32_t(16 + length));
    out.insert(out.end(), { 'd', 'a', 't', 'a' });
    putBe32(out, type);
    putBe32(out, 0);
    out.insert(out.end(), payload, payload + length);
}

// "n" or "n/m" at the start of a text; numbers cut to 16 bits.
void parsePair(const char32_t* text, uint16_t* number, uint16_t* total)
{
    // Stops at the first character that is no digit, then looks for the slash: "3/12" gives 3 and
    // 12, "7" gives 7 and 0, and a text without leading digits gives number 0.
    uint32_t n = 0, t = 0;
    const char32_t* p = text;
    while (*p >= U'0' && *p <= U'9')
        n = n * 10 + uint32_t(*p++ - U'0');
    while (*p && *p != U'/')
        ++p;
    if (*p == U'/') {
        ++p;
        while (*p >= U'0' && *p <= U'9')
            t = t * 10 + uint32_t(*p++ - U'0');
    }
    *number = uint16_t(n);
    *total = uint16_t(t);
}

} // namespace

CMp4TagBlock::CMp4TagBlock(CTagStream* stream, int* result)
    : m_moovOffset(0)
    , m_moovSize(0)
    , m_udtaOffset(0)
    , m_udtaSize(0)
    , m_moovHeaderExtension(0)
    , m_fragmented(false)
    , m_foreignMeta(false)
    , m_extraCoverCount(0)
    , m_walkFailed(false)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CMp4TagBlock::~CMp4TagBlock() = default;

// Resets what one parse collected. m_walkFailed is not touched here; ParseTag clears it at its
// start.
void CMp4TagBlock::ForgetTag()
{
    m_moovOffset = 0;
    m_moovSize = 0;
    m_udtaOffset = 0;
    m_udtaSize = 0;
    m_moovHeaderExtension = 0;
    m_fragmented = false;
    m_foreignMeta = false;
    m_unmappedItems.clear();
    m_metaChildren.clear();
    m_udtaChildren.clear();
    m_extraCovers.clear();
    m_extraCoverCount = 0;
}

// Filters the kept atoms by moving the technical ones into a new list and swapping it in. Children
// of meta and extra covers go without exception. The file itself changes only with the next Write.
void CMp4TagBlock::ClearUnmappedItems()
{
    std::vector<Atom> items;
    for (Atom& item : m_unmappedItems) {
        bool keep = false;
        for (const char* key : kTechnicalItems)
            keep = keep || std::memcmp(item.type, key, 4) == 0;
        if (std::memcmp(item.type, "----", 4) == 0) {
            const std::string name = freeformName(item.bytes);
            for (const char* n : kTechnicalFreeform)
                keep = keep || name == n;
        }
        if (keep)
            items.push_back(std::move(item));
    }
    m_unmappedItems.swap(items);
    m_metaChildren.clear();
    m_extraCovers.clear();
    m_extraCoverCount = 0;
    std::vector<Atom> children;
    for (Atom& child : m_udtaChildren) {
        bool keep = false;
        for (const char* key : kTechnicalUdta)
            keep = keep || std::memcmp(child.type, key, 4) == 0;
        if (keep)
            children.push_back(std::move(child));
    }
    m_udtaChildren.swap(children);
}

// Wraps ParseAtoms so that the nested walks need not pass read errors up: they set m_walkFailed
// and stop, and the result is overridden here.
int CMp4TagBlock::ParseTag(CTagStream* stream)
{
    m_walkFailed = false;
    const int result = ParseAtoms(stream);
    // A read that failed on the way leaves the tags unknown: never written over.
    return m_walkFailed ? -1 : result;
}

int CMp4TagBlock::ParseAtoms(CTagStream* stream)
{
    CBufferedTagStream in(stream);
    const int64_t fileSize = stream->GetSize();
    if (fileSize < 8)
        return -1;
    uint8_t h[16];
    if (in.ReadAt(0, h, 8) != 8)
        return -1;
    bool known = false;
    for (const char* type : kFirstAtomTypes)
        known = known || std::memcmp(h + 4, type, 4) == 0;
    if (!known)
        return -1;

    // The top level: find moov, and notice fragments anywhere.
    bool haveMoov = false;
    for (int64_t at = 0; at + 8 <= fileSize;) {
        const int n = in.ReadAt(at, h, 8);
        if (n < 0)
            return -1;
        // An unprintable type is taken as the end of the atoms. A moov found before it is still
        // used.
        if (n != 8 || !printable(h + 4))
            break;
        uint64_t size = be32(h);
        int extension = 0;
        // Size 1 means that the real size follows as 64 bits, making the header 16 bytes long. The
        // first four bytes of h stay as read, so the checks of be32(h) below still see the short
        // form.
        if (size == 1) {
            if (in.ReadAt(at + 8, h + 8, 8) != 8)
                return -1;
            size = be64(h + 8);
            extension = 8;
            if (size < 16)
                break;
        } else if (size == 0) {
            size = uint64_t(fileSize - at); // the last atom, up to the end of the file
        } else if (size < 8) {
            break;
        }
        // An atom running past the end of the file rejects the file only when it is the first one;
        // later on it just ends the walk, as in a file that was cut short.
        if (size > uint64_t(fileSize - at)) {
            if (at == 0)
                return -1;
            break;
        }
        if (std::memcmp(h + 4, "moov", 4) == 0) {
            if (haveMoov) {
                m_fragmented = true; // a second index: not a layout this block can keep right
            } else {
                haveMoov = true;
                m_moovOffset = at;
                m_moovSize = be32(h) == 0 ? 0 : size;
                m_moovHeaderExtension = extension;
                if (be32(h) == 0)
                    m_foreignMeta = true; // a size we could not update
                m_moovSize = size;
            }
        } else if (std::memcmp(h + 4, "moof", 4) == 0 || std::memcmp(h + 4, "sidx", 4) == 0
            || std::memcmp(h + 4, "mfra", 4) == 0 || std::memcmp(h + 4, "ssix", 4) == 0) {
            // Fragments carry position data of their own, which Write does not adjust. The tags
            // are still read, but Write will refuse.
            m_fragmented = true;
        }
        at += int64_t(size);
    }
    if (!haveMoov)
        return -1;

    const int64_t contentStart = m_moovOffset + 8 + m_moovHeaderExtension;
    const int64_t moovEnd = m_moovOffset + int64_t(m_moovSize);
    // Walks all children even after udta is found, because an mvex may follow it. Only the first
    // udta is used.
    for (int64_t at = contentStart;;) {
        const uint64_t size = childAt(&in, at, moovEnd, h, &m_walkFailed);
        if (size == 0)
            break;
        if (std::memcmp(h + 4, "mvex", 4) == 0)
            m_fragmented = true;
        if (std::memcmp(h + 4, "udta", 4) == 0 && m_udtaSize == 0) {
            m_udtaOffset = at;
            m_udtaSize = size;
        }
        at += int64_t(size);
    }
    // A moov without udta is a valid file without tags. m_udtaSize stays 0, which tells Write to
    // insert a new udta at the end of moov.
    if (m_udtaSize == 0)
        return 0;
    return ParseUdta(&in);
}

int CMp4TagBlock::ParseUdta(CTagStream* in)
{
    // Fields already filled, shared by the item list and the text atoms so that no id is read
    // twice.
    bool seen[kTagFieldIdCount] = {};
    const int64_t udtaEnd = m_udtaOffset + int64_t(m_udtaSize);
    uint8_t h[16];
    struct TextAtom
    {
        int64_t at;
        uint64_t size;
        char type[4];
    };
    std::vector<TextAtom> textAtoms;
    bool haveMeta = false;
    int64_t at = m_udtaOffset + 8;
    for (;;) {
        const uint64_t size = childAt(in, at, udtaEnd, h, &m_walkFailed);
        if (size == 0)
            break;
        char type[4];
        std::memcpy(type, h + 4, 4);
        if (std::memcmp(type, "meta", 4) == 0 && !haveMeta && size >= 12) {
            haveMeta = true;
            const int64_t metaEnd = at + int64_t(size);
            // An ISO full box; QuickTime writes it without version and flags.
            int64_t child = at + 12;
            uint8_t probe[8];
            const int n = in->ReadAt(at + 8, probe, 8);
            if (n < 0)
                m_walkFailed = true;
            // The type of the first child sits 4 bytes into that child. Finding "hdlr" at offset
            // 12 of meta means that the child starts at 8, with no version and flags before it;
            // otherwise children start at 12.
            if (n == 8 && std::memcmp(probe + 4, "hdlr", 4) == 0)
                child = at + 8;
            bool haveIlst = false;
            for (;;) {
                const uint64_t childSize = childAt(in, child, metaEnd, h, &m_walkFailed);
                if (childSize == 0)
                    break;
                if (std::memcmp(h + 4, "hdlr", 4) == 0) {
                    uint8_t handler[12];
                    const int n = childSize >= 20 ? in->ReadAt(child + 8, handler, 12) : 0;
                    if (n < 0)
                        m_walkFailed = true;
                    // The handler type lies 16 bytes into the atom. Anything but "mdir" marks a
                    // meta of another kind, which BuildUdta would replace with its own handler, so
                    // Write is blocked. The handler atom itself is not kept, since BuildUdta
                    // writes a fresh one.
                    if (n == 12 && std::memcmp(handler + 8, "mdir", 4) != 0)
                        m_foreignMeta = true;
                } else if (std::memcmp(h + 4, "ilst", 4) == 0 && !haveIlst) {
                    haveIlst = true;
                    ParseIlst(in, child + 8, child + int64_t(childSize), seen);
                } else {
                    Atom kept;
                    std::memcpy(kept.type, h + 4, 4);
                    if (!readAtom(in, child, childSize, &kept.bytes)) {
                        // An atom that cannot be kept would be lost in a rewrite. m_readFailed
                        // makes Write refuse, while the fields read so far remain usable.
                        m_readFailed = true;
                        return 0;
                    }
                    m_metaChildren.push_back(std::move(kept));
                }
                child += int64_t(childSize);
            }
        } else if (mapAtomKey(type) >= 0 && type[0] == '\xA9' && size >= 13 && size <= 0x800008) {
            // Only noted here and read after the loop, because the meta atom, whose items take
            // precedence, may come later in udta. The minimum of 13 is 12 bytes of headers plus
            // one byte of text.
            textAtoms.push_back(TextAtom { at, size, { type[0], type[1], type[2], type[3] } });
        } else {
            Atom kept;
            std::memcpy(kept.type, type, 4);
            if (!readAtom(in, at, size, &kept.bytes)) {
                m_readFailed = true;
                return 0;
            }
            m_udtaChildren.push_back(std::move(kept));
        }
        at += int64_t(size);
    }
    // QuickTime text atoms directly in udta (16-bit length, 16-bit language, text): read for
    // the fields the item list lacks; a rewrite replaces them with items.
    for (const TextAtom& t : textAtoms) {
        const int id = mapAtomKey(t.type);
        std::vector<uint8_t> payload(size_t(t.size - 12) + 4, 0);
        if (in->ReadAt(t.at + 12, payload.data(), int(t.size - 12)) != int(t.size - 12)) {
            m_walkFailed = true;
            return 0;
        }
        // A text atom whose field is already filled, or whose text is not accepted, is kept raw
        // and not turned into an item.
        if (seen[id] || !ReadItem(id, t.type, payload.data(), uint32_t(t.size - 12))) {
            Atom kept;
            std::memcpy(kept.type, t.type, 4);
            if (readAtom(in, t.at, t.size, &kept.bytes))
                m_udtaChildren.push_back(std::move(kept));
            continue;
        }
        seen[id] = true;
    }
    return 0;
}

// Each item ends up in exactly one place: as a field when ReadItem accepts it, otherwise as a raw
// copy in m_unmappedItems. A second item for a field already seen takes the raw path too.
void CMp4TagBlock::ParseIlst(CTagStream* in, int64_t start, int64_t end, bool* seen)
{
    uint8_t h[16];
    for (int64_t at = start;;) {
        const uint64_t size = childAt(in, at, end, h, &m_walkFailed);
        if (size == 0)
            break;
        char key[4];
        std::memcpy(key, h + 4, 4);
        const int id = mapAtomKey(key);
        bool used = false;
        // 16 bytes is the least that holds an item header and a child header. Items above 8 MB
        // plus the header are not decoded but carried raw.
        if (id >= 0 && !seen[id] && size >= 16 && size <= 0x800008) {
            // The first "data" child holds the value.
            const int64_t itemEnd = at + int64_t(size);
            for (int64_t child = at + 8;;) {
                const uint64_t childSize = childAt(in, child, itemEnd, h, &m_walkFailed);
                if (childSize == 0)
                    break;
                if (std::memcmp(h + 4, "data", 4) == 0) {
                    if (used && id == kTagPicture) {
                        // Further covers of the item travel with the first one.
                        std::vector<uint8_t> extra;
                        if (!readAtom(in, child, childSize, &extra)) {
                            m_walkFailed = true;
                            return;
                        }
                        m_extraCovers.insert(m_extraCovers.end(), extra.begin(), extra.end());
                        ++m_extraCoverCount;
                        child += int64_t(childSize);
                        continue;
                    }
                    if (childSize > 16) {
                        const uint32_t n = uint32_t(childSize - 16);
                        // The value starts 16 bytes into the child. The four extra zero bytes end
                        // the text for ReadItem, whether it is in 8-bit or 16-bit units.
                        std::vector<uint8_t> payload(size_t(n) + 4, 0);
                        if (in->ReadAt(child + 16, payload.data(), int(n)) == int(n))
                            used = ReadItem(id, key, payload.data(), n);
                        else
                            m_walkFailed = true;
                    }
                    // For other fields the first "data" child decides, accepted or not. For a
                    // picture the loop goes on: past a refused child to the next, and after an
                    // accepted one to gather the further covers.
                    if (id != kTagPicture || !used)
                        break;
                }
                child += int64_t(childSize);
            }
        }
        if (used) {
            seen[id] = true;
        } else {
            Atom kept;
            std::memcpy(kept.type, key, 4);
            if (!readAtom(in, at, size, &kept.bytes)) {
                m_readFailed = true;
                return;
            }
            m_unmappedItems.push_back(std::move(kept));
        }
        at += int64_t(size);
    }
}

// The payload is followed by at least four zero bytes.
bool CMp4TagBlock::ReadItem(int id, const char* key, const uint8_t* payload, uint32_t length)
{
    const bool textKey
        = key[0] == '\xA9' || std::memcmp(key, "aART", 4) == 0 || std::memcmp(key, "cprt", 4) == 0;
    // For text keys a byte order mark selects UTF-16 and is skipped; without one the encoding is
    // left to kTagTextDetect. No length is passed on, hence the need for the zero bytes behind the
    // payload.
    if (textKey) {
        if (length >= 2 && payload[0] == 0xFE && payload[1] == 0xFF)
            return m_fields->AddText(kTagSlotMp4, id, kTagTextUtf16BE, payload + 2) == 0;
        if (length >= 2 && payload[0] == 0xFF && payload[1] == 0xFE)
            return m_fields->AddText(kTagSlotMp4, id, kTagTextUtf16LE, payload + 2) == 0;
        return m_fields->AddText(kTagSlotMp4, id, kTagTextDetect, payload) == 0;
    }
    if (std::memcmp(key, "gnre", 4) == 0) {
        if (length < 2)
            return false;
        // ID3v1 genre number plus one.
        const int index = (int(payload[0]) << 8 | payload[1]) - 1;
        return m_fields->AddGenre(kTagSlotMp4, index) == 0;
    }
    if (id == kTagTrack || id == kTagDisc) {
        if (length < 4)
            return false;
        // The first two bytes are skipped. 00 00 00 03 00 0C becomes "3/12"; with a total of 0, or
        // a payload shorter than 6 bytes, it becomes "3". parsePair reverses this when writing.
        const int number = int(payload[2]) << 8 | payload[3];
        const int total = length >= 6 ? (int(payload[4]) << 8 | payload[5]) : 0;
        char text[32];
        if (total)
            std::snprintf(text, sizeof(text), "%d/%d", number, total);
        else
            std::snprintf(text, sizeof(text), "%d", number);
        return m_fields->AddText(kTagSlotMp4, id, kTagTextLegacy, text) == 0;
    }
    if (id == kTagPicture)
        return length > 0 && m_fields->AddBinary(kTagSlotMp4, kTagPicture, int(length), payload) == 0;
    return false;
}

// Writes the atoms straight into one buffer with 0 as a placeholder for each container size, then
// fills the sizes in from the inside out: ilst, meta, udta. Returns false when a size would pass
// its limit. If there is nothing to store, the result is the bare 8-byte udta header, which Write
// recognises.
bool CMp4TagBlock::BuildUdta(std::vector<uint8_t>* udta)
{
    // Room for everything at once, and the items written in place: a cover is copied in once,
    // never moved.
    size_t need = 64 + m_extraCovers.size();
    for (int i = 0; i < m_fields->GetFieldCount(); ++i)
        need += 32 + size_t(m_fields->GetField(i).length);
    for (const std::vector<Atom>* atoms : { &m_unmappedItems, &m_metaChildren, &m_udtaChildren }) {
        for (const Atom& atom : *atoms)
            need += atom.bytes.size();
    }
    udta->clear();
    udta->reserve(need);
    putBe32(*udta, 0);
    udta->insert(udta->end(), { 'u', 'd', 't', 'a' });
    const size_t metaAt = udta->size();
    putBe32(*udta, 0);
    udta->insert(udta->end(), { 'm', 'e', 't', 'a', 0, 0, 0, 0 });
    static const uint8_t kHdlr[34] = { 0, 0, 0, 34, 'h', 'd', 'l', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 'm', 'd', 'i',
        'r', 'a', 'p', 'p', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    udta->insert(udta->end(), kHdlr, kHdlr + 34);
    const size_t ilstAt = udta->size();
    putBe32(*udta, 0);
    udta->insert(udta->end(), { 'i', 'l', 's', 't' });
    const size_t itemsAt = udta->size();

    std::vector<uint8_t>& items = *udta;
    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        const TagField f = m_fields->GetField(i);
        const char* key = writtenAtomKey(f.id);
        if (f.id == kTagPicture) {
            static const uint32_t kTypes[] = { 0, 14, 13, 15, 27 };
            const size_t itemAt = items.size();
            // DetectPicture's result is used directly as an index, so it must stay within the five
            // entries of kTypes.
            putItem(items, key, kTypes[DetectPicture(f.data, f.length)], static_cast<const uint8_t*>(f.data),
                size_t(f.length));
            if (!m_extraCovers.empty()) {
                items.insert(items.end(), m_extraCovers.begin(), m_extraCovers.end());
                if (items.size() - itemAt > 0xFFFFFFF0u)
                    return false;
                // putItem set the size for the first cover alone. The appended "data" children
                // belong to the same item, so its size has to grow to include them.
                storeBe32(items.data() + itemAt, uint32_t(items.size() - itemAt));
            }
        } else if (f.id == kTagTrack || f.id == kTagDisc) {
            uint16_t number = 0, total = 0;
            parsePair(static_cast<const char32_t*>(f.data), &number, &total);
            const uint8_t pair[8]
                = { 0, 0, uint8_t(number >> 8), uint8_t(number), uint8_t(total >> 8), uint8_t(total), 0, 0 };
            putItem(items, key, 0, pair, 8);
        } else {
            int bytes = 0;
            std::unique_ptr<uint8_t[]> utf8(
                CTagFieldList::EncodeText(static_cast<const char32_t*>(f.data), kTagTextUtf8, &bytes));
            if (!utf8 || bytes <= 0)
                continue;
            putItem(items, key, 1, utf8.get(), size_t(bytes));
        }
    }
    for (const Atom& item : m_unmappedItems)
        items.insert(items.end(), item.bytes.begin(), item.bytes.end());

    const size_t itemsSize = udta->size() - itemsAt;
    // With neither items nor other children, the whole meta atom is cut off again, handler
    // included. With other children but no items, only the empty ilst header goes.
    if (itemsSize == 0 && m_metaChildren.empty()) {
        udta->resize(metaAt);
    } else {
        if (itemsSize == 0)
            udta->resize(ilstAt);
        else
            storeBe32(udta->data() + ilstAt, uint32_t(itemsSize + 8));
        for (const Atom& child : m_metaChildren)
            udta->insert(udta->end(), child.bytes.begin(), child.bytes.end());
        if (udta->size() - metaAt > 0xFFFFFFFFu)
            return false;
        storeBe32(udta->data() + metaAt, uint32_t(udta->size() - metaAt));
    }
    for (const Atom& child : m_udtaChildren)
        udta->insert(udta->end(), child.bytes.begin(), child.bytes.end());
    // Keeps the total within an int, which Write passes to the log.
    if (udta->size() > 0x7FFFFFF0u)
        return false;
    storeBe32(udta->data(), uint32_t(udta->size()));
    return true;
}

// Every stco and co64 table of moov, validated whole before anything is written: for each
// table that changes, its new bytes (tables) and where it lies now (positions).
int CMp4TagBlock::CollectChunkOffsets(CTagStream* in, int64_t changeAt, int64_t delta,
    std::vector<Atom>* tables, std::vector<int64_t>* positions)
{
    const int64_t moovEnd = m_moovOffset + int64_t(m_moovSize);
    uint8_t h[8];
    // Calls visit for each child and stops with -1 as soon as one fails. Fewer than 8 bytes left
    // over are accepted as the end. A child that does not fit or cannot be read is an error, since
    // an offset table behind it would be missed; that is why childAt needs no failed flag here.
    auto eachChild = [&](int64_t start, int64_t end, auto&& visit) -> int {
        for (int64_t at = start; at < end;) {
            const uint64_t size = childAt(in, at, end, h, nullptr);
            if (size == 0)
                return at + 8 > end && at == end ? 0 : (end - at < 8 ? 0 : -1);
            char type[4];
            std::memcpy(type, h + 4, 4);
            if (visit(type, at, size) != 0)
                return -1;
            at += int64_t(size);
        }
        return 0;
    };
    auto table = [&](const char* type, int64_t at, uint64_t size) -> int {
        const bool co64 = std::memcmp(type, "co64", 4) == 0;
        if (!co64 && std::memcmp(type, "stco", 4) != 0)
            return 0;
        uint8_t head[8];
        if (size < 16 || in->ReadAt(at + 8, head, 8) != 8)
            return -1;
        const uint64_t count = be32(head + 4);
        const int entry = co64 ? 8 : 4;
        // Dividing the room avoids an overflow of count times entry: an stco of size 24 has room
        // for (24 - 16) / 4 = 2 entries.
        if (count > (size - 16) / uint64_t(entry))
            return -1;
        Atom t;
        if (!readAtom(in, at, 16 + count * uint64_t(entry), &t.bytes))
            return -1;
        std::memcpy(t.type, type, 4);
        bool changed = false;
        for (uint64_t i = 0; i < count; ++i) {
            uint8_t* p = t.bytes.data() + 16 + i * uint64_t(entry);
            const uint64_t value = co64 ? be64(p) : be32(p);
            // Only data behind the replaced range moves. With an old udta of 100 bytes at 1000 and
            // a new one of 150, changeAt is 1100 and delta 50: an offset of 5000 becomes 5050,
            // while 900 stays.
            if (int64_t(value) < changeAt || value > uint64_t(INT64_MAX))
                continue;
            const int64_t moved = int64_t(value) + delta;
            if (moved < 0 || (!co64 && moved > int64_t(0xFFFFFFFFll)))
                return -1; // a 32-bit table cannot point there
            if (co64)
                storeBe64(p, uint64_t(moved));
            else
                storeBe32(p, uint32_t(moved));
            changed = true;
        }
        // Unchanged tables are dropped, so Write touches only those it must. A changed one keeps
        // its length and can be overwritten in place.
        if (changed) {
            tables->push_back(std::move(t));
            positions->push_back(at);
        }
        return 0;
    };
    // Makes a visitor that enters children of one type and ignores the rest. next is captured by
    // value, while eachChild and the other locals are captured by reference, so a visitor must not
    // outlive this call.
    auto descend = [&](const char* name, auto&& next) {
        return [&, name, next](const char* type, int64_t at, uint64_t size) -> int {
            if (std::memcmp(type, name, 4) != 0)
                return 0;
            return eachChild(at + 8, at + int64_t(size), next);
        };
    };
    // Built from the innermost level outwards; the walk then runs trak, mdia, minf, stbl, table.
    auto stbl = descend("stbl", table);
    auto minf = descend("minf", stbl);
    auto mdia = descend("mdia", minf);
    auto trak = descend("trak", mdia);
    return eachChild(m_moovOffset + 8 + m_moovHeaderExtension, moovEnd, trak);
}

// Returns 0 when written, 1 when there is neither anything to store nor an udta to remove, and -1
// when it refuses or a write failed.
int CMp4TagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed || m_moovSize == 0)
        return -1;
    if (m_fragmented || m_foreignMeta)
        return -1;
    const int64_t fileSize = m_stream->GetSize();
    const int64_t moovEnd = m_moovOffset + int64_t(m_moovSize);
    if (fileSize < 0 || moovEnd > fileSize || m_udtaOffset + int64_t(m_udtaSize) > moovEnd)
        return -1;

    PruneUnwritableFields(kTagFieldIdCount - 1, true);

    std::vector<uint8_t> udta;
    try {
        if (!BuildUdta(&udta))
            return -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // An udta that would hold nothing is left out.
    const bool remove = udta.size() == 8;
    if (remove) {
        if (m_udtaSize == 0)
            return 1;
        udta.clear();
    }
    if (m_udtaSize > 0x7FFFFFF0u)
        return -1;

    // Without an old udta the new one goes in at the end of moov, as its last child.
    const int64_t at = m_udtaSize ? m_udtaOffset : moovEnd;
    const int oldSize = int(m_udtaSize);
    const int64_t delta = int64_t(udta.size()) - oldSize;
    const uint64_t newMoovSize = uint64_t(int64_t(m_moovSize) + delta);
    // A moov with a 32-bit size field cannot grow beyond what that field holds; the header is
    // never converted to the long form.
    if (m_moovHeaderExtension == 0 && newMoovSize > 0xFFFFFFFFull)
        return -1;

    // Everything is checked before the first byte changes.
    CBufferedTagStream in(m_stream);
    std::vector<Atom> tables;
    std::vector<int64_t> positions;
    const int64_t changeAt = at + oldSize;
    // With an equal size nothing behind udta moves, so the tables need no look.
    if (delta != 0 && CollectChunkOffsets(&in, changeAt, delta, &tables, &positions) != 0)
        return -1;

    CTagWriteLog log(m_stream);
    bool ok = log.Replace(at, oldSize, udta.data(), int(udta.size())) == 0;
    uint8_t size[8];
    if (ok && m_moovHeaderExtension) {
        // The long header keeps its size 8 bytes into the atom, the short one at its start. Both
        // lie before udta, so the replacement has not moved them.
        storeBe64(size, newMoovSize);
        ok = log.WriteAt(m_moovOffset + 8, size, 8) == 0;
    } else if (ok) {
        storeBe32(size, uint32_t(newMoovSize));
        ok = log.WriteAt(m_moovOffset, size, 4) == 0;
    }
    for (size_t i = 0; ok && i < tables.size(); ++i) {
        // Positions were collected before the replacement. A table in a trak behind udta has moved
        // by delta along with its atom; one before it is still in place.
        const int64_t where = positions[i] >= changeAt ? positions[i] + delta : positions[i];
        ok = log.WriteAt(where, tables[i].bytes.data(), int(tables[i].bytes.size())) == 0;
    }
    if (!ok) {
        log.Undo();
        return -1;
    }
    // The recorded layout follows the file only after every write succeeded, so that a later Write
    // starts from the right offsets and an undone one leaves them as they were.
    m_moovSize = newMoovSize;
    if (remove) {
        m_udtaOffset = 0;
        m_udtaSize = 0;
    } else {
        m_udtaOffset = at;
        m_udtaSize = udta.size();
    }
    return 0;
}
