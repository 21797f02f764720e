/*
 * Reads an APE tag from the end of a stream into the field list and writes it back. Parsing steps
 * over a trailing ID3v1 record, checks the 32-byte footer, and the header when the flags announce
 * one, then walks the items: known keys become fields, unknown ones are kept raw with their flags.
 * Write builds the whole tag anew from both and replaces the old byte range, so it depends on the
 * offset and size that ParseTag stored. A stored size of 0 means no tag, and a new one then goes
 * in ahead of the ID3v1 record.
 */
#include "CApeTagBlock.h"

#include "ByteOrder.h"
#include "CBufferedTagStream.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "TagStreamRegion.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Indexed by field id, both when mapping keys and when writing them, so the order here must follow
// the kTag ids.
const char* const kApeKeys[] = { "Title", "Artist", "Album", "Genre", "Year", "Track", "Comment", "Copyright",
    "Lyrics", "Cover Art (front)" };

struct Footer
{
    uint32_t version;
    uint32_t size;
    uint32_t count;
    uint32_t flags;
};

using byte_order::le32;
using byte_order::putLe32;

// Accepts the block only if its header bit (bit 29) matches what the caller expects, so a header
// is not taken for a footer. The size is tested against 32 before the subtraction, because size -
// 32 would wrap in unsigned arithmetic.
bool readFooter(const uint8_t* b, bool header, Footer& f)
{
    if (std::memcmp(b, "APETAGEX", 8) != 0)
        return false;
    f.version = le32(b + 8);
    f.size = le32(b + 12);
    f.count = le32(b + 16);
    f.flags = le32(b + 20);
    const bool isHeader = f.flags & (1u << 29);
    return f.version <= 2000 && f.size >= 32 && f.size - 32 <= 16777216 && f.count <= 65536
        && isHeader == header;
}

bool equalsNoCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The loop stops short of the last entry; covers go through the prefix rule, which takes "Cover
// Art", "Cover Art (front)" and "Cover Art (back)" but not "Cover Artist", whose tenth character
// is neither a space nor a bracket. Returns -1 for a key that has no field.
int mapKey(const std::string& fullKey)
{
    const std::string key = fullKey.substr(0, 32);
    for (int id = 0; id < 9; ++id) {
        if (equalsNoCase(key, kApeKeys[id]))
            return id;
    }
    if (key.size() >= 9 && equalsNoCase(key.substr(0, 9), "Cover Art")
        && (key.size() == 9 || key[9] == ' ' || key[9] == '('))
        return kTagPicture;
    return -1;
}

const char* pictureFileName(int format)
{
    switch (format) {
    case CTagBlock::kPicturePng:
        return "conver.png";
    case CTagBlock::kPictureJpeg:
        return "conver.jpg";
    case CTagBlock::kPictureGif:
        return "conver.gif";
    case CTagBlock::kPictureBmp:
        return "conver.bmp";
    default:
        return nullptr;
    }
}

void putHeader(std::vector<uint8_t>& out, uint32_t size, uint32_t count, uint32_t flags)
{
    out.insert(out.end(), { 'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X' });
    putLe32(out, 2000);
    putLe32(out, size);
    putLe32(out, count);
    putLe32(out, flags);
    out.insert(out.end(), 8, 0);
}

// Stores head and value back to back as one value, which lets a picture's file name precede its
// data without a joined copy. An absent head is a null pointer with size 0.
void putItem(std::vector<uint8_t>& out, const std::string& key, uint32_t flags, const uint8_t* head,
    size_t headSize, const uint8_t* value, size_t valueSize)
{
    putLe32(out, uint32_t(headSize + valueSize));
    putLe32(out, flags);
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(0);
    out.insert(out.end(), head, head + headSize);
    out.insert(out.end(), value, value + valueSize);
}

// 1 when the stream ends in an ID3v1 record, 0 when not, -1 on a read failure.
int endsInId3v1(CTagStream* stream, int64_t size)
{
    if (size < 128)
        return 0;
    uint8_t mark[3];
    const int n = stream->ReadAt(size - 128, mark, 3);
    if (n < 0)
        return -1;
    return (n == 3 && std::memcmp(mark, "TAG", 3) == 0) ? 1 : 0;
}

} // namespace

