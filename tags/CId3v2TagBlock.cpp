/*
 * Reads ID3v2 tags up to version 2.4 from the start of a stream and writes them back as 2.3.
 * ParseTag undoes the tag-wide encoding and passes each frame to ReadFrame, which strips per-frame
 * encoding and hands it to ReadMappedFrame for the field list or to KeepUnmappedFrame. The latter
 * converts foreign frames to 2.3 form while reading, so m_unmapped can be written out as it
 * stands. Write puts the fields first, then these frames, and replaces the old tag, whose size
 * ParseTag recorded in m_tagSize.
 */
#include "CId3v2TagBlock.h"

#include "CTagFieldList.h"
#include "CTagStream.h"
#include "TagStreamRegion.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Frame names of one field: four letters for 2.3 and 2.4, three for 2.2. The alternatives are
// recognised when reading, but Write uses v3.
struct FrameName
{
    int fieldId;
    const char* v3;
    const char* v3alt;
    const char* v2;
    const char* v2alt;
};

const FrameName kFrameNames[] = {
    { kTagTitle, "TIT2", nullptr, "TT2", nullptr },
    { kTagArtist, "TPE1", nullptr, "TP1", nullptr },
    { kTagAlbum, "TALB", nullptr, "TAL", nullptr },
    { kTagGenre, "TCON", nullptr, "TCO", nullptr },
    { kTagYear, "TYER", "TDRC", "TYE", nullptr },
    { kTagTrack, "TRCK", nullptr, "TRK", nullptr },
    { kTagComment, "COMM", nullptr, "COM", nullptr },
    { kTagCopyright, "TCOP", nullptr, "TCR", nullptr },
    { kTagLyrics, "USLT", nullptr, "ULT", nullptr },
    { kTagPicture, "APIC", "GEOB", "PIC", "GEO" },
    { kTagAlbumArtist, "TPE2", nullptr, "TP2", nullptr },
    { kTagComposer, "TCOM", nullptr, "TCM", nullptr },
    { kTagDisc, "TPOS", nullptr, "TPA", nullptr },
    { kTagGrouping, "TIT1", nullptr, "TT1", nullptr },
};

// Returns the field id for a frame name, or -1 for a frame without a field. GEOB counts as a
// picture here; ReadMappedFrame turns it down later if its content is not an image.
int mapFrame(const char* id, int major)
{
    const size_t n = major >= 3 ? 4 : 3;
    for (const FrameName& name : kFrameNames) {
        const char* a = major >= 3 ? name.v3 : name.v2;
        const char* b = major >= 3 ? name.v3alt : name.v2alt;
        if (std::strncmp(id, a, n) == 0 || (b && std::strncmp(id, b, n) == 0))
            return name.fieldId;
    }
    return -1;
}

// A field may come back under another name than it was read from: a year taken from TDRC is
// written as TYER, the 2.3 name.
const char* writtenFrameId(int fieldId)
{
    for (const FrameName& name : kFrameNames) {
        if (name.fieldId == fieldId)
            return name.v3;
    }
    return nullptr;
}

// Decodes a size with seven bits per byte: 00 00 02 01 is 2 * 128 + 1 = 257. The top bits are
// ignored, not checked.
uint32_t syncsafe(const uint8_t* p)
{
    return uint32_t(p[0] & 0x7F) << 21 | uint32_t(p[1] & 0x7F) << 14 | uint32_t(p[2] & 0x7F) << 7
        | (p[3] & 0x7F);
}

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Undoes unsynchronisation: every 0x00 that follows 0xFF was inserted by the writer.
std::vector<uint8_t> resynchronise(const uint8_t* data, size_t length)
{
    std::vector<uint8_t> out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        // Only one zero is dropped after each FF: FF 00 E0 becomes FF E0, and FF 00 00 becomes FF
        // 00.
        out.push_back(data[i]);
        if (data[i] == 0xFF && i + 1 < length && data[i + 1] == 0)
            ++i;
    }
    return out;
}

