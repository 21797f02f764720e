#include "QYWNumberEdit.h"

#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace {

// One notch of a common mouse wheel.
constexpr int kNotch = 120;

// The digits as a number; digits too many for a long long count as the largest.
long long numberOf(const QString& digits)
{
    bool ok = false;
    const long long n = digits.toLongLong(&ok);
    if (ok)
        return n;
    const bool allDigits = !digits.isEmpty()
        && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); });
    return allDigits ? LLONG_MAX : 0;
}

} // namespace

QYWNumberEdit::QYWNumberEdit(QWidget* parent)
    : QYWLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(this, &QLineEdit::textEdited, this, &QYWNumberEdit::typed);
}

QYWNumberEdit::~QYWNumberEdit()
{
    if (m_typing)
        qApp->removeEventFilter(this);
}

void QYWNumberEdit::setRange(int minimum, int maximum)
{
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
}

void QYWNumberEdit::setPageStep(int steps)
{
    m_pageStep = steps;
}

int QYWNumberEdit::held(long long value) const
{
    return int(std::clamp<long long>(value, m_minimum, m_maximum));
}

void QYWNumberEdit::setValue(int value)
{
    m_value = value;
    // The answer to the user's own change: the typing stays in view until it ends.
    if (m_answering)
        return;
    setTyping(false);
    showValue();
}

void QYWNumberEdit::setTyping(bool typing)
{
    if (typing == m_typing)
        return;
    m_typing = typing;
    // Watched only while there is a typing to end: a box at rest costs the other widgets' events nothing.
    if (typing)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void QYWNumberEdit::showValue()
{
    const QString shown = QString::number(m_value);
    if (text() != shown)
        setText(shown);
}

void QYWNumberEdit::request(int value)
{
    const QScopedValueRollback<bool> answering(m_answering, true);
    emit sendValue(value);
}

void QYWNumberEdit::askTyped(int value)
{
    if (value == m_asked)
        return;
    m_asked = value;
    request(value);
}

void QYWNumberEdit::typed(const QString& text)
{
    QString digits = text;
    int zeros = 0;
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    const long long typedNumber = numberOf(digits);
    if (typedNumber > m_maximum)
        digits = QString::number(m_maximum);
    if (digits != text)
        setText(digits);
    if (!m_typing) {
        setTyping(true);
        m_asked = m_value;
    }
    // Below the range the typing is not yet a value anyone meant: it waits for more digits or the end.
    if (typedNumber >= m_minimum)
        askTyped(held(typedNumber));
}

void QYWNumberEdit::stepBy(int steps)
{
    const long long from = m_typing ? held(numberOf(text())) : m_value;
    setTyping(false);
    const int target = held(held(from) + (long long)steps);
    if (target != m_value)
        request(target);
    showValue();
}

void QYWNumberEdit::endTyping()
{
    if (!m_typing)
        return;
    // A number below the range is raised to it now; one in it was asked for as it was typed.
    askTyped(held(numberOf(text())));
    emit sendTypingEnded();
    setTyping(false);
    showValue();
}

void QYWNumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEnabled() && !isReadOnly()) {
        int steps = 0;
        switch (event->key()) {
        case Qt::Key_Up:
            steps = 1;
            break;
        case Qt::Key_Down:
            steps = -1;
            break;
        case Qt::Key_PageUp:
            steps = m_pageStep;
            break;
        case Qt::Key_PageDown:
            steps = -m_pageStep;
            break;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Ends the edit; the key goes on, as a spin box's does, to the window's default button.
            endTyping();
            break;
        default:
            break;
        }
        if (steps != 0) {
            stepBy(steps);
            event->accept();
            return;
        }
    }
    QYWLineEdit::keyPressEvent(event);
}

void QYWNumberEdit::wheelEvent(QWheelEvent* event)
{
    if (!isEnabled() || isReadOnly()) {
        event->ignore();
        return;
    }
    // A fine wheel (a touchpad) sends parts of a notch: they add up to steps.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / kNotch;
    m_wheelRest -= notches * kNotch;
    if (notches != 0)
        stepBy(notches);
    event->accept();
}

void QYWNumberEdit::focusOutEvent(QFocusEvent* event)
{
    QYWLineEdit::focusOutEvent(event);
    endTyping();
}

void QYWNumberEdit::hideEvent(QHideEvent* event)
{
    QYWLineEdit::hideEvent(event);
    // Another tab, or the window closing by a button that takes no focus: a number still waiting for more
    // digits is taken as it stands, as leaving the box takes it. A minimised window is no end.
    if (!event->spontaneous())
        endTyping();
}

bool QYWNumberEdit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_typing && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        && watched->isWidgetType()) {
        // A button that takes no focus leaves the focus here: its press ends the typing as leaving would,
        // before the click reads the value.
        auto* pressed = static_cast<QWidget*>(watched);
        if (pressed != this && !isAncestorOf(pressed) && pressed->window() == window())
            endTyping();
    }
    return QYWLineEdit::eventFilter(watched, event);
}
