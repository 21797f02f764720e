/*
 * Turns a Vorbis comment block into fields of a tag list and back, and carries cover images
 * through the FLAC picture structure and base64. Reading loads the block whole, then walks its
 * entries; an entry that becomes no field goes to the extras when the caller gives them. Building
 * goes the other way, fields first and the extras' entries after them, so passing the extras of
 * the reading to the writing is what carries unknown entries through. Numbers in the comment block
 * are little-endian, those in the picture structure big-endian.
 */
#include "VorbisComment.h"

#include "ByteOrder.h"
#include "CTagBlock.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "TagField.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct KeyRow
{
    const char* key;
    int id;
};

// The first key of each id is the one written.
const KeyRow kKeys[] = { { "TITLE", kTagTitle }, { "ARTIST", kTagArtist }, { "ALBUM", kTagAlbum },
    { "GENRE", kTagGenre }, { "DATE", kTagYear }, { "TRACKNUMBER", kTagTrack }, { "COMMENT", kTagComment },
    { "COPYRIGHT", kTagCopyright }, { "LYRICS", kTagLyrics }, { "METADATA_BLOCK_PICTURE", kTagPicture },
    { "AUTHOR", kTagArtist }, { "PERFORMER", kTagArtist }, { "YEAR", kTagYear },
    { "DESCRIPTION", kTagComment }, { "ALBUMARTIST", kTagAlbumArtist }, { "COMPOSER", kTagComposer },
    { "GROUPING", kTagGrouping }, { "DISCNUMBER", kTagDisc }, { "ALBUM ARTIST", kTagAlbumArtist } };

// Takes the first row in table order, so kTagArtist gives ARTIST although AUTHOR and PERFORMER map
// to it too. Null for an id without a row; BuildVorbisComment leaves such a field out.
const char* writtenKey(int id)
{
    for (const KeyRow& row : kKeys) {
        if (row.id == id)
            return row.key;
    }
    return nullptr;
}

// Raises only the letters a to z of the key, as the table is in capitals already: "Title" finds
// TITLE. An unknown key gives -1, which sends the entry to the extras.
int mapKey(const char* key, size_t length)
{
    // Longer keys never match, however they begin.
    if (length > 32)
        return -1;
    for (const KeyRow& row : kKeys) {
        // The key is a slice of the block without a terminator, so the lengths are compared first;
        // that also keeps row.key[i] inside its string.
        if (std::strlen(row.key) != length)
            continue;
        bool same = true;
        for (size_t i = 0; i < length && same; ++i) {
            char c = key[i];
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            same = c == row.key[i];
        }
        if (same)
            return row.id;
    }
    return -1;
}

using byte_order::le32;
using byte_order::be32;
using byte_order::putLe32;
using byte_order::putBe32;

// A null mime marks an image of no known kind. Zero sizes mean that the header gave none; the
// picture is still written with them.
struct ImageInfo
{
    const char* mime = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
};

// Walks the chunks behind the 8-byte signature until IHDR. A chunk is a 4-byte length, a 4-byte
// type, the data and a 4-byte checksum.
void readPngHeader(const uint8_t* p, size_t n, ImageInfo& info)
{
    if (n < 16)
        return;
    for (size_t at = 8; at + 8 <= n;) {
        const uint32_t length = be32(p + at);
        if (std::memcmp(p + at + 4, "IHDR", 4) == 0) {
            // Ten data bytes are needed: width, height, bit depth and colour type. With IHDR in
            // its usual place at 8, that takes 26 bytes of file.
            if (at + 8 + 10 > n)
                return;
            const uint8_t* h = p + at + 8;
            info.width = be32(h);
            info.height = be32(h + 4);
            // Samples per pixel by colour type: grey 1, RGB 3, palette 1, grey with alpha 2, RGBA
            // 4. Eight bits of type 6 give a depth of 32; types 1 and 5 do not exist and give 0.
            static const int channels[7] = { 1, 0, 3, 1, 2, 0, 4 };
            const int type = h[9];
            info.depth = type < 7 ? uint32_t(h[8] * channels[type]) : 0;
            return;
        }
        // Added in 64 bits, because a length near 4 GiB would wrap in 32 and let the walk go
        // backwards. The 12 covers length, type and checksum.
        if (uint64_t(length) + 12 > n - at)
            return;
        at += size_t(length) + 12;
    }
}

