/*
 * Locates the first audio frame or header in a stream that may begin with a tag. The header
 * parsers turn a few bytes into stream parameters and a frame length; findFrames tries them at
 * each offset and believes a match only when further frames line up behind it. The searches for
 * MPEG, MP3, ADTS and APE audio start after a leading ID3v2 tag, the EA3 one after its own kind of
 * tag. Parsers return 0 or -1, searches an offset or -1, and -1 covers both nothing found and a
 * failed read.
 */
#include "AudioStreamProbe.h"

#include "ByteOrder.h"
#include "CBufferedTagStream.h"
#include "CTagStream.h"

#include <cstring>

namespace {

// kbit/s by [row][index]; rows: MPEG 1 Layer I, II, III; MPEG 2/2.5 Layer I; Layer II and III.
const int kBitRates[5][16] = {
    { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0 },
    { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0 },
    { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0 },
    { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0 },
    { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0 },
};

// Indexed by the two version bits as they stand in the header. Row 1 is the reserved code, which
// decodeMpeg rejects before the lookup; its zeros would otherwise become a divisor.
const int kMpegSampleRates[4][3] = {
    { 11025, 12000, 8000 }, // MPEG 2.5
    { 0, 0, 0 }, { 22050, 24000, 16000 }, // MPEG 2
    { 44100, 48000, 32000 }, // MPEG 1
};

const int kAdtsSampleRates[12]
    = { 96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000 };

struct FrameInfo
{
    int version, sampleRate, channels, bitRate, samplesPerFrame, frameLength;
    // Bit rate and frame length are left out because they may change from frame to frame within
    // one stream.
    bool sameStream(const FrameInfo& o) const
    {
        return version == o.version && sampleRate == o.sampleRate && channels == o.channels
            && samplesPerFrame == o.samplesPerFrame;
    }
};

int64_t searchStart(CTagStream* stream);

using HeaderParser = int (*)(const uint8_t*, int*, int*, int*, int*, int*, int*);

int parseInto(HeaderParser parse, const uint8_t* header, FrameInfo& info)
{
    return parse(header, &info.version, &info.sampleRate, &info.channels, &info.bitRate,
        &info.samplesPerFrame, &info.frameLength);
}

// Checks the header's fields one after another and writes the outputs only when all of them pass,
// so a failed call leaves the caller's values alone.
int decodeMpeg(const uint8_t* b, bool layer3Only, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength)
{
    if (!b || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0)
        return -1;
    const int layerCode = (b[1] >> 1) & 3;
    if (layerCode == 0)
        return -1;
    // The code counts backwards: 3 is Layer I, 2 is Layer II, 1 is Layer III.
    const int layer = 4 - layerCode;
    if (layer3Only && layer != 3)
        return -1;
    const int versionCode = (b[1] >> 3) & 3;
    if (versionCode == 1)
        return -1;
    const int rateIndex = (b[2] >> 2) & 3;
    const int bitIndex = (b[2] >> 4) & 0xF;
    // Rate index 3 and bit-rate index 15 are not valid. Index 0 means free format, which gives no
    // bit rate to compute a frame length from.
    if (rateIndex == 3 || bitIndex == 0 || bitIndex == 15)
        return -1;
    const int padding = (b[2] >> 1) & 1;
    if ((b[3] & 3) == 2)
        return -1;
    const int mode = (b[3] >> 6) & 3;
    // MPEG 1 Layer II allows only some pairs of bit rate and mode: mono goes up to 192 kbit/s
    // (index 10), and 32, 48, 56 and 80 kbit/s (indices 1, 2, 3 and 5) are for mono only.
    if (versionCode == 3 && layer == 2) {
        if (mode == 3 ? bitIndex > 10 : (bitIndex == 1 || bitIndex == 2 || bitIndex == 3 || bitIndex == 5))
            return -1;
    }
    // For MPEG 2.5 Layer III nothing above 64 kbit/s (index 8) is accepted.
    if (versionCode == 0 && layer == 3 && bitIndex > 8)
        return -1;
    int row;
    if (versionCode == 3)
        row = layer - 1;
    else
        row = layer == 1 ? 3 : 4;
    const int rate = kMpegSampleRates[versionCode][rateIndex];
    const int bits = kBitRates[row][bitIndex] * 1000;
    int length;
    int samples;
    if (layer == 1) {
        length = (12 * bits / rate + padding) * 4;
        samples = 384;
    } else if (layer == 2) {
        length = 144 * bits / rate + padding;
        samples = 1152;
    } else if (versionCode == 3) {
        length = 144 * bits / rate + padding;
        samples = 1152;
    } else {
        length = 72 * bits / rate + padding;
        samples = 576;
    }
    if (length < 4)
        return -1;
    *version = versionCode;
    *sampleRate = rate;
    *channels = mode == 3 ? 1 : 2;
    *bitRate = bits;
    *samplesPerFrame = samples;
    *frameLength = length;
    return 0;
}

// Returns the first offset where a header parses, a matching one follows at the distance its frame
// length gives, and the place after that holds a third match, a trailing tag or the end of the
// stream. Sync bits alone turn up by chance in other data. headerSize must fit the 8-byte buffer.
int64_t findFrames(CTagStream* stream, HeaderParser parse, int headerSize, int64_t window,
    const char* endMark, int endMarkLength)
{
    if (!stream)
        return -1;
    const int64_t start = searchStart(stream);
    if (start < 0)
        return -1;
    CBufferedTagStream in(stream);
    for (int64_t offset = start; offset <= start + window; ++offset) {
        uint8_t header[8] = {};
        // Too few bytes left for one header means no later offset can work either.
        if (in.ReadAt(offset, header, headerSize) != headerSize)
            return -1;
        FrameInfo first {};
        if (parseInto(parse, header, first) != 0)
            continue;
        const int64_t second = offset + first.frameLength;
        FrameInfo next {};
        if (in.ReadAt(second, header, headerSize) != headerSize || parseInto(parse, header, next) != 0
            || !first.sameStream(next))
            continue;
        const int64_t third = second + next.frameLength;
        const int n = in.ReadAt(third, header, headerSize);
        if (n < 0)
            return -1;
        // Fewer than four bytes left counts as the end of the stream, so a file of just two frames
        // is still found. "TAG" opens an ID3v1 tag, endMark an APE tag.
        if (n < 4 || std::memcmp(header, "TAG", 3) == 0
            || (n >= endMarkLength && std::memcmp(header, endMark, size_t(endMarkLength)) == 0))
            return offset;
        FrameInfo last {};
        if (n == headerSize && parseInto(parse, header, last) == 0 && first.sameStream(last))
            return offset;
    }
    return -1;
}

using byte_order::le32;

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Bounds that weed out chance matches of the APE signature.
bool plausibleAudio(int channels, uint32_t sampleRate)
{
    return channels >= 1 && channels <= 8 && sampleRate >= 1 && sampleRate <= 655350;
}

// The end of a tag starting at offset 0 with the three magic bytes; -1 without one, -2 when the
// stream cannot be read.
int64_t skipTagWithMagic(CTagStream* stream, const char* magic)
{
    if (!stream)
        return -1;
    uint8_t h[10];
    const int n = stream->ReadAt(0, h, 10);
    if (n < 0)
        return -2;
    if (n != 10 || std::memcmp(h, magic, 3) != 0)
        return -1;
    // The size is stored as four bytes of seven bits each: 00 00 02 01 gives 2 * 128 + 1 = 257. It
    // leaves out the 10-byte header and the footer, which flag 0x10 announces, so the tag ends at
    // 267, or at 277 with a footer.
    const int64_t size = int64_t(h[6] & 0x7F) << 21 | int64_t(h[7] & 0x7F) << 14 | int64_t(h[8] & 0x7F) << 7
        | int64_t(h[9] & 0x7F);
    const int64_t end = size + ((h[5] & 0x10) ? 20 : 10);
    // On success the stream is left positioned at the tag's end, which FindEa3AudioStart relies
    // on.
    return stream->Seek(end) == end ? end : -1;
}

// Where the audio search begins: after a leading ID3v2 tag, else 0; -1 on a read failure.
int64_t searchStart(CTagStream* stream)
{
    const int64_t end = skipTagWithMagic(stream, "ID3");
    if (end == -2)
        return -1;
    return end < 0 ? 0 : end;
}

} // namespace

