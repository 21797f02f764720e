/*
 * Reads the tags of an ASF file from its header objects into the field list and rewrites that
 * header. Parsing walks the top-level objects and the metadata library nested in the header
 * extension; attributes that become no field are kept as raw bytes. Write reads the old header
 * again, copies the objects that hold no tags, appends description, attribute and extension
 * objects built from fields and kept bytes, and then fills in sizes and counts. It relies on the
 * header size stored by ParseTag still matching the stream.
 */
#include "CAsfTagBlock.h"

#include "ByteOrder.h"
#include "CId3v2TagBlock.h"
#include "CMemoryTagStream.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "CTagWriteLog.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

const uint8_t kHeaderGuid[16]
    = { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C };
const uint8_t kContentGuid[16]
    = { 0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C };
const uint8_t kExtendedGuid[16]
    = { 0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11, 0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50 };
const uint8_t kHeaderExtensionGuid[16]
    = { 0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11, 0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65 };
const uint8_t kLibraryGuid[16]
    = { 0x94, 0x1C, 0x23, 0x44, 0x98, 0x94, 0xD1, 0x49, 0xA1, 0x41, 0x1D, 0x13, 0x4E, 0x45, 0x70, 0x54 };
const uint8_t kFilePropertiesGuid[16]
    = { 0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65 };
const uint8_t kReserved1Guid[16]
    = { 0x11, 0xD2, 0xD3, 0xAB, 0xBA, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65 };

enum ValueType
{
    kUnicode = 0,
    kBytes = 1,
    kBool = 2,
    kDword = 3,
    kQword = 4,
    kWord = 5
};

struct NameRow
{
    const char* name;
    // -2 marks an attribute that holds a whole ID3v2 tag instead of a single field.
    int id;
};

// Extended attributes; the first name of each id is the one written.
const NameRow kNames[] = { { "WM/AlbumTitle", kTagAlbum }, { "WM/Genre", kTagGenre }, { "WM/Year", kTagYear },
    { "WM/TrackNumber", kTagTrack }, { "WM/Lyrics", kTagLyrics }, { "WM/Picture", kTagPicture },
    { "WM/ProviderCopyright", kTagCopyright }, { "WM/GenreID", kTagGenre }, { "WM/Track", kTagTrack },
    { "ID3", -2 } };

// Names that ClearUnmappedItems leaves in place; other kept attributes are dropped there.
const char* const kTechnical[] = { "IsVBR", "WMFSDKVersion", "WMFSDKNeeded", "DeviceConformanceTemplate",
    "WM/MediaPrimaryClassID", "WM/WMADRCPeakReference", "WM/WMADRCAverageReference", "WM/WMADRCPeakTarget",
    "WM/WMADRCAverageTarget", "WM/EncodingSettings", "WM/EncodingTime", "WM/ToolName", "WM/ToolVersion" };

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

using byte_order::le32;

uint64_t le64(const uint8_t* p)
{
    return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
}

// Keeps the low 16 bits, so callers must hold lengths and counts to 0xFFFF beforehand.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void put64(std::vector<uint8_t>& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void store64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

bool isGuid(const uint8_t* p, const uint8_t* guid)
{
    return std::memcmp(p, guid, 16) == 0;
}

// Stops at the first zero unit or at the end of the bytes, so a name without a terminator is read
// too; an odd last byte is ignored. The 8 bytes of "ID3" with its terminator give three units.
std::u16string nameOf(const uint8_t* p, uint32_t bytes)
{
    std::u16string name;
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        const char16_t c = char16_t(le16(p + i));
        if (c == 0)
            break;
        name.push_back(c);
    }
    return name;
}

bool sameName(const std::u16string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char16_t c = a[i];
        char d = b[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (d >= 'A' && d <= 'Z')
            d = char(d - 'A' + 'a');
        if (c != char16_t(d))
            return false;
    }
    return true;
}

