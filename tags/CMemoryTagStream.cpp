/*
 * Moves a position through a caller's memory block. m_size starts at the full capacity and changes
 * only in Truncate; the position stays between 0 and m_size, so Read and Write get the room left
 * by subtraction and return a shorter count near the end. Without a block, each operation returns
 * -1.
 */
#include "CMemoryTagStream.h"

#include <cstring>

CMemoryTagStream::CMemoryTagStream(void* memory, int capacity)
    : m_memory(static_cast<unsigned char*>(memory))
    , m_capacity(capacity < 0 ? 0 : capacity)
    , m_size(m_capacity)
    , m_position(0)
{
}

int CMemoryTagStream::Read(void* buffer, int size)
{
    if (!m_memory || size < 0 || (!buffer && size > 0))
        return -1;
    const int n = size < m_size - m_position ? size : m_size - m_position;
    std::memcpy(buffer, m_memory + m_position, size_t(n));
    m_position += n;
    return n;
}

int CMemoryTagStream::Write(const void* data, int size)
{
    if (!m_memory || size < 0 || (!data && size > 0))
        return -1;
    const int n = size < m_size - m_position ? size : m_size - m_position;
    // memmove, because data may itself lie inside the same block.
    std::memmove(m_memory + m_position, data, size_t(n));
    m_position += n;
    return n;
}

int64_t CMemoryTagStream::GetSize()
{
    return m_memory ? m_size : -1;
}

int64_t CMemoryTagStream::Truncate(int64_t size)
{
    if (!m_memory || size < 0)
        return -1;
    // Growing back after a cut stops at the capacity and exposes the bytes still lying there.
    m_size = size < m_capacity ? int(size) : m_capacity;
    if (m_position > m_size)
        m_position = m_size;
    return m_size;
}

int64_t CMemoryTagStream::Tell()
{
    return m_memory ? m_position : -1;
}

int64_t CMemoryTagStream::Seek(int64_t offset)
{
    if (!m_memory)
        return -1;
    if (offset < 0)
        offset = 0;
    m_position = offset < m_size ? int(offset) : m_size;
    return m_position;
}
