#pragma once

#include <mutex>
#include <thread>

// Base of the program's worker threads: runs the derived class's OnExecute on a thread of its own.
// The base asks nothing of the body; a derived class ends its body by flags of its own. Every
// worker is joined before it is replaced and before the object goes: a derived class whose body
// may still run calls Stop (after telling the body to end) in its own destructor, since the base
// destructor runs after the derived part is gone.
class QUtilThread
{
public:
    QUtilThread() = default;
    QUtilThread(const QUtilThread&) = delete;
    QUtilThread& operator=(const QUtilThread&) = delete;
    virtual ~QUtilThread();

    // Joins the previous worker, then starts a new one. False when no thread could be created; the
    // body then never runs.
    bool Start();
    // Waits for the running worker's body to end (returns at once when there is none). Called on
    // the worker itself it only lets the thread go, as a thread cannot wait for itself.
    bool Stop();
    // Whether a started worker has not been joined yet (its body may already have returned).
    bool IsStarted();

    static void* ThreadProc(void* object);

protected:
    virtual void OnExecute() = 0;

private:
    std::mutex m_threadLock;
    std::thread m_thread;
};
