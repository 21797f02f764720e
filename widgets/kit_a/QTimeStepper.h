#pragma once

#include <QAbstractSpinBox>
#include <QTime>

#include <functional>

class QDateTimeEdit;
class QLineEdit;
class QWheelEvent;

// The steps of the kit's time editors, whatever each does with a step once it has landed. Every road of a
// step ends in the editor's stepBy, which hands it here: the arrow keys, Page Up and Page Down, the arrow
// buttons, the wheel (which first puts the cursor on the section under the pointer). A step moves the
// editor's time by units of the section under the cursor, carrying into the next section as a clock does,
// and stops at the limits; the section stepped stays picked, also when the owner's answer rewrote the
// time. The limits are the stepper's, not the toolkit's range: the toolkit refuses a keystroke that leaves
// a section outside its range (typing 00:00:15 over 00:01:00 above a minimum of 5 s passes through
// 00:00:00), so its range spans the day and the limits hold only the steps.
class QTimeStepper
{
public:
    QTimeStepper(QDateTimeEdit* editor, QLineEdit* line);

    // The times a step may reach; an invalid bound does not limit, a maximum below the minimum is the
    // minimum.
    void setLimits(const QTime& minimum, const QTime& maximum);
    // The same in microseconds; a bound past the day is the day's last millisecond.
    void setLimits(unsigned long long minimum, unsigned long long maximum);
    QTime low() const { return m_low; }
    QTime high() const { return m_high; }

    // Moves the editor by steps and tells where it landed; a step of nothing (a wheel turn below one
    // notch) or one that cannot be taken tells nothing.
    void step(int steps, const std::function<void(const QTime& landed)>& landed);
    // Every step is taken, at a limit too (it asks for the time kept there); none in a read-only editor
    // or a section that is no part of the time.
    QAbstractSpinBox::StepEnabled enabled() const;
    // Before the toolkit's own handling of a wheel event: the wheel steps the section under the pointer,
    // as a click there picks it; the toolkit's own would step the section picked last.
    void pointAt(const QWheelEvent* event);

private:
    QDateTimeEdit* m_editor;
    QLineEdit* m_line;
    QTime m_low { 0, 0 };
    QTime m_high { 23, 59, 59, 999 };
};
