/*
 * Joins the toolkit's main window with the drawing base. Each event is offered to the drawing base
 * first and reaches QMainWindow only if not consumed; the mouse, focus and paint handlers then run
 * the toolkit's part followed by the drawing base's.
 */
#include "QYWMainWindow.h"

#include <QEvent>
#include <QMouseEvent>

QYWMainWindow::QYWMainWindow(QWidget* parent)
    : QMainWindow(parent)
    , QBaseDrawWidget(this, QBaseDrawWidget::TopLevel)
{
}

QYWMainWindow::~QYWMainWindow() = default;

bool QYWMainWindow::event(QEvent* event)
{
    if (QBaseDrawWidget::event(event))
        return true;
    // Goes to QMainWindow, not QWidget, because the main window handles events such as status tips
    // and tool bar toggling there.
    return QMainWindow::event(event);
}

void QYWMainWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    QBaseDrawWidget::mousePressEvent(event);
}

void QYWMainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    QBaseDrawWidget::mouseReleaseEvent(event);
}

void QYWMainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // By default this calls the virtual mousePressEvent, so a double click also passes through the
    // press handling above.
    QWidget::mouseDoubleClickEvent(event);
    QBaseDrawWidget::mouseDoubleClickEvent(event);
}

void QYWMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    QBaseDrawWidget::mouseMoveEvent(event);
}

void QYWMainWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    QBaseDrawWidget::focusOutEvent(event);
}

void QYWMainWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QBaseDrawWidget::paintEvent(event);
}

void QYWMainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resetControlLocation();
}

void QYWMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Also done on show, without relying on an earlier resize.
    resetControlLocation();
}
