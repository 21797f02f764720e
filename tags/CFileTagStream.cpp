#include "CFileTagStream.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool utf8Path(const char32_t* path, std::string& out)
{
    out.clear();
    for (const char32_t* p = path; *p; ++p) {
        const char32_t c = *p;
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c <= 0x10FFFF) {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

CFileTagStream::CFileTagStream(const char32_t* path, int mode, int* result)
    : m_fd(-1)
{
    int flags = -1;
    if (mode == kReadOnly)
        flags = O_RDONLY;
    else if (mode == kReadWrite)
        flags = O_RDWR;
    else if (mode == kCreate)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    std::string name;
    if (path && flags != -1 && utf8Path(path, name) && !name.empty()) {
        do {
            m_fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
        } while (m_fd < 0 && errno == EINTR);
    }
    if (result)
        *result = m_fd >= 0 ? 0 : -1;
}

CFileTagStream::~CFileTagStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int CFileTagStream::Read(void* buffer, int size)
{
    if (m_fd < 0 || size < 0 || (!buffer && size > 0))
        return -1;
    int done = 0;
    while (done < size) {
        const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += int(n);
    }
    return done;
}

int CFileTagStream::Write(const void* data, int size)
{
    if (m_fd < 0 || size < 0 || (!data && size > 0))
        return -1;
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, static_cast<const char*>(data) + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            return -1;
        done += int(n);
    }
    return done;
}

int64_t CFileTagStream::GetSize()
{
    if (m_fd < 0)
        return -1;
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

int64_t CFileTagStream::Truncate(int64_t size)
{
    if (m_fd < 0 || size < 0)
        return -1;
    const int64_t current = GetSize();
    if (current < 0)
        return -1;
    if (size > current) {
        const int64_t growth = size - current;
        struct statvfs fs;
        if (::fstatvfs(m_fd, &fs) == 0 && fs.f_frsize > 0
            && uint64_t(fs.f_bavail) < (uint64_t(growth) + fs.f_frsize - 1) / fs.f_frsize)
            return -1;
        const int r = ::posix_fallocate(m_fd, off_t(current), off_t(growth));
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL) {
            // A partial allocation may have extended the file.
            if (::ftruncate(m_fd, off_t(current)) != 0) { }
            return -1;
        }
    }
    if (::ftruncate(m_fd, off_t(size)) != 0)
        return -1;
    const off_t end = ::lseek(m_fd, off_t(size), SEEK_SET);
    return end < 0 ? -1 : int64_t(end);
}

int64_t CFileTagStream::Tell()
{
    if (m_fd < 0)
        return -1;
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    return pos < 0 ? -1 : int64_t(pos);
}

int64_t CFileTagStream::Seek(int64_t offset)
{
    if (m_fd < 0 || offset < 0)
        return -1;
    const off_t pos = ::lseek(m_fd, off_t(offset), SEEK_SET);
    return pos < 0 ? -1 : int64_t(pos);
}
