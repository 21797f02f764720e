#include "QTimeEditEx.h"

#include "QTimeText.h"

#include <QLineEdit>
#include <QWheelEvent>

QTimeEditEx::QTimeEditEx(QWidget* parent)
    : QTimeEdit(parent)
    , m_low(minimumTime())
    , m_high(maximumTime())
{
    connect(lineEdit(), &QLineEdit::textEdited, this, &QTimeEditEx::emitTextEdited);
    connect(lineEdit(), &QLineEdit::textChanged, this, &QTimeEditEx::emitTextChanged);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &QTimeEditEx::emitTextFinish);
}

void QTimeEditEx::setLimits(const QTime& minimum, const QTime& maximum)
{
    // A maximum below the minimum is the minimum, as the toolkit takes a range.
    m_low = minimum;
    m_high = (minimum.isValid() && maximum.isValid() && maximum < minimum) ? minimum : maximum;
}

void QTimeEditEx::stepBy(int steps)
{
    // The toolkit's own step stops at the top of a section (59 s and Up stays) and calls this with no
    // step for a wheel turn below one notch.
    const Section section = currentSection();
    const QTime landed = QTimeText::step(time(), section, steps, m_low, m_high);
    if (steps == 0 || !landed.isValid())
        return;
    setTime(landed);
    if (steps > 0)
        emit emitStepUp();
    else
        emit emitStepDown();
    // The section stepped stays picked, as after the toolkit's own step, also when the owner's answer
    // rewrote the time.
    setSelectedSection(section);
}

QAbstractSpinBox::StepEnabled QTimeEditEx::stepEnabled() const
{
    // Every step is taken, at a limit too (it asks for the time kept there); the toolkit's own rule
    // refused one at the top of a section, which here carries into the next.
    if (isReadOnly() || !QTimeText::step(time(), currentSection(), 1, m_low, m_high).isValid())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void QTimeEditEx::stepUp()
{
    stepBy(1);
}

void QTimeEditEx::stepDown()
{
    stepBy(-1);
}

void QTimeEditEx::wheelEvent(QWheelEvent* event)
{
    // The wheel steps the section under the pointer, as a click there picks it; the toolkit's own would
    // step the section picked last, the hours of a field never clicked.
    QLineEdit* line = lineEdit();
    const QPoint at = line->mapFrom(this, event->position().toPoint());
    if (line->rect().contains(at))
        line->setCursorPosition(line->cursorPositionAt(at));
    QTimeEdit::wheelEvent(event);
}
