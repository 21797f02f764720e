/*
 * Provides a tag stream on a POSIX file descriptor, and can collect changes in a new file that
 * takes over the old name at the end. BeginReplace creates that file beside the old one. The first
 * change copies the old content over and switches m_fd to it, so later reads and writes use the
 * new file. CommitReplace renames it into place and AbortReplace deletes it. While a replacement
 * runs, m_fd equal to m_originalFd means nothing has changed yet.
 */
#include "CFileTagStream.h"

#include "TagStreamRegion.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Encodes each code point by its size: U+00E9 becomes the bytes C3 A9. Values above 0x10FFFF have
// no encoding and fail the whole path.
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

// Writes at a given place without moving the descriptor's own position. A size of 0 succeeds
// without touching data.
bool writeAllAt(int fd, int64_t at, const char* data, int64_t size)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(std::min<int64_t>(size, 1 << 30)), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        at += n;
        size -= n;
    }
    return true;
}

// Copies length bytes between two files, in the kernel where it can (no pass through our
// memory, and a shared extent where the file system offers one).
bool copyRange(int from, int64_t fromAt, int to, int64_t toAt, int64_t length)
{
    // Cleared once the kernel copy proves unsupported. The positions advance with each piece, so
    // the fallback goes on from where the kernel stopped.
    bool kernel = true;
    std::string buffer;
    while (length > 0) {
        if (kernel) {
            loff_t in = fromAt, out = toAt;
            const ssize_t n
                = ::copy_file_range(from, &in, to, &out, size_t(std::min<int64_t>(length, 1 << 30)), 0);
            if (n > 0) {
                fromAt += n;
                toAt += n;
                length -= n;
                continue;
            }
            if (n == 0)
                return false; // the source is shorter than it was
            if (errno == EINTR)
                continue;
            // These errors say that this pair of files or this system cannot do the kernel copy,
            // so plain reads and writes are tried. Any other error fails the copy.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            kernel = false;
        }
        if (buffer.empty())
            buffer.resize(size_t(1) << 20);
        const ssize_t n
            = ::pread(from, &buffer[0], size_t(std::min<int64_t>(length, buffer.size())), off_t(fromAt));
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 means the source ended before length bytes were copied, which is a failure
        // here too.
        if (n <= 0 || !writeAllAt(to, toAt, buffer.data(), n))
            return false;
        fromAt += n;
        toAt += n;
        length -= n;
    }
    return true;
}

} // namespace

// Reports 0 or -1 through result. A null or empty path, an unknown mode and a path that cannot be
// encoded all leave the descriptor at -1.
CFileTagStream::CFileTagStream(const char32_t* path, int mode, int* result)
    : m_fd(-1)
    , m_originalFd(-1)
    , m_newFd(-1)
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
    // Stays empty for a read-only stream, which makes BeginReplace refuse it.
    if (m_fd >= 0 && mode != kReadOnly)
        m_path = name;
    if (result)
        *result = m_fd >= 0 ? 0 : -1;
}

CFileTagStream::~CFileTagStream()
{
    // Must come first: it drops an uncommitted new file and sets m_fd back to the original, which
    // is then closed.
    AbortReplace();
    if (m_fd >= 0)
        ::close(m_fd);
}

// Repeats partial reads, so a count below size means the end of the file.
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
    // During a replacement the old content has to be in the new file before the first byte is
    // written. An empty write does not trigger that copy.
    if (size > 0 && FillReplacement() != 0)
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

