#pragma once

#include "CTagBlock.h"

#include <cstdint>
#include <string>
#include <vector>

// The tags of an ASF (WMA) file (slot 3): the Content Description object, the Extended Content
// Description object and the Metadata Library object inside the Header Extension. A write
// rebuilds the Header Object; attributes and records it does not map are carried through.
class CAsfTagBlock : public CTagBlock
{
public:
    CAsfTagBlock(CTagStream* stream, int* result);
    ~CAsfTagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override
    {
        return int(m_descriptors.size() + m_records.size()) + (m_rating.empty() ? 0 : 1);
    }
    // Keeps the attributes that describe the encoding rather than the content.
    void ClearUnmappedItems() override;

    // A header held in memory for the rewrite.
    static const int kMaxHeaderSize = 64 << 20;

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    struct Attribute
    {
        std::u16string name;
        std::vector<uint8_t> bytes; // the whole descriptor or record as stored
    };

    void ReadContentDescription(const uint8_t* object, uint64_t size);
    void ReadExtendedContent(const uint8_t* object, uint64_t size);
    void ReadMetadataLibrary(const uint8_t* object, uint64_t size);
    // True when the value became a field.
    bool ReadValue(const std::u16string& name, int type, const uint8_t* value, uint32_t length);

    uint64_t m_headerSize;
    std::vector<uint8_t> m_rating; // UTF-16LE with its terminator, as stored
    std::vector<Attribute> m_descriptors;
    std::vector<Attribute> m_records;
    bool m_hadTags;
};
