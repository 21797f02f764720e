#pragma once

#include "CTagStream.h"

#include <string>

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
    int ReplaceRegion(int64_t offset, int oldSize, const void* data, int newSize) override;

    // A rewrite that is all or nothing even when the process dies in the middle: between
    // BeginReplace and CommitReplace every change goes to a new file beside this one (same
    // folder, same permissions), which takes the file's place by rename() on commit; the file
    // itself is never written. AbortReplace throws the new file away; a stale one left by a
    // killed process is replaced by the next write.
    // BeginReplace: 0, or -1 when the file cannot be replaced so (not a regular file, several
    // names, a folder we cannot write to); the stream then stays on the file itself.
    int BeginReplace();
    // 0, or -1 with the change given up (AbortReplace) and the file as before.
    int CommitReplace();
    void AbortReplace();
    bool IsReplacing() const { return m_originalFd >= 0; }

private:
    // The new file gets the old one's bytes, if no change has given it its own yet.
    int FillReplacement();

    int m_fd;
    std::string m_path; // as opened, UTF-8
    // While replacing: the opened file, and the new one beside it (m_fd is one of the two).
    int m_originalFd;
    int m_newFd;
    std::string m_newPath;
    std::string m_target; // the file the new one replaces, links resolved
};
