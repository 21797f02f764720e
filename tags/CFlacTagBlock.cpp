/*
 * Reads the metadata blocks of a FLAC stream into the field list and rebuilds them on request.
 * ParseTag finds the marker, walks the block chain and sorts what it meets: comment text and the
 * first front cover become fields, while unknown comment entries and other pictures wait in
 * m_comment and m_pictures. It also records the region's offset and size, on which Write depends.
 * Write rereads exactly those bytes, copies the blocks that are not tags, appends new tag blocks
 * and padding, and replaces the region in one step.
 */
#include "CFlacTagBlock.h"

#include "AudioStreamProbe.h"
#include "CBufferedTagStream.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "CTagWriteLog.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Block types with their own handling; Write copies blocks of other types, such as seek tables,
// unchanged.
enum BlockType
{
    kStreamInfo = 0,
    kPadding = 1,
    kVorbisComment = 4,
    kPicture = 6
};

// Bounds the run of zero bytes findMarker steps over, so a file full of zeros is not scanned to
// its end.
const int kScanLimit = 4096;

// Plausibility check on the sample rate and sample size, which keeps a chance "fLaC" match from
// being taken for a FLAC file.
bool validStreamInfo(const uint8_t* body, uint32_t length)
{
    if (length < 34)
        return false;
    const uint8_t* p = body + 10;
    // The rate is a 20-bit big-endian number: 0A C4 4x gives 0xA000 + 0xC40 + 4 = 44100.
    const uint32_t rate = uint32_t(p[0]) << 12 | uint32_t(p[1]) << 4 | uint32_t(p[2]) >> 4;
    // The sample size is stored minus one in five bits that straddle two bytes: 0 and 1111 give
    // 15, so 16 bits.
    const int bits = ((p[3] >> 4) | ((p[2] & 1) << 4)) + 1;
    return rate >= 1 && rate <= 655350 && bits >= 4 && bits <= 32;
}

void putBlock(std::vector<uint8_t>& out, int type, const uint8_t* body, size_t length)
{
    // The last-block flag stays clear here, because Write sets it once the final order is known.
    // The length takes 24 bits, so callers must keep bodies within kMaxBlockBody.
    out.push_back(uint8_t(type & 0x7F));
    out.push_back(uint8_t(length >> 16));
    out.push_back(uint8_t(length >> 8));
    out.push_back(uint8_t(length));
    out.insert(out.end(), body, body + length);
}

// Where the "fLaC" marker is: after a leading ID3v2 tag and zero bytes. -1 when not found.
int64_t findMarker(CTagStream* in)
{
    uint8_t probe[10];
    // This probe separates an unreadable stream (-2) from one that merely lacks the marker (-1).
    if (in->ReadAt(0, probe, 10) < 0)
        return -2;
    int64_t at = SkipId3v2Tag(in);
    if (at < 0)
        at = 0;
    const int64_t limit = at + kScanLimit;
    while (at < limit) {
        uint8_t b[4];
        const int n = in->ReadAt(at, b, 4);
        if (n != 4)
            return n < 0 ? -2 : -1;
        if (b[0] != 0) {
            return std::memcmp(b, "fLaC", 4) == 0 ? at : -1;
        }
        // Advances to the first non-zero byte of the four read: 00 00 66 4C moves on by 2, so the
        // marker is met at any alignment.
        int step = 1;
        for (int i = 1; i < 4 && b[i] == 0; ++i)
            ++step;
        at += step;
    }
    return -1;
}

} // namespace

CFlacTagBlock::CFlacTagBlock(CTagStream* stream, int* result)
    : m_tagBlockCount(0)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CFlacTagBlock::~CFlacTagBlock() = default;

// Drops what ParseTag gathered in this class, so that a later parse does not add to old entries.
void CFlacTagBlock::ForgetTag()
{
    m_comment = VorbisCommentExtras();
    m_pictures.clear();
    m_tagBlockCount = 0;
}

