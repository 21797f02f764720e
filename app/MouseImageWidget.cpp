/*
 * Shows either a background picture or a video thumbnail, and tracks the mouse as a state: 0
 * outside, 1 over the widget, 2 while the left button is held. setAllImage supplies the pictures
 * and fixes the size; paintEvent then draws from them, asking cropRect which part of the thumbnail
 * to take. The two pixmaps belong to this widget and are replaced or freed together, while the
 * thumbnail is held by value.
 */
#include "MouseImageWidget.h"

#include "QSkinImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

MouseImageWidget::MouseImageWidget(QWidget* parent)
    : QWidget(parent)
{
}

MouseImageWidget::~MouseImageWidget()
{
    delete m_background;
    delete m_statePixmap;
}

void MouseImageWidget::setAllImage(const QString& background, QImage* video, const QString& state)
{
    delete m_background;
    delete m_statePixmap;
    // Shared with every other row that shows the same picture.
    m_background = new QPixmap(QSkinImage::loadPixmap(background));
    m_statePixmap = new QPixmap(QSkinImage::loadPixmap(state));
    // A null video empties the image, which makes paintEvent fall back to the background.
    m_videoImage = video ? *video : QImage();
    // The pictures hold two pixels per widget unit: a 120 x 80 background gives a 60 x 40 widget.
    resize(m_background->width() / 2, m_background->height() / 2);
}

QRect MouseImageWidget::cropRect(int iw, int ih, int w, int h)
{
    if (iw <= 0 || ih <= 0 || w <= 0 || h <= 0)
        return QRect();
    // 64-bit products: a large thumbnail times a wide frame must not overflow.
    if (qint64(ih) * w > qint64(iw) * h) {
        // Image too tall for the frame: keep the full width and cut top and bottom equally. 100 x
        // 100 into 160 x 90 gives a band of 100 * 90 / 160 = 56 rows, starting at row 22.
        const int band = int(qint64(iw) * h / w);
        return QRect(0, (ih - band) / 2, iw, band);
    }
    // Image too wide, or an exact fit: 1920 x 1080 into 100 x 100 keeps 1080 columns from column
    // 420.
    const int band = int(qint64(ih) * w / h);
    return QRect((iw - band) / 2, 0, band, ih);
}

void MouseImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_mouseState = 2;
        repaint();
    }
    // Left unaccepted: the row underneath handles the press too.
    event->ignore();
}

void MouseImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts only if the state is still 2; entering or leaving in between resets it. The state is
    // back to 1 before the signal goes out, so a slot reading mouseState() sees 1.
    if (event->button() == Qt::LeftButton && m_mouseState == 2) {
        m_mouseState = 1;
        repaint();
        emit emitMouseRelease();
    }
    event->ignore();
}

void MouseImageWidget::enterEvent(QEvent*)
{
    m_mouseState = 1;
    repaint();
}

void MouseImageWidget::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
    m_mouseState = 0;
    repaint();
}

void MouseImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (m_background && !m_background->isNull())
        painter.drawPixmap(rect(), *m_background);
    if (!m_videoImage.isNull()) {
        // Black replaces the background under a thumbnail, and is all that shows when the crop
        // rounds down to nothing.
        painter.fillRect(rect(), QColor(0, 0, 0));
        const QRect source = cropRect(m_videoImage.width(), m_videoImage.height(), width(), height());
        if (!source.isEmpty())
            painter.drawImage(rect(), m_videoImage, source);
    }
}
