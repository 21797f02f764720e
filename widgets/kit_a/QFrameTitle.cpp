/*
 * Paints a logo and a one-line title with the caller's painter, filling in the sizes that the
 * caller left empty.
 */
#include "QFrameTitle.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

void QFrameTitle::drawLogo(QPainter& painter, QRect& logoRect, const QImage& logo)
{
    // Skin images hold two pixels per logical one, so a 120 x 40 logo turns an empty rectangle
    // into 60 x 20.
    if (logoRect.width() <= 0)
        logoRect.setWidth(logo.width() / 2);
    if (logoRect.height() <= 0)
        logoRect.setHeight(logo.height() / 2);
    painter.drawImage(QRectF(logoRect), logo, QRectF(logo.rect()));
}

QRect QFrameTitle::drawTitle(QPainter& painter, const QString& title, const QFont& font, const QColor& color,
    QRect band, int windowWidth)
{
    const QFont saved = painter.font();
    painter.setFont(font);
    painter.setPen(color);
    if (band.width() <= 0)
        band.setRight(band.left() + windowWidth - 1);
    if (band.height() <= 0)
        band.setHeight(20);
    // The metrics follow the painter's current font, so the title font has to be set before this
    // line.
    const QString shown = painter.fontMetrics().elidedText(title, Qt::ElideRight, band.width());
    const Qt::Alignment align
        = band.left() == 0 ? (Qt::AlignHCenter | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
    painter.drawText(band, int(align), shown);
    painter.setFont(saved);
    return band;
}
