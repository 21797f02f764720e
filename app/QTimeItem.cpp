/*
 * Draws a segment's outline and turns presses on it into selection and menu signals. The mouse
 * state picks the outline colour; hovering switches between normal and hover, and a press makes it
 * selected. No handler here takes the selected state away again: that needs setMouseState from
 * outside.
 */
#include "QTimeItem.h"

#include "QBaseImageDraw.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

const QColor kSelectedOutline(244, 229, 137);
const QColor kOutline(74, 74, 74);

} // namespace

QTimeItem::QTimeItem(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    // The inside is never filled, so what lies behind the item shows within the outline.
    setAttribute(Qt::WA_TranslucentBackground);
}

void QTimeItem::setMouseState(QMouseState state)
{
    m_mouseState = state;
    update();
}

QPoint QTimeItem::getDragAreaPos() const
{
    // Two columns on each side are left to the edges, one when the item is narrower than 4 px: at
    // width 10 the area is columns 2 to 7.
    return width() >= 4 ? QPoint(2, 0) : QPoint(1, 0);
}

QSize QTimeItem::getDragAreaSize() const
{
    return width() >= 4 ? QSize(width() - 4, height()) : QSize(width() - 2, height());
}

void QTimeItem::selectByPress()
{
    // A right press on the selected item opens the menu without announcing the selection again; a
    // plain left press announces it each time.
    if (m_mouseState != MouseSelected) {
        m_mouseState = MouseSelected;
        emit emitMousePress();
    }
}

void QTimeItem::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A left press with Shift or Control held keeps the selection where it is.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    // Compares the whole modifier set, so Shift and Control held together take the plain branches
    // below.
    if (modifiers == Qt::ShiftModifier) {
        if (event->button() == Qt::RightButton) {
            selectByPress();
            update();
            emit emitShowTreeMenu();
        }
    } else if (modifiers == Qt::ControlModifier) {
        if (event->button() == Qt::RightButton) {
            selectByPress();
            emit emitShowTreeMenu();
        }
        update();
    } else if (event->button() == Qt::LeftButton) {
        m_mouseState = MouseSelected;
        emit emitMousePress();
        update();
    } else if (event->button() == Qt::RightButton) {
        selectByPress();
        update();
        emit emitShowTreeMenu();
    }
    // Never accepted: the band and the time line run their own press steps after this one.
    event->ignore();
}

void QTimeItem::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void QTimeItem::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void QTimeItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (m_mouseState == MouseNormal)
        setMouseState(MouseHover);
}

void QTimeItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_mouseState == MouseHover)
        setMouseState(MouseNormal);
}

void QTimeItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(m_mouseState == MouseSelected ? kSelectedOutline : kOutline, 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the 2 px pen, so the outline is not clipped at the border.
    painter.drawPath(QBaseImageDraw::GetRoundedRectanglePath(QRectF(1, 1, width() - 2, height() - 2), 3));
}

void QTimeItem::resizeEvent(QResizeEvent*) { }
