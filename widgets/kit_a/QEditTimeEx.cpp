/*
 * Passes typed text and steps to one session object, which decides when the owner is asked through
 * emitTextEdited. The owner's answer returns through setCurrentTime, and that call writes the
 * field.
 */
#include "QEditTimeEx.h"

#include "QTimeText.h"

#include <QDebug>
#include <QWheelEvent>

QEditTimeEx::QEditTimeEx(QWidget* parent)
    : QYWTimeEdit(parent)
    , m_steps(this, lineEdit())
{
    setTextMargins(3, 0, 0, 0);
    // Typing only: steps are asked for by stepBy itself.
    connect(this, &QYWDateTimeEdit::emitTimeEdited, this, &QEditTimeEx::onTextEdited);
    connect(this, &QAbstractSpinBox::editingFinished, this, &QEditTimeEx::editingEnded);
}

void QEditTimeEx::setCurrentTime(unsigned long long microseconds)
{
    // The field is rewritten only when the session accepts the value, so a refused one leaves the
    // text being typed untouched.
    if (m_session.keep(microseconds))
        setTime(m_session.last());
}

unsigned long long QEditTimeEx::timeConvertToInt(const QTime& time) const
{
    return QTimeText::TimeConvertToInt(time);
}

void QEditTimeEx::onTextEdited(const QString& text)
{
    qDebug() << time() << "change---------timeTextEdited" << text;
    m_session.type(
        text, m_steps.low(), m_steps.high(), [this](unsigned long long t) { emit emitTextEdited(t); });
}

void QEditTimeEx::editingEnded()
{
    const QTime kept = m_session.end([this](unsigned long long t) { emit emitTextEdited(t); });
    // An invalid time means there is nothing to restore, and a field that already shows the kept
    // time is not written again.
    if (kept.isValid() && text() != kept.toString(displayFormat()))
        setTime(kept);
}

void QEditTimeEx::stepBy(int steps)
{
    // Kit B's own step reports through the typing signal; here a step is asked for once, as it landed.
    m_steps.step(steps, [this](const QTime& landed) {
        m_session.step(landed, [this](unsigned long long t) { emit emitTextEdited(t); });
    });
}

void QEditTimeEx::wheelEvent(QWheelEvent* event)
{
    // The stepper must see the event first, so that it is up to date when the base class handles
    // the wheel.
    m_steps.pointAt(event);
    QYWTimeEdit::wheelEvent(event);
}
