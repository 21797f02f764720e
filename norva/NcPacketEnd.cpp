#include "NcPacketEnd.h"

#include "NcBackScan.h"
#include "NcByteOrder.h"
#include "NcContainerEnd.h"
#include "NcFileBytes.h"
#include "NcTagBlocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

namespace {

// ---------------------------------------------------------------------------------------------------
// FLAC: a frame starts with a sync code and a header guarded by a CRC-8, and ends on a CRC-16 of all its
// bytes. Nothing in a cut file says where its last frame ends but those checksums.

// A frame holds a tenth of a second or so, some kilobytes; the largest a stream may have (65535 samples of
// 8 channels stored raw) about 2 MiB.
constexpr int64_t kFlacFrameMax = int64_t(4) << 20;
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

// The checksum of the file's bytes [from, to) read a piece at a time, continued from crc.
class FlacCrcReader
{
public:
    explicit FlacCrcReader(const NcFileBytes& file)
        : m_file(file)
        , m_piece(size_t(64) << 10)
    {
    }

    // Whether the frame at at, of headerBytes, ends where its checksum holds: exactly at end, or (anywhere)
    // before end.
    bool endsAt(int64_t at, int64_t end, size_t headerBytes) { return ends(at, end, headerBytes, true); }
    bool endsBefore(int64_t at, int64_t end, size_t headerBytes) { return ends(at, end, headerBytes, false); }

private:
    bool ends(int64_t at, int64_t end, size_t headerBytes, bool exactly)
    {
        uint16_t crc = 0;
        for (int64_t q = at; q < end;) {
            const size_t n = size_t(std::min<int64_t>(int64_t(m_piece.size()), end - q));
            if (!m_file.read(q, m_piece.data(), n))
                return false;
            for (size_t i = 0; i < n; ++i) {
                crc = flacCrc16Step(crc, m_piece[i]);
                if (!exactly && crc == 0 && q + int64_t(i) + 1 - at >= int64_t(headerBytes) + 2)
                    return true;
            }
            q += int64_t(n);
        }
        return exactly && crc == 0;
    }

    const NcFileBytes& m_file;
    std::vector<unsigned char> m_piece;
};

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

// ---------------------------------------------------------------------------------------------------
// WavPack: blocks, each a header of 32 bytes ("wvpk", the block's size less 8, the version, the stream's
// count of samples, the block's first sample and its count, flags, a checksum of the decoded sound) and
// its data. A frame of several channels is several blocks of the same samples.

constexpr size_t kWvHeader = 32;
// The largest block FFmpeg's demuxer reads, less 8.
constexpr uint32_t kWvBlockMax = uint32_t(1) << 20;
// What a writer that could not come back to the first block leaves in its count of the stream's samples.
constexpr uint32_t kWvUnknown = 0xFFFFFFFFu;

struct WvBlock
{
    int64_t bytes = 0;
    uint32_t total = 0;
    // As FFmpeg's demuxer stamps the block's packet: the low 32 bits of its first sample.
    uint32_t first = 0;
    uint32_t samples = 0;
};

bool wvBlock(const unsigned char* p, WvBlock& block)
{
    if (std::memcmp(p, "wvpk", 4) != 0)
        return false;
    const uint32_t size = nc::le32(p + 4);
    const uint32_t version = nc::le16(p + 8);
    if (size < kWvHeader - 8 || size > kWvBlockMax || version < 0x402 || version > 0x410)
        return false;
    block.bytes = int64_t(size) + 8;
    block.total = nc::le32(p + 12);
    block.first = nc::le32(p + 16);
    block.samples = nc::le32(p + 20);
    return true;
}

// Where FFmpeg's demuxer is to stop reading a file whose last block ends at blockEnd: there, unless an APEv2
// tag that it finds and takes follows, as the last thing it reads (it looks for one at the end only, and
// refuses one of over 16 MiB of items or 65536 of them): the tag then stays in view, for its metadata.
int64_t wvReadEnd(const NcFileBytes& file, int64_t blockEnd)
{
    const std::vector<int64_t> ends = NcTagBlocks::soundEnds(file, blockEnd);
    if (ends.size() < 2 || ends.back() != blockEnd)
        return blockEnd;
    NcTagBlocks::Ape tag;
    const int64_t tagEnd = NcTagBlocks::afterApe(file, blockEnd, &tag);
    const bool taken
        = tagEnd == ends[ends.size() - 2] && tag.bytes - 32 <= (uint32_t(16) << 20) && tag.items <= 65536;
    return taken ? tagEnd : blockEnd;
}

} // namespace

