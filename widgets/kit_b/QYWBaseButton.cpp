/*
 * Joins a QPushButton with a drawing mixin by passing the widget events to both. The mixin's
 * answer to a mouse press, release or move decides whether the matching signal goes out, while the
 * Qt base class keeps handling the click itself. Painting goes to one side only, chosen by
 * isCustomDraw.
 */
#include "QYWBaseButton.h"

#include <QMouseEvent>

QYWBaseButton::QYWBaseButton(QWidget* parent)
    : QPushButton(parent)
    , QYWBaseButtonDraw(this)
{
    // Tab reaches the button, a click does not leave the focus on it: Space and Enter then act on the
    // control the user last chose from the keyboard, which shows the mark, never on the button just clicked.
    setFocusPolicy(Qt::TabFocus);
}

QYWBaseButton::~QYWBaseButton() = default;

void QYWBaseButton::seedClick()
{
    // Runs Qt's click sequence without mouse events, so mouseDown and mouseRelease stay silent; a
    // disabled button ignores it.
    click();
}

void QYWBaseButton::addItemCount()
{
    // The qualifier is needed: a bare call would find this method again and recurse without end.
    QYWBaseButtonDraw::addItemCount();
}

void QYWBaseButton::mousePressEvent(QMouseEvent* event)
{
    if (QYWBaseButtonDraw::mousePressEvent(event))
        emit mouseDown(event, getMouseMapValue());
    QAbstractButton::mousePressEvent(event);
}

void QYWBaseButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The signal goes out before Qt emits clicked. A directly connected slot must not delete the
    // button, which is still used below.
    if (QYWBaseButtonDraw::mouseReleaseEvent(event))
        emit mouseRelease(event, getMouseMapValue());
    QAbstractButton::mouseReleaseEvent(event);
}

void QYWBaseButton::mouseMoveEvent(QMouseEvent* event)
{
    // Unlike press and release, Qt goes first here, so its pressed state is up to date when
    // mouseMove is emitted.
    QAbstractButton::mouseMoveEvent(event);
    if (QYWBaseButtonDraw::mouseMoveEvent(event))
        emit mouseMove(event, getMouseMapValue());
}

void QYWBaseButton::enterEvent(QEvent* event)
{
    QYWBaseButtonDraw::enterEvent(event);
    emit mouseEnter(event);
    QWidget::enterEvent(event);
    if (getEnterIsChangeMouse())
        setCursor(Qt::ArrowCursor);
}

void QYWBaseButton::leaveEvent(QEvent* event)
{
    QYWBaseButtonDraw::leaveEvent(event);
    emit mouseLeave(event);
    QWidget::leaveEvent(event);
}

void QYWBaseButton::changeEvent(QEvent* event)
{
    QYWBaseButtonDraw::changeEvent(event);
    QAbstractButton::changeEvent(event);
}

void QYWBaseButton::paintEvent(QPaintEvent* event)
{
    if (isCustomDraw())
        QYWBaseButtonDraw::paintEvent(event);
    else
        QPushButton::paintEvent(event);
}

void QYWBaseButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    QYWBaseButtonDraw::focusInEvent(event);
}

void QYWBaseButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    QYWBaseButtonDraw::focusOutEvent(event);
}

void QYWBaseButton::timerEvent(QTimerEvent* event)
{
    // Both sides see every tick, as QAbstractButton runs timers of its own, for auto-repeat among
    // others.
    QAbstractButton::timerEvent(event);
    QYWBaseButtonDraw::timerEvent(event);
}
