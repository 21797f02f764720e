/*
 * Reports each step of a time editor as up or down once the new time is set, and passes on the
 * typing signals of its line edit.
 */
#include "QTimeEditEx.h"

#include <QLineEdit>
#include <QWheelEvent>

QTimeEditEx::QTimeEditEx(QWidget* parent)
    : QTimeEdit(parent)
    , m_steps(this, lineEdit())
{
    connect(lineEdit(), &QLineEdit::textEdited, this, &QTimeEditEx::emitTextEdited);
    connect(lineEdit(), &QLineEdit::textChanged, this, &QTimeEditEx::emitTextChanged);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &QTimeEditEx::emitTextFinish);
}

void QTimeEditEx::stepBy(int steps)
{
    // The direction comes from the steps asked for, so Up at the highest time still emits
    // emitStepUp.
    m_steps.step(steps, [this, steps](const QTime&) {
        if (steps > 0)
            emit emitStepUp();
        else
            emit emitStepDown();
    });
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
    m_steps.pointAt(event);
    QTimeEdit::wheelEvent(event);
}
