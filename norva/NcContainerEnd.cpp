#include "NcContainerEnd.h"

#include "NcBackScan.h"
#include "NcByteOrder.h"
#include "NcFileBytes.h"
#include "NcFileWindow.h"
#include "NcTrackEnd.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using nc::be16;
using nc::be24;
using nc::be32;
using nc::le16;
using nc::le32;

// ---------------------------------------------------------------------------------------------------
// Matroska: EBML elements, each an ID and a size of variable length.

constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kCluster = 0x1F43B675;
constexpr uint32_t kTimecode = 0xE7;
constexpr uint32_t kSimpleBlock = 0xA3;
constexpr uint32_t kBlockGroup = 0xA0;
constexpr uint32_t kBlock = 0xA1;
constexpr uint32_t kBlockDuration = 0x9B;
constexpr uint64_t kUnknownSize = ~uint64_t(0);
// The track list and segment info are kilobytes; a larger element there is not read.
constexpr uint64_t kMaxHeadElement = uint64_t(16) << 20;
// A cluster's elements are read through a window of this size.
constexpr size_t kWindow = size_t(64) << 10;

// Reads a variable-length number at p (keeping its length marker for IDs); its length, or 0.
int vint(const unsigned char* p, const unsigned char* end, uint64_t& value, bool id)
{
    if (p >= end || *p == 0)
        return 0;
    int length = 1;
    while (!(*p & (0x80 >> (length - 1))))
        ++length;
    if (end - p < length)
        return 0;
    uint64_t v = id ? *p : (*p & (0xFF >> length));
    bool allOnes = v == (0xFFu >> length);
    for (int i = 1; i < length; ++i) {
        v = v << 8 | p[i];
        allOnes = allOnes && p[i] == 0xFF;
    }
    value = !id && allOnes ? kUnknownSize : v;
    return length;
}

