/*
 * Serves FFmpeg's read and seek calls from memory or from a stretch of an open input. The two
 * factories fill in the source, then allocate() builds the context around the matching read
 * callback, with this object as its opaque pointer. The callbacks share m_position, which counts
 * from the start of the bytes or of the stretch, not of the underlying file.
 */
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
    // The source is set before the context is built, and a failed allocation hands out null, not a
    // half-made object.
    if (!io->allocate(&readMemory))
        return nullptr;
    return io;
}

std::unique_ptr<NcCustomIo> NcCustomIo::forRange(AVIOContext* input, int64_t from, int64_t to)
{
    if (!input || from < 0 || to < from)
        return nullptr;
    std::unique_ptr<NcCustomIo> io(new NcCustomIo);
    io->m_input = input;
    io->m_from = from;
    io->m_to = to;
    if (!io->allocate(&readRange))
        return nullptr;
    return io;
}

void NcCustomIo::ContextDeleter::operator()(AVIOContext* c) const
{
    // avio_context_free leaves the buffer alone, so it is freed first, while the context can still
    // name it.
    av_freep(&c->buffer);
    avio_context_free(&c);
}

NcCustomIo::~NcCustomIo()
{
    m_context.reset();
}

bool NcCustomIo::allocate(int (*read)(void*, uint8_t*, int))
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer)
        return false;
    m_context.reset(avio_alloc_context(buffer, kBufferSize, 0, this, read, nullptr, &seek));
    if (!m_context) {
        // No context took the buffer over, so the deleter will not run for it.
        av_free(buffer);
        return false;
    }
    m_context->seekable = AVIO_SEEKABLE_NORMAL;
    return true;
}

int64_t NcCustomIo::size() const
{
    return m_bytes ? static_cast<int64_t>(m_bytes->size()) : m_to - m_from;
}

int NcCustomIo::readMemory(void* opaque, uint8_t* buf, int size)
{
    auto* self = static_cast<NcCustomIo*>(opaque);
    const int64_t total = self->size();
    if (self->m_position >= total)
        return AVERROR_EOF;
    const int64_t n = std::min<int64_t>(size, total - self->m_position);
    std::memcpy(buf, self->m_bytes->data() + self->m_position, static_cast<size_t>(n));
    self->m_position += n;
    return static_cast<int>(n);
}

int NcCustomIo::readRange(void* opaque, uint8_t* buf, int size)
{
    auto* self = static_cast<NcCustomIo*>(opaque);
    const int64_t left = self->size() - self->m_position;
    if (left <= 0)
        return AVERROR_EOF;
    // The input stands where this left it unless something else moved it; a seek also takes back the end
    // an interrupted read left it at.
    const int64_t at = self->m_from + self->m_position;
    if (avio_tell(self->m_input) != at || avio_feof(self->m_input)) {
        const int64_t r = avio_seek(self->m_input, at, SEEK_SET);
        if (r < 0)
            return static_cast<int>(r);
    }
    // Capped so a read never passes the stretch's end: with [1000, 1500) and m_position 400, a
    // request for 65536 bytes asks the input for 100.
    const int n = avio_read(self->m_input, buf, static_cast<int>(std::min<int64_t>(size, left)));
    if (n > 0)
        self->m_position += n;
    return n == 0 ? AVERROR_EOF : n;
}

int64_t NcCustomIo::seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<NcCustomIo*>(opaque);
    const int64_t total = self->size();
    // FFmpeg asks for the length this way; the position stays where it is.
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
    // The end itself is a valid target: the next read there returns AVERROR_EOF.
    if (target < 0 || target > total)
        return AVERROR(EINVAL);
    // Only the position changes; for a stretch, readRange moves the input at the next read.
    self->m_position = target;
    return target;
}
