/*
 * Serves small reads from a block of bytes fetched ahead from an inner stream, which it does not
 * own. The inner stream stands at the end of the buffered bytes, so the logical position is its
 * position less m_unread. Read, Tell and Seek rely on this, so nothing else may move the inner
 * stream while bytes are buffered.
 */
#include "CBufferedTagStream.h"

#include <cstring>

CBufferedTagStream::CBufferedTagStream(CTagStream* inner)
    : m_inner(inner)
    , m_buffer(new unsigned char[kCapacity])
    , m_position(0)
    , m_unread(0)
{
}

CBufferedTagStream::~CBufferedTagStream()
{
    delete[] m_buffer;
}

void CBufferedTagStream::Drop()
{
    m_position = 0;
    m_unread = 0;
}

int CBufferedTagStream::Read(void* buffer, int size)
{
    if (!m_inner || size < 0 || (!buffer && size > 0))
        return -1;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (m_unread >= size) {
        std::memcpy(out, m_buffer + m_position, size_t(size));
        m_position += size;
        m_unread -= size;
        return size;
    }
    const int have = m_unread;
    std::memcpy(out, m_buffer + m_position, size_t(have));
    Drop();
    const int rest = size - have;
    // A large remainder goes straight to the caller's memory, with no second copy through the
    // buffer.
    if (rest >= kCapacity) {
        const int n = m_inner->ReadFully(out + have, rest);
        return n < 0 ? -1 : have + n;
    }
    const int n = m_inner->ReadFully(m_buffer, kCapacity);
    if (n < 0)
        return -1;
    if (n == 0)
        return have;
    if (n > rest) {
        std::memcpy(out + have, m_buffer, size_t(rest));
        m_position = rest;
        m_unread = n - rest;
        return size;
    }
    // The inner stream ended at or before the request, so nothing is left over and the buffer
    // stays empty.
    std::memcpy(out + have, m_buffer, size_t(n));
    return have + n;
}

int CBufferedTagStream::Write(const void*, int)
{
    return -1;
}

int64_t CBufferedTagStream::GetSize()
{
    return m_inner ? m_inner->GetSize() : -1;
}

int64_t CBufferedTagStream::Truncate(int64_t size)
{
    if (!m_inner)
        return -1;
    Drop();
    return m_inner->Truncate(size);
}

int64_t CBufferedTagStream::Tell()
{
    if (!m_inner)
        return -1;
    const int64_t inner = m_inner->Tell();
    return inner < 0 ? -1 : inner - m_unread;
}

int64_t CBufferedTagStream::Seek(int64_t offset)
{
    if (!m_inner || offset < 0)
        return -1;
    const int filled = m_position + m_unread;
    if (filled > 0) {
        const int64_t inner = m_inner->Tell();
        // A target inside the buffer needs no inner seek. With 4096 bytes filled and the inner
        // stream at 4096, offset 100 gives position 100 and 3996 unread.
        if (inner >= 0 && inner - offset >= 0 && inner - offset <= filled) {
            const int64_t bufferStart = inner - filled;
            m_position = int(offset - bufferStart);
            m_unread = filled - m_position;
            return offset;
        }
    }
    Drop();
    return m_inner->Seek(offset);
}