uint64_t uintOf(const unsigned char* p, uint64_t size)
{
    uint64_t v = 0;
    for (uint64_t i = 0; i < size && i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

// Calls visit(id, body, size) for each whole element in [p, end); stops at the first that is not.
template <typename Visit> void elements(const unsigned char* p, const unsigned char* end, Visit&& visit)
{
    while (p < end) {
        uint64_t id = 0, size = 0;
        const int a = vint(p, end, id, true);
        const int b = a ? vint(p + a, end, size, false) : 0;
        if (a == 0 || b == 0 || size == kUnknownSize || size > uint64_t(end - p - a - b))
            return;
        visit(id, p + a + b, size);
        p += a + b + size;
    }
}

// A block's track and time within its cluster (a Block's or a SimpleBlock's head).
bool blockHead(const unsigned char* p, const unsigned char* end, uint64_t& track, int& relative)
{
    const int n = vint(p, end, track, false);
    if (n == 0 || end - p < n + 3)
        return false;
    relative = int16_t(uint16_t(p[n]) << 8 | p[n + 1]);
    return true;
}

// An element's ID and size at at, within end; its header's length, or 0.
int elementAt(NcFileWindow& window, int64_t at, int64_t end, uint64_t& id, uint64_t& size)
{
    const unsigned char* p = window.at(at, 12);
    if (!p)
        return 0;
    const unsigned char* limit = p + std::min<int64_t>(int64_t(window.available(at)), end - at);
    const int a = vint(p, limit, id, true);
    const int b = a ? vint(p + a, limit, size, false) : 0;
    return a && b ? a + b : 0;
}

// A block's track and time within its cluster from the block's head at at (a Block's or a SimpleBlock's),
// of size bytes.
bool blockAt(NcFileWindow& window, int64_t at, uint64_t size, uint64_t& track, int& relative)
{
    const unsigned char* p = window.at(at, 12);
    return p && blockHead(p, p + std::min<uint64_t>(window.available(at), size), track, relative);
}

uint64_t uintAt(NcFileWindow& window, int64_t at, uint64_t size)
{
    const unsigned char* p = window.at(at, 8);
    return p ? uintOf(p, std::min<uint64_t>(size, window.available(at))) : 0;
}

// The whole blocks of a cluster whose children start at at and run to end (or as far as the file holds
// them), read from the file element by element; false when these are not a cluster's children (an ID's
// bytes met by chance in other data).
bool readCluster(NcFileWindow& window, int64_t at, int64_t end, std::map<uint64_t, NcTrackEnd>& tracks)
{
    bool haveTime = false;
    uint64_t clusterTime = 0;
    bool any = false;
    while (at < end) {
        uint64_t id = 0, size = 0;
        const int head = elementAt(window, at, end, id, size);
        if (head == 0 || size == kUnknownSize)
            break;
        const int64_t body = at + head;
        if (uint64_t(end - body) < size)
            break; // cut inside this element
        if (id == kTimecode) {
            clusterTime = uintAt(window, body, size);
            haveTime = true;
        } else if ((id == kSimpleBlock || id == kBlockGroup) && haveTime) {
            uint64_t track = 0;
            int relative = 0;
            int64_t duration = -1;
            bool found = false;
            if (id == kSimpleBlock) {
                found = blockAt(window, body, size, track, relative);
            } else {
                const int64_t groupEnd = body + int64_t(size);
                for (int64_t q = body; q < groupEnd;) {
                    uint64_t cid = 0, csize = 0;
                    const int c = elementAt(window, q, groupEnd, cid, csize);
                    if (c == 0 || csize > uint64_t(groupEnd - q - c))
                        break;
                    if (cid == kBlock)
                        found = blockAt(window, q + c, csize, track, relative);
                    else if (cid == kBlockDuration)
                        duration = int64_t(uintAt(window, q + c, csize));
                    q += c + int64_t(csize);
                }
            }
            if (found) {
                tracks[track].take(int64_t(clusterTime) + relative, duration);
                any = true;
            }
        } else if (!haveTime && id != 0xA7 && id != 0xAB && id != 0xBF && id != 0xEC) {
            // The time comes first, after a position, previous size, checksum or filler at most.
            return false;
        }
        at = body + int64_t(size);
    }
    return any;
}

} // namespace

int64_t NcContainerEnd::startOf(const AVFormatContext* ctx)
{
    return ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : 0;
}

NcContainerEnd::End NcContainerEnd::matroska(
    const AVFormatContext* ctx, const NcFileBytes& file, bool declared)
{
    // The EBML header, then the segment: whole when its size fits in the file and its header gives its
    // length. A segment of unknown size (written live, or through a pipe) ends with its last cluster.
    unsigned char head[64];
    const size_t headSize = size_t(std::min<int64_t>(sizeof head, file.size()));
    if (!file.read(0, head, headSize))
        return End::whole();
    uint64_t id = 0, size = 0;
    int a = vint(head, head + headSize, id, true);
    int b = a ? vint(head + a, head + headSize, size, false) : 0;
    if (id != 0x1A45DFA3 || b == 0 || size == kUnknownSize)
        return End::whole();
    const int64_t segmentAt = a + b + int64_t(size);
    unsigned char seg[12];
    if (!file.read(segmentAt, seg, std::min<int64_t>(sizeof seg, file.size() - segmentAt)))
        return End::whole();
    a = vint(seg, seg + sizeof seg, id, true);
    b = a ? vint(seg + a, seg + sizeof seg, size, false) : 0;
    if (id != kSegment || b == 0)
        return End::whole();
    const int64_t dataAt = segmentAt + a + b;
    // Zeros after the media (the rest of a download that never came) hold nothing: the file ends there.
    const int64_t mediaEnd = file.mediaEnd();
    if (mediaEnd < 0)
        return End::whole();
    // The header's length counts from time zero: where the source starts later (a stream written from
    // a later time), its last clusters tell its length from the start.
    if (size != kUnknownSize && dataAt + int64_t(size) <= mediaEnd && declared && startOf(ctx) == 0)
        return End::whole();

    // Cut, or of no length. Before the first cluster: the time scale (nanoseconds a tick) and which tracks
    // are pictures or sound.
    int64_t scale = 1000000;
    std::set<uint64_t> media;
    for (int64_t at = dataAt; at + 12 <= file.size();) {
        unsigned char h[12];
        if (!file.read(at, h, sizeof h))
            break;
        a = vint(h, h + sizeof h, id, true);
        b = a ? vint(h + a, h + sizeof h, size, false) : 0;
        if (a == 0 || b == 0 || id == kCluster || size == kUnknownSize || size > kMaxHeadElement)
            break;
        const int64_t body = at + a + b;
        if ((id == 0x1549A966 || id == 0x1654AE6B) && body + int64_t(size) <= file.size()) {
            std::vector<unsigned char> bytes(static_cast<size_t>(size));
            if (!file.read(body, bytes.data(), bytes.size()))
                break;
            const unsigned char* p = bytes.data();
            if (id == 0x1549A966) {
                elements(p, p + size, [&](uint64_t child, const unsigned char* q, uint64_t n) {
                    if (child == 0x2AD7B1 && uintOf(q, n) > 0)
                        scale = int64_t(uintOf(q, n));
                });
            } else {
                elements(p, p + size, [&](uint64_t entry, const unsigned char* q, uint64_t n) {
                    if (entry != 0xAE)
                        return;
                    uint64_t number = 0, type = 0;
                    elements(q, q + n, [&](uint64_t child, const unsigned char* r, uint64_t m) {
                        if (child == 0xD7)
                            number = uintOf(r, m);
                        else if (child == 0x83)
                            type = uintOf(r, m);
                    });
                    if (type == 1 || type == 2)
                        media.insert(number);
                });
            }
        }
        at = body + int64_t(size);
    }
    if (media.empty())
        return End::whole();
    // Clusters are read back from where the media ends until each track has its last two blocks (a
    // track's blocks can all lie past the cut in the last cluster), however large the clusters; once some
    // are found, kTracksBehind further back at most (a track with a single block ends before the others).
    std::map<uint64_t, NcTrackEnd> tracks;
    const auto found = [&] {
        for (const uint64_t track : media) {
            const auto it = tracks.find(track);
            if (it == tracks.end() || it->second.before == INT64_MIN)
                return false;
        }
        return true;
    };
    const unsigned char marker[4] = { 0x1F, 0x43, 0xB6, 0x75 };
    NcFileWindow window(file, kWindow);
    NcBackScan scan(file, dataAt, mediaEnd, 4 + 8);
    int64_t firstCluster = -1;
    while (!found() && scan.next()) {
        if (firstCluster >= 0 && firstCluster - scan.at() > kTracksBehind)
            break;
        const unsigned char* bytes = scan.data();
        const unsigned char* bytesEnd = bytes + scan.size();
        for (size_t i = scan.starts(); i-- > 0 && !found();) {
            if (bytes[i] != marker[0] || scan.size() - i < 5 || std::memcmp(bytes + i, marker, 4) != 0)
                continue;
            uint64_t clusterSize = 0;
            const int n = vint(bytes + i + 4, bytesEnd, clusterSize, false);
            if (n == 0)
                continue;
            const int64_t body = scan.at() + int64_t(i) + 4 + n;
            const int64_t bodyEnd = clusterSize == kUnknownSize || clusterSize > uint64_t(mediaEnd - body)
                ? mediaEnd
                : body + int64_t(clusterSize);
            if (readCluster(window, body, bodyEnd, tracks) && firstCluster < 0)
                firstCluster = scan.at() + int64_t(i);
        }
    }
    if (file.stopped())
        return End::whole();
    int64_t end = INT64_MIN;
    for (const auto& track : tracks) {
        if (media.count(track.first) && track.second.end() != INT64_MIN)
            end = std::max(end, track.second.end());
    }
    if (end == INT64_MIN)
        return End::whole();
    return End::held(std::max<int64_t>(av_rescale(end, scale, 1000) - startOf(ctx), 0));
}

NcContainerEnd::End NcContainerEnd::flv(const AVFormatContext* ctx, const NcFileBytes& file)
{
    // A tag: type, data size (24 bits), time in milliseconds (24 + 8 bits), stream id (0), data, then
    // the tag's size. A whole file ends on a tag's size that names the tag before it.
    unsigned char head[9];
    if (!file.read(0, head, sizeof head) || std::memcmp(head, "FLV", 3) != 0)
        return End::whole();
    const int64_t first = int64_t(be32(head + 5)) + 4;
    const auto isTag = [](const unsigned char* t, uint32_t size) {
        const int type = t[0] & 0x1F;
        return (type == 8 || type == 9 || type == 18) && be24(t + 1) + 11 == size && be24(t + 8) == 0;
    };
    // The tag whose size field of value size ends at end: where it starts, or -1. Its head is read from
    // the file.
    const auto tagWithSize = [&](int64_t end, uint32_t size, unsigned char* t) -> int64_t {
        const int64_t at = end - 4 - int64_t(size);
        if (size < 11 || size > 0xFFFFFF + 11 || at < first || !file.read(at, t, 11) || !isTag(t, size))
            return -1;
        return at;
    };
    const auto tagBefore = [&](int64_t end, unsigned char* t) -> int64_t {
        unsigned char size[4];
        return end - 4 >= first && file.read(end - 4, size, 4) ? tagWithSize(end, be32(size), t) : -1;
    };
    unsigned char t[11];
    if (file.size() < first + 15)
        return End::whole();
    // Whole: the file ends on a tag's size that names the tag before it.
    int64_t after = tagBefore(file.size(), t) >= 0 ? file.size() : -1;
    if (file.stopped())
        return End::whole();
    // Cut, or other bytes follow: the last place before the media's end where a tag and the one before it
    // both end whole, found from there back a piece at a time.
    if (after < 0) {
        NcBackScan scan(file, first, file.mediaEnd(), 4);
        while (after < 0 && scan.next()) {
            const unsigned char* bytes = scan.data();
            for (size_t i = std::min(scan.starts(), scan.size() - std::min<size_t>(scan.size(), 3));
                 i-- > 0;) {
                const uint32_t size = be32(bytes + i);
                if (size < 11 || size > 0xFFFFFF + 11)
                    continue;
                const int64_t end = scan.at() + int64_t(i) + 4;
                const int64_t at = tagWithSize(end, size, t);
                if (at >= 0 && (at == first || tagBefore(at, t) >= 0)) {
                    after = end;
                    break;
                }
            }
        }
    }
    if (after < 0 || file.stopped())
        return End::whole();
    // Whole tags up to there. What follows is nothing, a tag the cut ran through, or other bytes after the
    // media.
    const int64_t left = file.size() - after;
    unsigned char next[11] = {};
    if (left > 0 && !file.read(after, next, size_t(std::min<int64_t>(left, sizeof next))))
        return End::whole();
    const bool tagStarts = left == 0
        || ((next[0] & 0xC0) == 0
            && ((next[0] & 0x1F) == 8 || (next[0] & 0x1F) == 9 || (next[0] & 0x1F) == 18)
            && (left < 4 || after + 15 + int64_t(be24(next + 1)) > file.size())
            && (left < 11 || be24(next + 8) == 0));
    // The tracks the demuxer found at the file's start: a track without tags near the end ended earlier.
    bool hasAudio = false, hasVideo = false;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        hasAudio = hasAudio || ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        hasVideo = hasVideo || ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    }
    // A tag's time is its decoding time. An H.264, MPEG-4 or HEVC picture shows its composition offset
    // later, and the last shown comes up to kReorderTags pictures before the last decoded; their other
    // tags (the decoder's set-up, the end of the sequence) hold no picture.
    constexpr int kReorderTags = 16;
    // A track with no tag in the last kBehindMs before the others' end ended before them.
    constexpr int64_t kBehindMs = 10000;
    NcTrackEnd audio, video;
    int pictures = 0;
    const auto needed = [&](int64_t time) {
        const int64_t found = std::max(audio.end(), video.end());
        if (found != INT64_MIN && time < found - kBehindMs)
            return false;
        return (hasAudio && audio.before == INT64_MIN) || (hasVideo && video.before == INT64_MIN)
            || (hasVideo && pictures < kReorderTags);
    };
    // Walk back tag by tag while times are needed.
    for (int64_t at = tagBefore(after, t); at >= 0; at = at == first ? -1 : tagBefore(at, t)) {
        const int type = t[0] & 0x1F;
        int64_t time = int64_t(be24(t + 4)) | int64_t(t[7]) << 24;
        if (type == 8) {
            audio.take(time);
        } else if (type != 9) {
            continue;
        } else {
            unsigned char data[5] = {};
            const bool read = be24(t + 1) >= sizeof data && file.read(at + 11, data, sizeof data);
            const int codec = data[0] & 0x0F;
            if (read && (codec == 7 || codec == 9 || codec == 12)) {
                if (data[1] != 1)
                    continue;
                time += int32_t(be24(data + 2) << 8) >> 8;
            }
            ++pictures;
            video.take(time);
        }
        if (!needed(time))
            break;
    }
    // Other bytes after whole tags: the media's end there too, for a file cut short before them.
    const int64_t ends = std::max(audio.end(), video.end());
    if (ends == INT64_MIN)
        return tagStarts ? End::whole() : End::before(after);
    // Counted from the source's start (its first shown sound or picture), as its readers count: an FLV
    // header's length counts from another zero (its writer's first decoding time), so it stands only
    // where it agrees with this (NcHeldLength).
    const int64_t us = std::max<int64_t>(ends * 1000 - startOf(ctx), 0);
    return tagStarts ? End::held(us) : End::held(us, after);
}

