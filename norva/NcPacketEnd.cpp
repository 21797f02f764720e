#include "NcPacketEnd.h"

#include "NcByteOrder.h"
#include "NcFileBytes.h"
#include "NcTagBlocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

namespace {

// ---------------------------------------------------------------------------------------------------
// FLAC: a frame starts with a sync code and a header guarded by a CRC-8, and ends on a CRC-16 of all its
// bytes. Nothing in a cut file says where its last frame ends but those checksums.

// A cut file's last frames are looked for in its tail, a part at a time: a frame holds a tenth of a second
// or so, some kilobytes; the largest a stream may have (65535 samples of 8 channels stored raw) about 2 MiB.
constexpr int64_t kFlacTail[] = { int64_t(64) << 10, int64_t(512) << 10, int64_t(4) << 20 };
// A frame's header, its CRC-8 included.
constexpr size_t kFlacHeaderMax = 16;
// A frame's checksum is tried against at most this many places where it may end (the next headers, a
// later one when a sync code met by chance in the frame's data came between, the end of the sound).
constexpr size_t kFlacEndsTried = 4;
// A cut file's last whole frame is one of its last few: past this many frames that fail their checksums
// the tail is damaged, not cut, and tells nothing.
constexpr size_t kFlacFramesTried = 64;

uint8_t flacCrc8(const unsigned char* p, size_t n)
{
    uint8_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

constexpr std::array<uint16_t, 256> flacCrc16Table()
{
    std::array<uint16_t, 256> table {};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1;
        table[i] = uint16_t(crc);
    }
    return table;
}

uint16_t flacCrc16Step(uint16_t crc, unsigned char byte)
{
    static constexpr std::array<uint16_t, 256> table = flacCrc16Table();
    return uint16_t(crc << 8) ^ table[(crc >> 8) ^ byte];
}

// Over a whole frame, its own checksum included: 0.
uint16_t flacCrc16(const unsigned char* p, size_t n)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i)
        crc = flacCrc16Step(crc, p[i]);
    return crc;
}

// Whether the frame at p has an end anywhere before end: its checksum holds there.
bool flacEndsBefore(const unsigned char* p, const unsigned char* end, size_t headerBytes)
{
    uint16_t crc = 0;
    for (const unsigned char* q = p; q < end; ++q) {
        crc = flacCrc16Step(crc, *q);
        if (crc == 0 && size_t(q + 1 - p) >= headerBytes + 2)
            return true;
    }
    return false;
}

struct FlacFrame
{
    size_t at = 0;
    uint64_t first = 0; // its first sample's number
    uint32_t samples = 0;
    size_t headerBytes = 0;
};

// The frame whose header starts at p, or false. blockSize: the stream's largest, by which a frame's number
// counts samples in a stream of fixed block size (whose last frame alone may be shorter).
bool flacFrame(const unsigned char* p, const unsigned char* end, uint32_t blockSize, FlacFrame& frame)
{
    if (end - p < 5 || p[0] != 0xFF || (p[1] & 0xFE) != 0xF8)
        return false;
    const int blockCode = p[2] >> 4;
    const int rateCode = p[2] & 0x0F;
    if (blockCode == 0 || rateCode == 0x0F || (p[3] >> 4) > 10 || ((p[3] >> 1) & 7) == 3 || (p[3] & 1))
        return false;
    // The frame's number (a fixed block size: up to 31 bits) or its first sample's (up to 36), coded the
    // way UTF-8 codes characters.
    const unsigned char* q = p + 4;
    uint64_t number = *q;
    int length = 1;
    if (*q & 0x80) {
        length = 0;
        while (length < 8 && (*q & (0x80 >> length)))
            ++length;
        if (length < 2 || length > ((p[1] & 1) ? 7 : 6) || end - q < length)
            return false;
        number = *q & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if ((q[i] & 0xC0) != 0x80)
                return false;
            number = number << 6 | (q[i] & 0x3F);
        }
    }
    q += length;
    const int blockBytes = blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0;
    const int rateBytes = rateCode == 12 ? 1 : (rateCode == 13 || rateCode == 14) ? 2 : 0;
    if (end - q < blockBytes + rateBytes + 1)
        return false;
    if (blockCode == 6)
        frame.samples = uint32_t(*q) + 1;
    else if (blockCode == 7)
        frame.samples = nc::be16(q) + 1;
    else if (blockCode == 1)
        frame.samples = 192;
    else if (blockCode <= 5)
        frame.samples = 576u << (blockCode - 2);
    else
        frame.samples = 256u << (blockCode - 8);
    q += blockBytes + rateBytes;
    if (frame.samples > blockSize || flacCrc8(p, size_t(q - p)) != *q)
        return false;
    frame.first = (p[1] & 1) ? number : number * blockSize;
    frame.headerBytes = size_t(q - p) + 1;
    return true;
}

} // namespace

