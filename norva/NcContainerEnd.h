#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct AVFormatContext;

// Where a container's media data ends in a file that may be cut short or have other bytes after its
// media, read from its bytes: whether the file holds all its header promises (a structure's sizes against
// the file's size), and if not, the end of its last whole picture or sound, or where the media's bytes
// end. NcHeldLength's readers for the containers whose demuxer believes the header or the file's size:
// Matroska and WebM, FLV, MP3, AVI.
class NcContainerEnd
{
public:
    // A file read with positioned reads, apart from the demuxer's own reading.
    class File
    {
    public:
        explicit File(const std::string& path);
        ~File();
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        bool isOpen() const { return m_fd >= 0; }
        int64_t size() const { return m_size; }
        // The time of its last change in nanoseconds, and its device and inode.
        int64_t modified() const { return m_modified; }
        uint64_t identity() const { return m_identity; }
        // All of n bytes at at, or false.
        bool read(int64_t at, void* bytes, size_t n) const;

    private:
        int m_fd = -1;
        int64_t m_size = 0;
        int64_t m_modified = 0;
        uint64_t m_identity = 0;
    };

    // What a reader finds at a file's end.
    struct End
    {
        // A file cut short: the end of its last whole picture or sound in microseconds from the source's
        // start; -1 when the file holds what its header promises.
        int64_t length = -1;
        // Other bytes after the media (a tag block, part of another file): where the media's bytes end,
        // the file's size for FFmpeg's reading of the source's length; -1 when nothing follows.
        int64_t mediaBytes = -1;

        static End whole() { return {}; }
        static End cut(int64_t us) { return { us, -1 }; }
        static End before(int64_t bytes) { return { -1, bytes }; }
    };

    // How far back from a cut file's end its last whole pictures and sound are looked for, a part at a
    // time: a Matroska cluster or an FLV tag holds at most a few seconds, some megabytes even at high
    // bitrates.
    static constexpr int64_t kTailBytes[] = { int64_t(1) << 20, int64_t(8) << 20, int64_t(32) << 20 };

    // Where the file's data starts after an ID3v2 tag (0 without one).
    static int64_t afterId3v2(const File& file);

    // Each: whole when the file holds what its header promises (or its end cannot be read); times from
    // the source's start (ctx's streams and start).
    static End matroska(const AVFormatContext* ctx, const File& file);
    static End flv(const AVFormatContext* ctx, const File& file);
    // declared: the header's length, which a cut MP3's length stands in proportion to.
    static End mp3(const File& file, int64_t declared);
    // A cut AVI's chunks are counted from its start, a page read at a time: the walk gives up after
    // reads reads (the header's length, which FFmpeg scales by the part of the file there, then stands)
    // or when ctx's interrupt callback says so. Never on the GUI thread: about 256 MiB at most.
    static constexpr int kAviWalkReads = 1 << 16;
    static End avi(const AVFormatContext* ctx, const File& file, int reads = kAviWalkReads);
    static constexpr int kAviPage = 4096;
};
