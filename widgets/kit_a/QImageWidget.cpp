/*
 * Paints a widget's background from an image, or from a plain colour while no image is loaded.
 * Both image setters load into the same m_background, so they replace each other's picture. When
 * grabbing is enabled, a press arms the widget, mouse moves then carry it along, and a release
 * disarms it.
 */
#include "QImageWidget.h"

#include "QNineGridDraw.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

QString QImageWidget::s_strAppPath;

QImageWidget::QImageWidget(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
    // Filled once by the first widget built and shared by all later ones, so GetApplicationPath
    // has no path to give before that. The path ends in a slash, ready for a file name.
    if (s_strAppPath.isEmpty())
        s_strAppPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QImageWidget::~QImageWidget()
{
    delete m_backgroundColor;
}

bool QImageWidget::setBackgroundImage(const QString& path, bool resizable)
{
    if (!m_background.load(path))
        return false;
    // Reached only after a successful load, so a bad path neither refits nor repaints the widget.
    m_background.fit(*this, resizable);
    repaint();
    return true;
}

bool QImageWidget::SetImageBackgroud(const QString& path, bool fixed)
{
    if (!m_background.loadImage(path))
        return false;
    if (fixed)
        setFixedSize(m_background.logicalSize());
    return true;
}

void QImageWidget::setGridViewInfo(
    rectSize topLeft, rectSize topRight, rectSize bottomLeft, rectSize bottomRight)
{
    m_background.setCorners(topLeft, topRight, bottomLeft, bottomRight);
    repaint();
}

void QImageWidget::setBackgroundColor(int red, int green, int blue)
{
    delete m_backgroundColor;
    // No repaint is asked for here, so the colour appears with the next paint, and then only if no
    // image is loaded.
    m_backgroundColor = new QColor(red, green, blue, 255);
}

QString QImageWidget::GetApplicationPath()
{
    return s_strAppPath;
}

void QImageWidget::imageDrawRect(QPainter& painter, const QRect& rect, const QImage& image)
{
    // Only the size of the rectangle is passed on; paintEvent calls this with one that starts at
    // 0, 0.
    QNineGridDraw::drawThirds(painter, rect.size(), image);
}

void QImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        imageDrawRect(painter, QRect(0, 0, width(), height()), m_background.image());
    else if (m_backgroundColor)
        painter.fillRect(QRect(0, 0, width(), height()), *m_backgroundColor);
}

void QImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_grabEnable)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void QImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grabEnable && m_pressed) {
        move(event->globalPos());
        qDebug("%d %d %d", int(event->button()), event->globalPos().x(), event->globalPos().y());
    }
    QWidget::mouseMoveEvent(event);
}

void QImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared even when grabbing is off, so switching it off in the middle of a drag leaves no
    // press armed.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}
