#pragma once

#include "NcChainedParts.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <string>

// The lengths NcHeldLength read from files' bytes, by file: a file opened again (the import's probe, the
// player, the info handle, the converter each open it) is not read again while it is the same file (the
// same path, inode, size and time of change). A few dozen files, the least recently used forgotten.
class NcLengthCache
{
public:
    struct Key
    {
        std::string path;
        int64_t size = 0;
        int64_t changed = 0; // the time of change, nanoseconds
        uint64_t identity = 0; // device and inode
        int64_t declared = 0; // the header's length and the start, as the demuxer read them
        int64_t start = 0;

        bool operator==(const Key& other) const;
    };

    struct Value
    {
        int64_t length = 0;
        NcChainedParts parts;
        int64_t mediaBytes = -1;
    };

    static constexpr size_t kEntries = 64;

    static NcLengthCache& shared();
    bool find(const Key& key, Value& value);
    void add(const Key& key, const Value& value);
    void clear();

private:
    std::mutex m_mutex;
    std::list<std::pair<Key, Value>> m_entries; // the most recently used first
};
