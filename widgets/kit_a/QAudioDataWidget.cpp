/*
 * Turns each block of sound into bar levels and paints them with falling peak marks. makeArrays
 * must size the vectors first, which a resize or show does; setAudioData then fills the levels,
 * lowers the peaks through dropPeaks and schedules a paint. The m_newData flag ties the two sides
 * together: paintEvent draws bars and peaks just when it is set and clears it afterwards, and
 * refreshTimer sets it again to redraw the stored levels.
 */
#include "QAudioDataWidget.h"

#include "QBaseImageDraw.h"
#include "QSkinImage.h"
#include "TransData.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace {

const int kHeaderBytes = 44;
const int kDataSizeAt = 40;
// A long block only contributes its first part, so one pass stays short.
const long long kLongBlock = 16000;

// Built byte by byte, so neither alignment nor the host's byte order matters; the casts keep a
// high top byte from being shifted into a sign bit.
unsigned readU32(const unsigned char* bytes)
{
    return unsigned(bytes[0]) | (unsigned(bytes[1]) << 8) | (unsigned(bytes[2]) << 16)
        | (unsigned(bytes[3]) << 24);
}

} // namespace

QAudioDataWidget::QAudioDataWidget(QWidget* parent, const AudioDataAttribute* attribute)
    : QWidget(parent)
{
    if (attribute)
        m_style = *attribute;
    // The line is plotted at barWidth and blockHeight spacing, so the gaps must be zero for
    // makeArrays to count columns and rows on that same grid.
    if (m_style.style == 1) {
        m_style.gapX = 0;
        m_style.gapY = 0;
    }
}

void QAudioDataWidget::setAudioLogo(const QString& path)
{
    m_logo = QSkinImage::loadPixmap(path);
    update();
}

void QAudioDataWidget::setBackgroundColor(const QColor& colour)
{
    if (colour.isValid())
        m_background = colour;
}

// Clears levels and peaks as well as resizing them. The last bar needs no gap after it, hence the
// added gap: width 99 with 4 px bars and 1 px gaps gives 100 / 5 = 20 bars, not 19.
void QAudioDataWidget::makeArrays()
{
    m_drawRect = rect();
    const int across = m_style.barWidth + m_style.gapX;
    const int up = m_style.blockHeight + m_style.gapY;
    const int bars = across > 0 ? std::max(0, (width() + m_style.gapX) / across) : 0;
    m_rows = up > 0 ? std::max(0, (height() + m_style.gapY) / up) : 0;
    m_levels.assign(size_t(bars), 0);
    m_peaks.assign(m_style.peaks ? size_t(bars) : 0, 0);
    m_fallCounters.assign(m_style.peaks ? size_t(bars) : 0, 0);
    m_arraysMade = true;
}

void QAudioDataWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    makeArrays();
}

void QAudioDataWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    makeArrays();
    repaint();
}

bool QAudioDataWidget::setAudioData(unsigned char* data, int len)
{
    if (!data) {
        m_newData = false;
        std::fill(m_peaks.begin(), m_peaks.end(), 0);
        std::fill(m_fallCounters.begin(), m_fallCounters.end(), 0);
        std::fill(m_levels.begin(), m_levels.end(), 0u);
        update();
        return true;
    }
    if (!m_arraysMade)
        return true;

    // Stays 0 for a block shorter than its header. Otherwise the smaller of the announced and the
    // actual byte count is used, two bytes to a sample.
    long long samples = 0;
    if (len >= kHeaderBytes) {
        const long long announced = readU32(data + kDataSizeAt);
        samples = std::min<long long>(announced, len - kHeaderBytes) / 2;
        // Scales the count down in proportion: 16000 samples in a 32044-byte block become 7989.
        if (len >= kLongBlock)
            samples = samples * kLongBlock / len;
    }
    const bool silent = TransData(reinterpret_cast<const unsigned short*>(data + kHeaderBytes), int(samples),
        m_levels.data(), barCount(), m_rows, m_style.style == 1);
    // Must come before dropPeaks, which turns these levels into pixel heights, and keeps the
    // painted blocks within the rows that fit.
    for (unsigned int& level : m_levels)
        level = std::min<unsigned int>(level, unsigned(m_rows));
    if (m_style.peaks)
        dropPeaks();
    m_newData = true;
    update();
    return silent;
}

// Peaks are pixel heights while levels are block counts: level 3 with 4 px blocks and 1 px gaps is
// 5 * 3 - 1 = 14.
void QAudioDataWidget::dropPeaks()
{
    const int step = m_style.blockHeight + m_style.gapY;
    for (size_t i = 0; i < m_peaks.size(); ++i) {
        int& peak = m_peaks[i];
        if (peak > 0) {
            if (m_style.acceleratingFall != 0) {
                const int counter = ++m_fallCounters[i];
                // Integer division holds the peak for two blocks, then drops it by 1, 2 and 3 px
                // as the counter reaches 3, 4 and 5.
                peak -= counter * counter / 8;
            } else {
                peak -= 1;
            }
            peak = std::max(peak, 0);
        }
        const int level = int(m_levels[i]);
        const int height = level > 0 ? step * level - m_style.gapY : 0;
        // A bar that overtakes its peak lifts it and restarts the slow fall.
        if (height > peak) {
            peak = height;
            m_fallCounters[i] = 0;
        }
    }
}

void QAudioDataWidget::refreshTimer()
{
    if (!m_lastPaint.isValid() || m_lastPaint.elapsed() > m_refreshInterval) {
        m_newData = true;
        update();
    }
}

void QAudioDataWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), m_background);
    if (!m_logo.isNull()) {
        const QSize logical = m_logo.size() / 2;
        painter.drawPixmap((w - logical.width()) / 2, (h - logical.height()) / 2, m_logo);
    }
    if (!m_newData)
        return;

    const int bw = m_style.barWidth;
    const int bh = m_style.blockHeight;
    const int across = bw + m_style.gapX;
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_style.style == 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(m_style.barColor, Qt::SolidPattern));
        for (int i = 0; i < barCount(); ++i) {
            for (int k = 0; k < int(m_levels[size_t(i)]); ++k) {
                // Stacks upwards from one pixel above the bottom edge: at height 100, 4 px blocks
                // with 1 px gaps start at y 95, 90 and 85.
                const QRectF block(across * i, h - 1 - bh - (bh + m_style.gapY) * k, bw, bh);
                painter.drawPath(QBaseImageDraw::GetRoundedRectanglePath(block, m_style.cornerRadius));
            }
        }
    } else if (m_style.style == 1 && barCount() > 0) {
        QPainterPath path;
        for (int i = 0; i < barCount(); ++i) {
            const QPointF point(bw * i, h - 1 - bh * int(m_levels[size_t(i)]));
            if (i == 0)
                path.moveTo(0, point.y());
            else
                path.lineTo(point);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_style.barColor, bw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPath(path);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < m_peaks.size(); ++i) {
        // Lies one pixel above the top block: a peak of 14 at height 100 is drawn at y 84.
        if (m_peaks[i] > 0)
            painter.fillRect(QRect(across * int(i), h - 2 - m_peaks[i], bw, 1), m_style.peakColor);
    }
    m_newData = false;
    m_lastPaint.start();
}
