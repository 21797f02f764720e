/*
 * Finds the comment header of a Vorbis stream inside Ogg pages and rewrites it in place. Parsing
 * walks the pages from the start of the file, picks the first stream that opens with a Vorbis
 * identification header, and joins page pieces into packets until the comment or setup header
 * turns up. What it keeps is a position: the stream serial, the page offset and the piece index.
 * Write depends on that position: it collects the old header pages from there, lays out new ones
 * in memory, and changes the file only once these steps have succeeded. If the page count changed,
 * the stream's later pages are renumbered and their checksums recomputed.
 */
#include "COggVorbisTagBlock.h"

#include "AudioStreamProbe.h"
#include "CBufferedTagStream.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "CTagWriteLog.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Bounds the search for the first page, so a file without one near its start is refused without
// being scanned to the end.
const int kSearchLimit = 4096;

// One page as stored in the file. The accessors read the raw header bytes, so a change written
// into header shows up in them at once.
struct Page
{
    int64_t offset = 0;
    // 27 fixed bytes plus at most 255 lacing values, one per segment.
    uint8_t header[282];
    int headerLength = 0;
    // Sized by readPage even when the bytes are not read; in that case only its length means
    // anything.
    std::vector<uint8_t> body;

    int segments() const { return header[26]; }
    uint8_t flags() const { return header[5]; }
    uint32_t serial() const
    {
        return uint32_t(header[14]) | uint32_t(header[15]) << 8 | uint32_t(header[16]) << 16
            | uint32_t(header[17]) << 24;
    }
    uint32_t sequence() const
    {
        return uint32_t(header[18]) | uint32_t(header[19]) << 8 | uint32_t(header[20]) << 16
            | uint32_t(header[21]) << 24;
    }
    // Distance to the next page. It holds for pages read without their body too, because the body
    // length comes from the lacing values.
    int64_t size() const { return headerLength + int64_t(body.size()); }
};

// One packet piece of a page: its lacing values and bytes; complete when it ends a packet.
struct Piece
{
    int firstSegment;
    int segmentCount;
    int byteOffset;
    int byteLength;
    // False when the packet runs on into the stream's next page.
    bool complete;
};

