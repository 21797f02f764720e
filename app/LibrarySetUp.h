#pragma once

#include <functional>
#include <thread>

// A piece of start-up work that may run ahead on a thread of its own: the media library's set-up loads
// the library with FFmpeg and some 190 dependent shared objects (0.1-0.6 s), which on the GUI thread
// froze the window that had just painted. begin() starts the work and returns at once; wait() is for the
// first caller that needs the work done: it waits for the thread, or runs the work itself when nothing
// began it. Both are for one thread (the GUI thread); the work runs once.
class LibrarySetUp
{
public:
    explicit LibrarySetUp(std::function<void()> work);
    // Waits for work already begun: the work may touch what its owner is about to destroy.
    ~LibrarySetUp();

    LibrarySetUp(const LibrarySetUp&) = delete;
    LibrarySetUp& operator=(const LibrarySetUp&) = delete;

    void begin();
    void wait();
    // Begun or done: begin() has nothing left to start.
    bool isBegun() const { return m_begun; }

private:
    std::function<void()> m_work;
    std::thread m_thread;
    bool m_begun = false;
};
