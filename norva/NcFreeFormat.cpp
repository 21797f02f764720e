#include "NcFreeFormat.h"

#include "NcByteOrder.h"

#include <cstdint>

namespace {

// The fields every free-format frame of one stream shares: sync, version, layer, the bit rate index (0)
// and the sample rate.
constexpr uint32_t kSame = 0xFFFEFC00;

uint32_t key(const unsigned char* p)
{
    return nc::be32(p) & kSame;
}

// The bytes a padding bit adds: a four-byte slot in Layer I, a byte in Layers II and III.
size_t slot(const unsigned char* p)
{
    return ((nc::be32(p) >> 17) & 3) == 3 ? 4 : 1;
}

size_t padding(const unsigned char* p)
{
    return ((nc::be32(p) >> 9) & 1) * slot(p);
}

// Frames of size base (plus each one's padding) from bytes[at], the header there already matched; how
// many follow in all, to the last whose end lies within n, and where that end is.
int follow(
    const unsigned char* bytes, size_t n, size_t at, size_t base, uint32_t stream, int wanted, size_t& end)
{
    int frames = 1;
    for (;;) {
        end = at + base + padding(bytes + at);
        if (end > n || frames == wanted || end + 4 > n || key(bytes + end) != stream
            || !NcFreeFormat::header(bytes + end, n - end))
            return end > n ? frames - 1 : frames;
        at = end;
        ++frames;
    }
}

} // namespace

bool NcFreeFormat::header(const unsigned char* p, size_t n)
{
    if (n < 4)
        return false;
    const uint32_t h = nc::be32(p);
    return (h & 0xFFE00000) == 0xFFE00000 && ((h >> 19) & 3) != 1 && ((h >> 17) & 3) != 0
        && ((h >> 12) & 15) == 0 && ((h >> 10) & 3) != 3;
}

bool NcFreeFormat::runAt(const unsigned char* bytes, size_t n, size_t i, int frames, bool ends)
{
    if (i >= n || !header(bytes + i, n - i))
        return false;
    const uint32_t stream = key(bytes + i);
    const size_t first = padding(bytes + i);
    // The first frame's size is the distance to the next header of its stream.
    size_t next = i + kMinFrame + first;
    while (next + 4 <= n && next <= i + kMaxFrame + first
        && (bytes[next] != 0xFF || key(bytes + next) != stream || !header(bytes + next, n - next)))
        ++next;
    if (next + 4 > n || next > i + kMaxFrame + first)
        return false;
    size_t end = 0;
    const int found = 1 + follow(bytes, n, next, next - i - first, stream, frames - 1, end);
    return found >= frames || (ends && found >= 2 && end == n);
}
