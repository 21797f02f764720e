#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NcFileBytes;

// A stretch of a file read from its end back to its start a piece at a time through one buffer of a fixed
// size, for the readers that look for the last of something (a frame, a page, a cluster) before where a
// file's media ends: the memory stays the same whatever the file's size, a stretch without media is read
// once, holes of a sparse file are passed over unread, and the file's stop ends the reading between pieces.
// Each piece comes with up to overlap bytes of what follows it, so that whatever starts in the piece and
// is at most overlap bytes long can be read whole.
class NcBackScan
{
public:
    static constexpr size_t kPiece = size_t(1) << 20;

    NcBackScan(const NcFileBytes& file, int64_t from, int64_t to, size_t overlap);

    // The next piece back; false once from is reached or a read failed (the file says whether it stopped).
    bool next();
    // The piece starts at at() in the file; data()[0, size()) is the piece and what follows it.
    int64_t at() const { return m_at; }
    const unsigned char* data() const { return m_bytes.data(); }
    size_t size() const { return m_size; }
    // The positions new in this piece: data()[0, starts()); positions after them were in the piece before.
    size_t starts() const { return m_starts; }

private:
    const NcFileBytes& m_file;
    const int64_t m_from;
    int64_t m_end; // where the next piece back ends
    const size_t m_overlap;
    std::vector<unsigned char> m_bytes;
    std::vector<unsigned char> m_after;
    int64_t m_at = -1;
    size_t m_size = 0;
    size_t m_starts = 0;
};
