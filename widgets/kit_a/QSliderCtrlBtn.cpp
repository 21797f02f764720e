/*
 * Draws a slider thumb from a four-cell image strip and reports its drags through signals; it does
 * not move itself. A left press stores the cursor's offset within the thumb, and moves made while
 * m_tracker is in Pressed send that offset again. Hover, press and enabled changes go to
 * m_tracker, whose state selects the cell in paintEvent().
 */
#include "QSliderCtrlBtn.h"

#include "QSkinImage.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

QSliderCtrlBtn::QSliderCtrlBtn(QWidget* parent)
    : QPushButton(parent)
{
    // A thumb is dragged; its slider takes the keys (and shows the focus) when it is pressed.
    setFocusPolicy(Qt::NoFocus);
}

QSliderCtrlBtn::~QSliderCtrlBtn()
{
    delete m_strip;
}

bool QSliderCtrlBtn::setBtnImage(const QString& path)
{
    delete m_strip;
    m_strip = new QImage(QSkinImage::load(path));
    // Four cells side by side at ratio 2 give the division by 8: a 160 x 40 strip makes a 20 x 20
    // thumb. An unreadable file gives a 0 x 0 thumb, and paintEvent() then draws nothing.
    setFixedSize(m_strip->width() / 8, m_strip->height() / 2);
    update();
    return true;
}

void QSliderCtrlBtn::setStatePress()
{
    if (m_tracker.state() == QButtonStateTracker::Pressed)
        return;
    m_tracker.setState(QButtonStateTracker::Pressed);
    repaint();
}

void QSliderCtrlBtn::setStateNormal()
{
    m_tracker.setState(QButtonStateTracker::Normal);
    repaint();
}

void QSliderCtrlBtn::takeOffsets(QMouseEvent* event)
{
    // The cursor relative to the thumb's own corner: with the cursor at 510 and the thumb's left
    // edge at 500, the offset is 10.
    const QPoint global = event->screenPos().toPoint() - mapToGlobal(QPoint(0, 0));
    m_pressX = global.x();
    m_pressY = global.y();
}

void QSliderCtrlBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        takeOffsets(event);
        emit mouseDown(event, m_pressX);
        emit mouseDownY(event, m_pressY);
        if (m_tracker.press(isEnabled()))
            repaint();
    }
    QPushButton::mousePressEvent(event);
}

void QSliderCtrlBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        takeOffsets(event);
        // Sent before QPushButton's handler below, so a slider hears of the release ahead of any
        // clicked().
        emit mouseUp(event, m_pressX);
        emit mouseUpY(event, m_pressY);
        if (m_tracker.release(isEnabled()))
            repaint();
    }
    QPushButton::mouseReleaseEvent(event);
    // The thumb owns its drag: a release off the thumb must not reach the slider as a second release.
    if (event->button() == Qt::LeftButton)
        event->accept();
}

void QSliderCtrlBtn::mouseMoveEvent(QMouseEvent* event)
{
    // Only a drag that began with a left press on the thumb moves anything, always by that press's offset.
    if (m_tracker.state() != QButtonStateTracker::Pressed)
        return;
    emit mouseMove(event, m_pressX);
    emit mouseMoveY(event, m_pressY);
}

void QSliderCtrlBtn::enterEvent(QEvent* event)
{
    if (m_tracker.enter(isEnabled()))
        repaint();
    QPushButton::enterEvent(event);
}

void QSliderCtrlBtn::leaveEvent(QEvent* event)
{
    if (m_tracker.leave(isEnabled()))
        repaint();
    QPushButton::leaveEvent(event);
}

void QSliderCtrlBtn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_tracker.enabledChange(isEnabled());
        update();
    }
    QPushButton::changeEvent(event);
}

void QSliderCtrlBtn::paintEvent(QPaintEvent*)
{
    if (!m_strip || m_strip->isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int state = m_tracker.state();
    const int cellPixels = m_strip->width() / 4;
    // With a 160-pixel strip each cell is 40 wide, so state 2 starts at 80. A state outside 1 to 3
    // falls back to the first cell.
    const int sourceX = (state >= 1 && state <= 3 && cellPixels > 0) ? state * cellPixels : 0;
    const QRect source(sourceX, 0, width() * 2, height() * 2);
    painter.drawImage(QRect(0, 0, width(), height()), *m_strip, source);
}
