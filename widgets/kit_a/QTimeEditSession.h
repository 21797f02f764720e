#pragma once

#include <QString>
#include <QTime>

#include <functional>

// What one of the kit's time editors keeps between the user and the editor's owner, apart from any
// widget. The owner keeps the time, in microseconds: the editor asks it for another and shows a new one
// only when the owner answers with keep(). Typing is never held to the range: a keystroke that leaves a
// whole time inside the range asks for it (a player can follow), any other text (a section half typed, a
// time outside the range) asks nothing, and the owner's answers to keystrokes leave the user's text alone
// until editing ends, which shows the time kept. Typing that ends on a text that was not taken asks
// again for the time from before it, so that nothing typed on the way stays. A step asks once, for the
// time it landed on, and the owner's answer shows at once.
class QTimeEditSession
{
public:
    explicit QTimeEditSession(const QTime& last = QTime())
        : m_last(last)
    {
    }

    // The owner's time. True when the field is to show last() now: not while a keystroke's time is being
    // asked for (the text and the cursor stay the user's), nor for a time of 24 h or more.
    bool keep(unsigned long long microseconds);
    unsigned long long current() const { return m_current; }
    // The time last kept, typed or stepped to.
    QTime last() const { return m_last; }

    // How the editor asks its owner for a time.
    using Ask = std::function<void(unsigned long long microseconds)>;

    // A keystroke left text in the field; an invalid bound of the range does not limit. A whole time
    // inside the range is asked for; the owner's answer then leaves the text alone.
    void type(const QString& text, const QTime& minimum, const QTime& maximum, const Ask& ask);
    // Editing ended (Enter, the focus leaving). Typing that ended on a text that was not taken, after
    // times were taken on its way, asks for the time from before it. Returns the time the field is to
    // show, the one kept; invalid when the field cannot show it.
    QTime end(const Ask& ask);
    // A step landed the field on a time: it is asked for, and any typing before it is over.
    void step(const QTime& landed, const Ask& ask);
    // The owner did not take the time just asked for: typed, it counts as a text outside the range, and
    // editing's end asks for the time from before the typing.
    void refuse() { m_taken = false; }

private:
    unsigned long long m_current = 0;
    QTime m_last;
    // True while a keystroke's time is asked for.
    bool m_asking = false;
    // Typing since editing last ended: the time kept when it began, and whether the text last typed was
    // a time taken.
    bool m_edited = false;
    bool m_taken = false;
    unsigned long long m_typedFrom = 0;
};