int mapName(const std::u16string& name)
{
    for (const NameRow& row : kNames) {
        if (sameName(name, row.name))
            return row.id;
    }
    return -1;
}

// Relies on the order of kNames: a genre read from WM/GenreID is written as WM/Genre, and a track
// read from WM/Track as WM/TrackNumber.
const char* writtenName(int id)
{
    for (const NameRow& row : kNames) {
        if (row.id == id)
            return row.name;
    }
    return nullptr;
}

void putName(std::vector<uint8_t>& out, const char* name)
{
    for (const char* p = name; *p; ++p)
        put16(out, uint8_t(*p));
    put16(out, 0);
}

// UTF-16LE with a terminating zero unit, at most maxBytes bytes in all; empty on failure.
std::vector<uint8_t> utf16(const TagField& f, size_t maxBytes)
{
    std::vector<uint8_t> out;
    int bytes = 0;
    std::unique_ptr<uint8_t[]> text(
        CTagFieldList::EncodeText(static_cast<const char32_t*>(f.data), kTagTextUtf16LE, &bytes));
    if (!text || bytes <= 0)
        return out;
    // The terminator takes 2 of maxBytes: with 0xFFFE, at most 0xFFFC bytes of text stay and the
    // result still fits a 16-bit length field.
    size_t length = std::min(size_t(bytes) & ~size_t(1), maxBytes - 2);
    // Never split a surrogate pair.
    if (length >= 2) {
        const uint16_t last = le16(text.get() + length - 2);
        if (last >= 0xD800 && last < 0xDC00)
            length -= 2;
    }
    out.assign(text.get(), text.get() + length);
    out.push_back(0);
    out.push_back(0);
    return out;
}

// The WM/Picture value of a cover: type 3, length, MIME, empty description, data.
std::vector<uint8_t> pictureValue(const TagField& f)
{
    std::vector<uint8_t> out;
    static const char* const kMimes[] = { nullptr, "image/png", "image/jpeg", "image/gif", "image/bmp" };
    // The format value indexes the table, so its order must match the picture constants of
    // CTagBlock; the null entry turns an unknown format into an empty result.
    const char* mime = kMimes[CTagBlock::DetectPicture(f.data, f.length)];
    if (!mime)
        return out;
    out.push_back(3);
    put32(out, uint32_t(f.length));
    putName(out, mime);
    put16(out, 0);
    const uint8_t* data = static_cast<const uint8_t*>(f.data);
    out.insert(out.end(), data, data + f.length);
    return out;
}

} // namespace

CAsfTagBlock::CAsfTagBlock(CTagStream* stream, int* result)
    : m_headerSize(0)
    , m_hadTags(false)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CAsfTagBlock::~CAsfTagBlock() = default;

void CAsfTagBlock::ForgetTag()
{
    // A header size of 0 also makes Write refuse, as it needs at least 30.
    m_headerSize = 0;
    m_rating.clear();
    m_descriptors.clear();
    m_records.clear();
    m_hadTags = false;
}

// Drops the rating and the kept attributes apart from the kTechnical ones. m_hadTags is left
// alone, so after tags were found a later Write still rewrites the header even when nothing
// remains to be stored.
void CAsfTagBlock::ClearUnmappedItems()
{
    m_rating.clear();
    for (std::vector<Attribute>* list : { &m_descriptors, &m_records }) {
        std::vector<Attribute> kept;
        for (Attribute& a : *list) {
            bool keep = false;
            for (const char* name : kTechnical)
                keep = keep || sameName(a.name, name);
            if (keep)
                kept.push_back(std::move(a));
        }
        list->swap(kept);
    }
}