// Steps from segment to segment behind the two-byte start marker. Where a byte other than 0xFF
// stands in a marker's place the walk ends and the sizes stay zero.
void readJpegHeader(const uint8_t* p, size_t n, ImageInfo& info)
{
    if (n < 6)
        return;
    for (size_t at = 2; at + 4 <= n;) {
        if (p[at] != 0xFF)
            return;
        const uint8_t marker = p[at + 1];
        if (marker == 0xC0) {
            // Nine bytes reach from the marker to the end of the width: marker 2, length 2,
            // precision 1, height 2, width 2. The height comes before the width.
            if (at + 9 > n)
                return;
            info.depth = uint32_t(p[at + 4]) * 3;
            info.height = uint32_t(p[at + 5]) << 8 | p[at + 6];
            info.width = uint32_t(p[at + 7]) << 8 | p[at + 8];
            return;
        }
        const size_t length = size_t(p[at + 2]) << 8 | p[at + 3];
        // A segment's length counts its own two bytes but not the marker, so less than 2 is
        // damage. A length of 16 moves on by 18.
        if (length < 2)
            return;
        at += 2 + length;
    }
}

// Goes by the image's bytes, not by a name or a stated type. The length must not be negative,
// since it becomes a size_t; AppendFlacPicture checks that beforehand.
ImageInfo imageInfo(const uint8_t* p, int length)
{
    ImageInfo info;
    const size_t n = size_t(length);
    switch (CTagBlock::DetectPicture(p, length)) {
    case CTagBlock::kPicturePng:
        info.mime = "image/png";
        readPngHeader(p, n, info);
        break;
    case CTagBlock::kPictureJpeg:
        info.mime = "image/jpeg";
        readJpegHeader(p, n, info);
        break;
    case CTagBlock::kPictureGif:
        info.mime = "image/gif";
        // The low three bits of the packed byte hold the bits per pixel less one, so 7 stands for
        // 8 bits.
        if (n >= 11) {
            info.width = uint32_t(p[6]) | uint32_t(p[7]) << 8;
            info.height = uint32_t(p[8]) | uint32_t(p[9]) << 8;
            info.depth = uint32_t(p[10] & 7) + 1;
        }
        break;
    case CTagBlock::kPictureBmp:
        info.mime = "image/bmp";
        // The last value read is the two-byte depth at offset 28, hence 30 bytes.
        if (n >= 30) {
            info.width = le32(p + 18);
            info.height = le32(p + 22);
            info.depth = uint32_t(p[28]) | uint32_t(p[29]) << 8;
        }
        break;
    default:
        break;
    }
    return info;
}

// The padding sign gives -1 like any foreign character, so Base64Decode has to look for it before
// calling this.
int decodeChar(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// One entry "KEY=value" of length bytes: a field, an extra entry, or nothing (damaged).
void readEntry(CTagFieldList* list, const uint8_t* entry, uint32_t length, int block, bool* seen,
    VorbisCommentExtras* extras)
{
    // The first equals sign divides key from value; later ones belong to the value, as base64
    // padding does. "TITLE=a=b" has the value "a=b".
    const void* eq = length ? std::memchr(entry, '=', length) : nullptr;
    if (!eq)
        return;
    const size_t keyLength = size_t(static_cast<const uint8_t*>(eq) - entry);
    const uint32_t valueLength = length - uint32_t(keyLength) - 1;
    // An entry with an empty key or an empty value is dropped altogether; it does not go to the
    // extras either.
    if (keyLength == 0 || valueLength == 0)
        return;
    const uint8_t* value = entry + keyLength + 1;
    const int id = mapKey(reinterpret_cast<const char*>(entry), keyLength);
    bool added = false;
    if (id >= 0 && !seen[id] && valueLength <= uint32_t(CTagFieldList::kMaxValueSize)) {
        if (id == kTagPicture) {
            // Base64 never grows on decoding, so the text's length is enough. The extra byte is
            // there because Base64Decode leaves the last byte of its capacity unused. Failed
            // memory becomes -1 and the entry goes to the extras.
            std::unique_ptr<uint8_t[]> decoded(new (std::nothrow) uint8_t[valueLength + 1]);
            const int n = decoded ? Base64Decode(reinterpret_cast<const char*>(value), int(valueLength),
                              decoded.get(), int(valueLength) + 1)
                                  : -1;
            uint32_t at = 0, size = 0, type = 0;
            // Only the front cover is the picture field; other pictures stay as they are.
            if (n > 0 && ParseFlacPicture(decoded.get(), uint32_t(n), &at, &size, &type) && size > 0
                && type == 3)
                added = list->AddBinary(block, kTagPicture, int(size), decoded.get() + at) == 0;
        } else {
            // The value has no terminator inside the block; the copy supplies one.
            std::string text(reinterpret_cast<const char*>(value), valueLength);
            added = list->AddText(block, id, kTagTextUtf8, text.c_str()) == 0;
        }
    }
    // The id counts as seen only once the list has taken the field. A back cover ahead of the
    // front cover therefore goes to the extras without blocking it, and of two ARTIST entries the
    // first becomes the field, the second an extra.
    if (added) {
        seen[id] = true;
    } else if (extras) {
        // Kept as it stands: unknown keys, further values of a key, values no field can hold.
        try {
            extras->entries.emplace_back(reinterpret_cast<const char*>(entry), length);
        } catch (const std::bad_alloc&) {
        }
    }
}

} // namespace

