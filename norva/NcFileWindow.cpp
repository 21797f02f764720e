/*
 * Serves small reads from one buffered block, refilled from the asked position when a request
 * falls outside it, so a returned pointer holds only until the next refill.
 */
#include "NcFileWindow.h"

#include "NcFileBytes.h"

#include <algorithm>

NcFileWindow::NcFileWindow(const NcFileBytes& file, size_t block)
    : m_file(file)
    , m_block(block)
{
}

const unsigned char* NcFileWindow::at(int64_t at, size_t n)
{
    const int64_t end = std::min(m_end, m_file.size());
    const int64_t bufferEnd = m_from + int64_t(m_have);
    // A request running past the buffer needs no refill once the buffer reaches the end: with 100
    // bytes left, one for 200 gets those 100.
    if (at < m_from || at >= bufferEnd || (at + int64_t(n) > bufferEnd && bufferEnd < end)) {
        if (at < 0 || at >= end)
            return nullptr;
        m_have = size_t(std::min<int64_t>(int64_t(std::max(n, m_block)), end - at));
        m_bytes.resize(m_have);
        if (!m_file.read(at, m_bytes.data(), m_have)) {
            m_from = -1;
            m_have = 0;
            return nullptr;
        }
        m_from = at;
    }
    return m_bytes.data() + (at - m_from);
}

size_t NcFileWindow::available(int64_t at) const
{
    return at >= m_from && at < m_from + int64_t(m_have) ? size_t(m_from + int64_t(m_have) - at) : 0;
}
