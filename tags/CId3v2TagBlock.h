#pragma once

#include "CTagBlock.h"

#include <cstdint>
#include <vector>

// The ID3v2 tag at the start of a file (slot 1). Reads versions 2.2 to 2.4, writes 2.3 with
// UTF-16 text. Frames it does not map are carried through a rewrite.
class CId3v2TagBlock : public CTagBlock
{
public:
    CId3v2TagBlock(CTagStream* stream, int* result);
    ~CId3v2TagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override { return int(m_unmapped.size()); }
    // Drops the unmapped frames except the chapters (CHAP, CTOC).
    void ClearUnmappedItems() override;

    // Major version of the tag found, 0 without one.
    int GetVersion() const { return m_version; }

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    struct Frame
    {
        char id[4];
        uint16_t flags;
        std::vector<uint8_t> content;
    };

    void ReadFrame(int major, bool tagUnsynchronised, const char* id, uint16_t flags, const uint8_t* content,
        int length);
    // False for a frame that turns out not to be the field (an object that is no picture).
    bool ReadMappedFrame(int fieldId, const char* id, const uint8_t* data, int length);
    void KeepUnmappedFrame(int major, const char* id, uint16_t flags, const uint8_t* data, int length);

    std::vector<Frame> m_unmapped;
    int m_version;
};
