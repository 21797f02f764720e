/*
 * Shows a dialog whose size and look come from one image and lets the user drag it by the mouse.
 * The press stores where the dialog was grabbed, moves keep that point under the cursor, and any
 * release ends the drag.
 */
#include "QImageDialog.h"

#include "QSkinImage.h"

#include <QMouseEvent>
#include <QPainter>

QString QImageDialog::s_strAppPath;

QImageDialog::QImageDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

QImageDialog::~QImageDialog()
{
    delete m_background;
}

bool QImageDialog::SetImageBackgroud(const QString& path)
{
    const QImage image = QSkinImage::load(path);
    if (image.isNull())
        return false;
    delete m_background;
    m_background = new QImage(image);
    // A 600 x 400 image gives a dialog of 300 x 200. An unreadable file has already returned, so
    // the old image and size stay.
    setFixedSize(image.width() / 2, image.height() / 2);
    return true;
}

QString QImageDialog::GetApplicationPath()
{
    return s_strAppPath;
}

void QImageDialog::paintEvent(QPaintEvent*)
{
    if (!m_background)
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), *m_background);
}

void QImageDialog::mousePressEvent(QMouseEvent* event)
{
    // Measured from the client area's corner. move() places the outer frame's corner instead, so
    // mouseMoveEvent adds the difference between the two.
    m_pressOffset = event->globalPos() - geometry().topLeft();
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QDialog::mousePressEvent(event);
}

void QImageDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Only a grab just under the top edge drags.
    if (m_pressed && m_movable && m_pressOffset.y() >= 1 && m_pressOffset.y() <= 49)
        move(event->globalPos() - m_pressOffset + pos() - geometry().topLeft());
    QDialog::mouseMoveEvent(event);
}

void QImageDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QDialog::mouseReleaseEvent(event);
}
