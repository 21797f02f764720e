/*
 * Reads the LIST "INFO" chunks of a wav file into the field list and writes them back as one
 * chunk. ParseTag walks the chunks once to note where the INFO lists and ID3 chunks lie, then
 * reads the sub-chunks: known names become fields, others are kept as raw bytes. Write builds the
 * new chunk in memory, checks the resulting sizes, and only then changes the file and its RIFF
 * size. It works from the offsets noted by the last parse or write, so the file must not change in
 * between by other means.
 */
#include "CRiffInfoTagBlock.h"

#include "ByteOrder.h"
#include "CBufferedTagStream.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "CTagWriteLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

struct IdRow
{
    const char* chunk;
    int id;
};

// The first id of each field is the one written.
const IdRow kIds[] = { { "INAM", kTagTitle }, { "IART", kTagArtist }, { "IPRD", kTagAlbum },
    { "IGNR", kTagGenre }, { "ICRD", kTagYear }, { "IPRT", kTagTrack }, { "ICMT", kTagComment },
    { "ICOP", kTagCopyright }, { "TITL", kTagTitle }, { "GENR", kTagGenre }, { "YEAR", kTagYear },
    { "ITRK", kTagTrack }, { "TRCK", kTagTrack }, { "CMNT", kTagComment }, { "COMM", kTagComment } };

// Compares exactly four bytes, since an id in the file has no terminator. Several names lead to
// one field, so a "YEAR" item read here is written back as "ICRD". The result is -1 when no row
// matches.
int mapChunk(const uint8_t* id)
{
    for (const IdRow& row : kIds) {
        if (std::memcmp(row.chunk, id, 4) == 0)
            return row.id;
    }
    return -1;
}

// Takes the first matching row, so the order of kIds decides the name written. An id without a row
// gives null; Write first prunes the ids above kTagCopyright.
const char* writtenChunk(int id)
{
    for (const IdRow& row : kIds) {
        if (row.id == id)
            return row.chunk;
    }
    return nullptr;
}

using byte_order::le32;
using byte_order::putLe32;

void storeLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

} // namespace

// Parse is called here and not in the base constructor because it needs this class's ParseTag and
// ForgetTag, which virtual calls reach only once the base part is complete.
CRiffInfoTagBlock::CRiffInfoTagBlock(CTagStream* stream, int* result)
    : m_riffSize(0)
    , m_unmappedCount(0)
    , m_appendable(false)
    , m_dropId3(false)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CRiffInfoTagBlock::~CRiffInfoTagBlock() = default;

// ParseTag appends to these vectors, so what an earlier parse left must go first or a Reload would
// double it.
void CRiffInfoTagBlock::ForgetTag()
{
    m_riffSize = 0;
    m_unmapped.clear();
    m_unmappedCount = 0;
    m_appendable = false;
    m_extraLists.clear();
    m_id3Chunks.clear();
    m_dropId3 = false;
}

