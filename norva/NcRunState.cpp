/*
 * Runs a handle's work on one worker thread and keeps the flags its caller polls in step with it.
 */
#include "NcRunState.h"

NcRunState::~NcRunState()
{
    requestStop();
    join();
}

void NcRunState::reset()
{
    m_completed = false;
    m_stopped = false;
    m_position = 0;
    m_duration = 0;
}

void NcRunState::begin(std::function<void()> work)
{
    // Assigning over a thread that is still joinable would terminate the process.
    join();
    m_completed = false;
    m_stopped = false;
    m_position = 0;
    m_running = true;
    m_worker = std::thread(std::move(work));
}

void NcRunState::end(bool completed)
{
    if (completed) {
        m_position = m_duration.load();
        m_completed = true;
    } else {
        m_stopped = true;
    }
    // Cleared last, so a caller that sees the run over finds its outcome already set.
    m_running = false;
}

void NcRunState::markStopped()
{
    m_completed = false;
    m_stopped = true;
}

void NcRunState::join()
{
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}
