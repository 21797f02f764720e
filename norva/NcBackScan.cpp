/*
 * Walks a byte range backwards: each successful next() reads the piece that ends where the last
 * one began, then lowers m_end to its start. The old piece's first bytes go to m_after before
 * m_bytes is overwritten, then behind the new ones.
 */
#include "NcBackScan.h"

#include "NcFileBytes.h"

#include <algorithm>
#include <cstring>

NcBackScan::NcBackScan(const NcFileBytes& file, int64_t from, int64_t to, size_t overlap)
    : m_file(file)
    , m_from(std::max<int64_t>(from, 0))
    , m_end(std::min(to, file.size()))
    , m_overlap(overlap)
{
}

bool NcBackScan::next()
{
    if (m_end <= m_from)
        return false;
    // What follows the next piece: the start of this one, or zeros where a hole lies between them.
    const int64_t end = m_file.storedEnd(m_from, m_end);
    if (end <= m_from)
        return false;
    m_after.clear();
    if (m_at >= 0) {
        const int64_t afterEnd = std::min<int64_t>(end + int64_t(m_overlap), m_at + int64_t(m_size));
        // Zeros fill a hole: with end 100, m_at 130 and overlap 50, 30 zeros precede the old
        // piece's first 20 bytes.
        m_after.assign(size_t(std::max<int64_t>(std::min(afterEnd, m_at) - end, 0)), 0);
        if (afterEnd > m_at)
            m_after.insert(m_after.end(), m_bytes.begin(), m_bytes.begin() + (afterEnd - m_at));
    }
    const int64_t start = std::max(m_from, end - int64_t(kPiece));
    m_starts = size_t(end - start);
    m_size = m_starts + m_after.size();
    m_bytes.resize(std::max(m_bytes.size(), m_size));
    if (!m_file.read(start, m_bytes.data(), m_starts)) {
        m_end = m_from;
        return false;
    }
    if (!m_after.empty())
        std::memcpy(m_bytes.data() + m_starts, m_after.data(), m_after.size());
    m_at = start;
    m_end = start;
    return true;
}