NcContainerEnd::End NcContainerEnd::avi(const AVFormatContext* ctx, const NcFileBytes& file, int reads)
{
    // RIFF lists one after another (AVI, then AVIX for files past a gigabyte): whole when each fits in
    // the bytes that may hold media (zeros after them hold none).
    const int64_t mediaEnd = file.mediaEnd();
    if (mediaEnd < 0)
        return End::whole();
    bool cut = false;
    std::vector<std::pair<int64_t, int64_t>> riffs; // each one's contents: from, to
    for (int64_t at = 0; at + 12 <= mediaEnd;) {
        unsigned char h[12];
        if (!file.read(at, h, sizeof h) || std::memcmp(h, "RIFF", 4) != 0)
            break;
        const int64_t size = le32(h + 4);
        riffs.emplace_back(at + 12, at + 8 + size);
        at += 8 + size + (size & 1);
        cut = at > mediaEnd;
    }
    if (!cut || riffs.empty())
        return End::whole();

    // Chunk headers come from pages read whole, a few chunks' headers a read where chunks are small.
    std::vector<unsigned char> page(static_cast<size_t>(kAviPage));
    int64_t pageAt = -1, pageEnd = -1;
    int done = 0;
    bool gaveUp = false;
    const auto chunkHead = [&](int64_t at, unsigned char* h, size_t n) -> bool {
        if (at < pageAt || at + int64_t(n) > pageEnd) {
            if (++done > reads) {
                gaveUp = true;
                return false;
            }
            const int64_t size = std::min<int64_t>(kAviPage, file.size() - at);
            if (size < int64_t(n) || !file.read(at, page.data(), size_t(size))) {
                gaveUp = gaveUp || file.stopped();
                return false;
            }
            pageAt = at;
            pageEnd = at + size;
        }
        std::memcpy(h, page.data() + (at - pageAt), n);
        return true;
    };

    // The streams' rates and sample sizes from their headers (strh), in stream order, with what an
    // OpenDML super index (indx) says of each RIFF list: where its index of chunks lies and the stream's
    // units in that list.
    struct Part
    {
        int64_t at = 0;
        int64_t size = 0;
        int64_t units = 0;
    };
    struct Stream
    {
        bool counted = false;
        uint32_t scale = 0, rate = 0, start = 0, sampleSize = 0;
        int64_t units = 0;
        std::vector<Part> parts;
    };
    std::vector<Stream> streams;
    // Walks the chunks of a list from at to end: each named by its id, with its size; lists descend.
    auto walk = [&](int64_t at, int64_t end, auto&& visit) {
        end = std::min(end, mediaEnd);
        while (at + 8 <= end) {
            unsigned char h[12];
            if (!chunkHead(at, h, 8))
                return;
            const int64_t size = le32(h + 4);
            if (std::memcmp(h, "LIST", 4) == 0 && at + 12 <= end && chunkHead(at + 8, h + 8, 4)) {
                if (!visit(h + 8, at + 12, at + 8 + size, true))
                    return;
            } else if (at + 8 + size <= end) {
                if (!visit(h, at + 8, at + 8 + size, false))
                    return;
            } else {
                return; // cut inside this chunk
            }
            at += 8 + size + (size & 1);
        }
    };
    std::function<bool(const unsigned char*, int64_t, int64_t, bool)> headers = [&](const unsigned char* id,
                                                                                    int64_t at, int64_t end,
                                                                                    bool list) {
        if (list && (std::memcmp(id, "hdrl", 4) == 0 || std::memcmp(id, "strl", 4) == 0)) {
            walk(at, end, headers);
        } else if (!list && std::memcmp(id, "strh", 4) == 0 && end - at >= 48) {
            unsigned char h[48];
            if (file.read(at, h, sizeof h)) {
                Stream s;
                s.counted = std::memcmp(h, "vids", 4) == 0 || std::memcmp(h, "auds", 4) == 0;
                s.scale = le32(h + 20);
                s.rate = le32(h + 24);
                s.start = le32(h + 28);
                s.sampleSize = le32(h + 44);
                streams.push_back(s);
            }
        } else if (!list && std::memcmp(id, "indx", 4) == 0 && end - at >= 24 && !streams.empty()) {
            // wLongsPerEntry 4, an index of indexes (type 0), its entries after 24 bytes.
            unsigned char h[24];
            const int64_t count = file.read(at, h, sizeof h) && le16(h) == 4 && h[3] == 0 ? le32(h + 4) : 0;
            std::vector<unsigned char> entries(size_t(std::min<int64_t>(count, (end - at - 24) / 16)) * 16);
            if (!entries.empty() && file.read(at + 24, entries.data(), entries.size())) {
                for (size_t e = 0; e < entries.size(); e += 16) {
                    const int64_t offset = int64_t(le32(&entries[e])) | int64_t(le32(&entries[e + 4])) << 32;
                    streams.back().parts.push_back({ offset, le32(&entries[e + 8]), le32(&entries[e + 12]) });
                }
            }
        }
        return true;
    };
    walk(riffs.front().first, riffs.front().second, headers);
    if (streams.empty())
        return End::whole();
    // Each chunk of a movi list is a picture or a piece of sound of the stream its id numbers.
    std::function<bool(const unsigned char*, int64_t, int64_t, bool)> media
        = [&](const unsigned char* id, int64_t at, int64_t end, bool list) {
              if (list) {
                  if (std::memcmp(id, "movi", 4) == 0 || std::memcmp(id, "rec ", 4) == 0)
                      walk(at, end, media);
                  return true;
              }
              if (id[0] < '0' || id[0] > '9' || id[1] < '0' || id[1] > '9')
                  return true;
              const size_t n = size_t((id[0] - '0') * 10 + (id[1] - '0'));
              if (n < streams.size()) {
                  Stream& s = streams[n];
                  s.units += s.sampleSize > 0 ? (end - at) / s.sampleSize : 1;
              }
              return true;
          };
    // The RIFF lists whose indexes of chunks the file holds for every stream are whole: their units are
    // the super index's, and only the lists after them are walked.
    size_t whole = 0;
    for (; whole < riffs.size(); ++whole) {
        const bool indexed = std::all_of(streams.begin(), streams.end(), [&](const Stream& s) {
            return whole < s.parts.size() && s.parts[whole].at > riffs[whole].first
                && s.parts[whole].at + s.parts[whole].size <= std::min(riffs[whole].second, mediaEnd);
        });
        if (!indexed)
            break;
    }
    for (Stream& s : streams) {
        for (size_t i = 0; i < whole; ++i)
            s.units += s.parts[i].units;
    }
    for (size_t i = whole; i < riffs.size(); ++i)
        walk(riffs[i].first, riffs[i].second, media);
    if (gaveUp)
        return End::whole();
    int64_t end = INT64_MIN;
    for (const Stream& s : streams) {
        if (s.counted && s.rate > 0 && s.units > 0)
            end = std::max(
                end, av_rescale(int64_t(s.start) + s.units, int64_t(s.scale) * AV_TIME_BASE, s.rate));
    }
    if (end == INT64_MIN)
        return End::whole();
    return End::held(std::max<int64_t>(end - startOf(ctx), 0));
}