// Loads the whole header into memory and walks its objects. An object with an impossible size ends
// the walk without an error, leaving what was read so far; KeepOtherObjects is stricter and
// refuses to rewrite such a header.
int CAsfTagBlock::ParseTag(CTagStream* stream)
{
    uint8_t head[30];
    if (stream->ReadAt(0, head, 30) != 30 || !isGuid(head, kHeaderGuid))
        return -1;
    const uint64_t size = le64(head + 16);
    const uint32_t count = le32(head + 24);
    const int64_t fileSize = stream->GetSize();
    if (size < 30 || count == 0 || fileSize < 0 || size > uint64_t(fileSize)
        || size > uint64_t(kMaxHeaderSize))
        return -1;
    std::vector<uint8_t> header;
    try {
        header.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (stream->ReadAt(0, header.data(), int(size)) != int(size))
        return -1;
    m_headerSize = size;
    m_tagOffset = 0;
    m_tagSize = int64_t(size);

    uint64_t at = 30;
    for (uint32_t i = 0; i < count && at + 24 <= size; ++i) {
        const uint8_t* object = header.data() + at;
        const uint64_t objectSize = le64(object + 16);
        // Compared with size - at instead of adding to at, because a huge 64-bit object size could
        // wrap the sum.
        if (objectSize < 24 || objectSize > size - at)
            break;
        if (isGuid(object, kContentGuid)) {
            m_hadTags = true;
            ReadContentDescription(object, objectSize);
        } else if (isGuid(object, kExtendedGuid)) {
            m_hadTags = true;
            ReadExtendedContent(object, objectSize);
        } else if (isGuid(object, kHeaderExtensionGuid) && objectSize >= 46) {
            // The nested objects start at 46: 24 bytes of object header, 18 of reserved fields and
            // 4 of data size. The stored data size is cut to what the object really holds.
            const uint64_t dataSize = std::min<uint64_t>(le32(object + 42), objectSize - 46);
            for (uint64_t e = 46; e + 24 <= 46 + dataSize;) {
                const uint8_t* ext = object + e;
                const uint64_t extSize = le64(ext + 16);
                if (extSize < 24 || extSize > 46 + dataSize - e)
                    break;
                if (isGuid(ext, kLibraryGuid)) {
                    m_hadTags = true;
                    ReadMetadataLibrary(ext, extSize);
                }
                e += extSize;
            }
        }
        at += objectSize;
    }
    return 0;
}

void CAsfTagBlock::ReadContentDescription(const uint8_t* object, uint64_t size)
{
    if (size < 34)
        return;
    static const int kIds[4] = { kTagTitle, kTagArtist, kTagCopyright, kTagComment };
    uint64_t at = 34;
    for (int i = 0; i < 5; ++i) {
        const uint16_t length = le16(object + 24 + 2 * i);
        if (length > size - at)
            return;
        if (length > 0) {
            if (i == 4) {
                // The rating has no field id; its bytes are kept raw for the next Write.
                m_rating.assign(object + at, object + at + length);
            } else {
                std::vector<uint8_t> text(object + at, object + at + length);
                text.insert(text.end(), 4, 0);
                m_fields->AddText(kTagSlotAsf, kIds[i], kTagTextUtf16LE, text.data());
            }
        }
        at += length;
    }
}

// A descriptor is name length, name, type, value length and value. One that ReadValue turns down
// is kept whole as raw bytes and written back unchanged.
void CAsfTagBlock::ReadExtendedContent(const uint8_t* object, uint64_t size)
{
    if (size < 26)
        return;
    const uint16_t count = le16(object + 24);
    uint64_t at = 26;
    for (uint16_t i = 0; i < count; ++i) {
        if (size - at < 2)
            return;
        const uint16_t nameLength = le16(object + at);
        // Makes sure the type and value length behind the name lie inside the object before they
        // are read.
        if (uint64_t(nameLength) + 6 > size - at)
            return;
        const uint8_t* name = object + at + 2;
        const uint16_t type = le16(object + at + 2 + nameLength);
        const uint16_t valueLength = le16(object + at + 4 + nameLength);
        const uint64_t total = 6 + uint64_t(nameLength) + valueLength;
        if (total > size - at)
            return;
        Attribute a;
        a.name = nameOf(name, nameLength);
        if (!ReadValue(a.name, type, object + at + 6 + nameLength, valueLength)) {
            a.bytes.assign(object + at, object + at + total);
            m_descriptors.push_back(std::move(a));
        }
        at += total;
    }
}

// Library records have a 12-byte head with a 32-bit data length, so they can hold values too large
// for a descriptor. The total is summed in 64 bits, where it cannot overflow.
void CAsfTagBlock::ReadMetadataLibrary(const uint8_t* object, uint64_t size)
{
    if (size < 26)
        return;
    const uint16_t count = le16(object + 24);
    uint64_t at = 26;
    for (uint16_t i = 0; i < count; ++i) {
        if (size - at < 12)
            return;
        const uint8_t* r = object + at;
        const uint16_t nameLength = le16(r + 4);
        const uint16_t type = le16(r + 6);
        const uint32_t dataLength = le32(r + 8);
        const uint64_t total = 12 + uint64_t(nameLength) + dataLength;
        if (total > size - at)
            return;
        Attribute a;
        a.name = nameOf(r + 12, nameLength);
        // Records of one stream or language belong to it, not to the file's tags.
        const bool fileWide = le16(r) == 0 && le16(r + 2) == 0;
        // The order of the tests matters: ReadValue adds fields as a side effect, so it must not
        // run for a record tied to a stream or language, or for one that is too large.
        if (!fileWide || dataLength > uint32_t(CTagFieldList::kMaxValueSize)
            || !ReadValue(a.name, type, r + 12 + nameLength, dataLength)) {
            a.bytes.assign(r, r + total);
            m_records.push_back(std::move(a));
        }
        at += total;
    }
}

// Returns true when the attribute has been taken into the fields and need not be kept. False makes
// the caller store it raw, so an unknown name, an empty value or an unexpected type survives a
// rewrite.
bool CAsfTagBlock::ReadValue(const std::u16string& name, int type, const uint8_t* value, uint32_t length)
{
    const int id = mapName(name);
    if (id == -1 || length == 0)
        return false;
    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        if (m_fields->GetField(i).id == id)
            return false; // one field per id; the attribute stays as it is
    }
    if (id == -2) {
        // An ID3v2 tag stored as an attribute: its fields become ours.
        std::vector<uint8_t> copy(value, value + length);
        CMemoryTagStream memory(copy.data(), int(copy.size()));
        int result = -1;
        CId3v2TagBlock id3(&memory, &result);
        if (result < 0 || !id3.GetFields() || id3.GetFields()->GetFieldCount() == 0)
            return false;
        for (int i = 0; i < id3.GetFields()->GetFieldCount(); ++i) {
            TagField f = id3.GetFields()->GetField(i);
            // Fields already present win over those of the embedded tag. The embedded tag itself
            // is not kept once it has yielded fields, so Write puts its contents out as separate
            // attributes.
            bool seen = false;
            for (int j = 0; j < m_fields->GetFieldCount(); ++j)
                seen = seen || m_fields->GetField(j).id == f.id;
            if (!seen) {
                f.block = kTagSlotAsf;
                m_fields->AddField(f);
            }
        }
        return true;
    }
    if (id == kTagPicture) {
        if (type != kBytes || length < 5)
            return false;
        // Byte 0 is the picture type and bytes 1 to 4 the data length; two zero-ended UTF-16
        // strings, MIME type and description, follow. With "image/jpeg" and an empty description,
        // at goes 5, 27, 29, and the image begins at 29.
        uint32_t dataLength = le32(value + 1);
        uint32_t at = 5;
        for (int s = 0; s < 2; ++s) {
            while (at + 1 < length && (value[at] | value[at + 1]) != 0)
                at += 2;
            at += 2;
            if (at > length)
                return false;
        }
        if (length - at < 2)
            return false;
        dataLength = std::min(dataLength, length - at);
        return m_fields->AddBinary(kTagSlotAsf, kTagPicture, int(dataLength), value + at) == 0;
    }
    // WM/Track counts from 0, so a stored 4 becomes track 5, for numbers and text alike.
    const bool zeroBased = sameName(name, "WM/Track");
    if (type == kBool || type == kDword || type == kQword || type == kWord) {
        uint64_t number = 0;
        // Takes no more bytes than are present, whatever width the type suggests.
        const uint32_t n = std::min<uint32_t>(length, type == kQword ? 8 : (type == kWord ? 2 : 4));
        for (uint32_t i = 0; i < n; ++i)
            number |= uint64_t(value[i]) << (8 * i);
        if (zeroBased)
            ++number;
        if (id == kTagGenre && sameName(name, "WM/GenreID"))
            return m_fields->AddGenre(kTagSlotAsf, int(number)) == 0;
        char text[24];
        std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(number));
        return m_fields->AddText(kTagSlotAsf, id, kTagTextLegacy, text) == 0;
    }
    if (type != kUnicode)
        return false;
    std::vector<uint8_t> text(value, value + length);
    text.insert(text.end(), 4, 0);
    if (zeroBased) {
        std::unique_ptr<char32_t[]> decoded(CTagFieldList::DecodeText(text.data(), kTagTextUtf16LE));
        if (!decoded)
            return false;
        return m_fields->AddTrack(kTagSlotAsf, CTagFieldList::ParseNumber(decoded.get()) + 1) == 0;
    }
    return m_fields->AddText(kTagSlotAsf, id, kTagTextUtf16LE, text.data()) == 0;
}