int CRiffInfoTagBlock::ParseTag(CTagStream* stream)
{
    CBufferedTagStream in(stream);
    const int64_t fileSize = stream->GetSize();
    uint8_t head[12];
    if (fileSize < 12 || in.ReadAt(0, head, 12) != 12)
        return -1;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return -1;
    // A size that claims more than the file holds (a cut file, a streaming writer) is taken
    // as far as the file goes, so nothing is ever placed past its end.
    uint32_t riffSize = le32(head + 4);
    // With a file of 100 bytes and a stated size of 200, 208 is past the end, so riffSize becomes
    // 92 and riffEnd 100.
    if (int64_t(riffSize) + 8 > fileSize)
        riffSize = uint32_t(std::min<int64_t>(fileSize - 8, kMaxFileSize - 8));
    m_riffSize = riffSize;
    const int64_t riffEnd = int64_t(riffSize) + 8;

    // A LIST can be added only where the chunk walk of every reader arrives: behind chunks that
    // all fit, at the end of the RIFF data.
    int64_t at = 12;
    bool walked = false;
    std::vector<Region> lists;
    for (;;) {
        if (at + 8 > riffEnd) {
            // One byte past the end is accepted too: the last chunk has an odd size and its pad
            // byte is missing. A chunk at 12 with size 5 moves the walk to 26, while the RIFF data
            // may end at 25.
            walked = at == riffEnd || at == riffEnd + 1;
            break;
        }
        // Twelve bytes cover the header and the list type behind it. A chunk without data at the
        // end of the file yields only eight, which is enough to walk on.
        uint8_t chunk[12];
        const int n = in.ReadAt(at, chunk, 12);
        if (n < 0)
            return -1;
        if (n < 8)
            break;
        const uint32_t size = le32(chunk + 4);
        if (at + 8 + int64_t(size) > riffEnd)
            break;
        const int64_t total = 8 + int64_t(size) + (size & 1);
        // The region must not count a pad byte that is not there, or Write would replace bytes
        // behind the RIFF data.
        const int64_t kept = std::min<int64_t>(total, riffEnd - at);
        if (std::memcmp(chunk, "LIST", 4) == 0 && size >= 4 && n == 12
            && std::memcmp(chunk + 8, "INFO", 4) == 0) {
            lists.push_back(Region { at, kept });
        } else if (std::memcmp(chunk, "id3 ", 4) == 0 || std::memcmp(chunk, "ID3 ", 4) == 0) {
            m_id3Chunks.push_back(Region { at, kept });
        }
        at += total;
    }
    m_appendable = walked;
    // A wav file without an INFO list is still a successful parse; m_tagSize stays 0, which tells
    // Write to append.
    if (lists.empty())
        return 0;
    m_tagOffset = lists[0].offset;
    m_tagSize = lists[0].size;
    // Later INFO lists (some writers append one per edit) are read into this one and go.
    m_extraLists.assign(lists.begin() + 1, lists.end());

    // Both records of what was seen span all lists, so a value in an earlier list wins over the
    // same one in a later list.
    bool seen[kTagFieldIdCount] = {};
    std::vector<std::string> unknownSeen;
    for (const Region& list : lists) {
        const int64_t listEnd = list.offset + list.size;
        for (at = list.offset + 12; at + 8 <= listEnd;) {
            uint8_t sub[8];
            const int n = in.ReadAt(at, sub, 8);
            if (n < 0)
                return -1;
            if (n != 8)
                break;
            const uint32_t size = le32(sub + 4);
            if (at + 8 + int64_t(size) > listEnd)
                break;
            const int64_t next = std::min<int64_t>(at + 8 + int64_t(size) + (size & 1), listEnd);
            std::vector<uint8_t> data;
            try {
                // The extra byte leaves room for a terminator even when the data fills the item to
                // its last byte.
                data.resize(size_t(next - at) + 1, 0);
            } catch (const std::bad_alloc&) {
                return -1;
            }
            const int got = in.ReadAt(at, data.data(), int(next - at));
            if (got < 0)
                return -1;
            if (got != int(next - at))
                break;
            at = next;
            const int id = mapChunk(sub);
            if (id >= 0) {
                // A second value of a field would hide the one written: only the first counts.
                if (!seen[id] && size >= 1 && size <= uint32_t(CTagFieldList::kMaxValueSize)) {
                    // Ends the text right after its stated size. With size 5 this overwrites the
                    // pad byte at index 13; with size 4 it lands in the extra byte at index 12.
                    data[8 + size] = 0;
                    // The field counts as seen only if it was stored, so an item holding nothing
                    // but zeros leaves the place to a later one.
                    seen[id] = m_fields->AddText(kTagSlotRiffInfo, id, kTagTextDetect, data.data() + 8) == 0;
                }
                continue;
            }
            const std::string name(reinterpret_cast<const char*>(sub), 4);
            if (size == 0 || std::find(unknownSeen.begin(), unknownSeen.end(), name) != unknownSeen.end())
                continue;
            // Other INFO items (software, engineer ...) stay in the list.
            unknownSeen.push_back(name);
            data.pop_back();
            // An odd item at the end of the list may lack its pad byte. It is added here because
            // Write puts the kept items back to back, and the next one has to start on an even
            // offset.
            if ((size & 1) && data.size() == size_t(size) + 8)
                data.push_back(0);
            m_unmapped.insert(m_unmapped.end(), data.begin(), data.end());
            ++m_unmappedCount;
        }
    }
    return 0;
}

int CRiffInfoTagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed)
        return -1;
    const int64_t fileSize = m_stream->GetSize();
    if (fileSize < 12 || fileSize > kMaxFileSize)
        return -1;
    // The recorded regions must still lie inside the file, which may have become shorter since
    // they were noted.
    if (int64_t(m_riffSize) + 8 > fileSize || m_tagOffset + m_tagSize > int64_t(m_riffSize) + 8)
        return -1;

    PruneUnwritableFields(kTagCopyright, true);

    std::vector<uint8_t> chunk;
    try {
        chunk.insert(chunk.end(), { 'L', 'I', 'S', 'T', 0, 0, 0, 0, 'I', 'N', 'F', 'O' });
        for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
            const TagField f = m_fields->GetField(i);
            int bytes = 0;
            // UTF-8: every reader of today takes it, and no character is lost.
            std::unique_ptr<uint8_t[]> text(
                CTagFieldList::EncodeText(static_cast<const char32_t*>(f.data), kTagTextUtf8, &bytes));
            if (!text || bytes <= 0 || bytes > CTagFieldList::kMaxValueSize)
                continue;
            // The size counts the closing zero but not the pad byte: "abcd" gives size 5 and takes
            // 8 + 5 + 1 = 14 bytes.
            const uint32_t size = uint32_t(bytes) + 1;
            chunk.insert(chunk.end(), writtenChunk(f.id), writtenChunk(f.id) + 4);
            putLe32(chunk, size);
            chunk.insert(chunk.end(), text.get(), text.get() + bytes);
            chunk.push_back(0);
            if (size & 1)
                chunk.push_back(0);
        }
        chunk.insert(chunk.end(), m_unmapped.begin(), m_unmapped.end());
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Twelve bytes are the bare list header, so neither a field nor a kept item was added.
    const bool empty = chunk.size() == 12;
    const std::vector<Region> dropped = m_dropId3 ? m_id3Chunks : std::vector<Region>();
    if (empty && m_tagSize == 0 && m_extraLists.empty() && dropped.empty())
        return 1;
    if (chunk.size() > 0x7FFFFFF0u)
        return -1;
    // Must come before the pad byte is put in front below, which would shift the size field away
    // from index 4.
    storeLe32(chunk.data() + 4, uint32_t(chunk.size() - 8));

    int64_t at = m_tagOffset;
    int oldSize = int(m_tagSize);
    bool padded = false;
    if (empty)
        chunk.clear();
    if (m_tagSize == 0 && !empty) {
        if (!m_appendable)
            return -1; // damaged chunks: a list behind them would not be found
        at = int64_t(m_riffSize) + 8;
        oldSize = 0;
        // Chunks start on even offsets: the last chunk's missing pad byte goes in first.
        padded = (at & 1) != 0;
        if (padded)
            chunk.insert(chunk.begin(), 0);
    }

    // Every change, applied from the back of the file so that the offsets before it hold.
    struct Change
    {
        int64_t offset;
        int64_t oldSize;
        const std::vector<uint8_t>* bytes;
    };
    const std::vector<uint8_t> none;
    std::vector<Change> changes;
    if (!(empty && m_tagSize == 0))
        changes.push_back(Change { at, oldSize, &chunk });
    for (const Region& r : m_extraLists)
        changes.push_back(Change { r.offset, r.size, &none });
    for (const Region& r : dropped)
        changes.push_back(Change { r.offset, r.size, &none });
    std::sort(
        changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.offset > b.offset; });
    // The new RIFF size is worked out and all changes are checked before the first byte is
    // written.
    int64_t newRiff = int64_t(m_riffSize);
    for (const Change& c : changes) {
        if (c.oldSize > 0x7FFFFFF0ll || c.offset + c.oldSize > fileSize)
            return -1;
        newRiff += int64_t(c.bytes->size()) - c.oldSize;
    }
    if (newRiff < 4 || newRiff + 8 > kMaxFileSize)
        return -1;

    CTagWriteLog log(m_stream);
    bool ok = true;
    for (const Change& c : changes) {
        ok = log.Replace(c.offset, int(c.oldSize), c.bytes->data(), int(c.bytes->size())) == 0;
        if (!ok)
            break;
    }
    uint8_t size[4];
    storeLe32(size, uint32_t(newRiff));
    // The size field at offset 4 lies in front of all changed chunks, so their replacement has not
    // moved it. Any failed step leads to Undo, as a result of -1 promises an unchanged file.
    if (!ok || log.WriteAt(4, size, 4) != 0) {
        log.Undo();
        return -1;
    }

    // Where things are now.
    auto removedBefore = [&](int64_t offset) {
        // Counts only the regions removed outright. The main list's own change in length is
        // handled apart, since it may grow as well as shrink.
        int64_t removed = 0;
        for (const Change& c : changes) {
            if (c.offset < offset && c.bytes == &none)
                removed += c.oldSize;
        }
        return removed;
    };
    const int64_t listAt = at + (padded ? 1 : 0) - removedBefore(at);
    if (!dropped.empty()) {
        m_id3Chunks.clear();
    } else {
        // ID3 chunks that stay move with the data before them. If the list at 100 grows from 50 to
        // 70 bytes and an extra list of 30 bytes at 200 goes, a chunk at 300 is now at 300 - 30 +
        // 20 = 290.
        for (Region& r : m_id3Chunks)
            r.offset += -removedBefore(r.offset) + (r.offset > at ? int64_t(chunk.size()) - oldSize : 0);
    }
    m_extraLists.clear();
    m_riffSize = uint32_t(newRiff);
    if (empty) {
        m_tagOffset = 0;
        m_tagSize = 0;
    } else {
        m_tagOffset = listAt;
        // The pad byte put in front belongs to the chunk before, so it is left out of the tag's
        // size, as it is of its offset.
        m_tagSize = int64_t(chunk.size()) - (padded ? 1 : 0);
    }
    return 0;
}
