#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVIOContext;

// Bytes in memory read as a file by FFmpeg (memory streams, subtitles handed over as bytes). Files on
// disk go through the guarded open instead, which reads regular files only.
class NcCustomIo
{
public:
    using Bytes = std::vector<uint8_t>;

    static std::unique_ptr<NcCustomIo> forMemory(std::shared_ptr<const Bytes> bytes);
    ~NcCustomIo();

    NcCustomIo(const NcCustomIo&) = delete;
    NcCustomIo& operator=(const NcCustomIo&) = delete;

    AVIOContext* context() const { return m_context.get(); }

private:
    NcCustomIo() = default;
    bool allocate();
    static int readMemory(void* opaque, uint8_t* buf, int size);
    static int64_t seekMemory(void* opaque, int64_t offset, int whence);

    // The context and the buffer it reads through (which FFmpeg may have replaced) go together.
    struct ContextDeleter
    {
        void operator()(AVIOContext* c) const;
    };
    std::unique_ptr<AVIOContext, ContextDeleter> m_context;
    std::shared_ptr<const Bytes> m_bytes;
    int64_t m_position = 0;
};
