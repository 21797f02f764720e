#pragma once

#include "CTagBlock.h"
#include "VorbisComment.h"

#include <cstdint>
#include <vector>

// The comment header of the Vorbis stream of an Ogg file (slot 5). A write lays the comment and
// setup header packets out on new pages in place of the old ones (a stream that lost its comment
// header gets one) and renumbers the later pages of the stream when the page count changed.
// Unknown comment entries and the whole vendor string are carried through. Ogg files without a
// Vorbis stream (Opus, Ogg FLAC, Speex) are not this block's: the parse refuses them, and the
// tag file then refuses the file.
class COggVorbisTagBlock : public CTagBlock
{
public:
    COggVorbisTagBlock(CTagStream* stream, int* result);
    ~COggVorbisTagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override { return int(m_comment.entries.size()); }
    void ClearUnmappedItems() override { m_comment.entries.clear(); }

    // Largest header packet read into memory.
    static const int kMaxPacket = 64 << 20;

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    // The old header pages of the stream, from the comment's first page to the page on which the
    // setup header ends, taken apart for the rewrite.
    struct HeaderPages
    {
        std::vector<uint8_t> others; // pages of other streams in between, kept as they are
        std::vector<uint8_t> setup;
        std::vector<uint8_t> before, beforeLacing; // packets ahead of the comment on its first page
        std::vector<uint8_t> after, afterLacing; // packets after the setup on its last page
        uint8_t firstFlags = 0, lastFlags = 0;
        uint32_t firstSequence = 0;
        int64_t lastGranuleRaw = 0;
        int oldPages = 0;
        int64_t regionEnd = 0;
    };
    bool BuildCommentPacket(std::vector<uint8_t>* comment);
    bool ReadHeaderPages(CTagStream* in, HeaderPages* h) const;
    // The new pages in place of the old ones; pageDelta is how many pages the stream gains.
    bool LayOutPages(const HeaderPages& h, const std::vector<uint8_t>& comment, std::vector<uint8_t>* region,
        int* pageDelta) const;
    // Offsets of the stream's pages after the region, found before anything changes.
    bool FindLaterPages(CTagStream* in, int64_t from, int64_t fileSize, std::vector<int64_t>* later) const;
    // Writes the region and renumbers the later pages; the file is unchanged on failure.
    bool ReplaceRegion(int64_t regionLength, const std::vector<uint8_t>& region, const std::vector<int64_t>& later,
        int pageDelta);

    VorbisCommentExtras m_comment;
    uint32_t m_serial;
    int64_t m_commentPage; // offset of the page on which the comment packet begins
    int m_commentPiece; // index of the comment among that page's packet pieces
    // False for a stream without a comment header: then the two members above give where the
    // setup header begins, in front of which a write puts one.
    bool m_hasComment;
};