// Reads the page at offset: 1 read, 0 no page there (end of data or no capture pattern),
// -1 read failure.
int readPage(CTagStream* in, int64_t offset, Page* page, bool withBody)
{
    const int n = in->ReadAt(offset, page->header, 27);
    if (n < 0)
        return -1;
    // Byte 4 is the stream structure version; pages with a version other than 0 are treated as no
    // page.
    if (n < 27 || std::memcmp(page->header, "OggS", 4) != 0 || page->header[4] != 0)
        return 0;
    const int segments = page->header[26];
    // Continues where the 27-byte read stopped, so no other read on the stream may come between
    // the two.
    const int m = in->ReadFully(page->header + 27, segments);
    if (m < 0)
        return -1;
    if (m != segments)
        return 0;
    page->offset = offset;
    page->headerLength = 27 + segments;
    int bodyLength = 0;
    for (int i = 0; i < segments; ++i)
        bodyLength += page->header[27 + i];
    try {
        page->body.resize(size_t(bodyLength));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (withBody) {
        const int b = in->ReadFully(page->body.data(), bodyLength);
        if (b < 0)
            return -1;
        if (b != bodyLength)
            return 0;
    }
    return 1;
}

// Splits a page at each lacing value below 255, which ends a packet. Lacing 255, 10, 255 gives two
// pieces: segments 0-1 with 265 bytes, complete, and segment 2 with 255 bytes at byte offset 265,
// incomplete. The first piece may be the tail of a packet begun on an earlier page.
std::vector<Piece> piecesOf(const Page& page)
{
    std::vector<Piece> pieces;
    int bytes = 0;
    Piece current { 0, 0, 0, 0, false };
    for (int i = 0; i < page.segments(); ++i) {
        const int lacing = page.header[27 + i];
        ++current.segmentCount;
        current.byteLength += lacing;
        bytes += lacing;
        if (lacing < 255) {
            current.complete = true;
            pieces.push_back(current);
            current = Piece { i + 1, 0, bytes, 0, false };
        }
    }
    // Lacing values are left over, so the last packet continues on another page.
    if (current.segmentCount > 0)
        pieces.push_back(current);
    return pieces;
}

// Must come after every other change to the header or body, since the checksum covers both. libogg
// clears the old checksum field before computing, so a header read from the file can be passed as
// it is.
void setChecksum(uint8_t* header, int headerLength, uint8_t* body, int bodyLength)
{
    ogg_page og;
    og.header = header;
    og.header_len = headerLength;
    og.body = body;
    og.body_len = bodyLength;
    ogg_page_checksum_set(&og);
}

void storeLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void storeLe64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Lays packets out on pages. Each page gets the stream's serial and the next number; the
// granule of a page is that of the packets ending on it (0 for header packets), -1 when none
// ends there.
class PageWriter
{
public:
    PageWriter(uint32_t serial, uint32_t firstSequence, std::vector<uint8_t>* out)
        : m_serial(serial)
        , m_sequence(firstSequence)
        , m_out(out)
    {
    }

    // Segments whose lacing values and bytes are given; ends tells whether the last one ends a
    // packet. A new page is started when the current one is full.
    void add(const uint8_t* lacing, int count, const uint8_t* bytes)
    {
        int byteAt = 0;
        for (int i = 0; i < count; ++i) {
            // Flushing waits until a 256th segment arrives, so a page filled exactly stays open
            // and the caller's final flush can still give it the closing flags and granule.
            if (m_lacing.size() == 255)
                flush(false);
            m_lacing.push_back(lacing[i]);
            m_body.insert(m_body.end(), bytes + byteAt, bytes + byteAt + lacing[i]);
            byteAt += lacing[i];
        }
    }

    void addPacket(const uint8_t* packet, size_t length)
    {
        // A packet needs a final lacing value below 255 to mark its end: 600 bytes give 255, 255,
        // 90, and 510 bytes give 255, 255, 0. The closing 0 adds no bytes, but without it the next
        // packet would be read as part of this one.
        std::vector<uint8_t> lacing(length / 255, 255);
        lacing.push_back(uint8_t(length % 255));
        size_t at = 0;
        for (uint8_t l : lacing) {
            add(&l, 1, packet + at);
            at += l;
        }
    }

    // Ends the current page; the next segments go on a new one.
    void flush(bool last, uint8_t lastFlags = 0, int64_t granule = 0)
    {
        if (m_lacing.empty())
            return;
        uint8_t header[282] = { 'O', 'g', 'g', 'S', 0 };
        uint8_t flags = m_firstFlags;
        if (m_continued)
            flags |= 0x01;
        if (last)
            flags |= lastFlags;
        header[5] = flags;
        // A page has a granule only if some packet ends on it. With 255 lacing values of 255 none
        // does, and the field becomes -1, all bits set.
        bool packetEnds = false;
        for (uint8_t l : m_lacing)
            packetEnds = packetEnds || l < 255;
        storeLe64(header + 6, packetEnds ? uint64_t(granule) : uint64_t(int64_t(-1)));
        storeLe32(header + 14, m_serial);
        storeLe32(header + 18, m_sequence++);
        header[26] = uint8_t(m_lacing.size());
        std::memcpy(header + 27, m_lacing.data(), m_lacing.size());
        const int headerLength = 27 + int(m_lacing.size());
        setChecksum(header, headerLength, m_body.data(), int(m_body.size()));
        m_out->insert(m_out->end(), header, header + headerLength);
        m_out->insert(m_out->end(), m_body.begin(), m_body.end());
        // A last lacing value of 255 means the packet is still open, so the next page must carry
        // the continued flag (0x01).
        m_continued = m_lacing.back() == 255;
        // The flags taken over from the old first page, continued and beginning of stream, belong
        // to the first new page alone.
        m_firstFlags = 0;
        m_lacing.clear();
        m_body.clear();
        ++m_pages;
    }

    void setFirstFlags(uint8_t flags) { m_firstFlags = flags & 0x03; }
    int pages() const { return m_pages; }

private:
    uint32_t m_serial;
    uint32_t m_sequence;
    std::vector<uint8_t>* m_out;
    std::vector<uint8_t> m_lacing;
    std::vector<uint8_t> m_body;
    uint8_t m_firstFlags = 0;
    bool m_continued = false;
    int m_pages = 0;
};

// Finds the next page at or after offset: its offset, -1 at the end of the data, -2 on a read
// failure.
int64_t syncTo(CTagStream* in, int64_t offset, int64_t end)
{
    uint8_t buffer[4096];
    while (offset + 27 <= end) {
        const int n = in->ReadAt(offset, buffer, int(std::min<int64_t>(sizeof(buffer), end - offset)));
        if (n < 0)
            return -2;
        if (n < 4)
            return -1;
        for (int i = 0; i + 4 <= n; ++i) {
            if (std::memcmp(buffer + i, "OggS", 4) == 0)
                return offset + i;
        }
        // Steps back 3 bytes so that a capture pattern split between two reads is found: with 4096
        // bytes read, the next read starts 4093 further on.
        offset += n - 3;
    }
    return -1;
}

} // namespace