// Sets the size in either direction, leaves the position at the new end and returns it.
int64_t CFileTagStream::Truncate(int64_t size)
{
    if (m_fd < 0 || size < 0 || FillReplacement() != 0)
        return -1;
    const int64_t current = GetSize();
    if (current < 0)
        return -1;
    // Space is claimed before the file grows, so a full disk is noticed here. The block count is
    // rounded up: 5000 more bytes with 4096-byte blocks need 2.
    if (size > current) {
        const int64_t growth = size - current;
        struct statvfs fs;
        if (::fstatvfs(m_fd, &fs) == 0 && fs.f_frsize > 0
            && uint64_t(fs.f_bavail) < (uint64_t(growth) + fs.f_frsize - 1) / fs.f_frsize)
            return -1;
        const int r = ::posix_fallocate(m_fd, off_t(current), off_t(growth));
        // posix_fallocate returns its error instead of setting errno. The two values let through
        // leave the growth to ftruncate below.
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

int CFileTagStream::ReplaceRegion(int64_t offset, int oldSize, const void* data, int newSize)
{
    if (!IsReplacing() || m_fd != m_originalFd)
        return ReplaceStreamRegionInPlace(this, offset, oldSize, data, newSize);
    // The first change of a replacement builds the new file in one pass: the bytes before the
    // range, the new ones, the bytes after it.
    const int64_t size = GetSize();
    // The old size is compared with what remains behind offset, so no sum can overflow.
    if (size < 0 || offset < 0 || oldSize < 0 || newSize < 0 || (!data && newSize > 0) || offset > size
        || int64_t(oldSize) > size - offset)
        return -1;
    // With 1000 bytes, replacing 20 at offset 100 by 50 copies bytes 0 to 99, writes the 50, then
    // copies the 880 bytes from 120 to 150.
    const int64_t tail = offset + oldSize;
    if (!copyRange(m_originalFd, 0, m_newFd, 0, offset)
        || !writeAllAt(m_newFd, offset, static_cast<const char*>(data), newSize)
        || !copyRange(m_originalFd, tail, m_newFd, offset + newSize, size - tail)) {
        // Empties the half-built file for another try. m_fd still points to the original, so reads
        // see the old content.
        if (::ftruncate(m_newFd, 0) != 0) { }
        return -1;
    }
    if (::lseek(m_newFd, off_t(offset + newSize), SEEK_SET) < 0)
        return -1;
    m_fd = m_newFd;
    return 0;
}

// Copies the old file whole before a change that is not a ReplaceRegion. Does nothing outside a
// replacement or once m_fd has switched. The position is carried over so that a waiting write
// lands at the same offset.
int CFileTagStream::FillReplacement()
{
    if (!IsReplacing() || m_fd != m_originalFd)
        return 0;
    const int64_t size = GetSize();
    const off_t position = ::lseek(m_originalFd, 0, SEEK_CUR);
    if (size < 0 || position < 0 || !copyRange(m_originalFd, 0, m_newFd, 0, size)
        || ::lseek(m_newFd, position, SEEK_SET) != position) {
        if (::ftruncate(m_newFd, 0) != 0) { }
        return -1;
    }
    m_fd = m_newFd;
    return 0;
}

// Returns -1 with m_fd untouched when the file cannot be replaced, and the caller can still write
// in place.
int CFileTagStream::BeginReplace()
{
    if (m_fd < 0 || IsReplacing() || m_path.empty())
        return -1;
    struct stat st;
    // A rename would give the new content to one name only, so a file with further hard links is
    // refused.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
        return -1;
    // A link is followed: the file it names is the one replaced. The name must still lead to
    // the open file.
    char* real = ::realpath(m_path.c_str(), nullptr);
    if (!real)
        return -1;
    m_target = real;
    std::free(real);
    struct stat named;
    if (::stat(m_target.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino)
        return -1;
    // "/music/a.mp3" gets "/music/.a.mp3.tagwrite". It shares the directory because a rename
    // cannot cross file systems.
    const size_t slash = m_target.rfind('/');
    m_newPath = m_target.substr(0, slash + 1) + "." + m_target.substr(slash + 1) + ".tagwrite";
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 2; ++attempt) {
        // O_EXCL makes sure the file is newly created. It is readable by its owner alone until the
        // old mode is set below.
        fd = ::open(m_newPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Left by a write that was killed: nobody else's.
        if (fd < 0 && errno == EEXIST && attempt == 0)
            ::unlink(m_newPath.c_str());
    }
    if (fd < 0)
        return -1;
    // The owner where we may set it (as root), then the mode, which a change of owner can clear.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) { }
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(m_newPath.c_str());
        return -1;
    }
    // m_fd stays on the original; the first change moves it.
    m_originalFd = m_fd;
    m_newFd = fd;
    return 0;
}

int CFileTagStream::CommitReplace()
{
    if (!IsReplacing())
        return -1;
    if (m_fd == m_originalFd) {
        // Nothing was changed.
        AbortReplace();
        return 0;
    }
    // The new bytes reach the disk before the name does: a crash after the rename must not
    // find an empty file under it.
    if (::fdatasync(m_newFd) != 0 || ::rename(m_newPath.c_str(), m_target.c_str()) != 0) {
        // Deletes the new file and returns to the old one, so callers need not abort after a
        // failed commit.
        AbortReplace();
        return -1;
    }
    ::close(m_originalFd);
    // m_fd already is the new file, which now bears the name, so the stream stays usable and can
    // begin another replacement.
    m_originalFd = -1;
    m_newFd = -1;
    m_newPath.clear();
    return 0;
}

// Does nothing when no replacement runs, so the destructor can call it unconditionally.
void CFileTagStream::AbortReplace()
{
    if (!IsReplacing())
        return;
    ::close(m_newFd);
    ::unlink(m_newPath.c_str());
    // Changes went only to the new file, so going back to the original descriptor is the whole
    // undo.
    m_fd = m_originalFd;
    m_originalFd = -1;
    m_newFd = -1;
    m_newPath.clear();
}
