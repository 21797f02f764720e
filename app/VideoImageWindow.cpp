/*
 * Places the video surface inside a black window and turns mouse input into signals. setVideoSize
 * and setVideoScale both go through fitSurface, which takes the surface's geometry from fitRect;
 * entering or leaving full screen fits it again from the stored size. Pictures go straight to the
 * surface without a fit, so their size has to be given separately.
 */
#include "VideoImageWindow.h"

#include "ui_VideoImageWindow.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cmath>

VideoImageWindow::VideoImageWindow(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_VideoImageWindow)
{
    ui->setupUi(this);
    ui->m_ImageWidget->setUpdatesEnabled(false);
    setPalette(QPalette(QColor(0, 0, 0)));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Moves are wanted with no button held, over the surface as well as beside it, so both widgets
    // need tracking.
    setAttribute(Qt::WA_MouseTracking);
    ui->m_ImageWidget->setAttribute(Qt::WA_MouseTracking);
}

VideoImageWindow::~VideoImageWindow()
{
    delete ui;
}

QYWVideoShowWidget* VideoImageWindow::surface() const
{
    return ui->m_ImageWidget;
}

QRect VideoImageWindow::fitRect(int w, int h, int windowWidth, int windowHeight)
{
    const float r = float(double(w) / double(h));
    const float R = float(double(windowWidth) / double(windowHeight));
    int width = w;
    int height = h;
    // A picture wider in shape than the window takes its full width, otherwise its full height:
    // 1920 x 1080 in 800 x 800 becomes 800 x 450 at (0, 175).
    if (r > R) {
        width = windowWidth;
        height = int(double(h * windowWidth) / double(w));
    } else if (r <= R) {
        height = windowHeight;
        width = int(double(w * windowHeight) / double(h));
    }
    return QRect((windowWidth - width) / 2, (windowHeight - height) / 2, width, height);
}

void VideoImageWindow::fitSurface(int w, int h)
{
    ui->m_ImageWidget->setGeometry(fitRect(w, h, width(), height()));
}

void VideoImageWindow::setVideoSize(int w, int h)
{
    // Keeps zero out of fitRect's divisions, and makes the refit after a window change do nothing
    // while no size is stored.
    if (w < 1 || h < 1)
        return;
    m_videoWidth = w;
    m_videoHeight = h;
    fitSurface(w, h);
}

void VideoImageWindow::setVideoScale(int w, int h)
{
    if (w < 1 || h < 1)
        return;
    m_scaleWidth = w;
    m_scaleHeight = h;
    // With the stored size cleared, showNormal and showFullScreen leave the surface as fitted here
    // until setVideoSize gets a size again.
    m_videoWidth = 0;
    m_videoHeight = 0;
    fitSurface(w, h);
}

void VideoImageWindow::showImage(unsigned char* data, unsigned int w, unsigned int h, unsigned int lineSize)
{
    ui->m_ImageWidget->showImage(data, w, h, lineSize);
}

void VideoImageWindow::showYUVImage(unsigned char** planes, int w, int h, int* lineSizes)
{
    ui->m_ImageWidget->showYUVImage(planes, w, h, lineSizes);
}

void VideoImageWindow::resetOpenGl()
{
    ui->m_ImageWidget->reset();
    // A window kept for a new source shows black until its first picture, as a new one would.
    ui->m_ImageWidget->update();
}

WId VideoImageWindow::getWId()
{
    return ui->m_ImageWidget->winId();
}

QRect VideoImageWindow::getVideoRect() const
{
    return ui->m_ImageWidget->geometry();
}

// Hides QWidget's function, which is not virtual: a call through a QWidget pointer does not fit
// the surface again.
void VideoImageWindow::showNormal()
{
    QWidget::showNormal();
    setVideoSize(m_videoWidth, m_videoHeight);
}

void VideoImageWindow::showFullScreen()
{
    QWidget::showFullScreen();
    setVideoSize(m_videoWidth, m_videoHeight);
}

void VideoImageWindow::refresh()
{
    ui->m_ImageWidget->repaint();
}

void VideoImageWindow::ShowImageBorder(bool) { }

void VideoImageWindow::SetImgBorderRect(const QRect& rect)
{
    m_borderRect = rect;
    update();
}

void VideoImageWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0));
}

// Qt sends press, release, double click, release: with the pointer still, emitPlayOrPause goes out
// twice, the second release also being compared with the first press.
void VideoImageWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    setVideoSize(m_videoWidth, m_videoHeight);
    emit emitFullScreen();
}

void VideoImageWindow::mousePressEvent(QMouseEvent* event)
{
    emit emitMouseDown(event);
    // Screen coordinates, so a drag that moves the window along still counts as movement.
    m_pressPos = QCursor::pos();
}

void VideoImageWindow::mouseReleaseEvent(QMouseEvent* event)
{
    emit emitMouseUp(event);
    // A click without movement (or a drag back to the same place) toggles playback.
    if (QCursor::pos() == m_pressPos)
        emit emitPlayOrPause();
}

// In a full-screen window 1080 high, the flag is true from row 1001 down.
void VideoImageWindow::mouseMoveEvent(QMouseEvent* event)
{
    emit emitMouseMove(event);
    // In full screen the transport strip belongs near the bottom edge: the flag says the pointer is there.
    if (isFullScreen())
        emit emitShowBtn(int(std::lround(event->localPos().y())) > height() - 80);
}

void VideoImageWindow::enterEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void VideoImageWindow::leaveEvent(QEvent*)
{
    emit emitMouseLeave();
}
