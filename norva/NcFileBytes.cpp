#include "NcFileBytes.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NcFileBytes::NcFileBytes(const std::string& path, const AVIOInterruptCB* stop)
{
    if (stop)
        m_stop = *stop;
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st = {};
    if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0)
        return;
    m_size = st.st_size;
    // The change time moves with every write and with a modification time put back by hand.
    m_changed = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    m_identity = uint64_t(st.st_dev) << 32 ^ uint64_t(st.st_ino);
}

NcFileBytes::~NcFileBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool NcFileBytes::read(int64_t at, void* bytes, size_t n) const
{
    if (m_fd < 0 || m_stopped || at < 0 || n > size_t(INT64_MAX) || at > m_size - int64_t(n))
        return false;
    auto* out = static_cast<unsigned char*>(bytes);
    while (n > 0) {
        if (m_stop.callback && m_stop.callback(m_stop.opaque)) {
            m_stopped = true;
            return false;
        }
        ++m_reads;
        const ssize_t got = ::pread(m_fd, out, std::min(n, kPiece), at);
        if (got <= 0)
            return false;
        out += got;
        at += got;
        n -= size_t(got);
    }
    return true;
}
