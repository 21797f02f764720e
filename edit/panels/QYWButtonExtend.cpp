/*
 * Paints up to two layers over the base button: a background with a fitted picture, then a colour
 * swatch. The setTagImg overloads decide whether the picture layer shows, and paintEvent draws
 * from that state.
 */
#include "QYWButtonExtend.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

QYWButtonExtend::QYWButtonExtend(QWidget* parent)
    : QYWBaseButton(parent)
{
}

QYWButtonExtend::~QYWButtonExtend() = default;

bool QYWButtonExtend::setTagImg(QRect rect, const std::string& bytes)
{
    QImage image;
    if (!bytes.empty()) {
        // The buffer reads from this array and the reader from the buffer, so all three must live
        // until read() returns.
        QByteArray data(bytes.data(), int(bytes.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    if (image.isNull()) {
        m_showPicture = false;
    } else {
        m_picture = QPixmap::fromImage(image);
        m_pictureRect = rect;
        m_showPicture = true;
    }
    update();
    return m_showPicture;
}

bool QYWButtonExtend::setTagImg(QRect rect, const QString& path)
{
    if (path.isEmpty()) {
        m_showPicture = false;
    } else {
        // Only an empty path hides the picture. An unreadable file gives a null pixmap, yet the
        // answer is true and paintEvent fills the background alone.
        m_picture = QPixmap(path);
        m_pictureRect = rect;
        m_showPicture = true;
    }
    update();
    return m_showPicture;
}

bool QYWButtonExtend::setTagImg(QRect rect, const QImage& image)
{
    if (image.isNull()) {
        m_showPicture = false;
    } else {
        m_picture = QPixmap::fromImage(image);
        m_pictureRect = rect;
        m_showPicture = true;
    }
    update();
    return m_showPicture;
}

void QYWButtonExtend::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

void QYWButtonExtend::setIconColor(const QColor& color)
{
    m_iconColor = color;
    update();
}

void QYWButtonExtend::setIconColorRect(const QRect& rect)
{
    m_iconColorRect = rect;
    update();
}

QRect QYWButtonExtend::fitPicture(const QRect& rect, const QSize& picture)
{
    const int l = rect.left();
    const int t = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    const int pw = picture.width();
    const int ph = picture.height();
    if (pw <= 0 || ph <= 0 || pw == ph)
        return rect;
    if (pw > ph) {
        // A 400 by 200 picture in a 100 by 100 rectangle at (0,0) is drawn 200 * 100 / 400 = 50
        // high, at top 25. The product is taken in 64 bits so that large sizes cannot overflow
        // int.
        const int drawnHeight = int(qint64(ph) * w / pw);
        return QRect(l, t + (h - drawnHeight) / 2, w, drawnHeight);
    }
    const int drawnWidth = int(qint64(pw) * h / ph);
    return QRect(l + (w - drawnWidth) / 2, t, drawnWidth, h);
}

void QYWButtonExtend::paintEvent(QPaintEvent* event)
{
    QYWBaseButton::paintEvent(event);
    // Created after the base has finished, as Qt allows one active painter per widget at a time.
    QPainter painter(this);
    if (m_showPicture) {
        painter.fillRect(rect(), m_backgroundColor);
        if (!m_picture.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawPixmap(fitPicture(m_pictureRect, m_picture.size()), m_picture);
        }
    }
    if (m_iconColorRect.isValid()) {
        painter.fillRect(m_iconColorRect, m_iconColor);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.setBrush(Qt::NoBrush);
        // The one-pixel outline runs along x and x + width: a swatch filled from 5 to 20 gets its
        // right line at 21.
        painter.drawRect(QRectF(m_iconColorRect.left(), m_iconColorRect.top(), m_iconColorRect.width(),
            m_iconColorRect.height()));
    }
}
