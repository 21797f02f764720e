/*
 * Looks a path up in a list kept in order of use; on a miss it decodes through NcInputProbe, puts
 * the result at the front and drops entries from the back until both limits hold. One mutex guards
 * the list, its byte total and the version counter. It is not held while a file is decoded, so two
 * threads may decode the same path at once, and the later to finish replaces the other's entry.
 */
#include "NcPictureCache.h"

#include <list>
#include <mutex>
#include <sys/stat.h>

namespace {

struct Entry
{
    std::string path;
    off_t size = 0;
    int64_t modified = 0; // nanoseconds
    NcInputProbe::Picture pic;
    nc::FramePtr frame;
    size_t bytes = 0;
    uint64_t version = 0;
};

std::mutex g_mutex;
std::list<Entry> g_entries; // most recently used first
size_t g_bytes = 0;
uint64_t g_lastVersion = 0;

size_t frameBytes(const AVFrame* f)
{
    size_t bytes = 0;
    for (int i = 0; i < AV_NUM_DATA_POINTERS && f->buf[i]; ++i)
        bytes += f->buf[i]->size;
    return bytes;
}

// Only plain files have a version to compare; anything else is decoded every time.
bool fileVersion(const std::string& path, off_t& size, int64_t& modified)
{
    struct stat st = {};
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

} // namespace

bool NcPictureCache::picture(const std::string& path, NcInputProbe::Picture& pic, nc::FramePtr& first,
    const AVIOInterruptCB* interrupt, uint64_t* version)
{
    if (version)
        *version = 0;
    off_t size = 0;
    int64_t modified = 0;
    // Read before the decode: if the file's size or time changes meanwhile, the entry carries the
    // old stamp, and the next call finds a mismatch and decodes again.
    const bool known = fileVersion(path, size, modified);
    if (known) {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto it = g_entries.begin(); it != g_entries.end(); ++it) {
            if (it->path != path)
                continue;
            if (it->size == size && it->modified == modified) {
                // The clone refers to the kept frame's own pixel buffers, so a caller must not
                // write into them in place.
                first.reset(av_frame_clone(it->frame.get()));
                if (!first)
                    return false;
                pic = it->pic;
                if (version)
                    *version = it->version;
                g_entries.splice(g_entries.begin(), g_entries, it);
                return true;
            }
            g_bytes -= it->bytes;
            g_entries.erase(it);
            break;
        }
    }
    nc::FramePtr frame = nc::makeFrame();
    if (!frame || !NcInputProbe::picture(path, pic, interrupt, frame.get()))
        return false;
    first.reset(av_frame_clone(frame.get()));
    if (!first)
        return false;
    const size_t bytes = frameBytes(frame.get());
    // Handed out but not kept, the version staying 0. This limit also means the eviction below
    // stops before it reaches the new front entry.
    if (!known || bytes > kMaxBytes)
        return true;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_entries.begin(); it != g_entries.end(); ++it) {
        if (it->path == path) {
            // Another thread decoded it meanwhile.
            g_bytes -= it->bytes;
            g_entries.erase(it);
            break;
        }
    }
    // Counted up before use, so kept pictures number from 1; clear() leaves the counter alone, so
    // that no number comes back for another decode.
    g_entries.push_front(Entry { path, size, modified, pic, std::move(frame), bytes, ++g_lastVersion });
    if (version)
        *version = g_lastVersion;
    g_bytes += bytes;
    while (g_entries.size() > kMaxEntries || g_bytes > kMaxBytes) {
        g_bytes -= g_entries.back().bytes;
        g_entries.pop_back();
    }
    return true;
}

bool NcPictureCache::shape(
    const std::string& path, NcInputProbe::Picture& pic, const AVIOInterruptCB* interrupt)
{
    nc::FramePtr first;
    return picture(path, pic, first, interrupt);
}

void NcPictureCache::clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_entries.clear();
    g_bytes = 0;
}
