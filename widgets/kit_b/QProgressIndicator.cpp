/*
 * Animates a busy indicator from two pieces of state, an angle and a timer id. Each tick of the
 * timer adds 30 degrees and requests a repaint, and the paint turns all twelve elements by the
 * current angle. The id doubles as the running flag, with -1 for stopped, so code that starts or
 * kills the timer must update it too.
 */
#include "QProgressIndicator.h"

#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

QProgressIndicator::QProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void QProgressIndicator::setIndicatorPolicy(IndicatorPolicy policy)
{
    m_policy = policy;
}

QProgressIndicator::IndicatorPolicy QProgressIndicator::indicatorPolicy() const
{
    return IndicatorPolicy(m_policy);
}

bool QProgressIndicator::isAnimated() const
{
    return m_timerId != -1;
}

int QProgressIndicator::animationDelay() const
{
    return m_delay;
}

bool QProgressIndicator::isDisplayedWhenStopped() const
{
    return m_displayedWhenStopped;
}

const QColor& QProgressIndicator::color() const
{
    return m_color;
}

int QProgressIndicator::angle() const
{
    return m_angle;
}

QSize QProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int QProgressIndicator::heightForWidth(int width) const
{
    return width;
}

void QProgressIndicator::startAnimation()
{
    m_angle = 0;
    // A second start while running rewinds the angle but keeps the timer, so there is never more
    // than one.
    if (m_timerId == -1)
        m_timerId = startTimer(m_delay, Qt::CoarseTimer);
}

void QProgressIndicator::stopAnimation()
{
    if (m_timerId != -1)
        killTimer(m_timerId);
    // Must be reset along with the kill: paintEvent reads it through isAnimated to decide whether
    // a stopped indicator still draws.
    m_timerId = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    if (m_timerId != -1) {
        killTimer(m_timerId);
        // The new id has to be stored, or timerEvent would pass the ticks on as foreign.
        m_timerId = startTimer(delay, Qt::CoarseTimer);
    }
    m_delay = delay;
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    m_displayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    m_angle = (m_angle + 30) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent*)
{
    if (!m_displayedWhenStopped && !isAnimated())
        return;
    QPainter painter(this);
    DrawAnimation(painter);
}

// Fractions are cut at each step. A side of 41 gives radii 20 and 10, length 10, width 2 (0.23 *
// 10), corner radius 1 and largest dot 6.
QProgressIndicator::Metrics QProgressIndicator::metricsFor(int side)
{
    Metrics m;
    m.outer = int((side - 1) * 0.5);
    m.inner = int((side - 1) * 0.25);
    m.length = m.outer - m.inner;
    const double k = side <= 32 ? 0.35 : 0.23;
    m.width = int(k * m.length);
    m.radius = m.width / 2;
    m.maxDot = int(0.6 * m.length);
    return m;
}

// Shrinks linearly with i: for a largest dot of 6, dot 0 is 6 wide, dot 6 is 3 and dot 11 is cut
// to 0.
int QProgressIndicator::dotDiameter(int i, int maxDot)
{
    return int((1.0f - float(i) / 12.0f) * float(maxDot));
}

void QProgressIndicator::DrawAnimation(QPainter& painter)
{
    const int side = std::min(width(), height());
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Metrics m = metricsFor(side);
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        c.setAlphaF(1.0f - float(i) / 12.0f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.save();
        painter.translate((width() - 1) / 2, (height() - 1) / 2);
        // Element 0 leads at the current angle and the fainter ones trail it by 30 degrees each.
        painter.rotate(m_angle - 30 * i);
        if (m_policy == RoundedBars) {
            painter.drawRoundedRect(QRectF(int(-m.width / 2.0), -m.outer, m.width, m.length), m.radius,
                m.radius, Qt::AbsoluteSize);
        } else {
            const int dot = dotDiameter(i, m.maxDot);
            painter.drawEllipse(QRect(int(-m.width / 2.0), -m.outer, dot, dot));
        }
        painter.restore();
    }
}
