#pragma once

// The four looks of the kit's image controls and how mouse and enable changes move between them:
// a left press shows pressed, a release returns to normal (not hover), leaving keeps pressed, and a
// disabled control always shows disabled. Each event answers whether the control repaints at once.
class QButtonStateTracker
{
public:
    enum State
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    };

    int state() const { return m_state; }
    void setState(int state) { m_state = state; }

    bool press(bool enabled);
    bool release(bool enabled);
    bool enter(bool enabled);
    bool leave(bool enabled);
    void enabledChange(bool enabled);

    // The strip cell of the state; with the over-state flag a disabled control shows the pressed cell.
    int cell(bool overState) const;

private:
    bool moveTo(int state, bool enabled, bool when);

    int m_state = Normal;
};
