/*
 * Paints a horizontal track with up to three child thumbs (start, end and play) and turns mouse
 * and key input into signals. m_s, m_e and m_p hold the positions in pixels; the start, end and
 * play setters take percentages, while fraction turns pixels into the 0 to 1 values of their
 * getters and of the signals. Dragging the start or end thumb takes the play position along. Load
 * the track image first, then the start thumb, then the end thumb, as each step sizes the widget
 * from what the earlier ones stored.
 */
#include "QDualSlider.h"

#include "FocusMark.h"
#include "QBaseImageDraw.h"
#include "QSkinImage.h"
#include "QSliderCtrlBtn.h"

#include <QCursor>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QtGlobal>

#include <cmath>

namespace {

// Every ordered comparison with NaN is false, so a NaN would slip past the limit checks of the
// setters and end up as a pixel position.
float orZero(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

// Draws a slice only when there is room: a zero-width source would mean the whole rest of the image.
void slice(QPainter& painter, const QRect& target, const QRect& source, const QPixmap& pixmap)
{
    // Callers may pass sizes that come out negative, such as the middle part of a track in a
    // widget too narrow for its ends; those calls draw nothing.
    if (pixmap.isNull() || target.width() <= 0 || target.height() <= 0 || source.width() <= 0)
        return;
    QBaseImageDraw::drawPixmap(&painter, target, source, pixmap);
}

} // namespace

QDualSlider::QDualSlider(QWidget* parent)
    : QWidget(parent)
{
    // The arrow keys reach keyPressEvent only with the focus, which a click on the track gives and
    // the thumb drags set themselves.
    setFocusPolicy(Qt::ClickFocus);
}

void QDualSlider::setBottomImage(const QString& path)
{
    m_track = QSkinImage::loadPixmap(path);
    // The image is shown at half its pixel size: 400 by 20 gives a track of 200 by 10. A null
    // pixmap gives zeros, and paintEvent then draws nothing.
    m_trackWidth = m_track.width() / 2;
    m_trackHeight = m_track.height() / 2;
    update();
}

void QDualSlider::setTopImage(const QString& path)
{
    m_selection = QSkinImage::loadPixmap(path);
    update();
}

void QDualSlider::setBtnBgImage(const QString& path)
{
    m_thumbBg = QSkinImage::loadPixmap(path);
    update();
}

// Replaces a thumb, so the image setters can be called again. The old one is deleted with its
// connections and the caller must store the returned pointer in its place. Only the move slot
// differs between thumbs; press and release are shared.
QSliderCtrlBtn* QDualSlider::makeThumb(
    QSliderCtrlBtn* old, const QString& path, void (QDualSlider::*onMove)(QMouseEvent*, int))
{
    delete old;
    auto* thumb = new QSliderCtrlBtn(this);
    connect(thumb, &QSliderCtrlBtn::mouseMove, this, onMove);
    connect(thumb, &QSliderCtrlBtn::mouseDown, this, &QDualSlider::btnMousePress);
    connect(thumb, &QSliderCtrlBtn::mouseUp, this, &QDualSlider::btnMouseRelease);
    thumb->setBtnImage(path);
    thumb->show();
    return thumb;
}

void QDualSlider::setStartBtnImage(const QString& path, int dy)
{
    if (path.isEmpty()) {
        resize(m_trackWidth, qMax(m_trackHeight, 40));
        m_s = 0;
        return;
    }
    m_startBtn = makeThumb(m_startBtn, path, &QDualSlider::btnMouseMove);
    m_startImage = QSkinImage::loadPixmap(path);
    m_sw = m_startBtn->width();
    // Resized before m_thumbY is worked out, because that reads height(). In a 40 px high widget a
    // 20 px thumb with dy 0 lands at y 15. The end thumb reuses this y, so the start thumb has to
    // come first.
    resize(m_sw + m_trackWidth + m_ew, qMax(m_trackHeight, 40));
    m_s = 0;
    // The thumbs hang 5 px below the centre line, over the track's lower edge.
    m_thumbY = dy + 5 + (height() - m_startBtn->height()) / 2;
    m_startBtn->move(0, m_thumbY);
    // makeThumb shows each new thumb, so one that should appear only under the mouse is hidden
    // again here.
    if (m_hideStart && !m_hovered)
        m_startBtn->hide();
}

void QDualSlider::setEndBtnImage(const QString& path)
{
    if (path.isEmpty()) {
        resize(m_trackWidth, qMax(m_trackHeight, 40));
    } else {
        m_endBtn = makeThumb(m_endBtn, path, &QDualSlider::btnEndMouseMove);
        m_endImage = QSkinImage::loadPixmap(path);
        m_ew = m_endBtn->width();
        resize(m_sw + m_trackWidth + m_ew, qMax(m_trackHeight, 40));
        m_endBtn->move(width() - m_ew, m_thumbY);
    }
    // The end starts at the far right of the track: with 12 px thumbs and a 200 px track the
    // widget is 224 wide and m_e is 200.
    m_e = float(width() - m_sw - m_ew);
}

void QDualSlider::setProgressBtnImage(const QString& path, int y)
{
    m_playBtn = makeThumb(m_playBtn, path, &QDualSlider::btnProMouseMove);
    m_playImage = QSkinImage::loadPixmap(path);
    m_pw = m_playBtn->width();
    m_playY = y;
    m_p = 0;
    placePlayThumb();
}

void QDualSlider::showPlayBtn(bool show)
{
    if (m_playBtn)
        m_playBtn->setVisible(show);
}

// Hides the start thumb at once, even under the mouse; enterEvent brings it back while m_pull is
// set.
void QDualSlider::setBtnHide()
{
    if (m_startBtn)
        m_startBtn->hide();
    m_hideStart = true;
}

void QDualSlider::setWidth(int width)
{
    // Changes the size only: the stored pixel positions and the thumbs are not rescaled here.
    resize(width, 40);
}

void QDualSlider::setValueRange(long long minimum, long long maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void QDualSlider::showTip(QSliderCtrlBtn* thumb, const QString& tip)
{
    if (!thumb)
        return;
    thumb->setToolTip(tip);
    if (m_hovered) {
        // The empty text dismisses the tip in view before the new one is shown at the cursor. Away
        // from the mouse the text is only stored for the next hover.
        QToolTip::showText(QPoint(0, 0), QString());
        QToolTip::showText(QCursor::pos(), tip, thumb);
    }
}

void QDualSlider::setStartBtnToolTip(const QString& tip)
{
    showTip(m_startBtn, tip);
}

void QDualSlider::setEndBtnToolTip(const QString& tip)
{
    showTip(m_endBtn, tip);
}

// Gives 0 to 1, not a percentage: with a usable length of 200, position 50 is 0.25, while
// setStartValue(25) is what puts the start there. A length of zero or less gives 0 instead of a
// division by zero.
double QDualSlider::fraction(float position) const
{
    const float length = usable();
    return length > 0 ? double(position) / double(length) : 0.0;
}

// Emits nothing, so an owner can call it in answer to a signal without a loop. With a length of
// 200 and the end at 100, 60 percent lies past the end; the start is set to 100 and then pulled
// back to 98.
void QDualSlider::setStartValue(float percent)
{
    const float x = orZero(percent);
    const float length = usable();
    if (length <= 0 || x <= float(m_minimum))
        m_s = 0;
    else if (x >= 100 * m_e / length)
        m_s = m_e;
    else
        m_s = length * x / 100;
    // Setters keep the start 2 px short of the end.
    m_s = qMax(qMin(m_s, m_e - 2), 0.0f);
    if (m_startBtn)
        m_startBtn->move(int(m_s), m_thumbY);
    update();
}

void QDualSlider::setEndValue(float percent)
{
    const float x = orZero(percent);
    const float length = qMax(usable(), 0.0f);
    if (x >= float(m_maximum))
        m_e = length;
    else if (length <= 0 || x <= 100 * m_s / length)
        m_e = m_s;
    else
        m_e = length * x / 100;
    // The length is applied last and wins over the 2 px gap: a start at 50 pushes an end asked for
    // at 10 percent to 52, but a start at 199 leaves the end at 200, not 201.
    m_e = qMin(qMax(m_e, m_s + 2), length);
    // Positions count from the track's left edge, which lies m_sw into the widget. The start thumb
    // sits at m_s itself, so its right edge and the end thumb's left edge enclose the selection.
    if (m_endBtn)
        m_endBtn->move(int(m_e + m_sw), m_thumbY);
    update();
}

// The range is not held between start and end. The start and end drags pass false for emitValue
// because they send the play signal themselves, after their own.
void QDualSlider::setPlayValue(float percent, bool emitValue)
{
    const float x = orZero(percent);
    const float length = qMax(playLength(), 0.0f);
    if (x >= float(m_maximum))
        m_p = length;
    else if (x <= float(m_minimum))
        m_p = 0;
    else
        m_p = length * x / 100;
    placePlayThumb();
    if (emitValue)
        emit sendPlayProValue(fraction(m_p));
}

float QDualSlider::getStartValue() const
{
    return float(fraction(m_s));
}

float QDualSlider::getEndValue() const
{
    return float(fraction(m_e));
}

float QDualSlider::getPlayValue() const
{
    return float(fraction(m_p));
}

void QDualSlider::resetStartEndValue()
{
    m_s = 0;
    m_e = (m_startBtn && m_endBtn) ? usable() : float(width());
}

// Uses the slider as a progress bar, where m_s is the filled width. With a width of 212, a 12 px
// start thumb and the range 0 to 100, 25 gives a fill of 50.
void QDualSlider::setValue(float value)
{
    const float v = orZero(value);
    const float span = float(m_maximum - m_minimum);
    if (v >= float(m_maximum)) {
        m_percentage = 100;
        m_s = qMax(playLength(), 0.0f);
    } else if (v <= float(m_minimum)) {
        m_percentage = 0;
        m_s = 0;
    } else {
        m_percentage = v;
        m_s = span > 0 ? qMax(float(width() - m_sw), 0.0f) * (v - float(m_minimum)) / span : 0.0f;
    }
    // Here the thumb's right edge follows the fill, so a fill of 50 puts a 12 px thumb at 38;
    // while the fill is narrower than the thumb, it rests at 0.
    if (m_startBtn)
        m_startBtn->move(m_s - m_sw <= 0 ? 0 : int(m_s - m_sw), m_thumbY);
    update();
}

void QDualSlider::setShowValue(bool show)
{
    m_showValue = show;
}

// Returns a percentage, unlike getStartValue, which gives the same position as a fraction.
float QDualSlider::getValue() const
{
    const float length = m_startBtn ? usable() : float(width());
    return length > 0 ? 100 * m_s / length : 0.0f;
}

// Mouse events from a thumb carry that thumb's own coordinates, and the thumb moves during the
// drag. Going through screen positions gives an x within the slider whichever widget got the
// event.
int QDualSlider::globalX(QMouseEvent* event) const
{
    return event->screenPos().toPoint().x() - mapToGlobal(QPoint(0, 0)).x();
}

void QDualSlider::placePlayThumb()
{
    // Puts the thumb's centre on the position: with m_p 50, a 12 px start thumb and a 10 px play
    // thumb it moves to 57, so the centre is at 62.
    if (m_playBtn)
        m_playBtn->move(int(m_p + m_sw - m_pw / 2), m_playY);
}

void QDualSlider::btnMouseMove(QMouseEvent* event, int offset)
{
    // Taken even when dragging is switched off, so the arrow keys still step frames afterwards.
    setFocus(Qt::OtherFocusReason);
    if (!m_pull || !m_startBtn)
        return;
    const int x = globalX(event) - offset;
    const int thumbWidth = m_startBtn->width();
    const int endEdge = m_endBtn ? m_endBtn->x() : width();
    // Less than half a thumb from the left snaps to 0: with a 12 px thumb, x 5 becomes 0 and x 6
    // stays 6. On the right the thumb stops where it touches the end thumb, so a drag may close
    // the 2 px gap the setters keep.
    if (x < m_sw / 2 || x + thumbWidth > endEdge) {
        if (x <= m_sw / 2) {
            m_startBtn->move(0, m_thumbY);
            m_s = 0;
        } else {
            m_startBtn->move(endEdge - thumbWidth, m_thumbY);
            m_s = float(endEdge - m_sw);
        }
    } else {
        m_startBtn->move(x, m_thumbY);
        m_s = float(x);
    }
    const float length = usable();
    setPlayValue(length > 0 ? 100 * m_s / length : 0.0f, false);
    emit sendProgressValue(fraction(m_s));
    emit sendPlayProValue(fraction(m_p));
    // Paints at once, not at the next pass of the event loop, so the selection keeps up with the
    // thumb.
    repaint();
}

void QDualSlider::btnEndMouseMove(QMouseEvent* event, int offset)
{
    setFocus(Qt::OtherFocusReason);
    if (!m_pull || !m_endBtn)
        return;
    const int x = globalX(event) - offset;
    // The end thumb's left edge runs from the start thumb's right edge to the widget's right side.
    // At width 224 with 12 px thumbs, x 215 is cut to 212 and m_e becomes 200.
    const int startEdge = m_startBtn ? m_startBtn->x() + m_startBtn->width() : 0;
    int thumbX = x;
    if (x <= startEdge)
        thumbX = startEdge;
    else if (x + m_ew >= width())
        thumbX = width() - m_ew;
    m_endBtn->move(thumbX, m_thumbY);
    // The end is where the thumb stands: its left edge less the start thumb's width.
    m_e = qMax(float(thumbX - m_sw), 0.0f);
    const float length = usable();
    setPlayValue(length > 0 ? 100 * m_e / length : 0.0f, false);
    emit sendEndProgressValue(fraction(m_e));
    emit sendPlayProValue(fraction(m_p));
    repaint();
}

void QDualSlider::btnProMouseMove(QMouseEvent* event, int offset)
{
    setFocus(Qt::OtherFocusReason);
    if (!m_pull || !m_playBtn)
        return;
    // The thumb's centre marks the play position.
    const float centre = float(globalX(event) - offset + m_pw / 2 - m_sw);
    m_p = qBound(0.0f, centre, qMax(playLength(), 0.0f));
    placePlayThumb();
    emit sendPlayProValue(fraction(m_p));
}

void QDualSlider::btnMousePress(QMouseEvent*, int)
{
    // All three thumbs share this slot, so sender() tells them apart; it is valid only while a
    // signal is calling. A press on the end or play thumb clears the flag.
    if (m_startBtn)
        m_focusInStart = sender() == m_startBtn;
    emit emitMousePress();
}

void QDualSlider::btnMouseRelease(QMouseEvent*, int)
{
    emit emitmouseRelease();
}

// Maps a click on the track to a play position. At width 224 with a 12 px start thumb and a 10 px
// play thumb, r is 218: x up to 12 gives 0, x from 206 gives the end, and x 112 gives 100 if the
// length allows it.
void QDualSlider::playFromMouse(int localX)
{
    const float end = qMax(playLength(), 0.0f);
    const int r = width() - 1 - m_pw / 2;
    if (localX <= m_sw)
        m_p = 0;
    else if (localX + m_sw >= r)
        m_p = end;
    else
        m_p = qMin(float(localX - m_sw), end);
    placePlayThumb();
    emit sendPlayProValue(fraction(m_p));
}

void QDualSlider::mousePressEvent(QMouseEvent* event)
{
    qDebug() << "..............QDualSlider::mousePressEvent................";
    emit emitMousePress();
    if (m_pull && m_playBtn)
        playFromMouse(globalX(event));
}

void QDualSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a pressed button arrive when mouse tracking is on; they must not shift the
    // play position.
    if (event->buttons() == Qt::NoButton || !m_pull || !m_playBtn)
        return;
    playFromMouse(globalX(event));
}

void QDualSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (m_startBtn)
        m_startBtn->setStateNormal();
    emit emitmouseRelease();
}

