#include "NcCustomIo.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {
constexpr int kBufferSize = 64 * 1024;
} // namespace

std::unique_ptr<NcCustomIo> NcCustomIo::forMemory(std::shared_ptr<const Bytes> bytes)
{
    if (!bytes)
        return nullptr;
    std::unique_ptr<NcCustomIo> io(new NcCustomIo);
    io->m_bytes = std::move(bytes);
    if (!io->allocate())
        return nullptr;
    return io;
}

void NcCustomIo::ContextDeleter::operator()(AVIOContext* c) const
{
    av_freep(&c->buffer);
    avio_context_free(&c);
}

NcCustomIo::~NcCustomIo()
{
    m_context.reset();
}

bool NcCustomIo::allocate()
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer)
        return false;
    m_context.reset(avio_alloc_context(buffer, kBufferSize, 0, this, &readMemory, nullptr, &seekMemory));
    if (!m_context) {
        av_free(buffer);
        return false;
    }
    m_context->seekable = AVIO_SEEKABLE_NORMAL;
    return true;
}

int NcCustomIo::readMemory(void* opaque, uint8_t* buf, int size)
{
    auto* self = static_cast<NcCustomIo*>(opaque);
    const int64_t total = static_cast<int64_t>(self->m_bytes->size());
    if (self->m_position >= total)
        return AVERROR_EOF;
    const int64_t n = std::min<int64_t>(size, total - self->m_position);
    std::memcpy(buf, self->m_bytes->data() + self->m_position, static_cast<size_t>(n));
    self->m_position += n;
    return static_cast<int>(n);
}

int64_t NcCustomIo::seekMemory(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<NcCustomIo*>(opaque);
    const int64_t total = static_cast<int64_t>(self->m_bytes->size());
    if (whence == AVSEEK_SIZE)
        return total;
    int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = self->m_position + offset;
        break;
    case SEEK_END:
        target = total + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0 || target > total)
        return AVERROR(EINVAL);
    self->m_position = target;
    return target;
}
