#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct AVFormatContext;

// Where a container's media data ends in a file that may be cut short, read from its bytes: whether the
// file holds all its header promises (a structure's sizes against the file's size), and if not, the end
// of its last whole picture or sound. NcHeldLength's readers for the containers whose demuxer believes
// the header: Matroska and WebM, FLV, MP3 with a Xing or Info header, AVI.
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
        // All of n bytes at at, or false.
        bool read(int64_t at, void* bytes, size_t n) const;

    private:
        int m_fd = -1;
        int64_t m_size = 0;
    };

    // Each: -1 when the file holds what its header promises (or its end cannot be read), else the end of
    // its last whole picture or sound in microseconds from the source's start (ctx's streams and start).
    static int64_t matroska(const AVFormatContext* ctx, const File& file);
    static int64_t flv(const AVFormatContext* ctx, const File& file);
    // declared: the header's length, which an MP3's length stands in proportion to.
    static int64_t mp3(const File& file, int64_t declared);
    static int64_t avi(const AVFormatContext* ctx, const File& file);
};
