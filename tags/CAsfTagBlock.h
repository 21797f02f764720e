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

    // The Header Object being rebuilt by Write.
    struct Rewrite
    {
        std::vector<uint8_t> out;
        uint32_t count = 0;
        size_t fileProperties = 0; // offset of the File Properties object in out, 0 when none
        std::vector<uint8_t> extensionHead; // reserved GUID and value of the old extension
        std::vector<uint8_t> extensionObjects;
    };
    // The fields and the carried attributes, laid out as the three tag objects store them.
    struct Attributes
    {
        std::vector<uint8_t> strings[5]; // title, author, copyright, description, rating
        std::vector<uint8_t> descriptors;
        uint16_t descriptorCount = 0;
        std::vector<uint8_t> library;
        uint16_t recordCount = 0;
    };
    // Copies every object but the tag objects (and the library inside the extension); false
    // when the header cannot be walked whole.
    bool KeepOtherObjects(const std::vector<uint8_t>& old, Rewrite* r) const;
    bool CollectAttributes(Attributes* a) const;
    void AppendDescriptions(const Attributes& a, Rewrite* r) const;
    bool AppendExtension(const Attributes& a, Rewrite* r) const;
    // Sizes, object count and the File Size the file will have.
    void FinishHeader(Rewrite* r) const;

    uint64_t m_headerSize;
    std::vector<uint8_t> m_rating; // UTF-16LE with its terminator, as stored
    std::vector<Attribute> m_descriptors;
    std::vector<Attribute> m_records;
    bool m_hadTags;
};
