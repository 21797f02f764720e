/*
 * Holds one video surface in a black window and keeps it fitted to the last accepted picture size.
 * setVideoElementSize stores the size, takes the rectangle from MediaPictureFit and announces it;
 * switching between normal and full screen runs it again because the window's size has changed.
 * Frames go straight to the surface. Mouse events leave as signals, and clicks, double clicks and
 * full-screen moves also produce playback, mode and control signals.
 */
#include "QMediaElementWindow.h"

#include "MediaPictureFit.h"
#include "QYWVideoShowWidget.h"
#include "ui_QMediaElementWindow.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The band at the bottom of a full-screen window where the mouse brings the controls up.
const int kControlBand = 80;

} // namespace

QMediaElementWindow::QMediaElementWindow(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QMediaElementWindow)
{
    ui->setupUi(this);
    setPalette(QPalette(QColor(0, 0, 0)));
    setWindowFlags(Qt::FramelessWindowHint);
    setMouseTracking(true);
    ui->m_videoElement->setMouseTracking(true);
}

QMediaElementWindow::~QMediaElementWindow()
{
    delete ui;
}

QYWVideoShowWidget* QMediaElementWindow::videoElement() const
{
    return ui->m_videoElement;
}

void QMediaElementWindow::setVideoElementSize(int w, int h)
{
    // A zero height would be a divisor in fit(). Mode switches made before any size was accepted
    // also end here, with 0 x 0.
    if (w <= 0 || h <= 0)
        return;
    m_videoWidth = w;
    m_videoHeight = h;
    ui->m_videoElement->setGeometry(MediaPictureFit::fit(w, h, width(), height()));
    emit emitVideoElementSizeChange(ui->m_videoElement->geometry());
}

QRect QMediaElementWindow::getVideoElementRect() const
{
    return ui->m_videoElement->geometry();
}

void QMediaElementWindow::showImage(unsigned char* data, unsigned int w, unsigned int h, unsigned int lineSize)
{
    ui->m_videoElement->showImage(data, w, h, lineSize);
}

void QMediaElementWindow::showYUVImage(unsigned char** planes, int w, int h, int* lineSizes)
{
    ui->m_videoElement->showYUVImage(planes, w, h, lineSizes);
}

void QMediaElementWindow::setVideoElementUpdatesEnabled(bool enable)
{
    // The surface's own setUpdatesEnabled: repainting of the surface stays on.
    ui->m_videoElement->setUpdatesEnabled(enable);
}

void QMediaElementWindow::updateRepaint()
{
    ui->m_videoElement->repaint();
}

void QMediaElementWindow::showNormal()
{
    QWidget::showNormal();
    // QWidget's showNormal is not virtual, so a call through a QWidget pointer skips this refit.
    setVideoElementSize(m_videoWidth, m_videoHeight);
}

void QMediaElementWindow::showFullScreen()
{
    QWidget::showFullScreen();
    setVideoElementSize(m_videoWidth, m_videoHeight);
}

WId QMediaElementWindow::getVideoElementWid()
{
    return ui->m_videoElement->winId();
}

void QMediaElementWindow::setHiddenVideoElement(bool hidden)
{
    ui->m_videoElement->setHidden(hidden);
}

void QMediaElementWindow::resetOpenGl()
{
    ui->m_videoElement->reset();
}

void QMediaElementWindow::refresh()
{
}

void QMediaElementWindow::mousePressEvent(QMouseEvent* event)
{
    emit emitMousePressEvent(event);
    m_pressPosition = QCursor::pos();
}

void QMediaElementWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A double click brings two releases. With the pointer still, both emit emitPlayOrPause,
    // because the double-click handler leaves m_pressPosition alone.
    emit emitMouseReleaseEvent(event);
    // A click without a drag toggles playback.
    if (QCursor::pos() == m_pressPosition)
        emit emitPlayOrPause();
}

void QMediaElementWindow::mouseMoveEvent(QMouseEvent* event)
{
    emit emitMouseMoveEvent(event);
    if (isFullScreen()) {
        const int y = int(std::lround(event->localPos().y()));
        // Sent on each full-screen move, not only on a change: at height 1080, y = 1000 gives
        // false and 1001 gives true.
        emit emitShowBtn(y > height() - kControlBand);
    }
}

void QMediaElementWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    if (isFullScreen())
        QWidget::showNormal();
    else
        QWidget::showFullScreen();
    // Both branches call QWidget's own versions, so the refit and its signal happen once, before
    // emitFullScreen, which is sent on leaving full screen too.
    setVideoElementSize(m_videoWidth, m_videoHeight);
    emit emitFullScreen();
}

void QMediaElementWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0));
}
