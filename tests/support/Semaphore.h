#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A counting semaphore for the tests' hand-overs between threads, on the standard library's primitives:
// ThreadSanitizer sees these, where QSemaphore's futex inside Qt is out of its sight and every hand-over
// through it was reported as a race.
class Semaphore
{
public:
    explicit Semaphore(int available = 0)
        : m_available(available)
    {
    }

    void release(int n = 1)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_available += n;
        }
        m_released.notify_all();
    }

    // Takes n once they are there; false when they were not within the time.
    bool tryAcquire(int n, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_released.wait_for(
                lock, std::chrono::milliseconds(timeoutMs), [this, n] { return m_available >= n; }))
            return false;
        m_available -= n;
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_released;
    int m_available;
};
