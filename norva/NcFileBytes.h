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
    // Reads made in all (each piece counts), for the benchmarks and the bounds of a walk, and the bytes
    // they read.
    int64_t reads() const { return m_reads; }
    int64_t bytesRead() const { return m_bytesRead; }

    // Where the file's bytes in [from, to) that are not a hole of a sparse file end: to when the byte
    // before to is stored, from when the whole stretch is a hole. A hole reads as zeros and holds nothing;
    // asking costs no reading. Where the file system cannot tell, every byte is stored.
    int64_t storedEnd(int64_t from, int64_t to) const;
    // Where the file's last byte that is not zero ends (0 for none): zeros after the media (the rest of a
    // download that never came, room a writer kept) hold nothing. Found from the end back a piece at a
    // time, holes passed over, once for the file; -1 when the reading failed or was stopped.
    int64_t dataEnd() const;
    // Where the bytes end that may hold media: past dataEnd(), kZeroRun bytes of zeros at most (a packet's
    // sound or picture may end in zeros of its own); -1 as dataEnd().
    static constexpr int64_t kZeroRun = int64_t(4) << 10;
    int64_t mediaEnd() const;
    // Where a demuxer's view of the file ends: its size, unless more than kHiddenZeros bytes of zeros
    // follow the media, which the view leaves out but for kZeroRun of them, so that FFmpeg's own readers
    // of a file's end (a transport stream's last times, the chunks after a WAV's sound) and its search
    // for the next frame after the last never read them. Zeros inside a RIFF, Wave64 or AIFF file's
    // declared size (a WAV's silence) stay in view. -1 as dataEnd().
    static constexpr int64_t kHiddenZeros = int64_t(1) << 20;
    int64_t visibleEnd() const;

private:
    int m_fd = -1;
    int64_t m_size = 0;
    int64_t m_changed = 0;
    uint64_t m_identity = 0;
    AVIOInterruptCB m_stop {};
    mutable bool m_stopped = false;
    mutable int64_t m_reads = 0;
    mutable int64_t m_bytesRead = 0;
    mutable int64_t m_dataEnd = -2; // -2: not looked for yet
};
