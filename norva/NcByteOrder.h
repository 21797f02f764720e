#pragma once

// Fields of a byte buffer: little-endian ones written at a given offset (file headers the library writes),
// and fields of either order read (containers' structures read from a file's bytes).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nc {

inline void put16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = v & 0xff;
    out[at + 1] = (v >> 8) & 0xff;
}

inline void put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    put16(out, at, v & 0xffff);
    put16(out, at + 2, v >> 16);
}

inline uint32_t be16(const unsigned char* p)
{
    return uint32_t(p[0]) << 8 | p[1];
}

inline uint32_t be24(const unsigned char* p)
{
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

inline uint32_t be32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | be24(p + 1);
}

inline uint32_t le16(const unsigned char* p)
{
    return uint32_t(p[1]) << 8 | p[0];
}

inline uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | le16(p);
}

inline uint64_t le64(const unsigned char* p)
{
    return uint64_t(le32(p + 4)) << 32 | le32(p);
}

} // namespace nc