CApeTagBlock::CApeTagBlock(CTagStream* stream, int* result)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CApeTagBlock::~CApeTagBlock() = default;

void CApeTagBlock::ForgetTag()
{
    m_unmapped.clear();
}

int CApeTagBlock::ParseTag(CTagStream* stream)
{
    CBufferedTagStream in(stream);
    int64_t end = stream->GetSize();
    if (end < 0)
        return -1;
    const int id3v1 = endsInId3v1(&in, end);
    if (id3v1 < 0)
        return -1;
    if (id3v1)
        end -= 128;
    if (end < 32)
        return 0;
    uint8_t b[32];
    int n = in.ReadAt(end - 32, b, 32);
    if (n < 0)
        return -1;
    Footer footer;
    if (n != 32 || !readFooter(b, false, footer))
        return 0;
    // The stored size covers items and footer but not the header, so a header adds 32: size 132
    // with bit 31 set gives a total of 164, with 100 bytes of items.
    const int64_t total = int64_t(footer.size) + ((footer.flags & (1u << 31)) ? 32 : 0);
    if (total > end)
        return 0;
    if (footer.flags & (1u << 31)) {
        n = in.ReadAt(end - total, b, 32);
        if (n < 0)
            return -1;
        Footer header;
        if (n != 32 || !readFooter(b, true, header))
            return 0;
        // The header must describe the same tag.
        if (header.size != footer.size)
            return 0;
        footer = header;
    }
    m_tagOffset = end - total;
    m_tagSize = total;
    const int64_t itemsStart = end - footer.size;
    const int64_t itemsEnd = end - 32;
    const int textCode = footer.version >= 2000 ? kTagTextUtf8 : kTagTextDetect;
    int64_t pos = itemsStart;
    for (uint32_t i = 0; i < footer.count && pos + 8 < itemsEnd; ++i) {
        uint8_t itemHeader[8];
        n = in.ReadAt(pos, itemHeader, 8);
        if (n < 0)
            return -1;
        if (n != 8)
            break;
        const uint32_t valueSize = le32(itemHeader);
        const uint32_t itemFlags = le32(itemHeader + 4);
        std::string key;
        int64_t keyPos = pos + 8;
        bool terminated = false;
        // The key has no stored length, so it is read byte by byte up to its zero, carrying on
        // from where the read of the item header ended.
        while (keyPos < itemsEnd) {
            char c;
            n = in.Read(&c, 1);
            if (n < 0)
                return -1;
            if (n != 1)
                break;
            ++keyPos;
            if (c == 0) {
                terminated = true;
                break;
            }
            key.push_back(c);
        }
        // Without a complete key and a value that fits ahead of the footer, the start of the next
        // item is unknown, so the walk ends and keeps what was read so far.
        if (!terminated || key.empty() || int64_t(valueSize) > itemsEnd - keyPos)
            break;
        // Moves on before the checks below, so that a continue lands on the next item.
        pos = keyPos + valueSize;
        if (valueSize == 0 || valueSize > uint32_t(CTagFieldList::kMaxValueSize))
            continue;
        std::vector<uint8_t> value;
        try {
            // Four spare zero bytes end the text for AddText, which is given no length.
            value.resize(size_t(valueSize) + 4, 0);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        n = in.ReadAt(keyPos, value.data(), int(valueSize));
        if (n < 0)
            return -1;
        if (n != int(valueSize))
            continue;
        const int fieldId = mapKey(key);
        if (fieldId == kTagPicture) {
            const void* zero = std::memchr(value.data(), 0, valueSize);
            if (!zero)
                continue;
            // A cover value is a file name, a zero byte, then the image: with "a.jpg" the name
            // takes 6 bytes, so a value of 1006 leaves 1000 of image.
            const int nameLength = int(static_cast<const uint8_t*>(zero) - value.data()) + 1;
            if (nameLength < int(valueSize))
                m_fields->AddBinary(
                    kTagSlotApe, kTagPicture, int(valueSize) - nameLength, value.data() + nameLength);
        } else if (fieldId >= 0 && ((itemFlags >> 1) & 3) == 0) {
            m_fields->AddText(kTagSlotApe, fieldId, textCode, value.data());
        } else if (fieldId < 0 && key.size() <= 255) {
            // Drops the padding so that a rewrite puts back the exact value.
            value.resize(valueSize);
            m_unmapped.push_back(Item { key, itemFlags, std::move(value) });
        }
    }
    return 0;
}

// Returns 0 after the tag was written or removed, 1 when there was nothing to write or remove, -1
// on failure.
int CApeTagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed)
        return -1;
    const int64_t fileSize = m_stream->GetSize();
    if (fileSize < 0 || m_tagOffset + m_tagSize > fileSize || m_tagSize > INT_MAX)
        return -1;

    // Comes first, because the field count left after it decides between removing the tag and
    // rebuilding it.
    PruneUnwritableFields(kTagPicture, false);
    if (m_fields->GetFieldCount() == 0 && m_unmapped.empty()) {
        if (m_tagSize == 0)
            return 1;
        if (ReplaceStreamRegion(m_stream, m_tagOffset, int(m_tagSize), nullptr, 0) != 0)
            return -1;
        m_tagOffset = 0;
        m_tagSize = 0;
        return 0;
    }

    std::vector<uint8_t> items;
    uint32_t count = 0;
    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        const TagField f = m_fields->GetField(i);
        if (f.id == kTagPicture) {
            const char* name = pictureFileName(DetectPicture(f.data, f.length));
            const size_t nameSize = std::strlen(name) + 1;
            // Readers take values of at most 8 MiB; a larger cover would make the tag unreadable.
            if (size_t(f.length) + nameSize > size_t(CTagFieldList::kMaxValueSize))
                return -1;
            putItem(items, kApeKeys[kTagPicture], 2, reinterpret_cast<const uint8_t*>(name), nameSize,
                static_cast<const uint8_t*>(f.data), size_t(f.length));
        } else {
            int bytes = 0;
            std::unique_ptr<uint8_t[]> utf8(
                CTagFieldList::EncodeText(static_cast<const char32_t*>(f.data), kTagTextUtf8, &bytes));
            if (!utf8 || bytes == 0)
                continue;
            if (bytes > CTagFieldList::kMaxValueSize)
                return -1;
            putItem(items, kApeKeys[f.id], 0, nullptr, 0, utf8.get(), size_t(bytes));
        }
        // Text that encodes to nothing skips this line, so the stored count matches the items
        // really put out.
        ++count;
    }
    for (const Item& item : m_unmapped) {
        putItem(items, item.key, item.flags, nullptr, 0, item.value.data(), item.value.size());
        ++count;
    }
    // Keeps the stored size (items plus 32) at or below 16777216, within the limit readFooter
    // applies.
    if (items.size() > size_t(kMaxTagSize - 32 - 32))
        return -1;
    const uint32_t size = uint32_t(items.size() + 32);
    std::vector<uint8_t> tag;
    tag.reserve(items.size() + 64);
    // Bits 31 and 29 say that the tag has a header and that this block is it; the footer below
    // carries bit 31 alone.
    putHeader(tag, size, count, 0xA0000000u);
    tag.insert(tag.end(), items.begin(), items.end());
    putHeader(tag, size, count, 0x80000000u);

    int64_t at = m_tagOffset;
    int oldSize = int(m_tagSize);
    if (m_tagSize == 0) {
        const int id3v1 = endsInId3v1(m_stream, fileSize);
        if (id3v1 < 0)
            return -1;
        at = id3v1 ? fileSize - 128 : fileSize;
        oldSize = 0;
    }
    if (ReplaceStreamRegion(m_stream, at, oldSize, tag.data(), int(tag.size())) != 0)
        return -1;
    m_tagOffset = at;
    m_tagSize = int64_t(tag.size());
    return 0;
}
