#pragma once

// Little-endian fields written into a buffer at a given offset (file headers the library writes).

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

} // namespace nc
