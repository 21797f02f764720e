/*
 * Keeps one state for a control; the mouse events pass their condition to moveTo, whose true
 * result means the state was taken.
 */
#include "QButtonStateTracker.h"

bool QButtonStateTracker::moveTo(int state, bool enabled, bool when)
{
    if (!enabled) {
        m_state = Disabled;
        return false;
    }
    if (!when)
        return false;
    m_state = state;
    return true;
}

bool QButtonStateTracker::press(bool enabled)
{
    return moveTo(Pressed, enabled, m_state != Pressed);
}

bool QButtonStateTracker::release(bool enabled)
{
    // If an enter has already replaced Pressed with Hover, this changes nothing and returns false.
    return moveTo(Normal, enabled, m_state == Pressed);
}

bool QButtonStateTracker::enter(bool enabled)
{
    return moveTo(Hover, enabled, m_state != Hover);
}

bool QButtonStateTracker::leave(bool enabled)
{
    return moveTo(Normal, enabled, m_state == Hover);
}

void QButtonStateTracker::enabledChange(bool enabled)
{
    m_state = enabled ? Normal : Disabled;
}

int QButtonStateTracker::cell(bool overState) const
{
    if (m_state == Disabled && overState)
        return Pressed;
    // setState accepts any number, so out-of-range values fall back to the normal cell.
    if (m_state < Normal || m_state > Disabled)
        return Normal;
    return m_state;
}