// Fills the list as it goes: when a length runs past the end, the fields read until then stay and
// the result is still 0.
int ParseVorbisComment(
    CTagFieldList* list, const uint8_t* buffer, int block, uint32_t length, VorbisCommentExtras* extras)
{
    if (!list || !buffer || length < 4)
        return -1;
    const uint32_t vendorLength = le32(buffer);
    // The 8 stands for the two numbers around the vendor, its length and the entry count: a block
    // of 20 bytes has room for a vendor of 12. The sum is made in 64 bits so that a huge length
    // cannot wrap.
    if (uint64_t(vendorLength) + 8 > length)
        return -1;
    // When the same extras serve several blocks, the first block's vendor stays and later blocks
    // add only their entries.
    if (extras && !extras->hasVendor) {
        extras->hasVendor = true;
        extras->vendor.assign(reinterpret_cast<const char*>(buffer + 4), vendorLength);
    }
    uint32_t at = 4 + vendorLength;
    const uint32_t count = le32(buffer + at);
    at += 4;
    // One field per id; further values stay entries of their own.
    bool seen[kTagFieldIdCount] = {};
    // Fields already in the list under this block number count as seen, so an entry with the same
    // id becomes an extra rather than a second field.
    for (int i = 0; i < list->GetFieldCount(); ++i) {
        const TagField f = list->GetField(i);
        if (f.block == block && f.id >= 0 && f.id < kTagFieldIdCount)
            seen[f.id] = true;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The count is only an upper limit; the walk ends when the bytes run out. Since at never
        // passes length, subtracting cannot wrap, whereas adding to at could.
        if (length - at < 4)
            break;
        const uint32_t entryLength = le32(buffer + at);
        at += 4;
        if (entryLength > length - at)
            break;
        // A damaged entry is passed over; its length still says where the next one starts.
        readEntry(list, buffer + at, entryLength, block, seen, extras);
        at += entryLength;
    }
    return 0;
}

