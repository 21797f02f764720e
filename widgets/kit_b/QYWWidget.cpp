/*
 * Joins a plain QWidget with the drawing base by handing it the widget's events. In the specific
 * handlers QWidget runs first, so the base has the last word on whether the event is accepted.
 */
#include "QYWWidget.h"

#include <QEvent>
#include <QMouseEvent>

QYWWidget::QYWWidget(QWidget* parent)
    : QWidget(parent)
    , QBaseDrawWidget(this, QBaseDrawWidget::Embedded)
{
}

QYWWidget::~QYWWidget() = default;

bool QYWWidget::event(QEvent* event)
{
    // The base comes first here: when it returns true, QWidget::event() is skipped and none of the
    // handlers below run for that event.
    if (QBaseDrawWidget::event(event))
        return true;
    return QWidget::event(event);
}

void QYWWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    QBaseDrawWidget::mousePressEvent(event);
}

void QYWWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    QBaseDrawWidget::mouseReleaseEvent(event);
}

void QYWWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QWidget's default calls the virtual mousePressEvent(), so the base gets a press before the
    // double click.
    QWidget::mouseDoubleClickEvent(event);
    QBaseDrawWidget::mouseDoubleClickEvent(event);
}

void QYWWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    QBaseDrawWidget::mouseMoveEvent(event);
}

void QYWWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    QBaseDrawWidget::focusOutEvent(event);
}

void QYWWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QBaseDrawWidget::paintEvent(event);
}

void QYWWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resetControlLocation();
}

void QYWWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    resetControlLocation();
}
