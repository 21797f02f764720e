/*
 * Keeps a row's mouse state in step with the pointer and presses, and turns presses into signals.
 * Hovering only swaps normal and over, so a selected row stays selected as the pointer comes and
 * goes. Presses split on the keyboard modifiers and the button, and painting reads nothing but the
 * stored state.
 */
#include "CListItemWgt.h"

#include <QColor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

CListItemWgt::CListItemWgt(QWidget* parent)
    : QWidget(parent)
{
}

void CListItemWgt::setMouseState(QConvertMouseState state)
{
    m_mouseState = state;
    repaint();
}

QColor CListItemWgt::backgroundColor(QConvertMouseState state)
{
    switch (state) {
    case MouseOver:
        return QColor(126, 126, 126);
    case MouseSelected:
        return QColor(92, 92, 92);
    default:
        return QColor(51, 51, 51);
    }
}

void CListItemWgt::select()
{
    // An already selected row stays silent, so a right press on it opens the menu without
    // reporting a new selection.
    if (m_mouseState == MouseSelected)
        return;
    m_mouseState = MouseSelected;
    repaint();
    emit emitMousePress();
}

void CListItemWgt::mousePressEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    const Qt::MouseButton button = event->button();
    // Modifiers are compared for equality, so Ctrl and Shift held together match neither branch
    // and count as a plain press.
    if (modifiers == Qt::ShiftModifier) {
        if (button == Qt::LeftButton) {
            emit emitMouseShiftPress();
        } else if (button == Qt::RightButton) {
            select();
            emit emitshowTreeMenu();
        }
    } else if (modifiers == Qt::ControlModifier) {
        if (button == Qt::LeftButton) {
            // Toggled before the signal, so a slot that reads getMouseState() sees the new state:
            // a selected row already reports normal.
            m_mouseState = m_mouseState == MouseSelected ? MouseNormal : MouseSelected;
            emit emitMouseCtrlPress();
            repaint();
        } else if (button == Qt::RightButton) {
            select();
            emit emitshowTreeMenu();
            repaint();
        } else {
            repaint();
        }
    } else if (button == Qt::LeftButton) {
        // A press on the selected row still reports, so the list can re-select from code.
        m_mouseState = MouseSelected;
        emit emitMousePress();
        repaint();
    } else if (button == Qt::RightButton) {
        select();
        emit emitshowTreeMenu();
    }
}

// QWidget's own handler forwards to mousePressEvent(), which would toggle a Ctrl double click
// twice.
void CListItemWgt::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double click is not a second press of the row.
}

void CListItemWgt::enterEvent(QEvent*)
{
    if (m_mouseState == MouseNormal) {
        m_mouseState = MouseOver;
        repaint();
    }
}

void CListItemWgt::leaveEvent(QEvent*)
{
    if (m_mouseState == MouseOver) {
        m_mouseState = MouseNormal;
        repaint();
    }
}

void CListItemWgt::paintBackground()
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor(m_mouseState));
}

void CListItemWgt::paintEvent(QPaintEvent*)
{
    paintBackground();
}
