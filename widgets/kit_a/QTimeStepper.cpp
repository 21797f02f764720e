#include "QTimeStepper.h"

#include "QTimeText.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QWheelEvent>

QTimeStepper::QTimeStepper(QDateTimeEdit* editor, QLineEdit* line)
    : m_editor(editor)
    , m_line(line)
{
}

void QTimeStepper::setLimits(const QTime& minimum, const QTime& maximum)
{
    m_low = minimum;
    m_high = (minimum.isValid() && maximum.isValid() && maximum < minimum) ? minimum : maximum;
}

void QTimeStepper::setLimits(unsigned long long minimum, unsigned long long maximum)
{
    // The editors hold one day; a longer range ends at its last millisecond.
    const QTime endOfDay(23, 59, 59, 999);
    const QTime low = QTimeText::IntConvertToTime(minimum);
    const QTime high = QTimeText::IntConvertToTime(maximum);
    setLimits(low.isValid() ? low : endOfDay, high.isValid() ? high : endOfDay);
}

void QTimeStepper::step(int steps, const std::function<void(const QTime& landed)>& landed)
{
    // The toolkit's own step stops at the top of a section (59 s and Up stays) and calls stepBy with no
    // step for a wheel turn below one notch.
    const QDateTimeEdit::Section section = m_editor->currentSection();
    const QTime to = QTimeText::step(m_editor->time(), section, steps, m_low, m_high);
    if (steps == 0 || !to.isValid())
        return;
    m_editor->setTime(to);
    landed(to);
    m_editor->setSelectedSection(section);
}

QAbstractSpinBox::StepEnabled QTimeStepper::enabled() const
{
    if (m_editor->isReadOnly()
        || !QTimeText::step(m_editor->time(), m_editor->currentSection(), 1, m_low, m_high).isValid())
        return QAbstractSpinBox::StepNone;
    return QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
}

void QTimeStepper::pointAt(const QWheelEvent* event)
{
    const QPoint at = m_line->mapFrom(m_editor, event->position().toPoint());
    if (m_line->rect().contains(at))
        m_line->setCursorPosition(m_line->cursorPositionAt(at));
}
