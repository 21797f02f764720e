#include "NcFileBytes.h"

#include "NcByteOrder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

NcFileBytes::NcFileBytes(const std::string& path, const AVIOInterruptCB* stop)
{
    if (stop)
        m_stop = *stop;
    // Not blocking: the open of a FIFO would wait for a writer before the check below refuses it.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
        m_bytesRead += got;
        out += got;
        at += got;
        n -= size_t(got);
    }
    return true;
}

int64_t NcFileBytes::storedEnd(int64_t from, int64_t to) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_size);
    if (m_fd < 0 || to <= from)
        return from;
    // Stretches ever longer back from to, so that a hole of gigabytes is passed in a few dozen asks.
    int64_t end = to;
    for (int64_t step = int64_t(kPiece);; step *= 2) {
        const int64_t start = std::max(from, end - step);
        const off_t data = ::lseek(m_fd, start, SEEK_DATA);
        if (data < 0 && errno != ENXIO)
            return to; // no holes known here
        if (data >= 0 && data < end) {
            // Stored bytes in [start, end): the last of their stretches that begins before end.
            int64_t last = data;
            for (;;) {
                const off_t hole = ::lseek(m_fd, last, SEEK_HOLE);
                if (hole < 0 || hole >= end)
                    return end;
                const off_t next = ::lseek(m_fd, hole, SEEK_DATA);
                if (next < 0 || next >= end)
                    return hole;
                last = next;
            }
        }
        if (start == from)
            return from;
        end = start;
    }
}

namespace {

// Files whose end was looked for, by identity, size and change time: each is read back once in the
// process, however many times it is opened.
struct Looked
{
    uint64_t identity;
    int64_t size;
    int64_t changed;
    int64_t dataEnd;
};
constexpr size_t kLookedKept = 64;
std::mutex s_lookedLock;
std::deque<Looked> s_looked;

bool lookedUp(uint64_t identity, int64_t size, int64_t changed, int64_t& dataEnd)
{
    const std::lock_guard<std::mutex> lock(s_lookedLock);
    for (const Looked& l : s_looked) {
        if (l.identity == identity && l.size == size && l.changed == changed) {
            dataEnd = l.dataEnd;
            return true;
        }
    }
    return false;
}

void keep(const Looked& looked)
{
    const std::lock_guard<std::mutex> lock(s_lookedLock);
    s_looked.push_back(looked);
    if (s_looked.size() > kLookedKept)
        s_looked.pop_front();
}

} // namespace

int64_t NcFileBytes::dataEnd() const
{
    if (m_dataEnd != -2)
        return m_dataEnd;
    if (m_fd >= 0 && lookedUp(m_identity, m_size, m_changed, m_dataEnd))
        return m_dataEnd;
    std::vector<unsigned char> piece(kPiece);
    int64_t end = m_size;
    for (;;) {
        end = storedEnd(0, end);
        if (end == 0) {
            m_dataEnd = 0;
            break;
        }
        const int64_t from = std::max<int64_t>(0, end - int64_t(kPiece));
        const size_t n = size_t(end - from);
        if (!read(from, piece.data(), n)) {
            m_dataEnd = -1;
            break;
        }
        // Eight bytes at a time back to the last one that is not zero.
        size_t i = n;
        while (i >= 8) {
            uint64_t word;
            std::memcpy(&word, piece.data() + i - 8, 8);
            if (word != 0)
                break;
            i -= 8;
        }
        while (i > 0 && piece[i - 1] == 0)
            --i;
        if (i > 0) {
            m_dataEnd = from + int64_t(i);
            break;
        }
        end = from;
    }
    if (m_dataEnd >= 0)
        keep({ m_identity, m_size, m_changed, m_dataEnd });
    return m_dataEnd;
}

int64_t NcFileBytes::mediaEnd() const
{
    const int64_t data = dataEnd();
    return data < 0 ? -1 : std::min(m_size, data + kZeroRun);
}

int64_t NcFileBytes::visibleEnd() const
{
    const int64_t data = dataEnd();
    if (data < 0)
        return -1;
    if (m_size - data <= kHiddenZeros)
        return m_size;
    int64_t end = std::min(m_size, data + kZeroRun);
    // A RIFF (WAV, AVI), Wave64 or AIFF file says how far its chunks reach: sound of zeros within is
    // silence. Other containers' declared sound is found by NcDeclaredSamples.
    static const unsigned char kWave64[16]
        = { 'r', 'i', 'f', 'f', 0x2e, 0x91, 0xcf, 0x11, 0xa5, 0xd6, 0x28, 0xdb, 0x04, 0xc1, 0x00, 0x00 };
    unsigned char head[24];
    if (read(0, head, sizeof head)) {
        int64_t declared = -1;
        if (std::memcmp(head, "RIFF", 4) == 0)
            declared = 8 + int64_t(nc::le32(head + 4));
        else if (std::memcmp(head, "FORM", 4) == 0)
            declared = 8 + int64_t(nc::be32(head + 4));
        else if (std::memcmp(head, "RF64", 4) == 0 || std::memcmp(head, "BW64", 4) == 0)
            declared = m_size;
        else if (std::memcmp(head, kWave64, sizeof kWave64) == 0)
            declared = int64_t(std::min<uint64_t>(nc::le64(head + 16), uint64_t(m_size)));
        end = std::max(end, std::min(declared, m_size));
    }
    return end;
}
