#include "NcTagBlocks.h"

#include "NcByteOrder.h"
#include "NcFileBytes.h"

#include <cstring>

int64_t NcTagBlocks::afterId3v2(const NcFileBytes& file, int64_t at)
{
    unsigned char head[10];
    // "ID3", a version and revision below 0xFF, and a size of four 7-bit bytes.
    if (!file.read(at, head, sizeof head) || std::memcmp(head, "ID3", 3) != 0 || head[3] == 0xFF
        || head[4] == 0xFF || ((head[6] | head[7] | head[8] | head[9]) & 0x80))
        return at;
    int64_t end = at + 10
        + (int64_t(head[6]) << 21 | int64_t(head[7]) << 14 | int64_t(head[8]) << 7 | int64_t(head[9]));
    if (head[5] & 0x10)
        end += 10; // a footer
    return end;
}

int64_t NcTagBlocks::afterApe(const NcFileBytes& file, int64_t at, Ape* footer)
{
    // "APETAGEX", a version, the size of the items and the footer, the count of items, flags (bit 29: this
    // block is the header), 8 reserved bytes.
    constexpr uint32_t kIsHeader = uint32_t(1) << 29;
    unsigned char head[32];
    if (!file.read(at, head, sizeof head) || std::memcmp(head, "APETAGEX", 8) != 0
        || !(nc::le32(head + 20) & kIsHeader))
        return at;
    const uint32_t bytes = nc::le32(head + 12);
    if (bytes < 32)
        return at;
    const int64_t end = at + 32 + int64_t(bytes);
    unsigned char foot[32];
    if (!file.read(end - 32, foot, sizeof foot) || std::memcmp(foot, "APETAGEX", 8) != 0
        || (nc::le32(foot + 20) & kIsHeader))
        return at;
    if (footer)
        *footer = { nc::le32(foot + 12), nc::le32(foot + 16) };
    return end;
}

std::vector<int64_t> NcTagBlocks::soundEnds(const NcFileBytes& file, int64_t from)
{
    std::vector<int64_t> ends { file.size() };
    unsigned char tag[32];
    if (ends.back() - 128 >= from && file.read(ends.back() - 128, tag, 3) && std::memcmp(tag, "TAG", 3) == 0)
        ends.push_back(ends.back() - 128);
    if (ends.back() - 32 >= from && file.read(ends.back() - 32, tag, 32)
        && std::memcmp(tag, "APETAGEX", 8) == 0) {
        const int64_t apeAt = ends.back() - int64_t(nc::le32(tag + 12)) - ((tag[23] & 0x80) ? 32 : 0);
        if (apeAt >= from)
            ends.push_back(apeAt);
    }
    return ends;
}
