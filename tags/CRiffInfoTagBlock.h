#pragma once

#include "CTagBlock.h"

#include <cstdint>
#include <vector>

// The LIST "INFO" chunk of a RIFF "WAVE" file (slot 2). Its parse is also the test by which a
// stream is taken for a wav file.
class CRiffInfoTagBlock : public CTagBlock
{
public:
    CRiffInfoTagBlock(CTagStream* stream, int* result);
    ~CRiffInfoTagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override
    {
        return m_unmappedCount + (m_dropId3 ? 0 : int(m_id3Chunks.size()));
    }
    // Also drops the ID3 chunks some writers put into the RIFF data: their tags would shadow
    // the list for many readers.
    void ClearUnmappedItems() override
    {
        m_unmapped.clear();
        m_unmappedCount = 0;
        m_dropId3 = true;
    }

    // RIFF sizes are 32 bits: larger files are RF64 or damaged.
    static const int64_t kMaxFileSize = 0xFFFFFFFFll;

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    // The RIFF size as the data stands: clamped to the bytes the file really has.
    uint32_t m_riffSize;
    // Sub-chunks of the INFO list that no field maps, whole (header, data, pad), back to back.
    std::vector<uint8_t> m_unmapped;
    int m_unmappedCount;
    // The chunks were walked to the end of the RIFF data, where a new list goes.
    bool m_appendable;
    struct Region
    {
        int64_t offset;
        int64_t size;
    };
    std::vector<Region> m_extraLists; // further INFO lists, merged into the fields
    std::vector<Region> m_id3Chunks; // "id3 " and "ID3 " chunks
    bool m_dropId3;
};
