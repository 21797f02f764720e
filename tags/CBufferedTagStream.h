#pragma once

#include "CTagStream.h"

// Read-only view of another stream with a read-ahead buffer, for the parsers' many small reads.
class CBufferedTagStream : public CTagStream
{
public:
    explicit CBufferedTagStream(CTagStream* inner);
    ~CBufferedTagStream() override;

    int Read(void* buffer, int size) override;
    int Write(const void* data, int size) override;
    int64_t GetSize() override;
    int64_t Truncate(int64_t size) override;
    int64_t Tell() override;
    int64_t Seek(int64_t offset) override;

    static const int kCapacity = 4096;

private:
    void Drop();

    CTagStream* m_inner;
    unsigned char* m_buffer;
    int m_position;
    int m_unread;
};