int ParseMpegFrameHeader(const uint8_t* header, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength)
{
    return decodeMpeg(header, false, version, sampleRate, channels, bitRate, samplesPerFrame, frameLength);
}

int ParseMp3FrameHeader(const uint8_t* header, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength)
{
    return decodeMpeg(header, true, version, sampleRate, channels, bitRate, samplesPerFrame, frameLength);
}

int ParseAdtsFrameHeader(const uint8_t* b, int* version, int* sampleRate, int* channels, int* bitRate,
    int* samplesPerFrame, int* frameLength)
{
    // Twelve sync bits, then layer bits that must be 0. decodeMpeg rejects layer code 0, so no
    // header passes both parsers.
    if (!b || b[0] != 0xFF || b[1] < 0xF0 || (b[1] & 0x06) != 0)
        return -1;
    const int rateIndex = (b[2] >> 2) & 0xF;
    if (rateIndex > 11)
        return -1;
    // The three bits straddle two bytes. 0 means the channel layout is described elsewhere in the
    // stream, so there is no count to report.
    const int channelConfig = (b[2] & 1) << 2 | (b[3] >> 6);
    if (channelConfig == 0)
        return -1;
    // Thirteen bits over three bytes, counting the header too: low bits 0 in b[3], then 0x2E and
    // 0x60, give 46 * 8 + 3 = 371.
    const int length = (b[3] & 3) << 11 | b[4] << 3 | b[5] >> 5;
    const bool protectionAbsent = b[1] & 1;
    // The header takes 7 bytes, or 9 with a checksum; a frame with nothing behind it is refused.
    if (length <= (protectionAbsent ? 7 : 9))
        return -1;
    // The bit rate is derived from this one frame: 371 bytes at 44100 Hz give 371 * 8 * 44100 /
    // 1024 = 127821 bit/s. The product can exceed 32 bits, hence the 64-bit step.
    const int rate = kAdtsSampleRates[rateIndex];
    *version = (b[1] >> 3) & 1;
    *sampleRate = rate;
    *channels = channelConfig;
    *bitRate = int(int64_t(length) * 8 * rate / 1024);
    *samplesPerFrame = 1024;
    *frameLength = length;
    return 0;
}

