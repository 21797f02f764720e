#include "NcSoundFrames.h"

#include "NcAdtsSync.h"
#include "NcBackScan.h"
#include "NcByteOrder.h"
#include "NcFileBytes.h"
#include "NcFileWindow.h"
#include "NcFreeFormat.h"
#include "NcStreamHead.h"
#include "NcTagBlocks.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

using nc::be16;
using nc::be32;

struct Frame
{
    int64_t bytes = 0;
    int samples = 0;
    int rate = 0;
    uint32_t key = 0; // the fields every frame of one stream shares
    bool mono = false;
    bool mpeg1 = false;
};

// The fields every MPEG audio frame of one stream shares: sync, version, layer, sample rate.
constexpr uint32_t kMpegSame = 0xFFFE0C00;

bool mpegFrame(const unsigned char* p, Frame& f)
{
    static const short kBitrates[2][3][15]
        = { { { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 },
                { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 },
                { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 } },
              { { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 },
                  { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 },
                  { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 } } };
    static const int kRates[3] = { 44100, 48000, 32000 };
    const uint32_t h = be32(p);
    const int version = (h >> 19) & 3; // 0: MPEG-2.5, 2: MPEG-2, 3: MPEG-1
    const int layer = 4 - int((h >> 17) & 3); // 1, 2 or 3 (4: reserved)
    const int bitrateIndex = (h >> 12) & 15;
    const int rateIndex = (h >> 10) & 3;
    // A free bit rate has no size in its header: not followed here.
    if ((h & 0xFFE00000) != 0xFFE00000 || version == 1 || layer == 4 || bitrateIndex == 0
        || bitrateIndex == 15 || rateIndex == 3)
        return false;
    f.mpeg1 = version == 3;
    f.rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    f.mono = ((h >> 6) & 3) == 3;
    f.key = h & kMpegSame;
    const int bitrate = kBitrates[f.mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    const int padding = (h >> 9) & 1;
    if (layer == 1) {
        f.bytes = (12 * bitrate / f.rate + padding) * 4;
        f.samples = 384;
    } else {
        const int perSample = layer == 3 && !f.mpeg1 ? 72 : 144;
        f.bytes = perSample * bitrate / f.rate + padding;
        f.samples = layer == 3 && !f.mpeg1 ? 576 : 1152;
    }
    return f.bytes >= 4;
}

bool adtsFrame(const unsigned char* p, Frame& f)
{
    f.bytes = int64_t(NcAdtsSync::frameLength(p));
    if (f.bytes == 0)
        return false;
    f.rate = NcAdtsSync::rate(p);
    f.samples = 1024 * ((p[6] & 3) + 1);
    f.key = NcAdtsSync::fixedFields(p);
    return true;
}

// AC-3 (bsid up to 10) and E-AC-3 (bsid 11 to 16). An E-AC-3 frame of a dependent substream, or of an
// independent one after the first, adds to the sound of the frame it goes with, not to the time.
bool ac3Frame(const unsigned char* p, Frame& f)
{
    if (p[0] != 0x0B || p[1] != 0x77)
        return false;
    const int bsid = p[5] >> 3;
    static const int kRates[3] = { 48000, 44100, 32000 };
    const int fscod = p[4] >> 6;
    if (bsid <= 10) {
        static const short kKbps[19]
            = { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640 };
        const int code = p[4] & 0x3F;
        if (fscod == 3 || code >= 38)
            return false;
        const int kbps = kKbps[code >> 1];
        const int words = fscod == 0 ? 2 * kbps
            : fscod == 2             ? 3 * kbps
                                     : kbps * 1536000 / (44100 * 16) + (code & 1);
        f.bytes = 2 * words;
        f.rate = kRates[fscod] >> (bsid > 8 ? bsid - 8 : 0);
        f.samples = 1536;
        f.key = 0x0B770000u | uint32_t(fscod) << 8 | uint32_t(bsid);
        return true;
    }
    if (bsid > 16)
        return false;
    const int type = p[2] >> 6;
    const int substream = (p[2] >> 3) & 7;
    f.bytes = 2 * ((int64_t(p[2] & 7) << 8 | p[3]) + 1);
    const int code = (p[4] >> 4) & 3;
    static const int kHalfRates[3] = { 24000, 22050, 16000 };
    static const int kBlocks[4] = { 1, 2, 3, 6 };
    if (fscod == 3 && code == 3)
        return false;
    f.rate = fscod == 3 ? kHalfRates[code] : kRates[fscod];
    f.samples = type == 1 || substream != 0 ? 0 : 256 * (fscod == 3 ? 6 : kBlocks[code]);
    f.key = 0x0B770000u | uint32_t(f.rate);
    return type != 3 && f.bytes >= 6;
}

// DTS core frames (16-bit words, big-endian): blocks of 32 samples each, the frame's size, the rate.
bool dtsFrame(const unsigned char* p, Frame& f)
{
    if (be32(p) != 0x7FFE8001)
        return false;
    const uint64_t h = uint64_t(be32(p + 4)) << 32 | be32(p + 8);
    const int blocks = int((h >> 50) & 0x7F) + 1;
    const int size = int((h >> 36) & 0x3FFF) + 1;
    const int amode = int((h >> 30) & 0x3F);
    static const int kRates[16] = { 0, 8000, 16000, 32000, 0, 0, 11025, 22050, 44100, 0, 0, 12000, 24000, 48000, 0, 0 };
    const int rate = kRates[(h >> 26) & 0xF];
    if (size < 96 || blocks < 6 || rate == 0)
        return false;
    f.bytes = size;
    f.rate = rate;
    f.samples = blocks * 32;
    f.key = uint32_t(rate) << 6 | uint32_t(amode);
    return true;
}

struct Format
{
    bool mpeg;
    size_t header; // the bytes a header is read from
    bool (*parse)(const unsigned char*, Frame&);
    unsigned char sync; // a frame's first byte
};

constexpr Format kMpeg { true, 4, &mpegFrame, 0xFF };
constexpr Format kAdts { false, NcAdtsSync::kHeader, &adtsFrame, 0xFF };
constexpr Format kAc3 { false, 6, &ac3Frame, 0x0B };
constexpr Format kDts { false, 12, &dtsFrame, 0x7F };
// The most a frame's header and a part's own header (Xing, VBRI) take to read.
constexpr size_t kHeadBytes = 256;
// Frames in a row that make a stream where the search for one starts: other bytes match about never.
constexpr int kRun = 4;
// A file's bytes read in order, a block at a time.
constexpr size_t kBlock = size_t(1) << 20;

// Sound counted at each of its rates.
class Time
{
public:
    void add(int rate, int64_t samples)
    {
        if (rate > 0)
            m_samples[rate] += samples;
    }
    void addUs(double us) { m_extraUs += us; }
    int64_t us() const
    {
        int64_t whole = 0;
        double fraction = m_extraUs;
        for (const auto& rate : m_samples) {
            whole += rate.second * 1000000 / rate.first;
            fraction += double(rate.second * 1000000 % rate.first) / rate.first;
        }
        return whole + std::llround(fraction);
    }
    bool empty() const { return m_samples.empty() && m_extraUs == 0; }

private:
    std::map<int, int64_t> m_samples;
    double m_extraUs = 0;
};

// A frame of fmt at p, with avail bytes there, that lies whole before end (the file position of p: at).
bool frameAt(const Format& fmt, const unsigned char* p, size_t avail, int64_t at, int64_t end, Frame& f)
{
    return p && avail >= fmt.header && fmt.parse(p, f) && at + f.bytes <= end;
}

// Whether kRun frames of one stream follow one another from bytes[i] within bytes[0, n).
bool runIn(const Format& fmt, const unsigned char* bytes, size_t n, size_t i, Frame* first = nullptr)
{
    Frame f;
    if (i + fmt.header > n || !fmt.parse(bytes + i, f))
        return false;
    if (first)
        *first = f;
    const uint32_t key = f.key;
    size_t q = i + size_t(f.bytes);
    for (int frames = 1; frames < kRun; ++frames) {
        Frame next;
        if (q + fmt.header > n || !fmt.parse(bytes + q, next) || next.key != key)
            return false;
        q += size_t(next.bytes);
    }
    return q <= n;
}

// Frames of one stream from bytes[i] that end exactly with bytes[0, n).
bool framesToEnd(const Format& fmt, const unsigned char* bytes, size_t n, size_t i)
{
    Frame f;
    uint32_t key = 0;
    int frames = 0;
    while (i + fmt.header <= n && fmt.parse(bytes + i, f) && (frames == 0 || f.key == key)) {
        key = f.key;
        i += size_t(f.bytes);
        ++frames;
    }
    return frames > 0 && i == n;
}

// The bytes a run of the largest frames takes.
constexpr size_t kRunBytes = size_t(kRun) * NcAdtsSync::kMaxFrame + kHeadBytes;

// A part's own header in its first frame, which FFmpeg reads the length from.
struct PartHeader
{
    bool found = false; // Xing, Info or VBRI
    int64_t frames = 0; // the frames of sound after this one, 0 when not given
    int64_t bytes = 0; // the part's bytes from this frame on, 0 when not given
};

PartHeader partHeader(const unsigned char* frame, size_t n, const Frame& first)
{
    PartHeader header;
    const size_t xing = 4 + (first.mpeg1 ? (first.mono ? 17 : 32) : (first.mono ? 9 : 17));
    if (n >= xing + 16
        && (std::memcmp(frame + xing, "Xing", 4) == 0 || std::memcmp(frame + xing, "Info", 4) == 0)) {
        header.found = true;
        const uint32_t flags = be32(frame + xing + 4);
        size_t at = xing + 8;
        if (flags & 1) {
            header.frames = be32(frame + at);
            at += 4;
        }
        if (flags & 2)
            header.bytes = be32(frame + at);
    } else if (n >= 36 + 18 && std::memcmp(frame + 36, "VBRI", 4) == 0 && be16(frame + 40) == 1) {
        // Always 32 bytes after the frame's header: version, delay, quality, bytes, frames.
        header.found = true;
        header.bytes = be32(frame + 46);
        header.frames = be32(frame + 50);
    }
    return header;
}

class Walk
{
public:
    Walk(const NcFileBytes& file, const Format& fmt)
        : m_file(file)
        , m_fmt(fmt)
        , m_reader(file, kBlock)
    {
    }

    NcMediaEnd measure()
    {
        const int64_t begin = NcTagBlocks::afterId3v2(m_file, 0);
        const int64_t tail = NcTagBlocks::soundEnds(m_file, begin).back();
        const int64_t data = m_file.mediaEnd();
        m_reader.setEnd(std::min(tail, data));
        const int64_t end = data < 0 ? -1 : framesEnd(begin, std::min(tail, data));
        if (end < 0 || m_file.stopped())
            return NcMediaEnd::whole();
        m_soundEnds = end == tail;
        Time time;
        int64_t walked = 0;
        bool first = true; // the file's first frame: a part's header there is no sound
        bool partStart = true;
        uint32_t key = 0;
        // The part under way: its own header (Xing, Info, VBRI) where it has one that agrees with the
        // media, and its frames walked, that header's own frame included.
        PartHeader header;
        int64_t headerAt = -1;
        int64_t partFrames = 0;
        int64_t at = nextRun(begin, end);
        while (at >= 0 && at < end) {
            const unsigned char* p = m_reader.at(at, kHeadBytes);
            Frame f;
            if (!frameAt(m_fmt, p, m_reader.available(at), at, end, f) || (!partStart && f.key != key)) {
                // This part ends here: another follows after a tag, a gap or at another rate, or the sound
                // has ended.
                const int64_t tag = NcTagBlocks::afterId3v2(m_file, at);
                at = nextRun(tag > at ? tag : at, end);
                partStart = true;
                continue;
            }
            if (partStart) {
                header = m_fmt.mpeg ? partHeader(p, m_reader.available(at), f) : PartHeader();
                headerAt = at;
                partFrames = 1;
                const bool found = header.found;
                if (header.frames <= 0 || header.bytes < f.bytes || !agrees(at + header.bytes, end))
                    header = PartHeader();
                if (found && first) {
                    at += f.bytes;
                    key = f.key;
                    partStart = first = false;
                    continue;
                }
            } else {
                ++partFrames;
            }
            time.add(f.rate, f.samples);
            at += f.bytes;
            walked += f.bytes;
            key = f.key;
            partStart = first = false;
            if (walked > NcSoundFrames::walkBytes() && at < end) {
                // Past the walk's bound, a part whose own header agrees with the media counts the frames
                // the header gives; the rest is reckoned from pieces of it.
                if (header.frames + 1 > partFrames) {
                    time.add(f.rate, (header.frames + 1 - partFrames) * f.samples);
                    at = headerAt + header.bytes;
                }
                if (at < end)
                    time.addUs(sampledUs(at, end));
                break;
            }
        }
        if (m_file.stopped() || time.empty())
            return NcMediaEnd::whole();
        return NcMediaEnd::held(time.us(), end < tail ? end : -1);
    }

private:
    // A part's header agrees with the media when its bytes end where the frames do (or, where only tags
    // follow the frames, past them within the file) or where another part (a frame, an ID3v2 tag) starts.
    // Zeros or other bytes after the frames are no sound, whatever the header counted.
    bool agrees(int64_t partEnd, int64_t end)
    {
        if (partEnd >= end)
            return partEnd == end || (m_soundEnds && partEnd <= m_file.size());
        const unsigned char* p = m_reader.at(partEnd, kHeadBytes);
        Frame f;
        return frameAt(m_fmt, p, m_reader.available(partEnd), partEnd, end, f)
            || NcTagBlocks::afterId3v2(m_file, partEnd) > partEnd;
    }

    // Where the next run of frames starts at or after from, before end (ID3v2 tags passed over); -1.
    int64_t nextRun(int64_t from, int64_t end)
    {
        int64_t at = from;
        while (at < end) {
            const int64_t tag = NcTagBlocks::afterId3v2(m_file, at);
            if (tag > at) {
                at = tag;
                continue;
            }
            const unsigned char* p = m_reader.at(at, kBlock);
            const size_t n = size_t(std::min<int64_t>(int64_t(m_reader.available(at)), end - at));
            if (!p || n == 0)
                return -1;
            // Runs that start in this block, read whole with the frames that follow them; the last block
            // to the end.
            const bool last = at + int64_t(n) >= end;
            const size_t starts = last ? n : n - std::min(n - 1, kRunBytes);
            for (size_t i = 0; i < starts; ++i) {
                if (p[i] == m_fmt.sync && runIn(m_fmt, p, n, i))
                    return at + int64_t(i);
                if (p[i] == 'I' && i + 3 <= n && std::memcmp(p + i, "ID3", 3) == 0
                    && NcTagBlocks::afterId3v2(m_file, at + int64_t(i)) > at + int64_t(i))
                    return nextRun(at + int64_t(i), end);
            }
            if (last)
                return endRun(at, p, n);
            at += int64_t(starts);
        }
        return -1;
    }

    // Frames of one stream that end exactly with bytes[0, n), too few for a run: where the first starts.
    int64_t endRun(int64_t at, const unsigned char* p, size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            if (p[i] == m_fmt.sync && framesToEnd(m_fmt, p, n, i))
                return at + int64_t(i);
        }
        return -1;
    }

    // Where the frames end: the end of the last run of frames before tail, found from there backwards a
    // piece at a time (other bytes after the sound may be long); -1 when the file holds none.
    int64_t framesEnd(int64_t begin, int64_t tail)
    {
        NcBackScan scan(m_file, begin, tail, kRunBytes);
        while (scan.next()) {
            const unsigned char* bytes = scan.data();
            for (size_t i = scan.starts(); i-- > 0;) {
                if (bytes[i] != m_fmt.sync || !runIn(m_fmt, bytes, scan.size(), i))
                    continue;
                // From there frame by frame as far as they go.
                int64_t at = scan.at() + int64_t(i);
                uint32_t key = 0;
                bool started = false;
                for (;;) {
                    const unsigned char* p = m_reader.at(at, kHeadBytes);
                    Frame f;
                    if (!frameAt(m_fmt, p, m_reader.available(at), at, tail, f) || (started && f.key != key))
                        return at;
                    key = f.key;
                    started = true;
                    at += f.bytes;
                }
            }
        }
        return -1;
    }

    // The sound in [from, to) from pieces spread over it: the time of the frames that start in them, a
    // byte, times the bytes. The stretch is cut in kSamples slices, each read from its start for up to
    // kSampleBytes (the whole slice where slices are smaller): a piece in a gap (zeros, other bytes) holds
    // no sound, and a frame counts in the piece it starts in however far it runs, so large frames weigh as
    // much as small ones.
    double sampledUs(int64_t from, int64_t to)
    {
        const int samples = NcSoundFrames::kSamples;
        std::vector<unsigned char> bytes(size_t(NcSoundFrames::kSampleBytes) + kRunBytes);
        double us = 0;
        int64_t seen = 0;
        for (int i = 0; i < samples; ++i) {
            const int64_t at = from + (to - from) * i / samples;
            const int64_t next = from + (to - from) * (i + 1) / samples;
            const size_t window = size_t(std::min(NcSoundFrames::kSampleBytes, next - at));
            const size_t n = size_t(std::min<int64_t>(int64_t(window + kRunBytes), to - at));
            if (window == 0)
                continue;
            if (!m_file.read(at, bytes.data(), n)) {
                if (m_file.stopped())
                    return 0;
                continue;
            }
            seen += int64_t(window);
            const unsigned char* b = bytes.data();
            for (size_t q = 0; q < window;) {
                if (b[q] != m_fmt.sync || !runIn(m_fmt, b, n, q)) {
                    ++q;
                    continue;
                }
                Frame f;
                uint32_t key = 0;
                for (const size_t start = q; q < window && q + m_fmt.header <= n && m_fmt.parse(b + q, f)
                     && (q == start || f.key == key) && q + size_t(f.bytes) <= n;) {
                    key = f.key;
                    us += double(f.samples) * 1e6 / f.rate;
                    q += size_t(f.bytes);
                }
            }
        }
        return seen > 0 ? double(to - from) * us / double(seen) : 0;
    }

    const NcFileBytes& m_file;
    const Format& m_fmt;
    NcFileWindow m_reader;
    bool m_soundEnds = false; // the frames run to where the sound ends when whole
};

} // namespace