COggVorbisTagBlock::COggVorbisTagBlock(CTagStream* stream, int* result)
    : m_serial(0)
    , m_commentPage(0)
    , m_commentPiece(0)
    , m_hasComment(false)
{
    // Called from the body, when the members are initialised and virtual calls reach this class's
    // overrides.
    const int r = Parse(stream);
    if (result)
        *result = r;
}

COggVorbisTagBlock::~COggVorbisTagBlock() = default;

void COggVorbisTagBlock::ForgetTag()
{
    m_comment = VorbisCommentExtras();
    m_serial = 0;
    m_commentPage = 0;
    m_commentPiece = 0;
    m_hasComment = false;
}

int COggVorbisTagBlock::ParseTag(CTagStream* stream)
{
    CBufferedTagStream in(stream);
    const int64_t fileSize = stream->GetSize();
    uint8_t probe[10];
    if (fileSize < 0 || in.ReadAt(0, probe, 10) < 0)
        return -1;
    int64_t start = SkipId3v2Tag(&in);
    if (start < 0)
        start = 0;
    int64_t at = syncTo(&in, start, std::min<int64_t>(fileSize, start + kSearchLimit + 3));
    if (at < 0)
        return -1;

    // Packets are gathered across pages; pages with another serial are stepped over. Until a
    // stream is chosen, each page must be a beginning-of-stream page, as Ogg puts those of all
    // streams first.
    bool chosen = false;
    std::vector<uint8_t> packet;
    int packetIndex = 0;
    int64_t packetPage = 0;
    int packetPiece = 0;
    Page page;
    for (;;) {
        const int r = readPage(&in, at, &page, true);
        if (r <= 0)
            return -1;
        const bool bos = (page.flags() & 0x02) != 0;
        if (!chosen) {
            if (!bos)
                return -1; // the BOS pages ran out without a Vorbis stream
            if (page.body.size() >= 7 && std::memcmp(page.body.data(), "\x01vorbis", 7) == 0) {
                chosen = true;
                m_serial = page.serial();
            }
        }
        if (chosen && page.serial() == m_serial) {
            const std::vector<Piece> pieces = piecesOf(page);
            for (size_t i = 0; i < pieces.size(); ++i) {
                const Piece& piece = pieces[i];
                // An empty buffer means a new packet starts here. The position is noted now
                // because the packet's type is known only once it is complete, perhaps several
                // pages later.
                if (packet.empty()) {
                    packetPage = at;
                    packetPiece = int(i);
                }
                // Checked before the append, so a damaged file cannot make the buffer grow past
                // the limit.
                if (packet.size() + size_t(piece.byteLength) > size_t(kMaxPacket))
                    return -1;
                packet.insert(packet.end(), page.body.begin() + piece.byteOffset,
                    page.body.begin() + piece.byteOffset + piece.byteLength);
                if (!piece.complete)
                    continue;
                if (packetIndex == 0) {
                    if (packet.size() < 7 || std::memcmp(packet.data(), "\x01vorbis", 7) != 0)
                        return -1;
                } else if (packetIndex == 1) {
                    // Without a comment header the setup header comes second: a write puts a
                    // comment header in front of it.
                    if (packet.size() >= 7 && std::memcmp(packet.data(), "\x05vorbis", 7) == 0) {
                        m_commentPage = packetPage;
                        m_commentPiece = packetPiece;
                        m_tagOffset = packetPage;
                        return 0;
                    }
                    if (packet.size() < 7 || std::memcmp(packet.data(), "\x03vorbis", 7) != 0)
                        return -1;
                    m_hasComment = true;
                    m_commentPage = packetPage;
                    m_commentPiece = packetPiece;
                    m_tagOffset = packetPage;
                    ParseVorbisComment(m_fields, packet.data() + 7, kTagSlotOggVorbis,
                        uint32_t(packet.size() - 7), &m_comment);
                    return 0;
                }
                ++packetIndex;
                packet.clear();
            }
        }
        at += page.size();
    }
}

