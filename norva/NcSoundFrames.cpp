#include "NcSoundFrames.h"

#include "NcAdtsSync.h"
#include "NcByteOrder.h"
#include "NcFileBytes.h"
#include "NcFreeFormat.h"
#include "NcStreamHead.h"
#include "NcTagBlocks.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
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

struct Format
{
    bool mpeg;
    size_t header; // the bytes a header is read from
    bool (*parse)(const unsigned char*, Frame&);
};

constexpr Format kMpeg { true, 4, &mpegFrame };
constexpr Format kAdts { false, NcAdtsSync::kHeader, &adtsFrame };
// The most a frame's header and a part's own header (Xing, VBRI) take to read.
constexpr size_t kHeadBytes = 256;
// Frames in a row that make a stream where the search for one starts: other bytes match about never.
constexpr int kRun = 4;
// A file's bytes read in order, a block at a time.
constexpr size_t kBlock = size_t(1) << 20;

// The file's bytes in order through a buffer, for walks and searches.
class Reader
{
public:
    explicit Reader(const NcFileBytes& file)
        : m_file(file)
    {
    }

    // n bytes at at (fewer where the file ends first: available() says how many), or null.
    const unsigned char* at(int64_t at, size_t n)
    {
        const int64_t bufferEnd = m_from + int64_t(m_have);
        if (at < m_from || at >= bufferEnd || (at + int64_t(n) > bufferEnd && bufferEnd < m_file.size())) {
            if (at < 0 || at >= m_file.size())
                return nullptr;
            m_have = size_t(std::min<int64_t>(int64_t(std::max(n, kBlock)), m_file.size() - at));
            m_bytes.resize(m_have);
            if (!m_file.read(at, m_bytes.data(), m_have)) {
                m_from = -1;
                m_have = 0;
                return nullptr;
            }
            m_from = at;
        }
        return m_bytes.data() + (at - m_from);
    }
    size_t available(int64_t at) const
    {
        return at >= m_from && at < m_from + int64_t(m_have) ? size_t(m_from + int64_t(m_have) - at) : 0;
    }

private:
    const NcFileBytes& m_file;
    std::vector<unsigned char> m_bytes;
    int64_t m_from = -1;
    size_t m_have = 0;
};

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
        , m_reader(file)
    {
    }

    NcMediaEnd measure()
    {
        const int64_t begin = NcTagBlocks::afterId3v2(m_file, 0);
        const int64_t tail = NcTagBlocks::soundEnds(m_file, begin).back();
        const int64_t end = framesEnd(begin, tail);
        if (end < 0 || m_file.stopped())
            return NcMediaEnd::whole();
        Time time;
        int64_t walked = 0;
        double walkedUs = 0;
        bool first = true; // the file's first frame: a part's header there is no sound
        bool partStart = true;
        uint32_t key = 0;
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
            if (partStart && m_fmt.mpeg) {
                const PartHeader header = partHeader(p, m_reader.available(at), f);
                if (header.frames > 0 && header.bytes >= f.bytes && agrees(at + header.bytes, end)) {
                    time.add(f.rate, (first ? 0 : f.samples) + header.frames * f.samples);
                    at += header.bytes;
                    first = false;
                    continue;
                }
                if (header.found && first) {
                    at += f.bytes;
                    key = f.key;
                    partStart = first = false;
                    continue;
                }
            }
            time.add(f.rate, f.samples);
            at += f.bytes;
            walked += f.bytes;
            walkedUs += double(f.samples) * 1e6 / f.rate;
            key = f.key;
            partStart = first = false;
            if (walked > NcSoundFrames::kWalkBytes && at < end) {
                time.addUs(sampledUs(at, end, walkedUs / double(walked)));
                break;
            }
        }
        if (m_file.stopped() || time.empty())
            return NcMediaEnd::whole();
        return NcMediaEnd::held(time.us(), end < tail ? end : -1);
    }

private:
    // A part's header agrees with the media when its bytes end where the sound does or another part (a
    // frame, an ID3v2 tag) starts.
    bool agrees(int64_t partEnd, int64_t end)
    {
        if (partEnd >= end)
            return partEnd <= m_file.size();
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
                if (p[i] == 0xFF && runIn(m_fmt, p, n, i))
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
            if (p[i] == 0xFF && framesToEnd(m_fmt, p, n, i))
                return at + int64_t(i);
        }
        return -1;
    }

    // Where the frames end: the end of the last run of frames before tail, found from the file's end
    // backwards (other bytes after the sound may be long); -1 when the file holds none.
    int64_t framesEnd(int64_t begin, int64_t tail)
    {
        std::vector<unsigned char> bytes;
        for (int64_t window = int64_t(64) << 10;; window *= 8) {
            const int64_t from = std::max(begin, tail - window);
            bytes.resize(size_t(tail - from));
            if (!m_file.read(from, bytes.data(), bytes.size()))
                return -1;
            const size_t n = bytes.size();
            for (size_t i = n; i-- > 0;) {
                if (bytes[i] != 0xFF || !runIn(m_fmt, bytes.data(), n, i))
                    continue;
                // From there frame by frame as far as they go.
                int64_t at = from + int64_t(i);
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
            if (from == begin)
                return -1;
        }
    }

    // The sound in [from, to) from pieces spread over it: their frames' time a byte, times the bytes. A
    // stretch whose pieces hold no frame keeps the rate of the frames walked (usPerByte).
    double sampledUs(int64_t from, int64_t to, double usPerByte)
    {
        const int64_t piece = NcSoundFrames::kSampleBytes;
        std::vector<unsigned char> bytes(static_cast<size_t>(piece));
        double us = 0;
        int64_t counted = 0;
        for (int i = 0; i < NcSoundFrames::kSamples; ++i) {
            const int64_t at = from + (to - from - piece) * i / (NcSoundFrames::kSamples - 1);
            const size_t n = size_t(std::min(piece, to - at));
            if (at < from || !m_file.read(at, bytes.data(), n))
                continue;
            size_t q = 0;
            while (q < n && !(bytes[q] == 0xFF && runIn(m_fmt, bytes.data(), n, q)))
                ++q;
            Frame f;
            const size_t start = q;
            uint32_t key = 0;
            while (q + m_fmt.header <= n && m_fmt.parse(bytes.data() + q, f) && (q == start || f.key == key)
                && q + size_t(f.bytes) <= n) {
                key = f.key;
                us += double(f.samples) * 1e6 / f.rate;
                q += size_t(f.bytes);
            }
            counted += int64_t(q - start);
        }
        return double(to - from) * (counted > 0 ? us / double(counted) : usPerByte);
    }

    const NcFileBytes& m_file;
    const Format& m_fmt;
    Reader m_reader;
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

NcMediaEnd NcSoundFrames::mp3(const NcFileBytes& file)
{
    return Walk(file, kMpeg).measure();
}

NcMediaEnd NcSoundFrames::adts(const NcFileBytes& file)
{
    return Walk(file, kAdts).measure();
}