bool NcSoundFrames::holdsStream(AVFormatContext* input)
{
    if (!input || !input->iformat || std::strcmp(input->iformat->name, "mp3") != 0 || !input->pb)
        return true;
    // Room for a run that starts at the search's last byte.
    const NcStreamHead head = NcStreamHead::of(input, kSearch + kRunBytes);
    if (!head.read)
        return false;
    return holdsStream(head.bytes.data(), head.bytes.size(), head.ends);
}

bool NcSoundFrames::holdsStream(const unsigned char* data, size_t size, bool ends)
{
    for (size_t i = 0; i < std::min(size, kSearch); ++i) {
        if (data[i] != 0xFF)
            continue;
        if (runIn(kMpeg, data, size, i) || NcFreeFormat::runAt(data, size, i, kRun, ends)
            || (ends && framesToEnd(kMpeg, data, size, i)))
            return true;
    }
    return false;
}

namespace {
std::atomic<int64_t> s_walkBytes { NcSoundFrames::kWalkBytes };
}

int64_t NcSoundFrames::walkBytes()
{
    return s_walkBytes.load(std::memory_order_relaxed);
}

void NcSoundFrames::setWalkBytes(int64_t bytes)
{
    s_walkBytes.store(bytes, std::memory_order_relaxed);
}

NcMediaEnd NcSoundFrames::mp3(const NcFileBytes& file)
{
    return Walk(file, kMpeg).measure();
}

NcMediaEnd NcSoundFrames::adts(const NcFileBytes& file)
{
    return Walk(file, kAdts).measure();
}

NcMediaEnd NcSoundFrames::ac3(const NcFileBytes& file)
{
    return Walk(file, kAc3).measure();
}

NcMediaEnd NcSoundFrames::dts(const NcFileBytes& file)
{
    return Walk(file, kDts).measure();
}
