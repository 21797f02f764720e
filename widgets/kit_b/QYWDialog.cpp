/*
 * Joins the toolkit's dialog with the drawing base, which gets first say on each event. What it
 * does not consume goes to QWidget::event, which dispatches to the handlers below; most of these
 * run the toolkit's part and then the drawing base's.
 */
#include "QYWDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

QYWDialog::QYWDialog(QWidget* parent)
    : QDialog(parent)
    , QBaseDrawWidget(this, QBaseDrawWidget::TopLevel)
{
}

QYWDialog::~QYWDialog() = default;

void QYWDialog::setDialogButtons(QPushButton* ok, QAbstractButton* cancel)
{
    m_keys.setButtons(this, ok, cancel);
}

bool QYWDialog::event(QEvent* event)
{
    // A consumed event ends here, so none of the specific handlers sees it.
    if (QBaseDrawWidget::event(event))
        return true;
    return QWidget::event(event);
}

void QYWDialog::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    QBaseDrawWidget::mousePressEvent(event);
}

void QYWDialog::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    QBaseDrawWidget::mouseReleaseEvent(event);
}

void QYWDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The toolkit's default calls the virtual mousePressEvent, so a double click runs the press
    // handling of both bases before the double-click handling.
    QWidget::mouseDoubleClickEvent(event);
    QBaseDrawWidget::mouseDoubleClickEvent(event);
}

void QYWDialog::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    QBaseDrawWidget::mouseMoveEvent(event);
}

void QYWDialog::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    QBaseDrawWidget::focusOutEvent(event);
}

void QYWDialog::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QBaseDrawWidget::paintEvent(event);
}

void QYWDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    resetControlLocation();
}

void QYWDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Repeated on show as well as on resize, so the controls are in place even if no resize comes
    // before the dialog appears.
    resetControlLocation();
    m_keys.shown(this);
}

void QYWDialog::keyPressEvent(QKeyEvent* event)
{
    // Keys already handled must not go on: QDialog would answer Enter and Escape itself, with its
    // default button or by rejecting.
    if (!m_keys.keyPress(event))
        QDialog::keyPressEvent(event);
}
