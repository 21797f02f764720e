#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct AVIOInterruptCB;

// Process-wide state of the library: set-up values, the abort switch, and the registry of live handles
// that lets every exported call refuse a pointer that is not (or no longer) one of ours.
class NcGlobal
{
public:
    enum class Kind
    {
        Info,
        Frame,
        Stream,
        Converter,
        ConvertConfig,
        Merger,
        Player
    };

    static void setFlags(bool threadedDecoding, bool quietLog);
    static bool threadedDecoding();
    static void setDataPath(const std::string& path);
    static std::string dataPath();
    static bool setFrameFormats(const int* formats, int count);
    static std::vector<int> frameFormats();

    static void setInterrupt(bool raised);
    static bool interrupted();
    // Interrupt callback for FFmpeg contexts; reads the abort switch.
    static AVIOInterruptCB interruptCallback();

    static void registerHandle(void* handle, Kind kind);
    static void unregisterHandle(void* handle);
    static bool isHandle(const void* handle, Kind kind);

    // Picture bytes handed out by the info handles, with their byte count.
    static void registerImage(const unsigned char* bytes, unsigned size);
    static bool unregisterImage(const unsigned char* bytes);
    static unsigned imageSize(const unsigned char* bytes);

private:
    static int interruptProc(void* opaque);
    static std::mutex& mutex();

    static std::atomic<bool> s_interrupt;
    static std::atomic<bool> s_threaded;
};
