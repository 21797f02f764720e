#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVIOContext;

// Byte sources that FFmpeg's own protocols cannot serve well: bytes in memory, and pipes or other
// non-regular files, whose blocking reads would never see the abort switch. Reads from a pipe wait in
// short polls and give up once the switch is raised.
class NcCustomIo
{
public:
    using Bytes = std::vector<uint8_t>;

    static std::unique_ptr<NcCustomIo> forMemory(std::shared_ptr<const Bytes> bytes);
    // Null when the path cannot be opened.
    static std::unique_ptr<NcCustomIo> forPipe(const std::string& path);
    ~NcCustomIo();

    NcCustomIo(const NcCustomIo&) = delete;
    NcCustomIo& operator=(const NcCustomIo&) = delete;

    AVIOContext* context() const { return m_context.get(); }
    bool seekable() const { return m_bytes != nullptr; }

private:
    NcCustomIo() = default;
    bool allocate(bool seekable);
    static int readMemory(void* opaque, uint8_t* buf, int size);
    static int64_t seekMemory(void* opaque, int64_t offset, int whence);
    static int readPipe(void* opaque, uint8_t* buf, int size);

    // The context and the buffer it reads through (which FFmpeg may have replaced) go together.
    struct ContextDeleter
    {
        void operator()(AVIOContext* c) const;
    };
    std::unique_ptr<AVIOContext, ContextDeleter> m_context;
    std::shared_ptr<const Bytes> m_bytes;
    int64_t m_position = 0;
    int m_fd = -1;
};
