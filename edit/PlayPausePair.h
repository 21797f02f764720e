#pragma once

class QAbstractButton;

// The Play and Pause buttons of a player bar, which stand in one place: one shows at a time, Play while
// paused and Pause while playing. A key that pressed the shown one leaves the focus on the other.
class PlayPausePair
{
public:
    PlayPausePair(QAbstractButton* play, QAbstractButton* pause);

    void show(bool playing) const;
    // Presses whichever shows, as the mouse would (the window's Space).
    void toggle() const;

private:
    QAbstractButton* m_play;
    QAbstractButton* m_pause;
};
