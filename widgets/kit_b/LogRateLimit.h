#pragma once

#include <chrono>

// Lets a line that may repeat many times a second through at most once per interval, and counts the
// repeats held back so the next line can tell how many there were. Not locked: its owner serialises calls.
class LogRateLimit
{
public:
    using Clock = std::chrono::steady_clock;

    explicit LogRateLimit(std::chrono::milliseconds interval = std::chrono::seconds(1));

    // True when a line may be written at `now`; then `heldBack` (when given) gets the number of repeats
    // refused since the last line written, and the count starts again.
    bool allow(Clock::time_point now, int* heldBack = nullptr);

private:
    std::chrono::milliseconds m_interval;
    Clock::time_point m_last;
    bool m_written = false;
    int m_heldBack = 0;
};