// Builds a complete new header in memory and touches the stream only if the bytes differ. Returns
// 1 when there are no tags and none were found before, 0 when the header is already up to date or
// has been replaced, -1 on failure.
int CAsfTagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed || m_headerSize < 30)
        return -1;

    PruneUnwritableFields(kTagPicture, true);
    // m_hadTags keeps a file whose tags have all been removed from stopping here, because their
    // old objects still have to go.
    if (m_fields->GetFieldCount() == 0 && m_descriptors.empty() && m_records.empty() && m_rating.empty()
        && !m_hadTags)
        return 1;

    std::vector<uint8_t> old;
    Rewrite r;
    try {
        old.resize(size_t(m_headerSize));
        // The stream must still hold a header of the parsed size, or the replacement below would
        // cover the wrong bytes.
        if (m_stream->ReadAt(0, old.data(), int(m_headerSize)) != int(m_headerSize)
            || !isGuid(old.data(), kHeaderGuid) || le64(old.data() + 16) != m_headerSize)
            return -1;
        Attributes a;
        // The order of these steps is fixed: KeepOtherObjects starts the output and gathers the
        // nested objects, AppendExtension adds the library to them, and FinishHeader fills in
        // count and sizes once they are known.
        if (!KeepOtherObjects(old, &r) || !CollectAttributes(&a))
            return -1;
        AppendDescriptions(a, &r);
        if (!AppendExtension(a, &r) || r.out.size() > size_t(kMaxHeaderSize))
            return -1;
        FinishHeader(&r);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // FinishHeader has already run, so a header that differs in its File Size alone is still
    // written.
    if (r.out == old)
        return 0;

    CTagWriteLog log(m_stream);
    if (log.Replace(0, int(m_headerSize), r.out.data(), int(r.out.size())) != 0)
        return -1;
    m_headerSize = r.out.size();
    m_tagSize = int64_t(r.out.size());
    m_hadTags = true;
    return 0;
}

