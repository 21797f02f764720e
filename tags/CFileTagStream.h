#pragma once

#include "CTagStream.h"

// Stream on a file opened by its UTF-32 path.
class CFileTagStream : public CTagStream
{
public:
    enum Mode
    {
        kReadOnly = 0,
        kReadWrite = 1,
        kCreate = 2
    };

    CFileTagStream(const char32_t* path, int mode, int* result);
    ~CFileTagStream() override;

    int Read(void* buffer, int size) override;
    int Write(const void* data, int size) override;
    int64_t GetSize() override;
    // Growing first makes sure the file system has room, so a full disk fails here and
    // leaves the file as it was.
    int64_t Truncate(int64_t size) override;
    int64_t Tell() override;
    int64_t Seek(int64_t offset) override;

private:
    int m_fd;
};