// Folds "no tag" and "cannot be read" into -1; searchStart keeps them apart because only the
// second must stop a search.
int64_t SkipId3v2Tag(CTagStream* stream)
{
    const int64_t end = skipTagWithMagic(stream, "ID3");
    return end < 0 ? -1 : end;
}

int64_t SkipEa3Tag(CTagStream* stream)
{
    const int64_t end = skipTagWithMagic(stream, "ea3");
    return end < 0 ? -1 : end;
}

int64_t FindMpegAudioStart(CTagStream* stream)
{
    // Only four bytes are read per header, so the APE tag mark is cut to its first four
    // characters.
    return findFrames(stream, ParseMpegFrameHeader, 4, 1449, "APET", 4);
}

int64_t FindMp3AudioStart(CTagStream* stream)
{
    return findFrames(stream, ParseMp3FrameHeader, 4, 1449, "APET", 4);
}

int64_t FindAdtsAudioStart(CTagStream* stream)
{
    return findFrames(stream, ParseAdtsFrameHeader, 7, 1551, "APETAGE", 7);
}

int64_t FindApeAudioStart(CTagStream* stream)
{
    if (!stream)
        return -1;
    const int64_t start = searchStart(stream);
    if (start < 0)
        return -1;
    CBufferedTagStream in(stream);
    for (int64_t offset = start; offset < start + 4096; ++offset) {
        uint8_t h[12];
        if (in.ReadAt(offset, h, 6) != 6)
            return -1;
        if (std::memcmp(h, "MAC ", 4) != 0)
            continue;
        const int version = le16(h + 4);
        // Before 3980 the header follows the signature directly, with channels at byte 10 and the
        // sample rate at byte 12.
        if (version < 3980) {
            uint8_t f[6];
            if (in.ReadAt(offset + 10, f, 6) == 6 && plausibleAudio(le16(f), le32(f + 2)))
                return offset;
            continue;
        }
        // From 3980 on a descriptor comes first and gives its own length. The audio header lies
        // behind it, with bit depth, channels and sample rate from its byte 16: a descriptor of 52
        // bytes puts them at offset + 68.
        if (in.ReadAt(offset + 6, h, 6) != 6)
            continue;
        const uint32_t descriptorLength = le32(h + 2);
        if (descriptorLength < 12 || descriptorLength > 0x7FFFFFFF)
            continue;
        uint8_t f[8];
        if (in.ReadAt(offset + int64_t(descriptorLength) + 16, f, 8) != 8)
            continue;
        const int bits = le16(f);
        if ((bits == 8 || bits == 16 || bits == 24 || bits == 32) && plausibleAudio(le16(f + 2), le32(f + 4)))
            return offset;
    }
    return -1;
}

int64_t FindEa3AudioStart(CTagStream* stream)
{
    if (!stream)
        return -1;
    int64_t start = SkipEa3Tag(stream);
    // A failed skip may have moved the stream, so it goes back to 0 before the read. After a
    // successful one it already stands behind the tag.
    if (start < 0) {
        start = 0;
        if (stream->Seek(0) != 0)
            return -1;
    }
    uint8_t h[6];
    if (stream->ReadFully(h, 6) != 6)
        return -1;
    // The comparison is case-sensitive: the tag begins with "ea3", the audio header with "EA3".
    // Byte 3 may hold anything.
    return (std::memcmp(h, "EA3", 3) == 0 && h[4] == 0 && h[5] == 0x60) ? start : -1;
}
