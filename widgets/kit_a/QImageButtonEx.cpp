/*
 * Lets the base class paint the button and then draws the count badge over it. A count below 1
 * draws no badge, and each change of the count repaints at once.
 */
#include "QImageButtonEx.h"

#include "QSkinImage.h"
#include "QYWBaseButtonDraw.h"

#include <QPainter>

QImageButtonEx::QImageButtonEx(QWidget* parent)
    : QTextImageButton(parent)
{
}

void QImageButtonEx::addItemCount()
{
    ++m_count;
    repaint();
}

void QImageButtonEx::resetCount()
{
    m_count = 0;
    repaint();
}

void QImageButtonEx::paintEvent(QPaintEvent* event)
{
    QTextImageButton::paintEvent(event);
    if (m_count < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPixmap badge(QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_count.png")));
    if (!badge.isNull()) {
        badge = badge.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The 40-pixel badge at ratio 2 covers 20 logical pixels, the same square the number is
        // centred in.
        badge.setDevicePixelRatio(2);
        painter.drawPixmap(QPoint(width() - 22, 5), badge);
    }
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Tahoma"));
    // From 100 on the text has three characters and needs the smaller font to fit the badge.
    font.setPixelSize(m_count < 100 ? 11 : 9);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(width() - 22, 5, 20, 20), Qt::AlignCenter, QYWBaseButtonDraw::countText(m_count));
}
