/*
 * Turns a duration in microseconds into evenly spaced ticks and labels across the widget's width.
 * setTime and clearData set the total and the minor step together, and paintEvent divides one by
 * the other to get the tick count, so the two must describe the same duration. Time labels appear
 * after setTime and go away with clearData.
 */
#include "QTimeControl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QTextOption>

namespace {

const unsigned long long kSecond = 1000000ULL;
const unsigned long long kHour = 3600 * kSecond;
// Major steps in seconds; each is used while the duration stays below ten of it plus 10 µs.
const unsigned long long kMajorSteps[] = { 1, 2, 3, 5, 10, 15, 30, 60, 120, 180, 300, 600, 900, 1800, 3600,
    7200, 10800, 18000, 36000, 54000, 108000 };
// Has to equal the last entry of kMajorSteps: minorStepFor leaves the table at ten of it.
const unsigned long long kLargestStep = 108000 * kSecond;
const QColor kFieldBackground(32, 32, 32);

} // namespace

QTimeControl::QTimeControl(QWidget* parent)
    : QWidget(parent)
    , m_totalTime(kHour)
    , m_minorStep(minorStepFor(kHour))
{
    // Sized in pixels, because paintEvent stacks the labels above the ticks by pixel offsets.
    m_timeFont = font();
    m_timeFont.setFamily(QStringLiteral("Tahoma"));
    m_timeFont.setPixelSize(10);
    setAttribute(Qt::WA_MouseTracking);
}

// Takes the first table step that fits the duration and returns a fifth of it. For 60 s, 5 s fails
// since 60 is not below 50, 10 s fits, and the result is 2 s.
unsigned long long QTimeControl::minorStepFor(unsigned long long duration)
{
    unsigned long long major = 0;
    // The division drops up to 9 µs, the same slack the loop's + 10 allows, so a duration that
    // enters here is accepted by the last entry at the latest.
    if (duration / 10 <= kLargestStep) {
        for (unsigned long long seconds : kMajorSteps) {
            major = seconds * kSecond;
            if (duration < 10 * major + 10)
                break;
        }
    } else {
        // Rounds a tenth of the duration up to a multiple of the largest step, 30 h: for 350 h, 35
        // h becomes 60 h and the minor step 12 h.
        major = (duration / 10 + kLargestStep - 1) / kLargestStep * kLargestStep;
    }
    return major / 5;
}

void QTimeControl::getSpaceTime2(unsigned long long duration)
{
    m_minorStep = minorStepFor(duration);
}

void QTimeControl::setTime(unsigned long long duration)
{
    m_bHasTime = true;
    m_totalTime = duration;
    getSpaceTime2(duration);
    repaint();
}

void QTimeControl::clearData()
{
    m_totalTime = kHour;
    m_minorStep = minorStepFor(kHour);
    m_bHasTime = false;
}

// 3,723,000,000 µs gives "01:02:03.00". Ruler labels fall on whole seconds.
QString QTimeControl::timeToString(unsigned long long time)
{
    return QStringLiteral("%1:%2:%3.%4")
        .arg(time / kHour, 2, 10, QLatin1Char('0'))
        .arg(time / (60 * kSecond) % 60, 2, 10, QLatin1Char('0'))
        .arg(time / kSecond % 60, 2, 10, QLatin1Char('0'))
        .arg(time / 1000 % 1000, 2, 10, QLatin1Char('0'));
}

void QTimeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), kFieldBackground);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(m_lineColor, 1));

    // A duration shorter than one minor step (0 among them) has no tick to place: baseline only.
    const unsigned long long n = m_minorStep ? m_totalTime / m_minorStep : 0;
    if (n > 0) {
        const unsigned long long r = m_totalTime % m_minorStep;
        // The remainder's share of the width is taken off first, so ticks keep their true time
        // positions. For 65 s on 650 px the minor step is 2 s, n is 32, r is 1 s, and the spacing
        // is 640 / 32 = 20 px.
        const double spacing = (w - double(r) / double(m_totalTime) * w) / double(n);
        for (unsigned long long i = 0; i <= n; ++i) {
            // Through the pixel centre, so that an antialiased tick stays one column wide.
            const qreal x = int(i * spacing + 1) + 0.5;
            if (i % 5 == 0)
                painter.drawLine(QLineF(x, h - 8, x, h - 1));
            else
                painter.drawLine(QLineF(x, h - 4, x, h));
        }
        if (m_bHasTime) {
            painter.setPen(m_textColor);
            painter.setFont(m_timeFont);
            const QFontMetrics metrics(m_timeFont);
            for (unsigned long long i = 0; i <= n; i += 5) {
                const QString text = timeToString(i * m_minorStep);
                const QRect bounds = metrics.boundingRect(text);
                painter.drawText(
                    QRectF(i * spacing + 1, h - 9 - bounds.height(), bounds.width() + 2, bounds.height()),
                    text, QTextOption());
            }
            // Back to the line pen for the baseline, which is drawn last.
            painter.setPen(QPen(m_lineColor, 1));
        }
    }
    painter.drawLine(QLineF(0, h - 0.5, w, h - 0.5));
}

void QTimeControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void QTimeControl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void QTimeControl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void QTimeControl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}
