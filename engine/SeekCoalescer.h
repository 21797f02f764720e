#pragma once

#include <cstdint>

// Keeps at most one seek in flight. A request made while one runs replaces the one waiting, so after a
// burst of requests only the first and the latest reach the player. Plain bookkeeping: the caller runs
// the seeks and reports each end with done().
class SeekCoalescer
{
public:
    // True: nothing runs, so the caller starts target now. False: target waits, replacing any other.
    bool request(uint64_t target);
    // The running seek ended. True with next set: the caller starts next now (it is in flight from
    // here); false: nothing waits and nothing runs.
    bool done(uint64_t& next);
    // Forgets the waiting target; the one in flight still runs and is still reported with done().
    void dropPending() { m_hasPending = false; }
    // Back to idle, for when the caller no longer waits for the running seek's end.
    void reset();

    bool busy() const { return m_busy; }
    bool hasPending() const { return m_hasPending; }
    uint64_t pending() const { return m_pending; }
    uint64_t inFlight() const { return m_inFlight; }

private:
    bool m_busy = false;
    bool m_hasPending = false;
    uint64_t m_inFlight = 0;
    uint64_t m_pending = 0;
};
