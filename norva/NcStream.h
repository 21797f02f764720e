#pragma once

#include "NcCustomIo.h"

#include <memory>

// A memory stream handle: a private copy of the caller's bytes, shared with every info handle that
// opened it, so releasing the stream first never pulls bytes from under a reader.
class NcStream
{
public:
    NcStream(const void* data, uint64_t size);

    std::shared_ptr<const NcCustomIo::Bytes> bytes() const { return m_bytes; }

private:
    std::shared_ptr<const NcCustomIo::Bytes> m_bytes;
};
