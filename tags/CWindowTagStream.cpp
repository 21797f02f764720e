/*
 * Translates positions between the window and the inner stream: the start is added on the way in
 * and subtracted on the way out. Reads and writes pass through at the inner stream's current
 * position.
 */
#include "CWindowTagStream.h"

CWindowTagStream::CWindowTagStream(CTagStream* inner, int64_t start)
    : m_inner(inner)
    , m_start(start < 0 ? 0 : start)
{
}

int64_t CWindowTagStream::Shifted(int64_t innerResult) const
{
    // With start 100, inner position 130 becomes 30, while -1 or 99 gives -1.
    return innerResult < m_start ? -1 : innerResult - m_start;
}

int CWindowTagStream::Read(void* buffer, int size)
{
    return m_inner ? m_inner->Read(buffer, size) : -1;
}

int CWindowTagStream::Write(const void* data, int size)
{
    return m_inner ? m_inner->Write(data, size) : -1;
}

int64_t CWindowTagStream::GetSize()
{
    return m_inner ? Shifted(m_inner->GetSize()) : -1;
}

int64_t CWindowTagStream::Truncate(int64_t size)
{
    if (!m_inner || size < 0)
        return -1;
    return Shifted(m_inner->Truncate(size + m_start));
}

int64_t CWindowTagStream::Tell()
{
    return m_inner ? Shifted(m_inner->Tell()) : -1;
}

int64_t CWindowTagStream::Seek(int64_t offset)
{
    if (!m_inner || offset < 0)
        return -1;
    return Shifted(m_inner->Seek(offset + m_start));
}
