#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NcFileBytes;

// A file's bytes near one place, through one buffer: the many small reads of a walk over frames or
// elements (a header here, the next a few bytes on) served from a block read at once. The buffer holds
// the block, or more where one read asks for more.
class NcFileWindow
{
public:
    NcFileWindow(const NcFileBytes& file, size_t block);

    // n bytes at at (fewer where the file ends first: available() says how many), or null (outside the
    // file, a read error, stopped).
    const unsigned char* at(int64_t at, size_t n);
    // The bytes readable from at in the buffer.
    size_t available(int64_t at) const;
    // Nothing at or past end is read (a walk's end, past which lie other bytes).
    void setEnd(int64_t end) { m_end = end; }

private:
    const NcFileBytes& m_file;
    const size_t m_block;
    std::vector<unsigned char> m_bytes;
    int64_t m_from = -1;
    size_t m_have = 0;
    int64_t m_end = INT64_MAX;
};