int ReadVorbisComment(
    CTagFieldList* list, CTagStream* stream, int block, uint32_t length, VorbisCommentExtras* extras)
{
    if (!list || !stream || length < 4)
        return -1;
    // A FLAC block is at most 16 MiB; Ogg packets are read whole by their block.
    if (length > 16777215u)
        return -1;
    std::vector<uint8_t> body;
    try {
        body.resize(length);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The cast to int holds because length is at most 16777215 here. A short read is told apart
    // from a failed one below.
    const int n = stream->ReadFully(body.data(), int(length));
    if (n < 0)
        return -2;
    if (n != int(length))
        return -1;
    return ParseVorbisComment(list, body.data(), block, length, extras);
}

// The entry count and the picture length are not known when their place comes, so zeros are
// written and patched later. When memory fails, out may hold part of a block and must not be used.
bool BuildVorbisComment(const CTagFieldList* list, int containerType, const VorbisCommentExtras* extras,
    std::vector<uint8_t>* out)
{
    if (!out)
        return false;
    try {
        out->clear();
        std::string vendor;
        if (extras && extras->hasVendor) {
            vendor = extras->vendor;
        } else if (containerType == kTagSlotOggVorbis) {
            vendor = "Xiph.Org libVorbis I 20120203 (Omnipresent)";
        } else if (containerType == kTagSlotFlac) {
            vendor = "reference libFLAC 1.2.1 20070917";
        } else {
            vendor = "libnone";
        }
        // A null list counts as an empty one: the block then holds the vendor and the extras'
        // entries.
        const int fields = list ? list->GetFieldCount() : 0;
        // Room for everything at once: a cover is encoded straight into its place.
        size_t need = 16 + vendor.size();
        // Only an estimate: 4 characters for 3 bytes, and 96 for key, length and picture header.
        // Should it fall short the vector grows, which does no harm because the places kept below
        // are indexes, not pointers.
        for (int i = 0; i < fields; ++i)
            need += 96 + size_t(list->GetField(i).length) / 3 * 4;
        if (extras) {
            for (const std::string& entry : extras->entries)
                need += 4 + entry.size();
        }
        out->reserve(need);
        putLe32(*out, uint32_t(vendor.size()));
        out->insert(out->end(), vendor.begin(), vendor.end());
        const size_t countAt = out->size();
        putLe32(*out, 0);
        uint32_t count = 0;
        for (int i = 0; i < fields; ++i) {
            const TagField f = list->GetField(i);
            const char* key = writtenKey(f.id);
            if (!key || f.length <= 0 || !f.data)
                continue;
            std::string entry = std::string(key) + "=";
            if (f.id == kTagPicture) {
                if (containerType == kTagSlotFlac)
                    continue;
                // Empty for an image of no known kind, which leaves the cover out. The size limit
                // keeps the base64 length, a third larger, within an int.
                const std::vector<uint8_t> picture = BuildFlacPicture(f.data, f.length);
                if (picture.empty() || picture.size() > 0x7FFFFFFFu / 2)
                    continue;
                // Whole groups of four, plus one group because Base64Encode wants more room than
                // it fills. A picture of 100 bytes makes 34 groups, so 136 + 4 = 140.
                const size_t capacity = (picture.size() + 2) / 3 * 4 + 4;
                const size_t entryAt = out->size();
                putLe32(*out, 0);
                out->insert(out->end(), entry.begin(), entry.end());
                const size_t textAt = out->size();
                out->resize(textAt + capacity);
                const int n = Base64Encode(picture.data(), int(picture.size()),
                    reinterpret_cast<char*>(out->data() + textAt), int(capacity));
                if (n <= 0) {
                    // Takes back the length and the key already written, so no half entry stays in
                    // the block.
                    out->resize(entryAt);
                    continue;
                }
                out->resize(textAt + size_t(n));
                const uint32_t length = uint32_t(entry.size() + size_t(n));
                // Low byte first, as putLe32 writes it: a length of 0x120 becomes 20 01 00 00.
                for (int k = 0; k < 4; ++k)
                    (*out)[entryAt + size_t(k)] = uint8_t(length >> (8 * k));
                ++count;
                continue;
            } else {
                int bytes = 0;
                std::unique_ptr<uint8_t[]> utf8(
                    CTagFieldList::EncodeText(static_cast<const char32_t*>(f.data), kTagTextUtf8, &bytes));
                if (!utf8 || bytes <= 0)
                    continue;
                entry.append(reinterpret_cast<const char*>(utf8.get()), size_t(bytes));
            }
            putLe32(*out, uint32_t(entry.size()));
            out->insert(out->end(), entry.begin(), entry.end());
            ++count;
        }
        if (extras) {
            // Standing behind the fields, a further value of a key is again the second one at the
            // next reading and becomes an extra again.
            for (const std::string& entry : extras->entries) {
                putLe32(*out, uint32_t(entry.size()));
                out->insert(out->end(), entry.begin(), entry.end());
                ++count;
            }
        }
        for (int i = 0; i < 4; ++i)
            (*out)[countAt + size_t(i)] = uint8_t(count >> (8 * i));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The result of the append need not be looked at, since a failure leaves out empty.
std::vector<uint8_t> BuildFlacPicture(const void* image, int length)
{
    std::vector<uint8_t> out;
    AppendFlacPicture(&out, image, length);
    return out;
}

bool AppendFlacPicture(std::vector<uint8_t>* out, const void* image, int length)
{
    const uint8_t* p = static_cast<const uint8_t*>(image);
    if (!out || !p || length <= 0)
        return false;
    const ImageInfo info = imageInfo(p, length);
    // A picture of no known kind would be labelled wrongly; it is not written.
    if (!info.mime)
        return false;
    const size_t start = out->size();
    try {
        const uint32_t mimeLength = uint32_t(std::strlen(info.mime));
        // Eight numbers of four bytes make the 32. A PNG of 1000 bytes takes 32 + 9 + 1000 = 1041.
        out->reserve(start + 32 + mimeLength + size_t(length));
        // Type 3 is the front cover, the one type that readEntry turns into a picture field.
        putBe32(*out, 3);
        putBe32(*out, mimeLength);
        out->insert(out->end(), info.mime, info.mime + mimeLength);
        putBe32(*out, 0);
        putBe32(*out, info.width);
        putBe32(*out, info.height);
        putBe32(*out, info.depth);
        putBe32(*out, 0);
        putBe32(*out, uint32_t(length));
        out->insert(out->end(), p, p + length);
    } catch (const std::bad_alloc&) {
        // Shrinking needs no memory, so this cannot throw in its turn.
        out->resize(start);
        return false;
    }
    return true;
}

// Gives offsets into body and copies nothing, so body must outlive their use. The outputs are set
// only on success.
bool ParseFlacPicture(
    const uint8_t* body, uint32_t length, uint32_t* dataOffset, uint32_t* dataLength, uint32_t* pictureType)
{
    if (!body || length < 8)
        return false;
    const uint32_t type = be32(body);
    const uint32_t mimeLength = be32(body + 4);
    // The order matters: the first test makes sure that the subtraction in the second does not go
    // below zero. The 4 is the description's length field.
    if (mimeLength > length - 8 || length - 8 - mimeLength < 4)
        return false;
    uint32_t at = 8 + mimeLength;
    const uint32_t descriptionLength = be32(body + at);
    at += 4;
    // Behind the description come width, height, depth and colour count, 16 bytes that are
    // skipped, and the 4-byte data size.
    if (descriptionLength > length - at || length - at - descriptionLength < 20)
        return false;
    at += descriptionLength + 16;
    uint32_t size = be32(body + at);
    at += 4;
    // A size reaching past the end is cut to the bytes at hand and the result is still true. It
    // can be 0, which readEntry tests for.
    if (size > length - at)
        size = length - at;
    *dataOffset = at;
    *dataLength = size;
    if (pictureType)
        *pictureType = type;
    return true;
}

int Base64Encode(const void* source, int sourceLength, char* output, int capacity)
{
    if (sourceLength < 0 || (sourceLength > 0 && !source) || !output)
        return -1;
    // needed leaves out the padding and must stay below the whole groups that fit. One byte needs
    // 2 and passes with a capacity of 4; three bytes need 4 and are refused there, since 8 is
    // asked for.
    const int64_t usable = int64_t(capacity) / 4 * 4;
    const int64_t needed = (int64_t(sourceLength) * 8 + 5) / 6;
    if (needed >= usable)
        return -1;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    int out = 0;
    int i = 0;
    for (; i + 2 < sourceLength; i += 3) {
        const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        output[out++] = kAlphabet[(v >> 18) & 63];
        output[out++] = kAlphabet[(v >> 12) & 63];
        output[out++] = kAlphabet[(v >> 6) & 63];
        output[out++] = kAlphabet[v & 63];
    }
    // One byte left gives two characters and two padding signs, "M" becoming "TQ=="; two give
    // three and one, "Ma" becoming "TWE=".
    if (i < sourceLength) {
        uint32_t v = uint32_t(in[i]) << 16;
        if (i + 1 < sourceLength)
            v |= uint32_t(in[i + 1]) << 8;
        output[out++] = kAlphabet[(v >> 18) & 63];
        output[out++] = kAlphabet[(v >> 12) & 63];
        output[out++] = i + 1 < sourceLength ? kAlphabet[(v >> 6) & 63] : '=';
        output[out++] = '=';
    }
    return out;
}

// Line breaks are skipped and the first padding sign ends the text, so unpadded input decodes as
// well.
int Base64Decode(const char* source, int sourceLength, void* output, int capacity)
{
    if (sourceLength < 0 || (sourceLength > 0 && !source) || !output || capacity <= 0)
        return -1;
    uint8_t* out = static_cast<uint8_t*>(output);
    int written = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    for (int i = 0; i < sourceLength; ++i) {
        const char c = source[i];
        if (c == '\r' || c == '\n')
            continue;
        if (c == '=')
            break;
        const int v = decodeChar(c);
        if (v < 0)
            return -1;
        // Older bits are pushed out at the top; only the lowest bitCount bits still matter, and
        // the cast to a byte cuts off the rest.
        bits = (bits << 6) | uint32_t(v);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // The last byte of the output is never filled: a capacity of 4 takes 3 bytes.
            if (written >= capacity - 1)
                return -1;
            out[written++] = uint8_t(bits >> bitCount);
        }
    }
    // Fewer than eight bits left over are dropped: "TQ" gives one byte and leaves four bits.
    return written;
}
