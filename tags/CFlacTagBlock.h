#pragma once

#include "CTagBlock.h"
#include "VorbisComment.h"

#include <cstdint>
#include <vector>

// The metadata blocks of a FLAC file (slot 7): text in the VORBIS_COMMENT block, the front
// cover in a PICTURE block. A write rebuilds the metadata region, filling existing padding
// first so that the audio frames move only when the tags outgrow it. Unknown comment entries
// and the other PICTURE blocks are carried through the rewrite.
class CFlacTagBlock : public CTagBlock
{
public:
    CFlacTagBlock(CTagStream* stream, int* result);
    ~CFlacTagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override { return int(m_comment.entries.size() + m_pictures.size()); }
    void ClearUnmappedItems() override
    {
        m_comment.entries.clear();
        m_pictures.clear();
    }

    // Block bodies carry a 24-bit length.
    static const int kMaxBlockBody = 0xFFFFFF;

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    VorbisCommentExtras m_comment;
    std::vector<std::vector<uint8_t>> m_pictures; // PICTURE bodies that are not the field
    int m_tagBlockCount; // VORBIS_COMMENT and PICTURE blocks in the file
};