// Other keys are ignored so that the parent widget can handle them.
void QDualSlider::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        emit emitPreviousFrame();
    else if (event->key() == Qt::Key_Right)
        emit emitNextFrame();
    else
        event->ignore();
}

void QDualSlider::enterEvent(QEvent* event)
{
    m_hovered = true;
    if (m_pull) {
        setCursor(Qt::PointingHandCursor);
        if (m_hideStart && m_startBtn)
            m_startBtn->show();
    }
    QWidget::enterEvent(event);
}

void QDualSlider::leaveEvent(QEvent* event)
{
    m_hovered = false;
    if (m_hideStart && m_startBtn)
        m_startBtn->hide();
    QWidget::leaveEvent(event);
}

void QDualSlider::paintEvent(QPaintEvent*)
{
    if (m_track.isNull() || m_selection.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int yT = (height() - m_trackHeight) / 2;
    if (m_circle) {
        drawCircle(painter, yT);
        FocusMark::paint(painter, this, 4);
        return;
    }
    const int trackLength = width() - m_sw - m_ew;
    if (trackLength > 0)
        painter.drawPixmap(QRect(m_sw, yT, trackLength, m_trackHeight), m_track);
    // The opacity holds for whatever this painter draws afterwards, so the track, drawn before it,
    // keeps its full strength and the selection fades.
    dimWhenDisabled(painter);
    if (int(m_s) > 0)
        painter.drawPixmap(QRect(m_sw, yT, int(m_s), m_trackHeight), m_selection);
    if (m_showValue)
        painter.drawText(QPoint(width() / 2, 11), tr("%1%").arg(int(m_percentage)));
    FocusMark::paint(painter, this, 4);
}

void QDualSlider::dimWhenDisabled(QPainter& painter) const
{
    // With nothing to cut, or while a run converts, the range cannot be moved: it shows faded, as the
    // disabled buttons beside it do.
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
}

void QDualSlider::drawCircle(QPainter& painter, int yT)
{
    const int w = width();
    const int c = m_circleLength;
    const int th = m_trackHeight;
    if (!m_thumbBg.isNull()) {
        const int bgW = m_thumbBg.width() / 2;
        const int bgH = m_thumbBg.height() / 2;
        const int yB = (height() - bgH) / 2;
        slice(painter, QRect(0, yB, m_sw, bgH), QRect(0, 0, m_sw, bgH), m_thumbBg);
        slice(painter, QRect(w - m_ew, yB, m_ew, bgH), QRect(bgW - m_ew, 0, m_ew, bgH), m_thumbBg);
    }
    const int bw = m_trackWidth;
    // The track's two ends keep their width c and only the middle stretches. With w 224, 12 px
    // thumbs and c 8, the ends lie at 12 and 204 and the middle fills the 184 px from 20. Source
    // rectangles use the same halved units as m_trackWidth.
    slice(painter, QRect(m_sw, yT, c, th), QRect(0, 0, c, th), m_track);
    slice(painter, QRect(w - m_sw - c, yT, c, th), QRect(bw - c, 0, c, th), m_track);
    slice(painter, QRect(m_sw + c, yT, w - m_sw - m_ew - 2 * c, th), QRect(c, 0, bw - 2 * c, th), m_track);

    dimWhenDisabled(painter);
    const int selW = m_selection.width() / 2;
    const int selH = m_selection.height() / 2;
    if (m_startBtn && m_endBtn) {
        // One column of the selection image stretched between the thumbs.
        const int from = m_startBtn->x() + m_sw - 1;
        // The strip starts on the start thumb's last column, which the thumb, a child widget,
        // covers, so no seam shows. With the thumbs at 50 and 150 and 12 px wide, it runs from 61
        // to 149.
        const int to = m_endBtn->x() - 1;
        slice(
            painter, QRect(from, yT, to - from + 1, th), QRect(qMin(10, selW - 1), 0, 1, selH), m_selection);
        return;
    }
    // Without both thumbs the selection is drawn from the stored positions. Up to 2 * c long it is
    // made of the image's two ends alone, each taking about half: 13 px with c 8 gives 7 and 6. An
    // end before the start gives no positive width, so slice draws nothing.
    const float s = m_s;
    const float e = m_e;
    const float d = e - s;
    if (d <= c) {
        const int first = int((d + 0.5f) / 2);
        const int last = int((d - 0.5f) / 2);
        slice(painter, QRect(int(s), yT, first, th), QRect(0, 0, first, selH), m_selection);
        slice(painter, QRect(int(e - last), yT, last, th), QRect(selW - last, 0, last, selH), m_selection);
    } else if (d <= 2 * c) {
        const int first = int(d / 2 + 0.5f);
        const int last = int(d / 2 - 0.5f);
        slice(painter, QRect(int(s), yT, first, th), QRect(0, 0, first, selH), m_selection);
        slice(painter, QRect(int(e - last), yT, last, th), QRect(selW - last, 0, last, selH), m_selection);
    } else {
        slice(painter, QRect(int(s), yT, c, th), QRect(0, 0, c, selH), m_selection);
        slice(painter, QRect(int(e - c), yT, c, th), QRect(selW - c, 0, c, selH), m_selection);
        // The extra pixel covers the column that cutting fractions could leave open: with s 0.9, e
        // 40.1 and c 8 the middle starts at 8 and needs 24 px, not 23, to reach the right end at
        // 32.
        slice(painter, QRect(int(s + c), yT, int(d - 2 * c + 1), th), QRect(c, 0, selW - 2 * c, selH),
            m_selection);
    }
}
