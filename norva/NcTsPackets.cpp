#include "NcTsPackets.h"

#include "NcBackScan.h"
#include "NcFileBytes.h"

#include <algorithm>

namespace {
constexpr unsigned char kSync = 0x47;

struct Layout
{
    int size = 0; // a packet's bytes: 188, or 192 with a time stamp before each (M2TS), or 204
    int sync = 0; // where its sync byte is in it
};

// The packets' layout, from a run of them at the file's start.
Layout layoutOf(const NcFileBytes& file)
{
    unsigned char head[204 * NcTsPackets::kRun + 4];
    const size_t n = size_t(std::min<int64_t>(sizeof head, file.size()));
    if (!file.read(0, head, n))
        return {};
    for (const Layout l : { Layout { 188, 0 }, Layout { 192, 4 }, Layout { 204, 0 } }) {
        bool run = size_t(l.sync + l.size * (NcTsPackets::kRun - 1)) < n;
        for (int k = 0; run && k < NcTsPackets::kRun; ++k)
            run = head[l.sync + l.size * k] == kSync;
        if (run)
            return l;
    }
    return {};
}
} // namespace

NcMediaEnd NcTsPackets::end(const NcFileBytes& file)
{
    const Layout l = layoutOf(file);
    const int64_t mediaEnd = file.mediaEnd();
    if (l.size == 0 || mediaEnd < 0)
        return NcMediaEnd::whole();
    // The last sync byte that starts a run of whole packets: a run's first packet starts l.sync before it.
    const size_t span = size_t(l.size) * kRun;
    NcBackScan scan(file, 0, mediaEnd, span);
    int64_t run = -1;
    while (run < 0 && scan.next()) {
        const unsigned char* bytes = scan.data();
        for (size_t i = scan.starts(); i-- > 0;) {
            const int64_t start = scan.at() + int64_t(i) - l.sync;
            if (bytes[i] != kSync || start < 0 || start + int64_t(span) > mediaEnd
                || i + size_t(l.size) * (kRun - 1) >= scan.size())
                continue;
            bool whole = true;
            for (int k = 1; whole && k < kRun; ++k)
                whole = bytes[i + size_t(l.size) * k] == kSync;
            if (whole) {
                run = start;
                break;
            }
        }
    }
    if (run < 0)
        return NcMediaEnd::whole();
    // On from the run's last packet while whole packets follow (fewer than a run's worth).
    int64_t end = run + int64_t(span);
    unsigned char sync = 0;
    while (end + l.size <= mediaEnd && file.read(end + l.sync, &sync, 1) && sync == kSync)
        end += l.size;
    return end < file.size() ? NcMediaEnd::before(end) : NcMediaEnd::whole();
}
