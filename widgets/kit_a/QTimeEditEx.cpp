#include "QTimeEditEx.h"

#include "QTimeText.h"

#include <QLineEdit>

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
    QTimeEdit::stepBy(steps);
    const QTime held = QTimeText::clamp(time(), m_low, m_high);
    if (held != time())
        setTime(held);
}

void QTimeEditEx::stepUp()
{
    QAbstractSpinBox::stepUp();
    emit emitStepUp();
}

void QTimeEditEx::stepDown()
{
    QAbstractSpinBox::stepDown();
    emit emitStepDown();
}
