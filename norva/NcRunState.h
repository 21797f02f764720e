#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// What a converter or merger handle shares with its caller about the run on its worker thread: the
// flags the caller polls without a lock, the handle's own stop request and the worker itself. The stop
// request is raised without any lock, so it reaches an open that another call of the handle is still
// waiting on (the FFmpeg interrupt callbacks of the handle's sources read it); the library's abort
// switch is never touched by a handle.
class NcRunState
{
public:
    NcRunState() = default;
    ~NcRunState();
    NcRunState(const NcRunState&) = delete;
    NcRunState& operator=(const NcRunState&) = delete;

    void requestStop() { m_stop = true; }
    void clearStop() { m_stop = false; }
    bool stopRequested() const { return m_stop; }
    // Handed to the sources and the task: their reads end once it is raised.
    const std::atomic<bool>& stopFlag() const { return m_stop; }

    // Forgets the previous run's outcome and position.
    void reset();
    // Starts work on a worker thread (after joining the previous one); the run reads as running.
    void begin(std::function<void()> work);
    // The worker's last step: completed (the position jumps to the end) or stopped.
    void end(bool completed);
    // A run that never got its worker, or one whose result was lost afterwards: stopped.
    void markStopped();
    void join();

    bool running() const { return m_running; }
    bool completed() const { return m_completed; }
    bool stopped() const { return m_stopped; }
    // A call of the handle that may read for long (an open, a start) counts itself from before it takes the
    // handle's lock until after it lets it go. A stop raised meanwhile does not wait behind that lock: the
    // call sees the stop flag and ends the run itself.
    class LongCall
    {
    public:
        explicit LongCall(NcRunState& run)
            : m_run(run)
        {
            ++m_run.m_longCalls;
        }
        ~LongCall() { --m_run.m_longCalls; }
        LongCall(const LongCall&) = delete;
        LongCall& operator=(const LongCall&) = delete;

    private:
        NcRunState& m_run;
    };
    // Raises the stop flag; true when a long call that has no worker running yet is left to end the run
    // (the caller then need not take the handle's lock). The flag is raised before the count is read,
    // and a long call counts itself before it reads the flag, so one of the two always sees the other.
    bool requestStopOfLongCall()
    {
        m_stop = true;
        return m_longCalls.load() > 0 && !m_running.load();
    }

    // Where the task reports its progress.
    std::atomic<uint64_t>& positionCounter() { return m_position; }
    uint64_t position() const { return m_position; }
    uint64_t duration() const { return m_duration; }
    void setDuration(uint64_t duration) { m_duration = duration; }

private:
    std::thread m_worker;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_completed { false };
    std::atomic<bool> m_stopped { false };
    std::atomic<uint64_t> m_position { 0 };
    std::atomic<uint64_t> m_duration { 0 };
    std::atomic<int> m_longCalls { 0 };
};
