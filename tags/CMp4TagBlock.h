#pragma once

#include "CTagBlock.h"

#include <cstdint>
#include <string>
#include <vector>

// The iTunes item list of an MP4/M4A file, moov > udta > meta > ilst (slot 4). A write builds a
// new udta in place of the old one and moves the chunk offsets of every track that point
// behind it. Items and atoms it does not map (chapters, gapless data, media kind, freeform
// items ...) are carried through the rewrite.
class CMp4TagBlock : public CTagBlock
{
public:
    CMp4TagBlock(CTagStream* stream, int* result);
    ~CMp4TagBlock() override;

    int Write() override;
    int GetUnmappedItemCount() const override
    {
        return int(m_unmappedItems.size() + m_metaChildren.size() + m_udtaChildren.size())
            + m_extraCoverCount;
    }
    // Drops what a user would call tags; keeps what players need: chapters, gapless and
    // normalisation data, media kind, encoder.
    void ClearUnmappedItems() override;

    // Fragmented files keep sample positions in moof boxes that this block does not rewrite.
    bool IsFragmented() const { return m_fragmented; }

protected:
    int ParseTag(CTagStream* stream) override;
    void ForgetTag() override;

private:
    struct Atom
    {
        char type[4];
        std::vector<uint8_t> bytes; // whole atom, header included
    };

    int ParseAtoms(CTagStream* stream);
    int ParseUdta(CTagStream* in);
    void ParseIlst(CTagStream* in, int64_t start, int64_t end, bool* seen);
    bool ReadItem(int id, const char* key, const uint8_t* payload, uint32_t length);
    bool BuildUdta(std::vector<uint8_t>* udta);
    int CollectChunkOffsets(CTagStream* in, int64_t changeAt, int64_t delta, std::vector<Atom>* tables,
        std::vector<int64_t>* positions);

    int64_t m_moovOffset;
    uint64_t m_moovSize;
    int64_t m_udtaOffset;
    uint64_t m_udtaSize;
    int m_moovHeaderExtension;
    bool m_fragmented;
    bool m_foreignMeta;
    std::vector<Atom> m_unmappedItems; // ilst items
    std::vector<Atom> m_metaChildren; // meta children other than hdlr and ilst
    std::vector<Atom> m_udtaChildren; // udta children other than meta and the read text atoms
    std::vector<uint8_t> m_extraCovers; // data atoms of the covr item after the first
    int m_extraCoverCount;
    // A read failed during the parse's walk: the tags are unknown and the parse fails.
    bool m_walkFailed;
};