// Returns 0 when the tag is written or already matches the file, 1 when there is neither an old
// comment header nor anything to put in a new one, and -1 on failure. A stream that has a comment
// header keeps one even when no fields are left, since Vorbis requires it.
int COggVorbisTagBlock::Write()
{
    if (!m_stream || !m_fields || m_readFailed)
        return -1;

    PruneUnwritableFields(kTagFieldIdCount - 1, true);

    if (!m_hasComment && m_fields->GetFieldCount() == 0 && m_comment.entries.empty())
        return 1;
    const int64_t fileSize = m_stream->GetSize();
    if (fileSize < 0)
        return -1;
    CBufferedTagStream in(m_stream);
    try {
        std::vector<uint8_t> comment;
        HeaderPages h;
        std::vector<uint8_t> region;
        int pageDelta = 0;
        if (!BuildCommentPacket(&comment) || !ReadHeaderPages(&in, &h) || !LayOutPages(h, comment, &region, &pageDelta))
            return -1;
        const int64_t regionLength = h.regionEnd - m_commentPage;
        // Both lengths are passed on as int below.
        if (regionLength > 0x7FFFFFF0ll || region.size() > 0x7FFFFFF0u)
            return -1;

        // Compares the finished pages with the file, so saving unchanged tags writes nothing.
        if (region.size() == size_t(regionLength)) {
            std::vector<uint8_t> old(static_cast<size_t>(regionLength), 0);
            if (in.ReadAt(m_commentPage, old.data(), int(regionLength)) != int(regionLength))
                return -1;
            if (old == region)
                return 0; // nothing changes
        }

        // Offsets are gathered before the region is replaced and so refer to the old layout. With
        // an unchanged page count the later numbers stay right and the scan is skipped.
        std::vector<int64_t> later;
        if (pageDelta != 0 && !FindLaterPages(&in, h.regionEnd, fileSize, &later))
            return -1;
        if (!ReplaceRegion(regionLength, region, later, pageDelta))
            return -1;
        // The new layout puts other streams' pages first, so the comment's page now starts behind
        // them and they do not count towards the tag. The piece index stays valid because the same
        // packets still precede the comment on its page.
        m_tagSize = int64_t(region.size()) - int64_t(h.others.size());
        m_commentPage += int64_t(h.others.size());
        // A second write must now replace the comment just added instead of inserting another.
        m_hasComment = true;
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

// Wraps the comment block in packet type 3, the "vorbis" signature and the closing framing bit.
// The size limit is the one the parse applies, so a packet built here can be read back.
bool COggVorbisTagBlock::BuildCommentPacket(std::vector<uint8_t>* comment)
{
    std::vector<uint8_t> block;
    if (!BuildVorbisComment(m_fields, kTagSlotOggVorbis, &m_comment, &block))
        return false;
    comment->reserve(8 + block.size());
    comment->insert(comment->end(), { 0x03, 'v', 'o', 'r', 'b', 'i', 's' });
    comment->insert(comment->end(), block.begin(), block.end());
    comment->push_back(0x01);
    return comment->size() <= size_t(kMaxPacket);
}

// Packets are counted from the recorded piece. With an old comment the setup header is packet 1
// and the comment's bytes are dropped; without one it is packet 0. Fails if the stream ends first
// or the packet found is not a setup header.
bool COggVorbisTagBlock::ReadHeaderPages(CTagStream* in, HeaderPages* h) const
{
    // Packets from the first page on: the old comment (when there is one), then the setup.
    const int setupIndex = m_hasComment ? 1 : 0;
    int packetIndex = 0;
    int64_t at = m_commentPage;
    bool done = false;
    Page page;
    while (!done) {
        const int r = readPage(in, at, &page, true);
        if (r <= 0)
            return false;
        if (page.serial() != m_serial) {
            h->others.insert(h->others.end(), page.header, page.header + page.headerLength);
            h->others.insert(h->others.end(), page.body.begin(), page.body.end());
            at += page.size();
            continue;
        }
        const std::vector<Piece> pieces = piecesOf(page);
        size_t i = 0;
        // Only the first page can hold packets ahead of the comment. Their lacing values are kept
        // with the bytes, so they are laid out again exactly as they were.
        if (h->oldPages == 0) {
            h->firstFlags = page.flags();
            h->firstSequence = page.sequence();
            if (m_commentPiece >= int(pieces.size()))
                return false;
            for (; i < size_t(m_commentPiece); ++i) {
                const Piece& p = pieces[i];
                h->beforeLacing.insert(h->beforeLacing.end(), page.header + 27 + p.firstSegment,
                    page.header + 27 + p.firstSegment + p.segmentCount);
                h->before.insert(h->before.end(), page.body.begin() + p.byteOffset,
                    page.body.begin() + p.byteOffset + p.byteLength);
            }
        }
        ++h->oldPages;
        for (; i < pieces.size() && !done; ++i) {
            const Piece& p = pieces[i];
            if (packetIndex == setupIndex) {
                h->setup.insert(h->setup.end(), page.body.begin() + p.byteOffset,
                    page.body.begin() + p.byteOffset + p.byteLength);
                if (h->setup.size() > size_t(kMaxPacket))
                    return false;
            }
            // The count moves on only at a complete piece, so a setup header spread over several
            // pages is collected under one index.
            if (p.complete && ++packetIndex == setupIndex + 1) {
                done = true;
                for (size_t j = i + 1; j < pieces.size(); ++j) {
                    const Piece& q = pieces[j];
                    h->afterLacing.insert(h->afterLacing.end(), page.header + 27 + q.firstSegment,
                        page.header + 27 + q.firstSegment + q.segmentCount);
                    h->after.insert(h->after.end(), page.body.begin() + q.byteOffset,
                        page.body.begin() + q.byteOffset + q.byteLength);
                }
            }
        }
        if (!done && (page.flags() & 0x04))
            return false; // the stream ended inside its headers
        // Overwritten on each page of the stream, so the values left at the end are those of the
        // page where the setup header ends.
        h->lastFlags = page.flags();
        std::memcpy(&h->lastGranuleRaw, page.header + 6, 8);
        at += page.size();
    }
    h->regionEnd = at;
    return h->setup.size() >= 7 && std::memcmp(h->setup.data(), "\x05vorbis", 7) == 0;
}

// Builds the whole replacement region in memory. For example, a 70000-byte comment takes 275
// segments and a 4000-byte setup header 16. These 291 segments fill one page of 255 and a second
// of 36, so if the old headers took one page, pageDelta is 1.
bool COggVorbisTagBlock::LayOutPages(const HeaderPages& h, const std::vector<uint8_t>& comment,
    std::vector<uint8_t>* region, int* pageDelta) const
{
    // The new pages at once: each full page adds a header of 282 bytes at most.
    const size_t packets = h.before.size() + comment.size() + h.setup.size() + h.after.size();
    region->reserve(h.others.size() + packets + (packets / (255 * 255) + 4) * 282);
    region->insert(region->end(), h.others.begin(), h.others.end());
    PageWriter writer(m_serial, h.firstSequence, region);
    writer.setFirstFlags(h.firstFlags);
    writer.add(h.beforeLacing.data(), int(h.beforeLacing.size()), h.before.data());
    writer.addPacket(comment.data(), comment.size());
    writer.addPacket(h.setup.data(), h.setup.size());
    const uint8_t eos = h.lastFlags & 0x04;
    if (h.after.empty() && h.afterLacing.empty()) {
        writer.flush(true, eos, 0);
    } else {
        // What followed the setup header on its page keeps that page's granule.
        writer.flush(false);
        writer.add(h.afterLacing.data(), int(h.afterLacing.size()), h.after.data());
        writer.flush(true, eos, h.lastGranuleRaw);
    }
    *pageDelta = writer.pages() - h.oldPages;
    return true;
}

// Hops from page to page by header alone, without reading the bodies. Searching again at each step
// gets over stray bytes between pages.
bool COggVorbisTagBlock::FindLaterPages(CTagStream* in, int64_t from, int64_t fileSize,
    std::vector<int64_t>* later) const
{
    Page page;
    for (int64_t p = from;;) {
        const int64_t found = syncTo(in, p, fileSize);
        if (found == -2)
            return false;
        if (found < 0)
            return true;
        const int r = readPage(in, found, &page, false);
        if (r < 0)
            return false;
        // The pattern occurred by chance in other data; the search resumes one byte on.
        if (r == 0) {
            p = found + 1;
            continue;
        }
        // Left out of the list because ReplaceRegion must read each listed page in full, and one
        // cut short would make the whole write fail.
        if (found + page.size() > fileSize)
            return true; // a torn last page
        if (page.serial() == m_serial)
            later->push_back(found);
        p = found + page.size();
    }
}

bool COggVorbisTagBlock::ReplaceRegion(int64_t regionLength, const std::vector<uint8_t>& region,
    const std::vector<int64_t>& later, int pageDelta)
{
    CTagWriteLog log(m_stream);
    if (log.Replace(m_commentPage, int(regionLength), region.data(), int(region.size())) != 0)
        return false;
    // If the region grows from 4000 to 4500 bytes, a page found at 9000 is now at 9500.
    const int64_t shift = int64_t(region.size()) - regionLength;
    Page page;
    for (int64_t offset : later) {
        const int64_t moved = offset + shift;
        // The body is needed as well, since a new number changes the checksum over the whole page.
        if (readPage(m_stream, moved, &page, true) != 1) {
            log.Undo();
            return false;
        }
        // Unsigned wraparound makes a negative delta work: page 10 with delta -1 becomes 9.
        storeLe32(page.header + 18, page.sequence() + uint32_t(pageDelta));
        setChecksum(page.header, page.headerLength, page.body.data(), int(page.body.size()));
        // The header keeps its length and the body is unchanged, so writing the header alone is
        // enough.
        if (log.WriteAt(moved, page.header, page.headerLength) != 0) {
            log.Undo();
            return false;
        }
    }
    return true;
}
