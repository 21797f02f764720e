/*
 * Keeps one worker handle behind m_threadLock: Start first ends the old worker through Stop, then
 * the new thread enters ThreadProc, which calls OnExecute.
 */
#include "QUtilThread.h"

#include <QDebug>

#include <system_error>

QUtilThread::~QUtilThread()
{
    Stop();
}

bool QUtilThread::Start()
{
    // Assigning to a std::thread that is still joinable would terminate the program.
    Stop();
    std::lock_guard<std::mutex> guard(m_threadLock);
    try {
        m_thread = std::thread([this] { ThreadProc(this); });
    } catch (const std::system_error& error) {
        qWarning() << "worker thread could not be started:" << error.what();
        return false;
    }
    return true;
}

bool QUtilThread::Stop()
{
    // Moved out under the lock but joined outside it, so a body that calls IsStarted meanwhile
    // cannot deadlock with the join.
    std::thread finished;
    {
        std::lock_guard<std::mutex> guard(m_threadLock);
        finished = std::move(m_thread);
    }
    if (finished.joinable()) {
        if (finished.get_id() == std::this_thread::get_id())
            finished.detach();
        else
            finished.join();
    }
    return true;
}

bool QUtilThread::IsStarted()
{
    std::lock_guard<std::mutex> guard(m_threadLock);
    return m_thread.joinable();
}

void* QUtilThread::ThreadProc(void* object)
{
    if (object)
        static_cast<QUtilThread*>(object)->OnExecute();
    return nullptr;
}
