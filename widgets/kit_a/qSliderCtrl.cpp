/*
 * Draws a slider from a track image, a fill image and a thumb, and turns mouse and key input into
 * a fraction from 0 to 1, sent by sendProgressValue. The state is m_pos, the thumb's offset in
 * pixels, and m_percentage, used for the text and the vertical bar. setValue writes both and emits
 * nothing; the mouse writes only m_pos and the keys neither, so the owner is expected to answer
 * the signal with setValue. Set the bottom image before the button image, since the first resets
 * the width that the second extends.
 */
#include "qSliderCtrl.h"

#include "FocusMark.h"
#include "QImagaeRatioDraw.h"
#include "QSkinImage.h"
#include "QSliderCtrlBtn.h"

#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtGlobal>

#include <cmath>

qSliderCtrl::qSliderCtrl(QWidget* parent)
    : QWidget(parent)
{
}

void qSliderCtrl::setBottomImage(const QString& path)
{
    m_track = QSkinImage::loadPixmap(path);
    // Images are drawn at half their pixel size. A track 42 pixels high gives a widget 21 high; a
    // lower one gets 20.
    m_trackWidth = m_track.width() / 2;
    m_trackHeight = m_track.height() / 2;
    // Thin tracks still get a 20-px band to click in.
    resize(m_trackWidth, m_track.height() < 42 ? 20 : m_trackHeight);
}

void qSliderCtrl::setTopImage(const QString& path)
{
    m_fill = QSkinImage::loadPixmap(path);
    update();
}

// Replaces the thumb and puts it at the start, so a value set earlier must be set again.
void qSliderCtrl::setBtnImage(const QString& path)
{
    const int oldThumbWidth = m_thumbWidth;
    delete m_thumb;
    m_thumb = new QSliderCtrlBtn(this);
    connect(m_thumb, &QSliderCtrlBtn::mouseMove, this, &qSliderCtrl::btnMouseMove);
    m_thumbImage = QSkinImage::loadPixmap(path);
    m_thumb->setBtnImage(path);
    m_thumbWidth = m_thumb->width();
    // Swaps the old thumb's width for the new one: 214 wide with a thumb of 14 becomes 220 with
    // one of 20.
    if (m_trackWidth != 0)
        resize(width() - oldThumbWidth + m_thumbWidth, height());
    m_thumbY = (height() - m_thumb->height()) / 2;
    m_pos = 0;
    m_thumb->move(0, m_thumbY);
    if (!m_hideThumb)
        m_thumb->show();
    else
        m_thumb->hide();
    update();
}

void qSliderCtrl::SetVerticalMode(bool vertical)
{
    m_vertical = vertical;
    update();
}

void qSliderCtrl::setBtnHide()
{
    if (m_thumb)
        m_thumb->hide();
    // Remembered so that a thumb created later starts hidden too; enterEvent shows it while the
    // pointer is over the slider.
    m_hideThumb = true;
}

void qSliderCtrl::setWidth(int width)
{
    resize(width, 20);
}

// Takes effect at the next setValue; the current position is not recomputed.
void qSliderCtrl::setValueRange(long long minimum, long long maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

// In a range of 50 to 150, the value 75 gives a percentage of 100 * 75 / 150 = 50 but a position
// at a quarter of the usable length.
void qSliderCtrl::setValue(float value)
{
    const float usableLength = float(usable());
    // Tested first because every comparison with NaN is false, which would let it reach the
    // arithmetic below.
    if (std::isnan(value)) {
        m_percentage = 0;
        m_pos = 0;
    } else if (value >= float(m_maximum)) {
        m_percentage = 100;
        m_pos = qMax(0.0f, usableLength);
    } else if (value <= float(m_minimum)) {
        m_percentage = 0;
        m_pos = 0;
    } else {
        // The percentage counts from 0, as the volume label expects; the position counts from the minimum.
        m_percentage = m_maximum > 0 ? 100.0f * value / float(m_maximum) : 0.0f;
        const float span = float(m_maximum - m_minimum);
        m_pos = (span > 0 && usableLength > 0) ? usableLength * (value - float(m_minimum)) / span : 0.0f;
    }
    placeThumb();
    update();
}

// Recomputes the position after a change of width; with a range of 0 to 100 the percentage and the
// value are the same number.
void qSliderCtrl::resizeWidth()
{
    setValue(m_percentage);
}

// Derived from the position, not from m_percentage, so it also follows the mouse before the owner
// has answered.
float qSliderCtrl::getValue() const
{
    return usable() > 0 ? 100.0f * m_pos / float(usable()) : 0.0f;
}

double qSliderCtrl::fraction() const
{
    return usable() > 0 ? double(m_pos) / double(usable()) : 0.0;
}

// The thumb sits on whole pixels while m_pos keeps its fraction.
void qSliderCtrl::placeThumb()
{
    if (m_thumb)
        m_thumb->move(int(m_pos), m_thumbY);
}

// Shared end of the mouse paths: thumb and picture are brought up to date before the owner hears
// of the change.
void qSliderCtrl::changedByMouse()
{
    placeThumb();
    repaint();
    emit sendProgressValue(fraction());
}

void qSliderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!m_pull)
        return;
    const int g = event->screenPos().toPoint().x();
    const int origin = mapToGlobal(QPoint(0, 0)).x();
    const int half = m_thumbWidth / 2;
    // Half a thumb at each end is dead space: with width 220 and a thumb of 20, clicks from 10 to
    // 210 count and give positions 0 to 200.
    if (g < origin + half || g > origin + width() - half)
        return;
    m_pos = qMin(float(g - origin - half), float(qMax(0, usable())));
    if (m_thumb)
        m_thumb->setStatePress();
    changedByMouse();
}

