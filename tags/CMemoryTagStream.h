#pragma once

#include "CTagStream.h"

// Stream on a fixed memory buffer (not owned); it never grows beyond its capacity.
class CMemoryTagStream : public CTagStream
{
public:
    CMemoryTagStream(void* memory, int capacity);

    int Read(void* buffer, int size) override;
    int Write(const void* data, int size) override;
    int64_t GetSize() override;
    int64_t Truncate(int64_t size) override;
    int64_t Tell() override;
    int64_t Seek(int64_t offset) override;

private:
    unsigned char* m_memory;
    int m_capacity;
    int m_size;
    int m_position;
};
