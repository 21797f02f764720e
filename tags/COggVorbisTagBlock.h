#pragma once

#include "CTagBlock.h"
#include "VorbisComment.h"

#include <cstdint>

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
    VorbisCommentExtras m_comment;
    uint32_t m_serial;
    int64_t m_commentPage; // offset of the page on which the comment packet begins
    int m_commentPiece; // index of the comment among that page's packet pieces
    // False for a stream without a comment header: then the two members above give where the
    // setup header begins, in front of which a write puts one.
    bool m_hasComment;
};
