#pragma once

#include <cstdint>

// Byte stream under every tag block. All results are checked by the callers: -1 is a failure.
class CTagStream
{
public:
    virtual ~CTagStream() = default;

    // Bytes read (fewer only at the end of the stream), -1 on failure.
    virtual int Read(void* buffer, int size) = 0;
    // Bytes written, -1 on failure.
    virtual int Write(const void* data, int size) = 0;
    virtual int64_t GetSize() = 0;
    virtual int64_t Truncate(int64_t size) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t Seek(int64_t offset) = 0;

    // Reads until size bytes or the end of the stream: the count, or -1 on failure.
    int ReadFully(void* buffer, int size);
    // Seeks to offset and reads there as ReadFully does.
    int ReadAt(int64_t offset, void* buffer, int size);
    // Writes every byte: 0, or -1 when any write fails or stops short.
    int WriteFully(const void* data, int size);
    int WriteAt(int64_t offset, const void* data, int size);

    // Replaces [offset, offset + oldSize) with newSize bytes of data, moving what follows: 0, or
    // -1 with the stream as before. In place by default (ReplaceStreamRegionInPlace).
    virtual int ReplaceRegion(int64_t offset, int oldSize, const void* data, int newSize);
};
