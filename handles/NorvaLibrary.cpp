/*
 * Turns the media library's process-wide calls into bool answers and keeps one mutex-guarded count
 * of interrupt holds, which a direct SetInterrupt_Global call bypasses.
 */
#include "NorvaLibrary.h"

#include "NorvaCodec.h"

#include <mutex>

namespace {
std::mutex g_holdLock;
int g_holds = 0; // under g_holdLock
} // namespace

bool NorvaLibrary::SetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog)
{
    return NcSetGlobalFlags_Global(threadedDecoding, quietLog) != 0;
}

bool NorvaLibrary::SetDataPath_Global(const char* path)
{
    return NcSetDataPath_Global(path) != 0;
}

bool NorvaLibrary::SetVideoFrameFormats_Global(const int* formats, int count)
{
    return NcSetVideoFrameFormats_Global(formats, count) != 0;
}

bool NorvaLibrary::SetInterrupt_Global(bool raised)
{
    return NcSetInterrupt_Global(raised ? 1 : 0) != 0;
}

void NorvaLibrary::HoldInterrupt()
{
    // The library call stays inside the lock, so a concurrent last release cannot lower the switch
    // after this raise.
    const std::lock_guard<std::mutex> lock(g_holdLock);
    if (g_holds++ == 0)
        SetInterrupt_Global(true);
}

void NorvaLibrary::ReleaseInterrupt()
{
    const std::lock_guard<std::mutex> lock(g_holdLock);
    // The zero test comes first, so a surplus release leaves the count at 0.
    if (g_holds > 0 && --g_holds == 0)
        SetInterrupt_Global(false);
}

bool NorvaLibrary::IsInterruptHeld()
{
    const std::lock_guard<std::mutex> lock(g_holdLock);
    return g_holds > 0;
}
