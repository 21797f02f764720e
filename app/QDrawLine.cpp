/*
 * Paints one dashed line over the full height of a frameless, translucent widget, so what lies
 * beneath stays visible around the dashes.
 */
#include "QDrawLine.h"

#include <QPainter>
#include <QPen>

QDrawLine::QDrawLine(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void QDrawLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_penWidth, Qt::DashLine));
    // Kept fractional: a width of 5 puts the line at 2.5.
    const qreal x = width() * 0.5;
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}