// Copies the first 30 bytes and then the objects that hold no tags, in their old order. The
// extension is taken apart into its 18-byte head and its nested objects other than the library,
// for AppendExtension to put together again.
bool CAsfTagBlock::KeepOtherObjects(const std::vector<uint8_t>& old, Rewrite* r) const
{
    const uint32_t oldCount = le32(old.data() + 24);
    r->out.assign(old.begin(), old.begin() + 30);
    uint64_t at = 30;
    for (uint32_t i = 0; i < oldCount && at + 24 <= m_headerSize; ++i) {
        const uint8_t* object = old.data() + at;
        const uint64_t size = le64(object + 16);
        if (size < 24 || size > m_headerSize - at)
            return false; // a header we cannot walk whole is not rewritten
        if (isGuid(object, kHeaderExtensionGuid)) {
            if (size >= 46 && r->extensionHead.empty()) {
                r->extensionHead.assign(object + 24, object + 42);
                const uint64_t dataSize = std::min<uint64_t>(le32(object + 42), size - 46);
                for (uint64_t e = 46; e + 24 <= 46 + dataSize;) {
                    const uint8_t* ext = object + e;
                    const uint64_t extSize = le64(ext + 16);
                    if (extSize < 24 || extSize > 46 + dataSize - e)
                        return false;
                    if (!isGuid(ext, kLibraryGuid))
                        r->extensionObjects.insert(r->extensionObjects.end(), ext, ext + extSize);
                    e += extSize;
                }
            }
        } else if (!isGuid(object, kContentGuid) && !isGuid(object, kExtendedGuid)) {
            // An offset, not a pointer, because the vector may reallocate as it grows. It cannot
            // be 0 for a real object, since objects start at 30, which lets FinishHeader read 0 as
            // none.
            if (isGuid(object, kFilePropertiesGuid) && size >= 48)
                r->fileProperties = r->out.size();
            r->out.insert(r->out.end(), object, object + size);
            ++r->count;
        }
        at += size;
    }
    // The objects must fill the header exactly; bytes left over after the counted objects would
    // otherwise be lost in the rewrite.
    return at == m_headerSize;
}

