#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CTagFieldList;
class CTagStream;

// The Vorbis comment block that Ogg Vorbis and FLAC files share (vendor string, then
// KEY=value entries), the FLAC picture structure that carries covers, and base64.

// What a comment block holds besides the fields: the vendor string, whole, and every
// well-formed entry that did not become a field (unknown keys, a second value of a key,
// values too large for a field), byte for byte, so that a rewrite keeps them.
struct VorbisCommentExtras
{
    bool hasVendor = false;
    std::string vendor;
    std::vector<std::string> entries;
};

// Reads a block of length bytes from the stream's position / from memory into the list with
// the given block number. -1 when the block is unusable (too short, cut short, vendor does not
// fit), -2 when the stream fails to read; 0 otherwise, also when damaged entries were skipped.
int ReadVorbisComment(CTagFieldList* list, CTagStream* stream, int block, uint32_t length,
    VorbisCommentExtras* extras = nullptr);
int ParseVorbisComment(CTagFieldList* list, const uint8_t* buffer, int block, uint32_t length,
    VorbisCommentExtras* extras = nullptr);

// Serialises the list (container type 5 Ogg Vorbis, 7 FLAC: FLAC keeps its pictures in blocks
// of their own) behind the vendor of the extras, or the container's default vendor, followed
// by the extras' entries. Every field is written, in list order. False only when memory fails.
bool BuildVorbisComment(const CTagFieldList* list, int containerType, const VorbisCommentExtras* extras,
    std::vector<uint8_t>* out);

// The FLAC picture structure of a cover (front cover, MIME type and size from the image
// header); empty for an image of no known kind.
std::vector<uint8_t> BuildFlacPicture(const void* image, int length);
// The same appended to out; false (out as it was) for an image of no known kind or when memory
// fails. Spares a copy of the image where the structure goes into a larger buffer.
bool AppendFlacPicture(std::vector<uint8_t>* out, const void* image, int length);
// Finds the image data inside a picture structure; false when it is truncated.
bool ParseFlacPicture(
    const uint8_t* body, uint32_t length, uint32_t* dataOffset, uint32_t* dataLength, uint32_t* pictureType);

extern "C" {
// Characters written (no terminator), or -1 when the output would not fit.
int Base64Encode(const void* source, int sourceLength, char* output, int capacity);
// Bytes written, or -1 on a character outside the alphabet or when the output would not fit.
int Base64Decode(const char* source, int sourceLength, void* output, int capacity);
}
