#include "LogRateLimit.h"

LogRateLimit::LogRateLimit(std::chrono::milliseconds interval)
    : m_interval(interval)
{
}

bool LogRateLimit::allow(Clock::time_point now, int* heldBack)
{
    // A clock that stepped back (another caller's older reading) counts as no time passed.
    if (m_written && now < m_last + m_interval) {
        ++m_heldBack;
        return false;
    }
    if (heldBack)
        *heldBack = m_heldBack;
    m_heldBack = 0;
    m_last = now;
    m_written = true;
    return true;
}