bool CAsfTagBlock::CollectAttributes(Attributes* a) const
{
    static const int kContentIds[4] = { kTagTitle, kTagArtist, kTagCopyright, kTagComment };
    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        const TagField f = m_fields->GetField(i);
        bool content = false;
        for (int k = 0; k < 4; ++k) {
            if (kContentIds[k] == f.id) {
                a->strings[k] = utf16(f, 0xFFFE);
                content = true;
            }
        }
        if (content)
            continue;
        const char* name = writtenName(f.id);
        std::vector<uint8_t> value = f.id == kTagPicture ? pictureValue(f) : utf16(f, 0xFFFE);
        if (!name || value.empty())
            continue;
        const uint32_t nameBytes = uint32_t(std::strlen(name) + 1) * 2;
        // Text is capped at 0xFFFE bytes, so only pictures go to the library, which is why its
        // type is fixed to kBytes. A JPEG cover has 29 bytes ahead of its data, so an image of up
        // to 65506 bytes still fits a descriptor.
        if (value.size() <= 0xFFFF) {
            put16(a->descriptors, nameBytes);
            putName(a->descriptors, name);
            put16(a->descriptors, f.id == kTagPicture ? kBytes : kUnicode);
            put16(a->descriptors, uint32_t(value.size()));
            a->descriptors.insert(a->descriptors.end(), value.begin(), value.end());
            ++a->descriptorCount;
        } else {
            put16(a->library, 0);
            put16(a->library, 0);
            put16(a->library, nameBytes);
            put16(a->library, kBytes);
            put32(a->library, uint32_t(value.size()));
            putName(a->library, name);
            a->library.insert(a->library.end(), value.begin(), value.end());
            ++a->recordCount;
        }
    }
    a->strings[4] = m_rating;
    // Kept attributes follow the fields, so on the next parse a second genre finds its id already
    // taken and stays raw again.
    for (const Attribute& d : m_descriptors) {
        a->descriptors.insert(a->descriptors.end(), d.bytes.begin(), d.bytes.end());
        ++a->descriptorCount;
    }
    for (const Attribute& d : m_records) {
        a->library.insert(a->library.end(), d.bytes.begin(), d.bytes.end());
        ++a->recordCount;
    }
    // Both counts are stored in 16 bits. Adding the full field count to each is an upper bound, as
    // a field lands in one list at most.
    return m_descriptors.size() + m_fields->GetFieldCount() <= 0xFFFF
        && m_records.size() + m_fields->GetFieldCount() <= 0xFFFF;
}