int CFlacTagBlock::ParseTag(CTagStream* stream)
{
    CBufferedTagStream in(stream);
    const int64_t marker = findMarker(&in);
    if (marker < 0)
        return -1;
    const int64_t fileSize = stream->GetSize();
    bool haveStreamInfo = false;
    bool havePictureField = false;
    int64_t at = marker + 4;
    for (bool last = false; !last;) {
        uint8_t h[4];
        const int n = in.ReadAt(at, h, 4);
        if (n < 0)
            return -1;
        // A chain cut short ends the walk without an error. The region then stops after the last
        // complete block, and Write refuses it because no block in it carries the last flag.
        if (n != 4)
            break;
        last = (h[0] & 0x80) != 0;
        const int type = h[0] & 0x7F;
        const uint32_t length = uint32_t(h[1]) << 16 | uint32_t(h[2]) << 8 | h[3];
        if (at + 4 + int64_t(length) > fileSize)
            break;
        if (!haveStreamInfo) {
            // STREAMINFO comes first.
            uint8_t info[34];
            if (type != kStreamInfo || length < 34 || in.ReadAt(at + 4, info, 34) != 34
                || !validStreamInfo(info, length))
                return -1; // also a read failure: nothing is known
            haveStreamInfo = true;
        } else if (type == kVorbisComment) {
            ++m_tagBlockCount;
            // Only -2 from the comment reader fails the parse; other results let the walk go on to
            // the next block.
            if (in.Seek(at + 4) != at + 4
                || ReadVorbisComment(m_fields, &in, kTagSlotFlac, length, &m_comment) == -2)
                return -1;
        } else if (type == kPicture) {
            ++m_tagBlockCount;
            std::vector<uint8_t> body;
            try {
                body.resize(length);
            } catch (const std::bad_alloc&) {
                return -1;
            }
            if (in.ReadAt(at + 4, body.data(), int(length)) != int(length))
                return -1; // the block lies inside the file: a short read is a failure
            uint32_t dataAt = 0, dataLength = 0, pictureType = 0;
            const bool parsed = ParseFlacPicture(body.data(), length, &dataAt, &dataLength, &pictureType);
            // The first front cover is the picture field; every other picture is kept whole.
            if (parsed && !havePictureField && pictureType == 3 && dataLength > 0
                && dataLength <= uint32_t(CTagFieldList::kMaxValueSize)
                && m_fields->AddBinary(kTagSlotFlac, kTagPicture, int(dataLength), body.data() + dataAt)
                    == 0) {
                havePictureField = true;
            } else {
                // Pictures that cannot be parsed, exceed the value limit or are refused by the
                // list also land here, so a rewrite still carries them.
                m_pictures.push_back(std::move(body));
            }
        }
        at += 4 + int64_t(length);
    }
    if (!haveStreamInfo)
        return -1;
    // Text fields come before the picture.
    const int count = m_fields->GetFieldCount();
    for (int i = 0; i < count; ++i) {
        const TagField f = m_fields->GetField(i);
        if (f.id == kTagPicture && i + 1 < count) {
            m_fields->AddField(f);
            m_fields->RemoveField(i);
            break;
        }
    }
    // The region runs from the marker through the last complete block; a leading ID3v2 tag stays
    // outside it.
    m_tagOffset = marker;
    m_tagSize = at - marker;
    return 0;
}

