#pragma once

#include <cstdint>
#include <vector>

class CTagStream;

// Changes to a stream that can be taken back: a rewrite that needs several writes records each
// one here, and on a failure undoes them newest first, so the file is left as it was.
class CTagWriteLog
{
public:
    explicit CTagWriteLog(CTagStream* stream);

    CTagWriteLog(const CTagWriteLog&) = delete;
    CTagWriteLog& operator=(const CTagWriteLog&) = delete;

    // Overwrites bytes inside the stream, keeping the old ones. 0 or -1 (nothing recorded).
    int WriteAt(int64_t offset, const void* data, int size);
    // Replaces [offset, offset + oldSize) with newSize bytes (ReplaceStreamRegion). 0 or -1.
    int Replace(int64_t offset, int oldSize, const void* data, int newSize);
    // Takes back every recorded change, newest first; 0, or -1 when the stream refused.
    int Undo();
    void Forget() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        int64_t offset;
        int newSize; // -1: an overwrite of old.size() bytes
        std::vector<uint8_t> old;
    };

    CTagStream* m_stream;
    std::vector<Entry> m_entries;
};