NcMediaEnd NcPacketEnd::flac(const NcFileBytes& file)
{
    // "fLaC", then metadata blocks (a flag for the last, a type, a 24-bit size), STREAMINFO first: the
    // block size, the sample rate, the stream's samples.
    const int64_t base = NcTagBlocks::afterId3v2(file);
    unsigned char head[42];
    if (!file.read(base, head, sizeof head) || std::memcmp(head, "fLaC", 4) != 0 || (head[4] & 0x7F) != 0
        || nc::be24(head + 5) < 34)
        return NcMediaEnd::whole();
    const unsigned char* info = head + 8;
    const uint32_t blockSize = nc::be16(info + 2);
    const uint32_t rate = nc::be24(info + 10) >> 4;
    // 0: not given (a stream written live, or through a pipe).
    const uint64_t total = uint64_t(info[13] & 0x0F) << 32 | nc::be32(info + 14);
    if (blockSize == 0 || rate == 0)
        return NcMediaEnd::whole();
    int64_t audioAt = base + 4;
    for (int blocks = 0;; ++blocks) {
        unsigned char block[4];
        if (blocks > 1000 || !file.read(audioAt, block, sizeof block))
            return NcMediaEnd::whole();
        audioAt += 4 + int64_t(nc::be24(block + 1));
        if (block[0] & 0x80)
            break;
    }
    // The sound's first sample: a stream cut from a longer one numbers its frames from where it was cut.
    uint64_t firstSample = 0;
    {
        unsigned char first[kFlacHeaderMax];
        const size_t n = size_t(std::min<int64_t>(kFlacHeaderMax, file.size() - audioAt));
        FlacFrame frame;
        if (audioAt < file.size() && file.read(audioAt, first, n)
            && flacFrame(first, first + n, blockSize, frame))
            firstSample = frame.first;
    }
    // Where the sound ends when whole: the file's end, else before a tag there (ID3v1, then APEv2).
    const std::vector<int64_t> ends = NcTagBlocks::soundEnds(file, audioAt);

    // The last whole frame: the last header in the file whose checksum holds up to where a later frame
    // starts (a whole header, or the start of one the cut ran through) or an end of the sound.
    for (const int64_t window : kFlacTail) {
        if (audioAt >= file.size())
            return NcMediaEnd::whole();
        const int64_t from = std::max(audioAt, file.size() - window);
        std::vector<unsigned char> tail(size_t(file.size() - from));
        if (!file.read(from, tail.data(), tail.size()))
            return NcMediaEnd::whole();
        const unsigned char* bytes = tail.data();
        const unsigned char* tailEnd = bytes + tail.size();
        std::vector<FlacFrame> frames;
        std::vector<size_t> starts; // of frames, whole headers or cut ones, and the sound's ends
        for (size_t i = 0; i < tail.size(); ++i) {
            if (bytes[i] != 0xFF)
                continue;
            FlacFrame frame;
            if (flacFrame(bytes + i, tailEnd, blockSize, frame)) {
                frame.at = i;
                frames.push_back(frame);
                starts.push_back(i);
            } else if (tail.size() - i < kFlacHeaderMax
                && (i + 1 == tail.size() || (bytes[i + 1] & 0xFE) == 0xF8)) {
                starts.push_back(i);
            }
        }
        for (const int64_t end : ends) {
            if (end > from)
                starts.push_back(size_t(end - from));
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (size_t i = frames.size(); i-- > 0 && frames.size() - i <= kFlacFramesTried;) {
            const FlacFrame& frame = frames[i];
            auto next = std::upper_bound(starts.begin(), starts.end(), frame.at);
            bool whole = false;
            for (size_t tried = 0; next != starts.end() && tried < kFlacEndsTried && !whole; ++next, ++tried)
                whole = *next >= frame.at + frame.headerBytes + 2
                    && flacCrc16(bytes + frame.at, *next - frame.at) == 0;
            const uint64_t held = frame.first + frame.samples;
            // The stream's last frame may be followed by bytes that are neither a frame nor a tag read
            // above (a whole file with something appended): its end is sought anywhere up to the file's.
            // Only that frame's, as a frame's checksum holds by chance at one place in 65536.
            if (!whole && total > 0 && held > firstSample && held - firstSample == total)
                whole = flacEndsBefore(bytes + frame.at, tailEnd, frame.headerBytes);
            if (!whole)
                continue;
            if (held <= firstSample || (total > 0 && held - firstSample >= total))
                return NcMediaEnd::whole();
            return NcMediaEnd::held(av_rescale(int64_t(held - firstSample), AV_TIME_BASE, rate));
        }
        if (from == audioAt || frames.size() >= kFlacFramesTried)
            break;
    }
    return NcMediaEnd::whole();
}
