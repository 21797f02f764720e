#pragma once

#include "CTagStream.h"

// A stream that passes everything to another stream but fails its n-th read or write (counted
// together, from 1); a failing write first writes half of its bytes, as a torn write does.
// With failAt 0 nothing fails and the stream only counts.
class FaultTagStream : public CTagStream
{
public:
    FaultTagStream(CTagStream* inner, int failAt);

    int Read(void* buffer, int size) override;
    int Write(const void* data, int size) override;
    int64_t GetSize() override;
    int64_t Truncate(int64_t size) override;
    int64_t Tell() override;
    int64_t Seek(int64_t offset) override;

    int operations() const { return m_operations; }
    bool failed() const { return m_failed; }
    // Makes every truncate that grows the stream fail, as on a full disk.
    void setFailGrowth(bool fail) { m_failGrowth = fail; }

private:
    bool Fails();

    CTagStream* m_inner;
    int m_failAt;
    int m_operations;
    bool m_failed;
    bool m_failGrowth;
};