// Besides damage, this also stops at padding, because a zero byte is neither a capital letter nor
// a digit.
bool validFrameId(const char* id, int n)
{
    for (int i = 0; i < n; ++i) {
        const char c = id[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Length of a string terminated as the encoding requires, terminator included; -1 without one.
int terminatedLength(const uint8_t* data, int length, int encoding)
{
    if (encoding == 1 || encoding == 2) {
        // Two-byte steps keep the search on character boundaries: in 41 00 00 00 the terminator is
        // the pair at offset 2, not the zeros at 1 and 2, and the result is 4.
        for (int i = 0; i + 1 < length; i += 2) {
            if (data[i] == 0 && data[i + 1] == 0)
                return i + 2;
        }
        return -1;
    }
    const void* zero = std::memchr(data, 0, size_t(length));
    return zero ? int(static_cast<const uint8_t*>(zero) - data) + 1 : -1;
}

// The encoding code of the field list for an ID3v2 text; skip receives the byte-order mark's size.
int textCode(int encoding, const uint8_t* text, int length, int* skip)
{
    *skip = 0;
    // A byte-order mark outranks the declared encoding, so text whose encoding byte is wrong is
    // still decoded by what it contains.
    if (length >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
        *skip = 3;
        return kTagTextUtf8;
    }
    if (length >= 2 && text[0] == 0xFE && text[1] == 0xFF) {
        *skip = 2;
        return kTagTextUtf16BE;
    }
    if (length >= 2 && text[0] == 0xFF && text[1] == 0xFE) {
        *skip = 2;
        return kTagTextUtf16LE;
    }
    switch (encoding) {
    case 0:
        return kTagTextLegacy;
    case 2:
        return kTagTextUtf16BE;
    case 3:
        return kTagTextUtf8;
    // This includes encoding 1 without a byte-order mark, where the byte order is unknown and
    // detection is left to the field list.
    default:
        return kTagTextDetect;
    }
}

// Frames of other versions whose content starts with a text encoding byte.
bool startsWithEncoding(const char* id)
{
    static const char* const kIds[] = { "WXXX", "USER", "OWNE", "COMR", "SYLT", "GEOB", "IPLS" };
    if (id[0] == 'T')
        return true;
    for (const char* known : kIds) {
        if (std::strncmp(id, known, 4) == 0)
            return true;
    }
    return false;
}

// Rewrites the strings of a 2.4 text frame in UTF-8 or UTF-16BE as UTF-16 with byte-order marks,
// which is what 2.3 allows. False when the text cannot be converted.
bool toUtf16Strings(const uint8_t* data, int length, std::vector<uint8_t>& out)
{
    const int encoding = data[0];
    // The output opens with encoding byte 1, UTF-16 with a byte-order mark. Callers pass only
    // encodings 2 and 3, and at least one byte.
    out.assign(1, 1);
    int pos = 1;
    bool first = true;
    while (pos < length) {
        const int rest = length - pos;
        int n = terminatedLength(data + pos, rest, encoding);
        // Without a terminator the string runs to the end of the frame; otherwise the terminator,
        // two bytes in UTF-16 and one in UTF-8, is left out.
        const int textLength = n < 0 ? rest : n - (encoding == 2 ? 2 : 1);
        // DecodeText gets no length, so the spare zero bytes have to end the string.
        std::vector<uint8_t> piece(size_t(textLength) + 4, 0);
        std::memcpy(piece.data(), data + pos, size_t(textLength));
        std::unique_ptr<char32_t[]> text(
            CTagFieldList::DecodeText(piece.data(), encoding == 3 ? kTagTextUtf8 : kTagTextUtf16BE));
        if (!text)
            return false;
        int bytes = 0;
        std::unique_ptr<uint8_t[]> utf16(CTagFieldList::EncodeText(text.get(), kTagTextUtf16LE, &bytes));
        if (!utf16)
            return false;
        // Separators go between strings, each of which gets its own mark: 03 'A' 00 'B' becomes
        // 01, FF FE, A, 00 00, FF FE, B.
        if (!first) {
            out.push_back(0);
            out.push_back(0);
        }
        out.push_back(0xFF);
        out.push_back(0xFE);
        out.insert(out.end(), utf16.get(), utf16.get() + bytes);
        first = false;
        if (n < 0)
            break;
        pos += n;
    }
    return true;
}

const char* mimeOf(int format)
{
    switch (format) {
    case CTagBlock::kPicturePng:
        return "image/png";
    case CTagBlock::kPictureJpeg:
        return "image/jpeg";
    case CTagBlock::kPictureGif:
        return "image/gif";
    case CTagBlock::kPictureBmp:
        return "image/bmp";
    default:
        return nullptr;
    }
}

// Writes the 10-byte 2.3 frame header. Unlike the tag size, the frame size is a plain 32-bit
// number, and it excludes these 10 bytes.
void putFrameHeader(std::vector<uint8_t>& out, const char* id, uint32_t size, uint16_t flags)
{
    out.insert(out.end(), id, id + 4);
    putBigEndian32(out, size);
    out.push_back(uint8_t(flags >> 8));
    out.push_back(uint8_t(flags));
}

bool isChapterFrame(const char* id)
{
    return std::strncmp(id, "CHAP", 4) == 0 || std::strncmp(id, "CTOC", 4) == 0;
}

// A 2.4 CHAP or CTOC frame in 2.3 form: the same head (element id, times or child list), the
// embedded frames with plain 32-bit sizes and their text in UTF-16. Embedded frames that are
// compressed, encrypted or unsynchronised are left out. False when the head is damaged.
bool chapterFrameFor23(const char* id, const uint8_t* data, int length, std::vector<uint8_t>& out)
{
    int pos = 0;
    while (pos < length && data[pos] != 0)
        ++pos;
    if (pos >= length)
        return false;
    ++pos;
    if (std::strncmp(id, "CHAP", 4) == 0) {
        // Four 32-bit values follow the element id: start and end time, start and end offset. The
        // check against length comes after both branches.
        pos += 16;
    } else {
        if (pos + 2 > length)
            return false;
        // A flags byte comes before the child count; each child is a zero-terminated element id
        // that has to be stepped over.
        const int children = data[pos + 1];
        pos += 2;
        for (int i = 0; i < children; ++i) {
            while (pos < length && data[pos] != 0)
                ++pos;
            if (pos >= length)
                return false;
            ++pos;
        }
    }
    if (pos > length)
        return false;
    // The head has the same layout in both versions and is copied as it is; only the embedded
    // frames need work.
    out.assign(data, data + pos);
    while (pos + 10 <= length) {
        const char* subId = reinterpret_cast<const char*>(data + pos);
        if (!validFrameId(subId, 4))
            break; // padding or damage: the rest is not frames
        const uint32_t size = syncsafe(data + pos + 4);
        const uint16_t flags = uint16_t(data[pos + 8] << 8 | data[pos + 9]);
        if (size > uint32_t(length - pos - 10))
            break;
        const uint8_t* content = data + pos + 10;
        // The position moves on before the frame is judged, so each continue below leads to the
        // next frame.
        pos += 10 + int(size);
        if ((flags & 0x000F) || size == 0 || isChapterFrame(subId))
            continue;
        std::vector<uint8_t> converted;
        // Encodings 0 and 1 exist in 2.3 too and need no change. For 2 and 3 only text frames can
        // be converted; other frames mix text with further data and are left out.
        if (startsWithEncoding(subId) && content[0] > 1) {
            if (subId[0] != 'T' || content[0] > 3 || !toUtf16Strings(content, int(size), converted))
                continue;
        } else {
            converted.assign(content, content + size);
        }
        // The three status bits sit one place higher in 2.3, so 0x4000 becomes 0x8000; the format
        // bits are masked off.
        putFrameHeader(out, subId, uint32_t(converted.size()), uint16_t((flags << 1) & 0xE000));
        out.insert(out.end(), converted.begin(), converted.end());
    }
    return true;
}

} // namespace

// The optional result receives the outcome of the parse; a stream without a tag also counts as
// success.
CId3v2TagBlock::CId3v2TagBlock(CTagStream* stream, int* result)
    : m_version(0)
{
    const int r = Parse(stream);
    if (result)
        *result = r;
}

CId3v2TagBlock::~CId3v2TagBlock() = default;

// Resets the state this class adds, so that frames kept from an earlier parse do not reach the
// next Write.
void CId3v2TagBlock::ForgetTag()
{
    m_unmapped.clear();
    m_version = 0;
}

int CId3v2TagBlock::ParseTag(CTagStream* stream)
{
    const int64_t fileSize = stream->GetSize();
    if (fileSize < 0)
        return -1;
    uint8_t h[10];
    const int n = stream->ReadAt(0, h, 10);
    if (n < 0)
        return -1;
    // No tag, or a version above 2.4, leaves the block empty with m_version at 0.
    if (n < 10 || std::memcmp(h, "ID3", 3) != 0 || h[3] > 4)
        return 0;
    const int major = h[3];
    const int flags = h[5];
    const uint32_t tagSize = syncsafe(h + 6);
    m_version = major;
    // The stored size leaves out the 10-byte header and the footer that flag 0x10 announces. Both
    // are added, because Write replaces this many bytes from the start of the stream.
    m_tagSize = int64_t(tagSize) + 10 + ((major >= 3 && (flags & 0x10)) ? 10 : 0);

    // Only the bytes that really are in the file are read; a size pointing past the end is
    // remembered, and Write refuses to replace such a tag.
    const int64_t available = std::min<int64_t>(tagSize, fileSize - 10);
    if (available <= 0)
        return 0;
    std::vector<uint8_t> body;
    try {
        body.resize(size_t(available));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Relies on the position the header read left behind, byte 10, so no other stream access may
    // come between the two.
    const int got = stream->ReadFully(body.data(), int(available));
    if (got < 0)
        return -1;
    body.resize(size_t(got));
    if (major <= 2 && (flags & 0x40))
        return 0; // compressed 2.2 tag: no scheme was ever defined
    const bool unsynchronised = flags & 0x80;
    // Up to 2.3 the scheme covers the whole body, frame headers included, so it is undone before
    // any size is read. In 2.4 the frame sizes count the inserted bytes, and ReadFrame undoes it
    // frame by frame.
    if (unsynchronised && major <= 3)
        body = resynchronise(body.data(), body.size());

    size_t pos = 0;
    if (major >= 3 && (flags & 0x40)) {
        if (body.size() < 4)
            return 0;
        // The 2.3 size does not count its own four bytes, the 2.4 size does: a stored 6 in 2.3
        // means skipping 10 bytes.
        const uint32_t extended = major == 3 ? bigEndian32(body.data()) + 4 : syncsafe(body.data());
        if (extended > body.size())
            return 0;
        pos = extended;
    }
    const size_t headerSize = major >= 3 ? 10 : 6;
    while (pos + headerSize <= body.size()) {
        const uint8_t* f = body.data() + pos;
        char id[5] = {};
        uint32_t size;
        uint16_t frameFlags = 0;
        if (major >= 3) {
            std::memcpy(id, f, 4);
            size = major == 4 ? syncsafe(f + 4) : bigEndian32(f + 4);
            frameFlags = uint16_t(f[8] << 8 | f[9]);
            // An all-zero header is the start of the padding, where the frames end.
            if (!id[0] && !size && !frameFlags)
                break;
        } else {
            std::memcpy(id, f, 3);
            size = uint32_t(f[3]) << 16 | uint32_t(f[4]) << 8 | f[5];
            if (!id[0] && !size)
                break;
        }
        // A frame that claims more than is left ends the walk; frames read before it are kept. The
        // loop condition guarantees that the subtraction cannot wrap.
        if (size > body.size() - pos - headerSize)
            break;
        if (size > 0)
            ReadFrame(major, unsynchronised && major == 4, id, frameFlags, f + headerSize, int(size));
        pos += headerSize + size;
    }
    return 0;
}

// Reduces a frame to its plain content, then offers it to the field list first and to the unmapped
// frames second.
void CId3v2TagBlock::ReadFrame(
    int major, bool tagUnsynchronised, const char* id, uint16_t flags, const uint8_t* content, int length)
{
    const int fieldId = mapFrame(id, major);
    const uint8_t* data = content;
    std::vector<uint8_t> decoded;
    if (major == 4) {
        // Compressed, encrypted or grouped frames are neither read nor carried: the reader
        // does not decode them, and copying them into a 2.3 tag would corrupt them.
        if (flags & (0x0040 | 0x0008 | 0x0004))
            return;
        // This flag puts a 4-byte length in front of the content. It is removed before
        // resynchronising, as it is not part of the data.
        if (flags & 0x0001) {
            if (length < 4)
                return;
            data += 4;
            length -= 4;
        }
        if ((flags & 0x0002) || tagUnsynchronised) {
            decoded = resynchronise(data, size_t(length));
            // From here data points into decoded, which therefore lives until the end of the
            // method.
            data = decoded.data();
            length = int(decoded.size());
        }
        if (length <= 0)
            return;
    } else if (major == 3 && (flags & 0x00E0) && fieldId >= 0) {
        return;
    }
    if (fieldId < 0 || !ReadMappedFrame(fieldId, id, data, length))
        KeepUnmappedFrame(major, id, flags, data, length);
}

// Returns true when the frame is dealt with, which includes empty, damaged and oversized frames
// that add no field. False, returned for a GEOB without an image, makes ReadFrame keep the frame
// as unmapped.
bool CId3v2TagBlock::ReadMappedFrame(int fieldId, const char* id, const uint8_t* data, int length)
{
    if (length < 1)
        return true;
    const int encoding = data[0];
    int pos = 1;
    const bool geob = std::strncmp(id, "GEO", 3) == 0;
    if (fieldId == kTagComment || fieldId == kTagLyrics) {
        if (length < 4)
            return true;
        // Skips the encoding byte and the three-letter language; a description follows, and the
        // text starts after its terminator.
        pos = 4;
        const int d = terminatedLength(data + pos, length - pos, encoding);
        if (d < 0)
            return true;
        pos += d;
    } else if (fieldId == kTagPicture && !geob) {
        if (std::strncmp(id, "PIC", 3) == 0) {
            // 2.2 pictures name their format in three fixed letters, while later versions use a
            // terminated MIME type.
            pos += 3;
        } else {
            // The MIME type has single-byte characters whatever the frame's encoding, hence
            // encoding 0.
            const int m = terminatedLength(data + pos, length - pos, 0);
            if (m < 0)
                return true;
            pos += m;
        }
        pos += 1; // picture type
        if (pos > length)
            return true;
        const int d = terminatedLength(data + pos, length - pos, encoding);
        if (d < 0)
            return true;
        pos += d;
    } else if (geob) {
        // One encoding byte and the six characters of "image/" must be present for the comparison
        // below.
        if (length < 7)
            return true;
        static const char kImage[] = "image/";
        for (int i = 0; i < 6; ++i) {
            if (std::tolower(data[1 + i]) != kImage[i])
                return false; // not a picture: an object the block does not map
        }
        const int m = terminatedLength(data + pos, length - pos, 0);
        if (m < 0)
            return true;
        pos += m;
        // File name and description come before the object's data, both in the frame's encoding.
        for (int k = 0; k < 2; ++k) {
            const int d = terminatedLength(data + pos, length - pos, encoding);
            if (d < 0)
                return true;
            pos += d;
        }
    }
    const int rest = length - pos;
    if (rest <= 0 || rest > CTagFieldList::kMaxValueSize)
        return true;
    if (fieldId == kTagPicture) {
        m_fields->AddBinary(kTagSlotId3v2, kTagPicture, rest, data + pos);
        return true;
    }
    // AddText is given no length, so the copy ends in zero bytes; four also complete a two-byte
    // terminator after text of odd length.
    std::vector<uint8_t> text(size_t(rest) + 4, 0);
    std::memcpy(text.data(), data + pos, size_t(rest));
    int skip = 0;
    const int code = textCode(encoding, text.data(), rest, &skip);
    m_fields->AddText(kTagSlotId3v2, fieldId, code, text.data() + skip);
    return true;
}

void CId3v2TagBlock::KeepUnmappedFrame(
    int major, const char* id, uint16_t flags, const uint8_t* data, int length)
{
    // Three-letter 2.2 frames are not kept, since the 2.3 tag needs four-letter names and there is
    // no table for those without a field.
    if (major < 3 || !validFrameId(id, 4) || length <= 0)
        return;
    Frame frame;
    std::memcpy(frame.id, id, 4);
    if (major == 3) {
        // Frames that ask to be dropped when the tag changes are dropped.
        if (flags & 0x8000)
            return;
        frame.flags = flags;
        frame.content.assign(data, data + length);
        m_unmapped.push_back(std::move(frame));
        return;
    }
    // The 2.4 position of the same request to drop the frame when the tag changes.
    if (flags & 0x4000)
        return;
    // Moves the status bits to their 2.3 places, for example 0x2000 to 0x4000. The 2.4 format bits
    // go, as ReadFrame has already undone what they describe.
    frame.flags = uint16_t((flags << 1) & 0xE000);
    // Chapters embed frames whose sizes follow the 2.4 rules: they are rebuilt for 2.3.
    if (isChapterFrame(id)) {
        if (chapterFrameFor23(id, data, length, frame.content))
            m_unmapped.push_back(std::move(frame));
        return;
    }
    // The same rule as for frames inside chapters: encodings 2 and 3 are converted in text frames,
    // and other frames using them are dropped.
    if (startsWithEncoding(id) && data[0] > 1) {
        if (id[0] != 'T' || data[0] > 3 || !toUtf16Strings(data, length, frame.content))
            return;
    } else {
        frame.content.assign(data, data + length);
    }
    m_unmapped.push_back(std::move(frame));
}

int CId3v2TagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed)
        return -1;
    const int64_t fileSize = m_stream->GetSize();
    // A tag said to reach past the end of the file is not replaced, because its real extent is
    // unknown. The second bound protects the int casts below.
    if (fileSize < 0 || m_tagSize > fileSize || m_tagSize > INT_MAX)
        return -1;

    PruneUnwritableFields(kTagFieldIdCount - 1, false);
    // Nothing is left to store, so the old tag is removed whole; 1 means there was none and the
    // stream stays untouched.
    if (m_fields->GetFieldCount() == 0 && m_unmapped.empty()) {
        if (m_tagSize == 0)
            return 1;
        if (ReplaceStreamRegion(m_stream, 0, int(m_tagSize), nullptr, 0) != 0)
            return -1;
        m_tagSize = 0;
        m_version = 0;
        return 0;
    }

    // Version 2.3 with no flags, so no unsynchronisation, extended header or footer. The four size
    // bytes are filled in once the frames are complete.
    std::vector<uint8_t> tag = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0 };
    const char* language = CTagFieldList::GetLanguageCode();
    if (!language)
        language = "eng";
    for (int i = 0; i < m_fields->GetFieldCount(); ++i) {
        const TagField f = m_fields->GetField(i);
        const char* id = writtenFrameId(f.id);
        if (f.id == kTagPicture) {
            // A picture larger than any reader of ours accepts would make the tag unreadable.
            if (f.length > CTagFieldList::kMaxValueSize)
                return -1;
            const char* mime = mimeOf(DetectPicture(f.data, f.length));
            const uint32_t mimeLength = uint32_t(std::strlen(mime));
            // The 9 extra bytes are the encoding, the MIME terminator, the picture type and a
            // 6-byte description. For "image/png" that makes 18 plus the image; the number must
            // match what is appended below.
            putFrameHeader(tag, id, mimeLength + uint32_t(f.length) + 9, 0);
            tag.push_back(1);
            tag.insert(tag.end(), mime, mime + mimeLength + 1);
            tag.push_back(3);
            const uint8_t description[] = { 0xFF, 0xFE, 0x65, 0x00, 0x00, 0x00 };
            tag.insert(tag.end(), description, description + sizeof(description));
            const uint8_t* bytes = static_cast<const uint8_t*>(f.data);
            tag.insert(tag.end(), bytes, bytes + f.length);
            continue;
        }
        int textBytes = 0;
        std::unique_ptr<uint8_t[]> utf16(
            CTagFieldList::EncodeText(static_cast<const char32_t*>(f.data), kTagTextUtf16LE, &textBytes));
        if (!utf16)
            return -1;
        if (textBytes > CTagFieldList::kMaxValueSize)
            return -1;
        if (f.id == kTagComment || f.id == kTagLyrics) {
            // 10 is one encoding byte, three language letters and the six bytes that follow: an
            // empty description with mark and terminator, then the mark of the text itself.
            putFrameHeader(tag, id, uint32_t(10 + textBytes), 0);
            tag.push_back(1);
            tag.insert(tag.end(), language, language + 3);
            const uint8_t emptyDescription[] = { 0xFF, 0xFE, 0x00, 0x00, 0xFF, 0xFE };
            tag.insert(tag.end(), emptyDescription, emptyDescription + sizeof(emptyDescription));
        } else {
            // Encoding byte and byte-order mark add 3, so 10 bytes of encoded text make a frame of
            // 13.
            putFrameHeader(tag, id, uint32_t(3 + textBytes), 0);
            const uint8_t start[] = { 0x01, 0xFF, 0xFE };
            tag.insert(tag.end(), start, start + sizeof(start));
        }
        tag.insert(tag.end(), utf16.get(), utf16.get() + textBytes);
    }
    // These frames are already in 2.3 form, so content and flags go out unchanged after the
    // fields.
    for (const Frame& frame : m_unmapped) {
        putFrameHeader(tag, frame.id, uint32_t(frame.content.size()), frame.flags);
        tag.insert(tag.end(), frame.content.begin(), frame.content.end());
    }
    const size_t bodySize = tag.size() - 10;
    // Four bytes of seven bits hold at most 0x0FFFFFFF; a larger body could not be described by
    // the header.
    if (bodySize > 0x0FFFFFFF || tag.size() > size_t(INT_MAX))
        return -1;
    // Seven bits go into each byte, highest first: a body of 1000 bytes gives 00 00 07 68, that is
    // 7 * 128 + 104.
    tag[6] = uint8_t((bodySize >> 21) & 0x7F);
    tag[7] = uint8_t((bodySize >> 14) & 0x7F);
    tag[8] = uint8_t((bodySize >> 7) & 0x7F);
    tag[9] = uint8_t(bodySize & 0x7F);
    if (ReplaceStreamRegion(m_stream, 0, int(m_tagSize), tag.data(), int(tag.size())) != 0)
        return -1;
    // The new tag may differ in size and version from the one read; the next Write must replace
    // this many bytes.
    m_tagSize = int64_t(tag.size());
    m_version = 3;
    return 0;
}

// Since chapters stay in m_unmapped, a Write after clearing all fields still produces a tag as
// long as there are any.
void CId3v2TagBlock::ClearUnmappedItems()
{
    // Chapters describe the audio, not its tags: they stay.
    std::vector<Frame> chapters;
    for (Frame& frame : m_unmapped) {
        if (isChapterFrame(frame.id))
            chapters.push_back(std::move(frame));
    }
    m_unmapped.swap(chapters);
}
