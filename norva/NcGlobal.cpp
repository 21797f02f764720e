#include "NcGlobal.h"

#include "NcLog.h"

extern "C" {
#include <libavformat/avio.h>
}

std::atomic<bool> NcGlobal::s_interrupt { false };
std::atomic<bool> NcGlobal::s_threaded { true };

#include <algorithm>

namespace {
struct Handle
{
    explicit Handle(NcGlobal::Kind k)
        : kind(k)
    {
    }
    const NcGlobal::Kind kind;
    const void* address = nullptr;
    int calls = 0; // exported calls in progress
    bool retiring = false;
    std::mutex serial; // one call at a time on the passive kinds
};

std::string g_dataPath;
std::vector<int> g_frameFormats { 0, 30 };
// Node-based: an entry stays where it is while calls hold it, whatever else is added or removed.
std::unordered_map<const void*, Handle> g_handles;
std::unordered_map<const unsigned char*, unsigned> g_images;
// The handles the calling thread is inside calls on; a release from inside one would wait for itself.
thread_local std::vector<const void*> t_held;

bool serialized(NcGlobal::Kind kind)
{
    return kind != NcGlobal::Kind::Player && kind != NcGlobal::Kind::Converter
        && kind != NcGlobal::Kind::Merger;
}
} // namespace

std::mutex& NcGlobal::mutex()
{
    static std::mutex m;
    return m;
}

void NcGlobal::setFlags(bool threadedDecoding, bool quietLog)
{
    s_threaded = threadedDecoding;
    NcLog::setQuiet(quietLog);
}

bool NcGlobal::threadedDecoding()
{
    return s_threaded;
}

void NcGlobal::setDataPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex());
    g_dataPath = path;
}

std::string NcGlobal::dataPath()
{
    std::lock_guard<std::mutex> lock(mutex());
    return g_dataPath;
}

bool NcGlobal::setFrameFormats(const int* formats, int count)
{
    if (!formats || count <= 0)
        return false;
    std::vector<int> list;
    for (int i = 0; i < count; ++i) {
        if (formats[i] != 0 && formats[i] != 30)
            return false;
        list.push_back(formats[i]);
    }
    std::lock_guard<std::mutex> lock(mutex());
    g_frameFormats = list;
    return true;
}

std::vector<int> NcGlobal::frameFormats()
{
    std::lock_guard<std::mutex> lock(mutex());
    return g_frameFormats;
}

void NcGlobal::setInterrupt(bool raised)
{
    s_interrupt = raised;
}

bool NcGlobal::interrupted()
{
    return s_interrupt.load(std::memory_order_relaxed);
}

bool NcGlobal::interrupted(const std::atomic<bool>* stop)
{
    return interrupted() || (stop && stop->load(std::memory_order_relaxed));
}

int NcGlobal::interruptProc(void* opaque)
{
    return interrupted(static_cast<const std::atomic<bool>*>(opaque)) ? 1 : 0;
}

AVIOInterruptCB NcGlobal::interruptCallback(const std::atomic<bool>* stop)
{
    AVIOInterruptCB cb;
    cb.callback = &NcGlobal::interruptProc;
    cb.opaque = const_cast<std::atomic<bool>*>(stop);
    return cb;
}

std::condition_variable& NcGlobal::callsEnded()
{
    static std::condition_variable c;
    return c;
}

void NcGlobal::registerHandle(void* handle, Kind kind)
{
    std::lock_guard<std::mutex> lock(mutex());
    // An address is registered again only after its object was retired and deleted.
    g_handles.erase(handle);
    auto it
        = g_handles
              .emplace(std::piecewise_construct, std::forward_as_tuple(handle), std::forward_as_tuple(kind))
              .first;
    it->second.address = handle;
}

bool NcGlobal::retire(const void* handle, Kind kind, const std::function<void()>& beforeWait)
{
    if (!handle)
        return false;
    // The calling thread's own holds need no lock: they are its own.
    if (std::find(t_held.begin(), t_held.end(), handle) != t_held.end()) {
        NcLog::error("", "a handle cannot be released from inside a call on it");
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex());
    auto it = g_handles.find(handle);
    if (it == g_handles.end() || it->second.kind != kind || it->second.retiring)
        return false;
    Handle& h = it->second;
    h.retiring = true;
    if (beforeWait) {
        // The entry stays: only this retire erases it, and the object lives until it returns.
        lock.unlock();
        beforeWait();
        lock.lock();
    }
    callsEnded().wait(lock, [&] { return h.calls == 0; });
    g_handles.erase(handle);
    return true;
}

bool NcGlobal::isHandle(const void* handle, Kind kind)
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(mutex());
    auto it = g_handles.find(handle);
    return it != g_handles.end() && it->second.kind == kind && !it->second.retiring;
}

void* NcGlobal::hold(const void* handle, Kind kind)
{
    if (!handle)
        return nullptr;
    Handle* h = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex());
        auto it = g_handles.find(handle);
        if (it == g_handles.end() || it->second.kind != kind || it->second.retiring)
            return nullptr;
        h = &it->second;
        ++h->calls;
    }
    t_held.push_back(handle);
    // Outside the registry's lock: a long call on one handle must not hold up calls on the others.
    if (serialized(kind))
        h->serial.lock();
    return h;
}

void NcGlobal::unhold(void* token)
{
    auto* h = static_cast<Handle*>(token);
    if (!h)
        return;
    if (serialized(h->kind))
        h->serial.unlock();
    auto held = std::find(t_held.rbegin(), t_held.rend(), h->address);
    if (held != t_held.rend())
        t_held.erase(std::next(held).base());
    std::lock_guard<std::mutex> lock(mutex());
    // The entry cannot be gone: a retire waits for this call before it erases it.
    if (--h->calls == 0 && h->retiring)
        callsEnded().notify_all();
}

void NcGlobal::registerImage(const unsigned char* bytes, unsigned size)
{
    std::lock_guard<std::mutex> lock(mutex());
    g_images[bytes] = size;
}

bool NcGlobal::unregisterImage(const unsigned char* bytes)
{
    std::lock_guard<std::mutex> lock(mutex());
    return g_images.erase(bytes) > 0;
}

unsigned NcGlobal::imageSize(const unsigned char* bytes)
{
    if (!bytes)
        return 0;
    std::lock_guard<std::mutex> lock(mutex());
    auto it = g_images.find(bytes);
    return it == g_images.end() ? 0 : it->second;
}