int CFlacTagBlock::Write()
{
    // 42 is the smallest possible region: 4 marker bytes, a 4-byte block header and 34 bytes of
    // STREAMINFO.
    if (!m_stream || !m_fields || m_readFailed || m_tagSize < 42)
        return -1;
    if (m_tagSize > 0x7FFFFFF0ll)
        return -1;

    PruneUnwritableFields(kTagFieldIdCount - 1, true);
    // With tag blocks still in the file an empty list goes on to the rewrite, since the old blocks
    // have to be replaced.
    if (m_fields->GetFieldCount() == 0 && m_comment.entries.empty() && m_pictures.empty()
        && m_tagBlockCount == 0)
        return 1;

    // Read the old region back whole; a block that cannot be read aborts the write.
    std::vector<uint8_t> old;
    std::vector<uint8_t> region;
    uint32_t padding = 0;
    bool hadPadding = false;
    try {
        old.resize(size_t(m_tagSize));
        if (m_stream->ReadAt(m_tagOffset, old.data(), int(m_tagSize)) != int(m_tagSize))
            return -1;
        if (std::memcmp(old.data(), "fLaC", 4) != 0)
            return -1;
        region.insert(region.end(), old.begin(), old.begin() + 4);
        size_t at = 4;
        for (bool last = false; !last;) {
            if (at + 4 > old.size())
                return -1;
            last = (old[at] & 0x80) != 0;
            const int type = old[at] & 0x7F;
            const size_t length = size_t(old[at + 1]) << 16 | size_t(old[at + 2]) << 8 | old[at + 3];
            if (length > old.size() - at - 4)
                return -1;
            if (type == kPadding) {
                hadPadding = true;
                // Headers are counted too, because their 4 bytes can be reused just like the
                // padding bodies.
                padding += uint32_t(length + 4);
            } else if (type != kVorbisComment && type != kPicture) {
                putBlock(region, type, &old[at + 4], length);
            }
            at += 4 + length;
        }
        // The last block must end exactly where ParseTag said the region ends; otherwise the file
        // no longer matches and is left alone.
        if (at != old.size())
            return -1;

        std::vector<uint8_t> comment;
        if (!BuildVorbisComment(m_fields, kTagSlotFlac, &m_comment, &comment))
            return -1;
        if (comment.size() > size_t(kMaxBlockBody))
            return -1;
        // Room for everything at once: a cover is copied into the region once, never moved.
        size_t need = old.size() + 4 + comment.size();
        for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
            const TagField f = m_fields->GetField(i);
            if (f.id == kTagPicture)
                need += 4 + 64 + size_t(f.length);
        }
        for (const std::vector<uint8_t>& picture : m_pictures)
            need += 4 + picture.size();
        region.reserve(need);
        putBlock(region, kVorbisComment, comment.data(), comment.size());
        for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
            const TagField f = m_fields->GetField(i);
            if (f.id != kTagPicture)
                continue;
            // The structure goes straight behind its block header, whose length follows it;
            // an image of no known kind leaves the block empty.
            const size_t header = region.size();
            // The header goes in with length zero and is patched below, since the size of the
            // picture structure is known only after it has been appended.
            putBlock(region, kPicture, nullptr, 0);
            AppendFlacPicture(&region, f.data, f.length);
            const size_t length = region.size() - header - 4;
            if (length > size_t(kMaxBlockBody))
                return -1;
            region[header + 1] = uint8_t(length >> 16);
            region[header + 2] = uint8_t(length >> 8);
            region[header + 3] = uint8_t(length);
        }
        for (const std::vector<uint8_t>& picture : m_pictures)
            putBlock(region, kPicture, picture.data(), picture.size());

        // Existing padding absorbs the change when it can, so the audio stays where it is.
        if (hadPadding) {
            const size_t oldSize = old.size();
            size_t fill = padding;
            // Keeps the region at its old size: if 10000 old bytes are now 6000, fill is 4000, a
            // 4-byte header and 3996 zeros. When the tags have outgrown the region, a block as
            // large as the former padding is added instead. Either way fill is at least 4, so the
            // subtraction below cannot wrap.
            if (region.size() + 4 <= oldSize && oldSize - region.size() - 4 <= size_t(kMaxBlockBody))
                fill = oldSize - region.size();
            fill = std::min<size_t>(fill, size_t(kMaxBlockBody) + 4);
            std::vector<uint8_t> zeros(fill - 4, 0);
            putBlock(region, kPadding, zeros.data(), zeros.size());
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The last block carries the flag.
    size_t lastAt = 4;
    // STREAMINFO was copied first, so at least one block follows the marker and lastAt points to a
    // real header.
    for (size_t at = 4; at + 4 <= region.size();) {
        region[at] &= 0x7F;
        lastAt = at;
        at += 4 + (size_t(region[at + 1]) << 16 | size_t(region[at + 2]) << 8 | region[at + 3]);
    }
    region[lastAt] |= 0x80;
    // Sizes are passed on as int, so a larger region must stop here, before the stream is touched.
    if (region.size() > 0x7FFFFFF0u)
        return -1;

    CTagWriteLog log(m_stream);
    if (log.Replace(m_tagOffset, int(m_tagSize), region.data(), int(region.size())) != 0)
        return -1;
    // Updated only after a successful replacement, so that the next Write rereads the right bytes;
    // the offset does not change.
    m_tagSize = int64_t(region.size());
    m_tagBlockCount = 1 + int(m_pictures.size());
    for (int i = 0; i < m_fields->GetFieldCount(); ++i)
        m_tagBlockCount += m_fields->GetField(i).id == kTagPicture ? 1 : 0;
    return 0;
}
