#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct AVIOInterruptCB;

// Process-wide state of the library: set-up values, the abort switch, and the registry of live handles
// that lets every exported call refuse a pointer that is not (or no longer) one of ours.
//
// Each exported call holds its handle (NcHandleRef) for its whole duration: the registry counts the calls
// in progress per handle. A release first retires the handle, so that new calls fail, then waits for the
// calls in progress to end, and only then stops the object's threads and deletes it. Calls on the passive
// handles (info, frame, stream, convert configuration) are also serialized per handle, since those
// objects keep no lock of their own; the player, converter and merger guard their own state.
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
    // Interrupt callback for FFmpeg contexts; reads the abort switch and, when given, a handle's own stop
    // flag (which must outlive the contexts that use the callback).
    static AVIOInterruptCB interruptCallback(const std::atomic<bool>* stop = nullptr);
    // The same test outside FFmpeg, for loops that read no more bytes.
    static bool interrupted(const std::atomic<bool>* stop);

    static void registerHandle(void* handle, Kind kind);
    // Makes new calls on the handle fail, waits for the calls in progress and forgets the handle; the
    // caller then owns the object alone. False for anything but a live handle of that kind, for a handle
    // another release is already retiring, and when the calling thread is itself inside a call on the
    // handle (it would wait for itself). beforeWait runs once the handle is retired and before the wait,
    // outside the registry's lock: it tells a long call in progress to end (the object is still alive).
    static bool retire(const void* handle, Kind kind, const std::function<void()>& beforeWait = {});
    // A snapshot only: the handle may be retired right after. Calls that use the object hold it instead.
    static bool isHandle(const void* handle, Kind kind);

    // One call's hold on a live handle of that kind, or null; see NcHandleRef.
    static void* hold(const void* handle, Kind kind);
    static void unhold(void* token);

    // Picture bytes handed out by the info handles, with their byte count.
    static void registerImage(const unsigned char* bytes, unsigned size);
    static bool unregisterImage(const unsigned char* bytes);
    static unsigned imageSize(const unsigned char* bytes);

private:
    static int interruptProc(void* opaque);
    static std::mutex& mutex();
    static std::condition_variable& callsEnded();

    static std::atomic<bool> s_interrupt;
    static std::atomic<bool> s_threaded;
};