void CAsfTagBlock::AppendDescriptions(const Attributes& a, Rewrite* r) const
{
    std::vector<uint8_t>& out = r->out;
    bool anyString = false;
    for (const std::vector<uint8_t>& s : a.strings)
        anyString = anyString || !s.empty();
    if (anyString) {
        // 34 is the object header plus five lengths, the layout ReadContentDescription walks, so
        // lengths and strings must go out in the same order as there.
        size_t length = 34;
        for (const std::vector<uint8_t>& s : a.strings)
            length += s.size();
        out.insert(out.end(), kContentGuid, kContentGuid + 16);
        put64(out, length);
        for (const std::vector<uint8_t>& s : a.strings)
            put16(out, uint32_t(s.size()));
        for (const std::vector<uint8_t>& s : a.strings)
            out.insert(out.end(), s.begin(), s.end());
        ++r->count;
    }
    if (a.descriptorCount) {
        out.insert(out.end(), kExtendedGuid, kExtendedGuid + 16);
        put64(out, 26 + a.descriptors.size());
        put16(out, a.descriptorCount);
        out.insert(out.end(), a.descriptors.begin(), a.descriptors.end());
        ++r->count;
    }
}

bool CAsfTagBlock::AppendExtension(const Attributes& a, Rewrite* r) const
{
    std::vector<uint8_t>& objects = r->extensionObjects;
    if (a.recordCount) {
        objects.insert(objects.end(), kLibraryGuid, kLibraryGuid + 16);
        put64(objects, 26 + a.library.size());
        put16(objects, a.recordCount);
        objects.insert(objects.end(), a.library.begin(), a.library.end());
    }
    if (objects.empty())
        return true;
    // With no old extension to copy from, the 18-byte head is made here from a GUID and the number
    // 6, the same length KeepOtherObjects takes from an existing one.
    if (r->extensionHead.empty()) {
        r->extensionHead.assign(kReserved1Guid, kReserved1Guid + 16);
        put16(r->extensionHead, 6);
    }
    if (objects.size() > 0xFFFFFFF0u)
        return false;
    std::vector<uint8_t>& out = r->out;
    out.insert(out.end(), kHeaderExtensionGuid, kHeaderExtensionGuid + 16);
    put64(out, 46 + objects.size());
    out.insert(out.end(), r->extensionHead.begin(), r->extensionHead.end());
    put32(out, uint32_t(objects.size()));
    out.insert(out.end(), objects.begin(), objects.end());
    ++r->count;
    return true;
}

void CAsfTagBlock::FinishHeader(Rewrite* r) const
{
    std::vector<uint8_t>& out = r->out;
    // Patches the copied 30 bytes in place; bytes 28 and 29 stay as they were in the old header.
    store64(out.data() + 16, out.size());
    out[24] = uint8_t(r->count);
    out[25] = uint8_t(r->count >> 8);
    out[26] = uint8_t(r->count >> 16);
    out[27] = uint8_t(r->count >> 24);
    // The File Size says what the file will be (other writers leave it stale); a broadcast
    // file has none to keep.
    const int64_t streamSize = m_stream->GetSize();
    if (r->fileProperties && streamSize >= 0) {
        const uint8_t* properties = out.data() + r->fileProperties;
        const uint64_t propertiesSize = le64(properties + 16);
        // The flags lie at bytes 88 to 91, so an object shorter than 92 has none to read and
        // counts as not broadcast.
        const bool broadcast = propertiesSize >= 92 && (properties[88] & 1);
        // The file grows or shrinks by as much as its header: 1000000 bytes with a header going
        // from 5000 to 5600 give 1000600.
        if (!broadcast)
            store64(out.data() + r->fileProperties + 40,
                uint64_t(streamSize - int64_t(m_headerSize) + int64_t(out.size())));
    }
}
