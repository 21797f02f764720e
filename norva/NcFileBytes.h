#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avio.h>
}

// A regular file read with positioned reads, apart from a demuxer's own reading: the bytes the readers of
// a source's length look at. Each read is made in pieces of at most kPiece bytes, and the stop callback
// given is asked before each piece: once it answers, every read fails and stopped() says why, so a
// measure of a large file on a cold disk ends at once when the user stops.
class NcFileBytes
{
public:
    static constexpr size_t kPiece = size_t(1) << 20;

    explicit NcFileBytes(const std::string& path, const AVIOInterruptCB* stop = nullptr);
    ~NcFileBytes();
    NcFileBytes(const NcFileBytes&) = delete;
    NcFileBytes& operator=(const NcFileBytes&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int64_t size() const { return m_size; }
    // The time of its last change (of its bytes or of its inode) in nanoseconds, and its device and inode:
    // with the size and the path, what tells one file's state from another's.
    int64_t changed() const { return m_changed; }
    uint64_t identity() const { return m_identity; }
    // All of n bytes at at, or false (past the end, a read error, or stopped).
    bool read(int64_t at, void* bytes, size_t n) const;
    // The stop callback answered during a read: what was read tells nothing.
    bool stopped() const { return m_stopped; }
    // Reads made in all (each piece counts), for the benchmarks and the bounds of a walk.
    int64_t reads() const { return m_reads; }

private:
    int m_fd = -1;
    int64_t m_size = 0;
    int64_t m_changed = 0;
    uint64_t m_identity = 0;
    AVIOInterruptCB m_stop {};
    mutable bool m_stopped = false;
    mutable int64_t m_reads = 0;
};
