#include "PlayPausePair.h"

#include <QAbstractButton>

PlayPausePair::PlayPausePair(QAbstractButton* play, QAbstractButton* pause)
    : m_play(play)
    , m_pause(pause)
{
}

void PlayPausePair::show(bool playing) const
{
    QAbstractButton* shown = playing ? m_pause : m_play;
    QAbstractButton* gone = playing ? m_play : m_pause;
    shown->show();
    // Hidden with the focus, a button would hand it on along the Tab chain, away from its place.
    if (gone->hasFocus())
        shown->setFocus(Qt::TabFocusReason);
    gone->hide();
}

void PlayPausePair::toggle() const
{
    (m_pause->isHidden() ? m_play : m_pause)->click();
}
