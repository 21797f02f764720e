#include "QEditTimeEx.h"

#include "QTimeText.h"

#include <QDebug>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

QEditTimeEx::QEditTimeEx(QWidget* parent)
    : QYWTimeEdit(parent)
{
    setTextMargins(3, 0, 0, 0);
    // Typing only: steps are asked for by stepBy itself.
    connect(this, &QYWDateTimeEdit::emitTimeEdited, this, &QEditTimeEx::onTextEdited);
    connect(this, &QAbstractSpinBox::editingFinished, this, &QEditTimeEx::editingEnded);
}

void QEditTimeEx::setCurrentTime(unsigned long long microseconds)
{
    if (m_session.keep(microseconds))
        setTime(m_session.last());
}

unsigned long long QEditTimeEx::timeConvertToInt(const QTime& time) const
{
    return QTimeText::TimeConvertToInt(time);
}

void QEditTimeEx::setTimeRange(unsigned long long minimum, unsigned long long maximum)
{
    const QTime endOfDay(23, 59, 59, 999);
    const QTime low = QTimeText::IntConvertToTime(minimum);
    const QTime high = QTimeText::IntConvertToTime(maximum);
    m_low = low.isValid() ? low : endOfDay;
    m_high = high.isValid() ? std::max(high, m_low) : endOfDay;
}

void QEditTimeEx::onTextEdited(const QString& text)
{
    qDebug() << time() << "change---------timeTextEdited" << text;
    m_session.type(text, m_low, m_high, [this](unsigned long long t) { emit emitTextEdited(t); });
}

void QEditTimeEx::editingEnded()
{
    const QTime kept = m_session.end([this](unsigned long long t) { emit emitTextEdited(t); });
    if (kept.isValid() && text() != kept.toString(displayFormat()))
        setTime(kept);
}

void QEditTimeEx::stepBy(int steps)
{
    // Kit B's own step reports through the typing signal; here a step is asked for once, as it landed.
    const Section section = currentSection();
    const QTime landed = QTimeText::step(time(), section, steps, m_low, m_high);
    if (steps == 0 || !landed.isValid())
        return;
    setTime(landed);
    m_session.step(landed, [this](unsigned long long t) { emit emitTextEdited(t); });
    setSelectedSection(section);
}

QAbstractSpinBox::StepEnabled QEditTimeEx::stepEnabled() const
{
    if (isReadOnly() || !QTimeText::step(time(), currentSection(), 1, m_low, m_high).isValid())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void QEditTimeEx::wheelEvent(QWheelEvent* event)
{
    // The wheel steps the section under the pointer, as a click there picks it; the toolkit's own would
    // step the section picked last, the hours of a field never clicked.
    QLineEdit* line = lineEdit();
    const QPoint at = line->mapFrom(this, event->position().toPoint());
    if (line->rect().contains(at))
        line->setCursorPosition(line->cursorPositionAt(at));
    QYWTimeEdit::wheelEvent(event);
}
