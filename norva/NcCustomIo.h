#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVIOContext;

// Bytes read as a file by FFmpeg through I/O of our own: bytes in memory (memory streams, subtitles
// handed over as bytes), or a stretch of a file already open. Files on disk go through the guarded open
// instead, which reads regular files only.
class NcCustomIo
{
public:
    using Bytes = std::vector<uint8_t>;

    static std::unique_ptr<NcCustomIo> forMemory(std::shared_ptr<const Bytes> bytes);
    // The bytes [from, to) of input, read as a file of their own through input itself (its reads are
    // counted, bounded and stopped as its own are, and no file is opened again). input must outlive this,
    // and is not read otherwise meanwhile.
    static std::unique_ptr<NcCustomIo> forRange(AVIOContext* input, int64_t from, int64_t to);
    ~NcCustomIo();

    NcCustomIo(const NcCustomIo&) = delete;
    NcCustomIo& operator=(const NcCustomIo&) = delete;

    AVIOContext* context() const { return m_context.get(); }

private:
    NcCustomIo() = default;
    bool allocate(int (*read)(void*, uint8_t*, int));
    int64_t size() const;
    static int readMemory(void* opaque, uint8_t* buf, int size);
    static int readRange(void* opaque, uint8_t* buf, int size);
    static int64_t seek(void* opaque, int64_t offset, int whence);

    // The context and the buffer it reads through (which FFmpeg may have replaced) go together.
    struct ContextDeleter
    {
        void operator()(AVIOContext* c) const;
    };
    std::unique_ptr<AVIOContext, ContextDeleter> m_context;
    std::shared_ptr<const Bytes> m_bytes;
    AVIOContext* m_input = nullptr;
    int64_t m_from = 0;
    int64_t m_to = 0;
    int64_t m_position = 0;
};
