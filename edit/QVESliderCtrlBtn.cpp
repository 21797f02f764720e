/*
 * Turns mouse events on a handle into drag signals and picks the image cell to paint. A left press
 * stores the pointer's offset inside the handle and enters the pressed state; that state is what
 * lets moves through as signals, and release, disabling or setStateNormal ends it. The owner moves
 * the handle; nothing here does.
 */
#include "QVESliderCtrlBtn.h"

#include <FocusMark.h>
#include <QSkinImage.h>

#include <QMouseEvent>
#include <QPainter>

QVESliderCtrlBtn::QVESliderCtrlBtn(QWidget* parent)
    : QPushButton(parent)
{
    // Keeps keyboard focus off the handle, so a click or Tab never takes the keys away from the
    // slider.
    setFocusPolicy(Qt::NoFocus);
}

QVESliderCtrlBtn::~QVESliderCtrlBtn() = default;

bool QVESliderCtrlBtn::setBtnImage(const QString& path)
{
    m_image = QSkinImage::load(path);
    // Four cells at ratio 2 make 8 across: a 128 x 40 strip gives a 16 x 20 button.
    setFixedSize(m_image.width() / 8, m_image.height() / 2);
    update();
    return true;
}

// Unlike changeState it repaints even when already normal. Called during a drag, it stops further
// move signals.
void QVESliderCtrlBtn::setStateNormal()
{
    m_state = StateNormal;
    repaint();
}

void QVESliderCtrlBtn::changeState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    repaint();
}

void QVESliderCtrlBtn::storeOffsets(QMouseEvent* event)
{
    // Moves don't call this, so a drag keeps reporting the offset of its press: pointer at 510 and
    // handle at 500 give 10 throughout.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_offsetX = event->globalX() - topLeft.x();
    m_offsetY = event->globalY() - topLeft.y();
}

void QVESliderCtrlBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        storeOffsets(event);
        // Slots run before the state becomes pressed, and the event pointer is valid only during
        // the call, so connections must be direct.
        emit mouseDown(event, m_offsetX);
        emit mouseDownY(event, m_offsetY);
        changeState(isEnabled() ? StatePressed : StateDisabled);
    }
    QPushButton::mousePressEvent(event);
}

void QVESliderCtrlBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        storeOffsets(event);
        emit mouseUp(event, m_offsetX);
        emit mouseUpY(event, m_offsetY);
        if (!isEnabled())
            changeState(StateDisabled);
        else if (m_state == StatePressed)
            changeState(StateNormal);
    }
    QPushButton::mouseReleaseEvent(event);
    // A drag ends here even when the pointer ran ahead of the handle: the slider must not take the
    // release for one of its own.
    if (event->button() == Qt::LeftButton)
        event->accept();
}

void QVESliderCtrlBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (m_state == StatePressed) {
        emit mouseMove(event, m_offsetX);
        emit mouseMoveY(event, m_offsetY);
    }
    QPushButton::mouseMoveEvent(event);
}

void QVESliderCtrlBtn::enterEvent(QEvent* event)
{
    changeState(isEnabled() ? StateHover : StateDisabled);
    QPushButton::enterEvent(event);
}

void QVESliderCtrlBtn::leaveEvent(QEvent* event)
{
    // A pressed handle stays pressed when the pointer leaves it, so the drag goes on.
    if (!isEnabled())
        changeState(StateDisabled);
    else if (m_state == StateHover)
        changeState(StateNormal);
    QPushButton::leaveEvent(event);
}

void QVESliderCtrlBtn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        changeState(isEnabled() ? StateNormal : StateDisabled);
    QPushButton::changeEvent(event);
}

void QVESliderCtrlBtn::paintEvent(QPaintEvent*)
{
    // The base class paint is never called, so without an image nothing is drawn, not even a plain
    // push button.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Counted in image pixels, twice the button's width: in a 128 wide strip a cell is 32, and the
    // pressed state (2) starts at 64.
    const int cellPixels = m_image.width() / 4;
    if (cellPixels < 1 || m_state < StateNormal || m_state > StateDisabled) {
        painter.drawImage(QPointF(0, 0), m_image);
        FocusMark::paint(painter, this, 3);
        return;
    }
    const QRectF source(m_state * cellPixels, 0, cellPixels, m_image.height());
    painter.drawImage(QPointF(0, 0), m_image, source);
    // The handle the slider's keys move, while the slider holds the focus.
    FocusMark::paint(painter, this, 3);
}