NcMediaEnd NcPacketEnd::wavpack(const AVFormatContext* ctx, const NcFileBytes& file)
{
    const AVStream* st = nullptr;
    for (unsigned i = 0; i < ctx->nb_streams && !st; ++i) {
        if (ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            st = ctx->streams[i];
    }
    unsigned char head[kWvHeader];
    WvBlock first;
    if (!st || st->time_base.num <= 0 || st->time_base.den <= 0 || !file.read(0, head, sizeof head)
        || !wvBlock(head, first))
        return NcMediaEnd::whole();
    const uint32_t total = first.total == kWvUnknown ? 0 : first.total;
    // The last block that lies whole before the sound's end (before tags after it, APEv2 and ID3v1, and
    // zeros, which hold nothing), found from there back a piece at a time; a block the cut ran through is
    // passed over.
    const int64_t mediaEnd = std::min(file.mediaEnd(), NcTagBlocks::soundEnds(file, 0).back());
    if (mediaEnd < 0)
        return NcMediaEnd::whole();
    NcBackScan scan(file, std::max<int64_t>(0, mediaEnd - kWavPackBack), mediaEnd, kWvHeader);
    while (scan.next()) {
        const unsigned char* bytes = scan.data();
        for (size_t i = std::min(scan.starts(), scan.size() - std::min(scan.size(), kWvHeader - 1));
             i-- > 0;) {
            WvBlock block;
            if (bytes[i] != 'w' || !wvBlock(bytes + i, block) || block.samples == 0
                || scan.at() + int64_t(i) + block.bytes > mediaEnd)
                continue;
            // Other bytes after the last block, but for a tag FFmpeg's demuxer stops at, are left out of
            // its view.
            const int64_t readEnd = wvReadEnd(file, scan.at() + int64_t(i) + block.bytes);
            const int64_t after = readEnd < file.size() ? readEnd : -1;
            const int64_t end = int64_t(block.first) + block.samples;
            if (total > 0 && end - int64_t(first.first) == int64_t(total))
                return NcMediaEnd::before(after);
            const int64_t us
                = av_rescale_q(end, st->time_base, AV_TIME_BASE_Q) - NcContainerEnd::startOf(ctx);
            return us > 0 ? NcMediaEnd::held(us, after) : NcMediaEnd::before(after);
        }
    }
    return NcMediaEnd::whole();
}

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
    // Where the sound ends when whole: the file's end, else before a tag there (ID3v1, then APEv2); where
    // zeros follow the media (the rest of a download that never came), where they start.
    std::vector<int64_t> ends = NcTagBlocks::soundEnds(file, audioAt);
    const int64_t dataEnd = file.dataEnd();
    const int64_t mediaEnd = file.mediaEnd();
    if (dataEnd < 0)
        return NcMediaEnd::whole();
    ends.push_back(dataEnd);

    // The last whole frame: the last header whose checksum holds up to where a later frame starts (a
    // whole header, or the start of one the cut ran through) or an end of the sound, found from the
    // media's end back a piece at a time.
    std::vector<int64_t> starts; // of the frames after the one tried, the nearest kFlacEndsTried kept
    for (const int64_t end : ends) {
        if (end > audioAt && end <= mediaEnd)
            starts.push_back(end);
    }
    const auto keepNearest = [&] {
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        if (starts.size() > 2 * kFlacEndsTried)
            starts.resize(2 * kFlacEndsTried);
    };
    FlacCrcReader crc(file);
    size_t tried = 0;
    NcBackScan scan(file, audioAt, mediaEnd, kFlacHeaderMax);
    while (tried < kFlacFramesTried && scan.next()) {
        const unsigned char* bytes = scan.data();
        const unsigned char* bytesEnd = bytes + scan.size();
        for (size_t i = scan.starts(); i-- > 0 && tried < kFlacFramesTried;) {
            if (bytes[i] != 0xFF)
                continue;
            const int64_t at = scan.at() + int64_t(i);
            FlacFrame frame;
            if (!flacFrame(bytes + i, bytesEnd, blockSize, frame)) {
                // The start of a header the cut ran through.
                if (mediaEnd - at < int64_t(kFlacHeaderMax)
                    && (at + 1 == mediaEnd || (bytes[i + 1] & 0xFE) == 0xF8))
                    starts.push_back(at);
                continue;
            }
            ++tried;
            keepNearest();
            bool whole = false;
            size_t ends = 0;
            for (auto next = std::upper_bound(starts.begin(), starts.end(), at);
                 next != starts.end() && ends < kFlacEndsTried && !whole; ++next, ++ends)
                whole = *next >= at + int64_t(frame.headerBytes) + 2 && *next - at <= kFlacFrameMax
                    && crc.endsAt(at, *next, frame.headerBytes);
            const uint64_t held = frame.first + frame.samples;
            // The stream's last frame may be followed by bytes that are neither a frame nor a tag read
            // above (a whole file with something appended): its end is sought anywhere up to the media's.
            // Only that frame's, as a frame's checksum holds by chance at one place in 65536.
            if (!whole && total > 0 && held > firstSample && held - firstSample == total)
                whole = crc.endsBefore(at, std::min(mediaEnd, at + kFlacFrameMax), frame.headerBytes);
            if (file.stopped())
                return NcMediaEnd::whole();
            if (whole) {
                if (held <= firstSample || (total > 0 && held - firstSample >= total))
                    return NcMediaEnd::whole();
                return NcMediaEnd::held(av_rescale(int64_t(held - firstSample), AV_TIME_BASE, rate));
            }
            starts.push_back(at);
        }
    }
    return NcMediaEnd::whole();
}