// Unlike a press, a drag past either end is not ignored but sets that end.
void qSliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pull || event->buttons() == Qt::NoButton)
        return;
    const int g = event->screenPos().toPoint().x();
    const int origin = mapToGlobal(QPoint(0, 0)).x();
    const int half = m_thumbWidth / 2;
    if (g < origin + half)
        m_pos = 0;
    else if (g > origin + width() - half)
        m_pos = float(qMax(0, usable()));
    else
        m_pos = qMin(float(g - origin - half), float(qMax(0, usable())));
    changedByMouse();
    qDebug() << "qSliderCtrl fraction" << fraction();
}

void qSliderCtrl::mouseReleaseEvent(QMouseEvent*)
{
    if (m_thumb)
        m_thumb->setStateNormal();
}

void qSliderCtrl::keyPressEvent(QKeyEvent* event)
{
    if (!m_pull) {
        // Ignored keys go on to the parent widget.
        event->ignore();
        return;
    }
    // In twentieths of the track, from the twentieth nearest the value: steps land on the same values
    // whichever way they came.
    constexpr double kSteps = 20;
    const double now = fraction();
    // A fraction of 0.52 rounds to step 10, so Right asks for 11 / 20 = 0.55, Left for 0.45 and
    // Page Up for 0.7.
    double wanted = std::round(now * kSteps);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        wanted = (wanted - 1) / kSteps;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        wanted = (wanted + 1) / kSteps;
        break;
    case Qt::Key_PageDown:
        wanted = (wanted - 4) / kSteps;
        break;
    case Qt::Key_PageUp:
        wanted = (wanted + 4) / kSteps;
        break;
    case Qt::Key_Home:
        wanted = 0;
        break;
    case Qt::Key_End:
        wanted = 1;
        break;
    default:
        event->ignore();
        return;
    }
    // Asked of the owner, which sets the value it takes: the slider itself stays where it is.
    wanted = qBound(0.0, wanted, 1.0);
    // Nothing is sent when the slider is already there, such as End at the right end.
    if (wanted != now)
        emit sendProgressValue(wanted);
}

void qSliderCtrl::btnMouseMove(QMouseEvent* event, int offset)
{
    if (!m_pull)
        return;
    // The pointer's place within the slider, less the offset reported by the thumb, becomes the
    // thumb's left edge.
    const int x = event->screenPos().toPoint().x() - offset - mapToGlobal(QPoint(0, 0)).x();
    // A thumb dragged to within half its width of the left end snaps to the start.
    if (x < m_thumbWidth / 2)
        m_pos = 0;
    else if (x > usable())
        m_pos = float(qMax(0, usable()));
    else
        m_pos = float(x);
    changedByMouse();
}

void qSliderCtrl::enterEvent(QEvent* event)
{
    if (m_pull) {
        setCursor(Qt::PointingHandCursor);
        if (m_hideThumb && m_thumb)
            m_thumb->show();
    }
    QWidget::enterEvent(event);
}

void qSliderCtrl::leaveEvent(QEvent* event)
{
    // Not tied to m_pull, so a thumb shown on entering is hidden even if pulling was switched off
    // meanwhile.
    if (m_hideThumb && m_thumb)
        m_thumb->hide();
    QWidget::leaveEvent(event);
}

void qSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (m_vertical) {
        painter.fillRect(rect(), QColor(159, 159, 159, 127));
        const float v = m_percentage;
        // The bar grows from the bottom: at height 200 and 25 percent it starts at 150 and is 50
        // high.
        const int top = int((1 - v / 100) * h);
        painter.fillRect(QRect(0, top, w, int(h * v / 100)), QColor(206, 205, 205, 229));
        if (m_showValue && v != 0)
            drawValueText(painter);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int half = m_thumbWidth / 2;
    const int y0 = (h - m_trackHeight) / 2;
    // Without m_circle the whole images are stretched to their rectangles; with it they are cut
    // into slices so that the ends keep their shape.
    if (!m_circle) {
        if (!m_track.isNull() && usable() > 0)
            painter.drawPixmap(QRect(half, y0, usable(), m_trackHeight), m_track);
        if (!m_fill.isNull() && int(m_pos) > 0)
            painter.drawPixmap(QRect(half, y0, int(m_pos), m_trackHeight), m_fill);
        if (m_showValue)
            painter.drawText(QPoint(w / 2, 11), tr("%1%").arg(QString::number(m_percentage, 'f', 2)));
        return;
    }
    drawCircleTrack(painter, y0);
    drawCircleFill(painter, y0);
    if (m_showValue)
        drawValueText(painter);
    FocusMark::paint(painter, this, 4);
}

namespace {

// Draws a slice only when both rectangles have room: a zero-width source would mean the whole image.
void sliceTrack(QPainter& painter, const QRect& target, const QRect& source, const QPixmap& pixmap)
{
    if (pixmap.isNull() || target.width() <= 0 || target.height() <= 0 || source.width() <= 0)
        return;
    QImagaeRatioDraw::drawPixmap(painter, target, source, pixmap);
}

} // namespace

// Draws both end caps at their own width and stretches only the middle. With width 220, a thumb of
// 20 and caps of 5, the caps start at 10 and 205 and the middle covers the 190 pixels between.
void qSliderCtrl::drawCircleTrack(QPainter& painter, int y0)
{
    const int c = m_circleLength;
    const int half = m_thumbWidth / 2;
    const int th = m_trackHeight;
    const int bw = m_trackWidth;
    const int w = width();
    sliceTrack(painter, QRect(half, y0, c, th), QRect(0, 0, c, th), m_track);
    sliceTrack(painter, QRect(w - half - c, y0, c, th), QRect(bw - c, 0, c, th), m_track);
    sliceTrack(painter, QRect(half + c, y0, w - m_thumbWidth - 2 * c, th), QRect(c, 0, bw - 2 * c, th), m_track);
}

// Builds the fill from as many slices as its length allows. With caps of 5, a length of 3 shows
// part of the left cap, 8 the left cap and the last 3 pixels of the image, and 50 both caps around
// a middle of 40.
void qSliderCtrl::drawCircleFill(QPainter& painter, int y0)
{
    if (m_fill.isNull())
        return;
    const int c = m_circleLength;
    const int half = m_thumbWidth / 2;
    const int th = m_trackHeight;
    const int fillWidth = m_fill.width() / 2;
    const int fillHeight = m_fill.height() / 2;
    const float p = m_pos;
    if (p <= c) {
        sliceTrack(painter, QRect(half, y0, int(p), th), QRect(0, 0, int(p), fillHeight), m_fill);
    } else if (p <= 2 * c) {
        const int yf = (height() - fillHeight) / 2;
        const int rest = int(p - c);
        sliceTrack(painter, QRect(half, yf, c, th), QRect(0, 0, c, fillHeight), m_fill);
        sliceTrack(painter, QRect(half + c, y0, rest, th), QRect(fillWidth - rest, 0, rest, fillHeight), m_fill);
    } else {
        const int middle = int(p - 2 * c);
        // While the fill is shorter than its image, the middle is cut from it one to one; beyond
        // that the image's whole middle is stretched.
        const int sourceMiddle = p < fillWidth ? middle : fillWidth - 2 * c;
        sliceTrack(painter, QRect(half, y0, c, th), QRect(0, 0, c, fillHeight), m_fill);
        sliceTrack(painter, QRect(half + c, y0, middle, th), QRect(c, 0, sourceMiddle, fillHeight), m_fill);
        sliceTrack(painter, QRect(int(half + p - c), y0, c, th), QRect(fillWidth - c, 0, c, fillHeight), m_fill);
    }
}

void qSliderCtrl::drawValueText(QPainter& painter)
{
    // The caller's font is put back at the end.
    const QFont previous = painter.font();
    QFont font = previous;
    font.setWeight(75);
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(31, 31, 31));
    const QString text = tr("%1%").arg(QString::number(m_percentage));
    painter.drawText(rect(), Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, width()));
    painter.setFont(previous);
}
