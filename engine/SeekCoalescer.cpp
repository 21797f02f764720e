/*
 * The first request marks the object busy; later ones overwrite a single waiting target, which
 * done() moves into flight without leaving the busy state in between.
 */
#include "SeekCoalescer.h"

bool SeekCoalescer::request(uint64_t target)
{
    if (m_busy) {
        m_pending = target;
        m_hasPending = true;
        return false;
    }
    m_busy = true;
    m_inFlight = target;
    return true;
}

bool SeekCoalescer::done(uint64_t& next)
{
    if (!m_hasPending) {
        m_busy = false;
        return false;
    }
    m_hasPending = false;
    m_inFlight = m_pending;
    next = m_pending;
    return true;
}

void SeekCoalescer::reset()
{
    m_busy = false;
    m_hasPending = false;
}
