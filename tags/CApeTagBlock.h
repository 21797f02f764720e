#pragma once

#include "CTagBlock.h"

#include <cstdint>
#include <string>
#include <vector>

// The APE tag near the end of a file, before a trailing ID3v1 record (slot 6). Reads versions
// 1000 and 2000, writes 2000 with header and footer. Items it does not map (ReplayGain and
// others) are carried through a rewrite.
class CApeTagBlock : public CTagBlock
{
public:
    CApeTagBlock(CTagStream* stream, int* result);
    ~CApeTagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override { return int(m_unmapped.size()); }
    void ClearUnmappedItems() override { m_unmapped.clear(); }

    // Largest tag (items and footer) that readers accept.
    static const int kMaxTagSize = 16777216 + 32;

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    struct Item
    {
        std::string key;
        uint32_t flags;
        std::vector<uint8_t> value;
    };

    std::vector<Item> m_unmapped;
};
