/*
 * Reads and writes the fixed 128-byte ID3v1 record at the end of a stream. ParseTag turns its
 * slots into fields of the list. Write builds a whole new record from the list and then overwrites
 * the old one, appends it, or removes the old one when no field could be stored. Both find the
 * record through hasRecord, measured from the current end of the stream, so Write does not depend
 * on the offset seen while parsing.
 */
#include "CId3v1TagBlock.h"

#include "CTagFieldList.h"
#include "CTagStream.h"
#include "TagStreamRegion.h"

#include <cstring>
#include <memory>

namespace {

// Position and width of a text slot in the record; the comment is handled apart because its width
// depends on the track.
struct Slot
{
    int id;
    int offset;
    int size;
};

const Slot kTextSlots[]
    = { { kTagTitle, 3, 30 }, { kTagArtist, 33, 30 }, { kTagAlbum, 63, 30 }, { kTagYear, 93, 4 } };

void addLegacy(CTagFieldList* list, int id, const unsigned char* bytes, int size)
{
    // The widest slot has 30 bytes, so the zeroed buffer always ends the string, even when the
    // slot is full and has no terminator.
    char text[32] = {};
    std::memcpy(text, bytes, size_t(size));
    if (text[0])
        list->AddText(kTagSlotId3v1, id, kTagTextLegacy, text);
}

// The longest prefix of at most limit bytes that ends on a character boundary.
int cutLength(const uint8_t* text, int length, int limit, bool doubleByte)
{
    if (length <= limit)
        return length;
    if (!doubleByte)
        return limit;
    int end = 0;
    while (end < length) {
        // A byte from 0x81 up starts a two-byte character. One ASCII letter and 15 such pairs make
        // 31 bytes; with limit 30 the result is 29, as the last pair would be split.
        const int step = (text[end] >= 0x81 && end + 1 < length) ? 2 : 1;
        if (end + step > limit)
            break;
        end += step;
    }
    return end;
}

// 1 when the stream ends in a record starting with "TAG", 0 when not, -1 on a read failure.
int hasRecord(CTagStream* stream, int64_t size, unsigned char* record)
{
    if (size < CId3v1TagBlock::kRecordSize)
        return 0;
    const int n = stream->ReadAt(size - CId3v1TagBlock::kRecordSize, record, CId3v1TagBlock::kRecordSize);
    if (n < 0)
        return -1;
    return (n == CId3v1TagBlock::kRecordSize && std::memcmp(record, "TAG", 3) == 0) ? 1 : 0;
}

} // namespace

CId3v1TagBlock::CId3v1TagBlock(CTagStream* stream, int* result)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CId3v1TagBlock::~CId3v1TagBlock() = default;

int CId3v1TagBlock::ParseTag(CTagStream* stream)
{
    const int64_t size = stream->GetSize();
    if (size < 0)
        return -1;
    unsigned char r[kRecordSize];
    const int found = hasRecord(stream, size, r);
    // No record is a success with no fields (0); a read failure is passed on as -1.
    if (found <= 0)
        return found;
    m_tagOffset = size - kRecordSize;
    m_tagSize = kRecordSize;
    for (const Slot& slot : kTextSlots)
        addLegacy(m_fields, slot.id, r + slot.offset, slot.size);
    // A zero at 125 marks ID3v1.1, where byte 126 holds the track and the comment shrinks to 28
    // bytes. Trailing zeros and spaces are both trimmed because writers pad with either.
    int commentSize = r[125] != 0 ? 30 : 28;
    while (commentSize > 0 && (r[97 + commentSize - 1] == 0 || r[97 + commentSize - 1] == ' '))
        --commentSize;
    if (commentSize > 0) {
        char text[31] = {};
        std::memcpy(text, r + 97, size_t(commentSize));
        // A zero inside the comment ends it.
        if (text[0])
            m_fields->AddText(kTagSlotId3v1, kTagComment, kTagTextLegacy, text);
    }
    if (r[125] == 0 && r[126] != 0)
        m_fields->AddTrack(kTagSlotId3v1, r[126]);
    // Numbers beyond the genre table, such as the 255 that Write stores for no genre, give no
    // field.
    if (r[127] < CTagFieldList::kGenreCount)
        m_fields->AddGenre(kTagSlotId3v1, r[127]);
    return 0;
}

