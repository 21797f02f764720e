#include "QTimeEditSession.h"

#include "QTimeText.h"

bool QTimeEditSession::keep(unsigned long long microseconds)
{
    m_current = microseconds;
    m_last = QTimeText::IntConvertToTime(microseconds);
    // An answer to a keystroke leaves the text and cursor as the user has them, even when the owner keeps
    // another time (an end held to the start while the seconds are half typed): rewriting them would move
    // the cursor back and the next digit would land in the wrong section. Editing's end shows it.
    if (m_asking)
        return false;
    // Another writer's time (or the answer to a step) replaces whatever was being typed.
    m_edited = false;
    return m_last.isValid();
}

void QTimeEditSession::type(const QString& text, const QTime& minimum, const QTime& maximum, const Ask& ask)
{
    if (!m_edited) {
        m_edited = true;
        m_typedFrom = m_current;
    }
    const QTime time = QTimeText::parse(text);
    // Outside the range is a time on its way (00:00:1 on the way to 00:00:15 above a start of 5 s) or one
    // the owner would not keep: nothing is asked, and editing's end shows the time kept.
    m_taken = time.isValid() && QTimeText::clamp(time, minimum, maximum) == time;
    if (!m_taken)
        return;
    m_last = time;
    const bool was = m_asking;
    m_asking = true;
    ask(QTimeText::TimeConvertToInt(time));
    m_asking = was;
}

QTime QTimeEditSession::end(const Ask& ask)
{
    // Typing left on a text that is no time in the range undoes the times taken on its way (00:02:00 on
    // the way to 00:02:45 past the end of the source): the owner is asked for the time before it.
    const bool undo = m_edited && !m_taken && m_typedFrom != m_current;
    m_edited = false;
    if (undo)
        ask(m_typedFrom);
    // Whatever is left in the field, the field shows the time kept, and the steps go on from it.
    const QTime kept = QTimeText::IntConvertToTime(m_current);
    if (kept.isValid())
        m_last = kept;
    return kept;
}

void QTimeEditSession::step(const QTime& landed, const Ask& ask)
{
    // A step is a whole change: the text typed before it is not put back when editing ends.
    m_edited = false;
    m_last = landed;
    ask(QTimeText::TimeConvertToInt(landed));
}
