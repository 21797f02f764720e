#include "NcGlobal.h"

#include "NcLog.h"

extern "C" {
#include <libavformat/avio.h>
}

std::atomic<bool> NcGlobal::s_interrupt { false };
std::atomic<bool> NcGlobal::s_threaded { true };

namespace {
std::string g_dataPath;
std::vector<int> g_frameFormats { 0, 30 };
std::unordered_map<const void*, NcGlobal::Kind> g_handles;
std::unordered_map<const unsigned char*, unsigned> g_images;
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

int NcGlobal::interruptProc(void*)
{
    return interrupted() ? 1 : 0;
}

AVIOInterruptCB NcGlobal::interruptCallback()
{
    AVIOInterruptCB cb;
    cb.callback = &NcGlobal::interruptProc;
    cb.opaque = nullptr;
    return cb;
}

void NcGlobal::registerHandle(void* handle, Kind kind)
{
    std::lock_guard<std::mutex> lock(mutex());
    g_handles[handle] = kind;
}

void NcGlobal::unregisterHandle(void* handle)
{
    std::lock_guard<std::mutex> lock(mutex());
    g_handles.erase(handle);
}

bool NcGlobal::isHandle(const void* handle, Kind kind)
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(mutex());
    auto it = g_handles.find(handle);
    return it != g_handles.end() && it->second == kind;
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
