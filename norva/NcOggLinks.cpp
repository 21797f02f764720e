#include "NcOggLinks.h"

#include "NcBackScan.h"
#include "NcByteOrder.h"
#include "NcFileBytes.h"
#include "NcFileRange.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// Ogg's page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected, over the page with its checksum
// field zeroed.
uint32_t oggCrc(const unsigned char* p, size_t n)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t {};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i << 24;
            for (int k = 0; k < 8; ++k)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : p[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// The length of a whole page at p within [p, end), its checksum checked; 0 when there is none.
size_t oggPage(const unsigned char* p, const unsigned char* end)
{
    if (end - p < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || end - p < 27 + p[26])
        return 0;
    size_t size = 27 + size_t(p[26]);
    for (int i = 0; i < p[26]; ++i)
        size += p[27 + i];
    if (size_t(end - p) < size || oggCrc(p, size) != nc::le32(p + 22))
        return 0;
    return size;
}

// The largest page: its header, 255 lacing values and 255 segments of 255 bytes.
constexpr int64_t kMaxPage = 27 + 255 + 255 * 255;
// Halving stops this close to a link's end; the pages from there are read one after the other.
constexpr int64_t kLinear = int64_t(64) << 10;

struct Page
{
    int64_t at = -1;
    int64_t size = 0;
    uint32_t serial = 0;
    bool first = false; // the first page of its stream (BOS)
    uint32_t sequence = 0; // its number among its stream's pages, from 0
};

Page pageIn(const unsigned char* p, size_t size, int64_t at)
{
    Page page;
    page.at = at;
    page.size = int64_t(size);
    page.serial = nc::le32(p + 14);
    page.first = p[5] & 0x02;
    page.sequence = nc::le32(p + 18);
    return page;
}

// The first whole page that starts in [from, limit), or none (at -1).
Page pageFrom(const NcFileBytes& file, int64_t from, int64_t limit)
{
    std::vector<unsigned char> bytes;
    for (int64_t at = from; at < limit;) {
        const int64_t n = std::min<int64_t>(limit - at, kMaxPage) + kMaxPage;
        bytes.resize(size_t(std::min(n, file.size() - at)));
        if (bytes.empty() || !file.read(at, bytes.data(), bytes.size()))
            return {};
        const unsigned char* end = bytes.data() + bytes.size();
        const size_t starts = size_t(std::min<int64_t>(int64_t(bytes.size()), limit - at));
        for (size_t i = 0; i < starts; ++i) {
            const size_t size = bytes[i] == 'O' ? oggPage(bytes.data() + i, end) : 0;
            if (size > 0)
                return pageIn(bytes.data() + i, size, at + int64_t(i));
        }
        at += int64_t(starts);
    }
    return {};
}

// The whole page at at, or none.
Page pageAt(const NcFileBytes& file, int64_t at)
{
    unsigned char head[27 + 255];
    if (at + 27 > file.size() || !file.read(at, head, 27) || std::memcmp(head, "OggS", 4) != 0
        || !file.read(at + 27, head + 27, head[26]))
        return {};
    int64_t size = 27 + head[26];
    for (int i = 0; i < head[26]; ++i)
        size += head[27 + i];
    std::vector<unsigned char> page(size_t(std::min(size, file.size() - at)));
    if (int64_t(page.size()) < size || !file.read(at, page.data(), page.size())
        || oggPage(page.data(), page.data() + page.size()) == 0)
        return {};
    return pageIn(page.data(), page.size(), at);
}

// The page at at from its header alone (its checksum unread), or none: the next page of a walk over pages
// one after the other.
Page pageHeadAt(const NcFileBytes& file, int64_t at)
{
    unsigned char head[27 + 255];
    if (at + 27 > file.size() || !file.read(at, head, 27) || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0
        || !file.read(at + 27, head + 27, head[26]))
        return {};
    int64_t size = 27 + head[26];
    for (int i = 0; i < head[26]; ++i)
        size += head[27 + i];
    return at + size <= file.size() ? pageIn(head, size_t(size), at) : Page();
}

// The serial numbers of the link that starts at at: its first pages (BOS) one after the other.
std::set<uint32_t> serialsAt(const NcFileBytes& file, int64_t at)
{
    std::set<uint32_t> serials;
    for (Page page = pageAt(file, at); page.at >= 0 && page.first; page = pageAt(file, page.at + page.size))
        serials.insert(page.serial);
    return serials;
}

// Where the link whose pages have serials, from from on, ends: the first page of another serial, which
// lies before the page at limit (of another serial); -1 when it cannot be read.
int64_t linkEnd(const NcFileBytes& file, int64_t from, int64_t limit, const std::set<uint32_t>& serials)
{
    int64_t lo = from; // a page of the link, or the start of the next link, starts here
    int64_t hi = limit;
    while (hi - lo > kLinear) {
        const int64_t mid = lo + (hi - lo) / 2;
        const Page page = pageFrom(file, mid, hi);
        if (page.at < 0) {
            // No page starts in [mid, hi): the one that spans mid is the link's, or the next starts at hi.
            if (file.stopped())
                return -1;
            const Page before = pageFrom(file, std::max(lo, mid - kMaxPage), mid);
            if (before.at < 0 || !serials.count(before.serial))
                break;
            lo = before.at + before.size;
            continue;
        }
        if (serials.count(page.serial))
            lo = page.at + page.size;
        else
            hi = page.at;
    }
    // Page by page from a page of the link (or the next link's start) to the first of another serial.
    for (int64_t at = lo; at < hi;) {
        Page page = pageAt(file, at);
        if (page.at < 0)
            page = pageFrom(file, at + 1, hi);
        if (page.at < 0)
            break;
        if (!serials.count(page.serial))
            return page.at;
        at = page.at + page.size;
    }
    return file.stopped() ? -1 : hi;
}

std::atomic<int64_t> s_linkWalkBytes { NcOggLinks::kWalkBytes };

// Links inside [from, to) whose serial numbers are those of a link before them (a file joined with
// itself, two links taking turns): each starts with its streams' first pages, where the pages' numbers
// start again. A stretch of up to walkBytes() is walked page by page, a header at a time; a longer one is
// sampled (kSamples pages spread over it, kSampleSpacing apart at least), and walked page by page only
// between two samples where a stream's numbers went back or a stream of no link seen so far appears: a
// link longer than twice the samples' spacing is always found. Where each link starts, from first.
std::vector<int64_t> linkStarts(const NcFileBytes& file, int64_t from, int64_t to)
{
    constexpr int64_t kSpacing = NcOggLinks::kSampleSpacing;
    constexpr int64_t kSamples = 1024;
    std::vector<int64_t> starts { from };
    // Page by page over the pages that start in (a, b]: a first page after one that is not starts a link.
    const auto walk = [&](int64_t a, int64_t b) {
        bool previousFirst = true;
        for (int64_t at = a; at <= b && at < to;) {
            Page page = pageHeadAt(file, at);
            if (page.at < 0)
                page = pageFrom(file, at + 1, std::min(b + 1, to));
            if (page.at < 0)
                return;
            if (page.first && !previousFirst && page.at > from)
                starts.push_back(page.at);
            previousFirst = page.first;
            at = page.at + page.size;
        }
    };
    if (to - from <= NcOggLinks::walkBytes()) {
        walk(from, to);
    } else {
        const int64_t samples = std::min(kSamples, (to - from) / kSpacing);
        std::map<uint32_t, Page> seen; // the last sampled page of each stream
        Page previous = pageAt(file, from);
        if (previous.at < 0)
            return starts;
        seen[previous.serial] = previous;
        for (int64_t k = 1; k <= samples && !file.stopped(); ++k) {
            // The last sample: the run's last page, found among those that start near its end.
            const int64_t x = k < samples ? from + (to - from) * k / samples : std::max(from, to - 2 * kMaxPage);
            Page page = pageFrom(file, x, to);
            for (Page next = page; k == samples && next.at >= 0;) {
                page = next;
                next = pageHeadAt(file, next.at + next.size);
                if (next.at >= to)
                    break;
            }
            if (page.at < 0 || page.at <= previous.at)
                continue;
            const auto it = seen.find(page.serial);
            if (it == seen.end() || page.sequence <= it->second.sequence)
                walk(it == seen.end() ? previous.at : std::min(previous.at, it->second.at), page.at);
            seen[page.serial] = page;
            previous = page;
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

} // namespace

int64_t NcOggLinks::walkBytes()
{
    return s_linkWalkBytes.load(std::memory_order_relaxed);
}

void NcOggLinks::setWalkBytes(int64_t bytes)
{
    s_linkWalkBytes.store(bytes, std::memory_order_relaxed);
}

NcOggLinks::Result NcOggLinks::of(
    const AVFormatContext* ctx, const NcFileBytes& file, const std::string& path)
{
    Result result;
    // The last whole page, found from the end back a piece at a time: the one that starts last.
    Page last;
    const int64_t data = file.mediaEnd();
    NcBackScan scan(file, 0, data, size_t(kMaxPage));
    while (data > 0 && last.at < 0 && scan.next()) {
        const unsigned char* bytes = scan.data();
        const unsigned char* end = bytes + scan.size();
        for (size_t i = scan.starts(); i-- > 0;) {
            const size_t size = bytes[i] == 'O' ? oggPage(bytes + i, end) : 0;
            if (size > 0) {
                last = pageIn(bytes + i, size, scan.at() + int64_t(i));
                break;
            }
        }
    }
    if (last.at < 0)
        return result;
    const int64_t mediaEnd = last.at + last.size;
    // Anything after the last whole page (a page the cut ran through, zeros, other bytes) holds no time.
    const bool other = mediaEnd < file.size();

    // Runs of pages of one set of serial numbers, found by halving, each from its first pages to the first
    // page of another serial; then the links inside each whose serial numbers are those of one before.
    std::set<uint32_t> serials = serialsAt(file, 0);
    std::vector<std::pair<int64_t, int64_t>> runs;
    for (int64_t from = 0; !serials.empty();) {
        if (serials.count(last.serial) || runs.size() + 1 >= size_t(kMaxLinks)) {
            runs.emplace_back(from, mediaEnd);
            break;
        }
        const int64_t to = linkEnd(file, from, last.at, serials);
        if (to <= from)
            return {};
        runs.emplace_back(from, to);
        from = to;
        serials = serialsAt(file, from);
        if (serials.empty())
            serials.insert(pageAt(file, from).serial);
    }
    std::vector<int64_t> starts;
    for (const auto& run : runs) {
        for (const int64_t start : linkStarts(file, run.first, run.second))
            starts.push_back(start);
    }
    if (file.stopped())
        return {};
    if (starts.size() < 2) {
        // One link. Bytes after its pages: FFmpeg's reading of the last page's time is the length. Its
        // reading of the whole file looks for that page only near the file's end.
        if (other) {
            const int64_t length = NcFileRange::of(ctx, path, 0, mediaEnd).length;
            result.end = length > 0 ? NcMediaEnd::held(length, mediaEnd) : NcMediaEnd::before(mediaEnd);
        }
        return result;
    }
    // Links past the most told apart are one with the last.
    if (starts.size() > size_t(kMaxLinks))
        starts.resize(size_t(kMaxLinks));
    for (size_t i = 0; i < starts.size(); ++i)
        result.links.push_back({ starts[i], i + 1 < starts.size() ? starts[i + 1] : mediaEnd });
    int64_t total = 0;
    for (Link& link : result.links) {
        const NcFileRange::Read read = NcFileRange::of(ctx, path, link.from, link.to);
        if (!read.opened || file.stopped())
            return {};
        link.start = read.start;
        link.length = read.length;
        total += read.length;
    }
    result.end = NcMediaEnd::held(total, other ? mediaEnd : -1);
    return result;
}
