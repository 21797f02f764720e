/*
 * Copies the bytes once; the caller's memory is not needed after construction.
 */
#include "NcStream.h"

NcStream::NcStream(const void* data, uint64_t size)
{
    const auto* begin = static_cast<const uint8_t*>(data);
    m_bytes = std::make_shared<const NcCustomIo::Bytes>(begin, begin + size);
}
