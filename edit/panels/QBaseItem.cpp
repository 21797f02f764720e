/*
 * Turns mouse input into one stored state and a set of signals, and fills the widget with that
 * state's colour. The press and hover handlers and setMouseState write the state, and painting
 * reads it back through stateColor. Where a press changes the state, it does so before its signal
 * goes out, so a slot that reads getMouseState sees the new one.
 */
#include "QBaseItem.h"

#include <QMouseEvent>
#include <QPainter>

QBaseItem::QBaseItem(QWidget* parent)
    : QWidget(parent)
    , m_colors { QColor(53, 53, 68), QColor(60, 60, 77), QColor(60, 60, 77), QColor(53, 53, 68) }
{
}

void QBaseItem::setBackgroundColor(const QColor& normal, const QColor& hover, const QColor& selected, const QColor& other)
{
    m_colors[0] = normal;
    m_colors[1] = hover;
    m_colors[2] = selected;
    m_colors[3] = other;
    update();
}

void QBaseItem::setBackgroundColor(const QColor& color)
{
    setBackgroundColor(color, color, color, color);
}

void QBaseItem::setMouseState(QMouseState state)
{
    m_state = state;
    update();
}

QColor QBaseItem::stateColor(int state) const
{
    // A value outside 0 to 2, such as 3 or -1, takes the fourth colour instead of indexing past
    // the array.
    return m_colors[state >= 0 && state <= 2 ? state : 3];
}

void QBaseItem::mousePressEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // Modifiers are compared as a whole: Shift means Shift alone.
    if (modifiers == Qt::ShiftModifier && button == Qt::LeftButton) {
        emit emitMouseShiftPress();
        return;
    }
    if (modifiers == Qt::ControlModifier && button == Qt::LeftButton) {
        m_state = m_state == Selected ? Normal : Selected;
        update();
        emit emitMouseCtrlPress();
        return;
    }
    if (button == Qt::LeftButton) {
        m_state = Selected;
        update();
        emit emitMousePress();
        return;
    }
    // A right press selects the tile first, then asks for the menu.
    if (m_state != Selected) {
        m_state = Selected;
        // repaint() draws at once, where update() waits for the event loop, so the selection is on
        // screen before the signals below run.
        repaint();
        emit emitMousePress();
    }
    emit emitShowTreeMenu();
}

void QBaseItem::mouseDoubleClickEvent(QMouseEvent*)
{
}

void QBaseItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    // A selected tile keeps its state under the pointer, and leaveEvent clears Hover alone, so a
    // selection survives the mouse passing over.
    if (m_state != Hover && m_state != Selected) {
        m_state = Hover;
        update();
    }
}

void QBaseItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_state == Hover) {
        m_state = Normal;
        update();
    }
}

void QBaseItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), stateColor(m_state));
}
