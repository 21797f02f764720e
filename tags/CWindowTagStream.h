/*
 * Shows the inner stream with its start as offset 0; the inherited ReplaceRegion works in these
 * shifted offsets too.
 */
#pragma once

#include "CTagStream.h"

// Another stream seen from a fixed start offset onwards.
class CWindowTagStream : public CTagStream
{
public:
    CWindowTagStream(CTagStream* inner, int64_t start);

    int Read(void* buffer, int size) override;
    int Write(const void* data, int size) override;
    int64_t GetSize() override;
    int64_t Truncate(int64_t size) override;
    int64_t Tell() override;
    int64_t Seek(int64_t offset) override;

private:
    int64_t Shifted(int64_t innerResult) const;

    // Not deleted here; each override returns -1 while it is null.
    CTagStream* m_inner;
    int64_t m_start;
};
