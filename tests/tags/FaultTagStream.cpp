/*
 * Counts and fails operations in one place, Fails, which Read and Write ask before they touch the
 * inner stream; size, truncate and seek calls don't move the count.
 */
#include "FaultTagStream.h"

FaultTagStream::FaultTagStream(CTagStream* inner, int failAt)
    : m_inner(inner)
    , m_failAt(failAt)
    , m_operations(0)
    , m_failed(false)
    , m_failGrowth(false)
{
}

bool FaultTagStream::Fails()
{
    // The fault strikes once: with failAt 3 the third operation fails and the fourth goes through
    // again.
    ++m_operations;
    if (m_operations == m_failAt) {
        m_failed = true;
        return true;
    }
    return false;
}

int FaultTagStream::Read(void* buffer, int size)
{
    if (Fails())
        return -1;
    return m_inner->Read(buffer, size);
}

int FaultTagStream::Write(const void* data, int size)
{
    if (Fails()) {
        // Of 5 bytes 2 are written, of a single byte none.
        if (size > 1)
            m_inner->Write(data, size / 2);
        return -1;
    }
    return m_inner->Write(data, size);
}

int64_t FaultTagStream::GetSize()
{
    return m_inner->GetSize();
}

int64_t FaultTagStream::Truncate(int64_t size)
{
    if (m_failGrowth && size > m_inner->GetSize())
        return -1;
    return m_inner->Truncate(size);
}

int64_t FaultTagStream::Tell()
{
    return m_inner->Tell();
}

int64_t FaultTagStream::Seek(int64_t offset)
{
    return m_inner->Seek(offset);
}