int CId3v1TagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed)
        return -1;
    const int64_t size = m_stream->GetSize();
    if (size < 0)
        return -1;
    unsigned char old[kRecordSize];
    const int existing = hasRecord(m_stream, size, old);
    if (existing < 0)
        return -1;

    // Only the first field of each id below 7 is kept.
    PruneUnwritableFields(6, false);

    unsigned char r[kRecordSize] = {};
    std::memcpy(r, "TAG", 3);
    // The space stands for "no track" until the loop below puts a zero here; hasTrack relies on
    // that.
    r[125] = ' ';
    r[127] = 0xFF;
    int accepted = 0;

    // The track goes first: with a track the comment keeps 28 bytes, whatever the list order.
    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        const TagField f = m_fields->GetField(i);
        if (f.id != kTagTrack || f.kind != kTagKindText)
            continue;
        const int track = CTagFieldList::ParseNumber(static_cast<const char32_t*>(f.data));
        // A number that does not fit in one byte is not stored, and the comment then keeps its
        // full 30 bytes.
        if (track >= 0 && track <= 255) {
            r[125] = 0;
            r[126] = uint8_t(track);
            ++accepted;
        }
    }
    const bool hasTrack = r[125] == 0;

    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        const TagField f = m_fields->GetField(i);
        if (f.id == kTagTrack || f.kind != kTagKindText)
            continue;
        const char32_t* text = static_cast<const char32_t*>(f.data);
        if (f.id == kTagGenre) {
            const int index = CTagFieldList::FindGenreIndex(text);
            // A genre name missing from the table is stored as index 12 rather than left out.
            r[127] = uint8_t(index >= 0 ? index : 12);
            ++accepted;
            continue;
        }
        int length = 0;
        bool doubleByte = false;
        std::unique_ptr<uint8_t[]> encoded(CTagFieldList::EncodeLegacyText(text, &length, &doubleByte));
        if (!encoded)
            continue;
        int offset = 0;
        int room = 0;
        unsigned char fill = 0;
        if (f.id == kTagComment) {
            offset = 97;
            room = hasTrack ? 28 : 30;
            fill = ' ';
        } else {
            for (const Slot& slot : kTextSlots) {
                if (slot.id == f.id) {
                    offset = slot.offset;
                    room = slot.size;
                }
            }
        }
        const int n = cutLength(encoded.get(), length, room, doubleByte);
        std::memcpy(r + offset, encoded.get(), size_t(n));
        // The comment is padded with spaces, the other slots with zeros. A 30-byte comment slot
        // covers bytes 97 to 126 and so overwrites the placeholder at 125.
        std::memset(r + offset + n, fill, size_t(room - n));
        ++accepted;
    }

    // With nothing to store, an existing record is cut off; 1 reports that the stream was not
    // touched.
    if (accepted == 0) {
        if (!existing)
            return 1;
        if (ReplaceStreamRegion(m_stream, size - kRecordSize, kRecordSize, nullptr, 0) != 0)
            return -1;
        m_tagOffset = 0;
        m_tagSize = 0;
        return 0;
    }
    // No comment was written, so the placeholder space is cleared; byte 126 is zero, and ParseTag
    // will not see a track.
    if (r[124] == 0 && r[125] == ' ' && r[126] == 0)
        r[125] = 0;
    const int64_t at = existing ? size - kRecordSize : size;
    if (ReplaceStreamRegion(m_stream, at, existing ? kRecordSize : 0, r, kRecordSize) != 0)
        return -1;
    m_tagOffset = at;
    m_tagSize = kRecordSize;
    return 0;
}
