/*
 * Draws a track with start, end and play handles and turns drags, presses on the track and arrow
 * keys into signals. The positions live in one DualSliderTrack: setters and mouse handlers change
 * it and then move the handle widgets to the pixels it gives, and the getters read fractions back
 * from it. Setters take percents, while getters and signals give fractions. Setup has an order, as
 * each step uses sizes stored earlier: bottom image, start handle, end handle, play handle.
 */
#include "QVEDualSlider.h"

#include "QVESliderCtrlBtn.h"

#include <FocusMark.h>
#include <QBaseImageDraw.h>
#include <QSkinImage.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Keeps the slider from becoming as thin as its track image.
const int kMinimumHeight = 40;

} // namespace

QVEDualSlider::QVEDualSlider(QWidget* parent)
    : QWidget(parent)
{
    // Tab reaches the slider as a click on it does: the arrows then step frames at its marked handle.
    setFocusPolicy(Qt::StrongFocus);
}

QVEDualSlider::~QVEDualSlider() = default;

// Pixel calculations should come through here: the widget's current width is copied in first, so
// they are right even straight after a resize. Direct use of m_track is for fields that do not
// depend on the width.
DualSliderTrack& QVEDualSlider::track()
{
    m_track.width = width();
    return m_track;
}

// The const form refreshes the width too, which is why m_track has to be mutable.
const DualSliderTrack& QVEDualSlider::track() const
{
    m_track.width = width();
    return m_track;
}

void QVEDualSlider::setBottomImage(const QString& path)
{
    m_bottom = QSkinImage::loadPixmap(path);
    // Sizes are kept at half the image's pixels: an image of 600 by 20 gives a track of 300 by 10.
    m_bottomWidth = m_bottom.width() / 2;
    m_bottomHeight = m_bottom.height() / 2;
}

void QVEDualSlider::setTopImage(const QString& path)
{
    m_top = QSkinImage::loadPixmap(path);
}

// Makes a handle as a child of the slider, which therefore owns it. Press and release are handled
// alike for the handles; the move signal is left to the caller, as each handle moves by its own
// rule.
QVESliderCtrlBtn* QVEDualSlider::makeHandle(const QString& path)
{
    auto* handle = new QVESliderCtrlBtn(this);
    handle->setBtnImage(path);
    connect(handle, &QVESliderCtrlBtn::mouseDown, this, &QVEDualSlider::btnMousePress);
    connect(handle, &QVESliderCtrlBtn::mouseUp, this, &QVEDualSlider::btnMouseRelease);
    // A child created after its parent is already visible stays hidden unless it is shown
    // explicitly.
    handle->show();
    return handle;
}

void QVEDualSlider::setStartBtnImage(const QString& path, int yOffset)
{
    const int height = std::max(m_bottomHeight, kMinimumHeight);
    // Without an image no handle is made; the slider just takes the size of the bare track.
    if (path.isEmpty()) {
        resize(m_bottomWidth, height);
        m_track.s = 0;
        return;
    }
    // Setting an image again replaces the handle. On the first call the pointer is null and the
    // delete does nothing.
    delete m_startBtn;
    m_startBtn = makeHandle(path);
    FocusMark::follow(m_startBtn, this, [this] { return m_focusOnStart; });
    connect(m_startBtn, &QVESliderCtrlBtn::mouseMove, this, &QVEDualSlider::btnMouseMove);
    m_track.startWidth = m_startBtn->width();
    m_track.s = 0;
    resize(m_track.startWidth + m_bottomWidth + m_track.endWidth, height);
    // Centres the handle and moves it down by 5 and the offset: 20 pixels high in a slider of 40
    // with offset 2, it lands at 2 + 10 + 5 = 17. The local variable hides the method height(),
    // hence the "this".
    m_rowY = yOffset + (this->height() - m_startBtn->height()) / 2 + 5;
    m_startBtn->move(0, m_rowY);
}

void QVEDualSlider::setEndBtnImage(const QString& path)
{
    const int height = std::max(m_bottomHeight, kMinimumHeight);
    if (path.isEmpty()) {
        resize(m_bottomWidth, height);
    } else {
        delete m_endBtn;
        m_endBtn = makeHandle(path);
        FocusMark::follow(m_endBtn, this, [this] { return !m_focusOnStart; });
        connect(m_endBtn, &QVESliderCtrlBtn::mouseMove, this, &QVEDualSlider::btnEndMouseMove);
        m_track.endWidth = m_endBtn->width();
        resize(m_track.endWidth + m_bottomWidth + m_track.startWidth, height);
        // Flush with the right border, on the row that setStartBtnImage worked out.
        m_endBtn->move(width() - m_track.endWidth, m_rowY);
    }
    // Puts the end mark at the far end of the track. It goes through track() because the resize
    // above has changed the width.
    track().e = float(track().playSpan());
}

void QVEDualSlider::setProgressBtnImage(const QString& path, int y)
{
    delete m_playBtn;
    m_playBtn = makeHandle(path);
    connect(m_playBtn, &QVESliderCtrlBtn::mouseMove, this, &QVEDualSlider::btnProMouseMove);
    m_track.playWidth = m_playBtn->width();
    m_playY = y;
    // The handle's middle sits on the start handle's inner edge, where the range begins: with a
    // start handle of 12 pixels and a play handle of 8, its left edge is at 12 - 4 = 8.
    m_playBtn->move(m_track.startWidth - m_track.playWidth / 2, m_playY);
    // The play handle is drawn over the start and end handles.
    m_playBtn->raise();
}

void QVEDualSlider::setCircle(bool on)
{
    m_circle = on;
    update();
}

void QVEDualSlider::setCircleLenght(int length)
{
    m_capLength = length;
    update();
}

// Turning this off stops handles and track from being dragged, but the press and release signals
// are still sent.
void QVEDualSlider::setEnabledPull(bool on)
{
    m_dragEnabled = on;
}

void QVEDualSlider::setValueRange(qint64 minimum, qint64 maximum)
{
    m_track.minimum = minimum;
    m_track.maximum = maximum;
}

// With notify off the handle is only shown elsewhere; with it on, listeners also get the position,
// read back from the track rather than taken from the argument.
void QVEDualSlider::setPlayValue(float percent, bool notify)
{
    DualSliderTrack& t = track();
    t.setPlayPercent(percent);
    if (m_playBtn)
        m_playBtn->move(t.playX(), m_playY);
    if (notify)
        emit sendPlayProValue(t.playFraction());
}

void QVEDualSlider::setStartValue(float percent)
{
    DualSliderTrack& t = track();
    t.setStartPercent(percent);
    if (m_startBtn)
        m_startBtn->move(t.startX(), m_rowY);
    // The highlight reaches from handle to handle, so the track has to be redrawn as well as the
    // handle moved.
    update();
}

void QVEDualSlider::setEndValue(float percent)
{
    DualSliderTrack& t = track();
    t.setEndPercent(percent);
    if (m_endBtn)
        m_endBtn->move(t.endX(), m_rowY);
    update();
}

float QVEDualSlider::getStartValue() const
{
    return float(track().startFraction());
}

float QVEDualSlider::getEndValue() const
{
    return float(track().endFraction());
}

float QVEDualSlider::getPlayValue() const
{
    return float(track().playFraction());
}

// The left edge the dragged handle should take, in the slider's coordinates: pointer at global
// 530, offsetX 5 and the slider's left border at global 100 give 425. Global positions are used
// because the handle itself moves during the drag, and positions relative to it would shift along.
int QVEDualSlider::proposedX(QMouseEvent* event, int offsetX) const
{
    return event->globalX() - offsetX - mapToGlobal(QPoint(0, 0)).x();
}

// Takes the focus even when dragging is off, then tells the caller whether the handle may move.
bool QVEDualSlider::beginDrag()
{
    setFocus(Qt::OtherFocusReason);
    return m_dragEnabled;
}

void QVEDualSlider::btnMouseMove(QMouseEvent* event, int offsetX)
{
    if (!beginDrag() || !m_startBtn)
        return;
    DualSliderTrack& t = track();
    // The end handle's left edge bounds the start handle, or the right border when there is no end
    // handle.
    const int limit = m_endBtn ? m_endBtn->x() : width();
    m_startBtn->move(t.dragStart(proposedX(event, offsetX), limit), m_rowY);
    // Drawn at once instead of queued, so the highlight keeps up with the pointer.
    repaint();
    // The play handle goes along with the mark. It is moved silently, as its position is sent
    // below, after the mark's own signal; notifying here too would send it twice.
    setPlayValue(float(t.startFraction() * 100), false);
    emit sendProgressValue(t.startFraction());
    emit sendPlayProValue(t.playFraction());
}

void QVEDualSlider::btnEndMouseMove(QMouseEvent* event, int offsetX)
{
    if (!beginDrag() || !m_endBtn)
        return;
    DualSliderTrack& t = track();
    // The mirror of btnMouseMove: the end handle is bounded by the start handle's right edge.
    const int low = m_startBtn ? m_startBtn->x() + m_startBtn->width() : 0;
    m_endBtn->move(t.dragEnd(proposedX(event, offsetX), low), m_rowY);
    setPlayValue(float(t.endFraction() * 100), false);
    emit sendEndProgressValue(t.endFraction());
    emit sendPlayProValue(t.playFraction());
    repaint();
}

void QVEDualSlider::btnProMouseMove(QMouseEvent* event, int offsetX)
{
    if (!beginDrag() || !m_playBtn)
        return;
    DualSliderTrack& t = track();
    m_playBtn->move(t.dragPlay(proposedX(event, offsetX)), m_playY);
    emit sendPlayProValue(t.playFraction());
}

void QVEDualSlider::btnMousePress(QMouseEvent*, int)
{
    // The handles take no focus of their own: a pressed handle leaves the keys with the slider, so the
    // arrows step frames at it right away.
    setFocus(Qt::OtherFocusReason);
    if (m_startBtn)
        SetFocusInStartBtn(sender() == m_startBtn);
    emit emitMousePress();
}

void QVEDualSlider::btnMouseRelease(QMouseEvent*, int)
{
    emit emitmouseRelease();
}

void QVEDualSlider::mousePressEvent(QMouseEvent* event)
{
    // Sent before any position, so listeners learn of the press first, and sent even when dragging
    // is off.
    emit emitMousePress();
    if (!m_dragEnabled || !m_playBtn)
        return;
    DualSliderTrack& t = track();
    if (t.pressTrack(event->globalX() - mapToGlobal(QPoint(0, 0)).x()))
        m_playBtn->move(t.playX(), m_playY);
    // Sent also when the track did not take the point; the value is then the position it already
    // holds.
    emit sendPlayProValue(t.playFraction());
}

void QVEDualSlider::mouseMoveEvent(QMouseEvent* event)
{
    // A move without a button held is mere hovering and must not move the play handle.
    if (!m_dragEnabled || !m_playBtn || event->buttons() == Qt::NoButton)
        return;
    DualSliderTrack& t = track();
    if (t.moveTrack(event->globalX() - mapToGlobal(QPoint(0, 0)).x()))
        m_playBtn->move(t.playX(), m_playY);
    emit sendPlayProValue(t.playFraction());
}

void QVEDualSlider::mouseReleaseEvent(QMouseEvent*)
{
    emit emitmouseRelease();
    if (m_startBtn)
        m_startBtn->setStateNormal();
}

void QVEDualSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit emitPreviousFrame();
        event->accept();
        break;
    case Qt::Key_Right:
        emit emitNextFrame();
        event->accept();
        break;
    default:
        // Escape, Return and the rest belong to the window around the slider.
        QWidget::keyPressEvent(event);
    }
}

void QVEDualSlider::SetFocusInStartBtn(bool onStart)
{
    if (m_focusOnStart == onStart)
        return;
    m_focusOnStart = onStart;
    // Both handles are redrawn, since one loses the mark as the other gains it.
    for (QWidget* handle : { static_cast<QWidget*>(m_startBtn), static_cast<QWidget*>(m_endBtn) }) {
        if (handle)
            handle->update();
    }
}

void QVEDualSlider::focusInEvent(QFocusEvent* event)
{
    // Tab comes to the start handle first, Shift+Tab to the end handle.
    if (m_startBtn && m_endBtn) {
        if (event->reason() == Qt::TabFocusReason)
            SetFocusInStartBtn(true);
        else if (event->reason() == Qt::BacktabFocusReason)
            SetFocusInStartBtn(false);
    }
    QWidget::focusInEvent(event);
}

// Makes two tab stops out of one widget. At the start handle, Tab moves the mark to the end handle
// and the focus stays here; a second Tab leaves the slider. Shift+Tab goes the other way: from the
// end handle to the start handle, then out.
bool QVEDualSlider::focusNextPrevChild(bool next)
{
    if (hasFocus() && m_startBtn && m_endBtn && next == m_focusOnStart) {
        SetFocusInStartBtn(!next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void QVEDualSlider::showToolTip(QVESliderCtrlBtn* handle, const QString& text)
{
    if (!handle)
        return;
    // The text is stored in any case, but it pops up only while the mouse is over the slider, so a
    // change made from elsewhere opens no tip.
    handle->setToolTip(text);
    if (m_mouseInside) {
        // An empty text hides the tip on screen, so the new one opens afresh at the cursor.
        QToolTip::showText(QPoint(0, 0), QString());
        QToolTip::showText(QCursor::pos(), text);
    }
}

void QVEDualSlider::setStartBtnToolTip(const QString& text)
{
    showToolTip(m_startBtn, text);
}

void QVEDualSlider::setEndBtnToolTip(const QString& text)
{
    showToolTip(m_endBtn, text);
}

void QVEDualSlider::enterEvent(QEvent* event)
{
    m_mouseInside = true;
    if (m_dragEnabled)
        setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

void QVEDualSlider::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    QWidget::leaveEvent(event);
}

// Draws the track in three pieces so that its ends are not stretched. With a width of 300, handles
// of 12 and a cap of 1, the caps stand at 12 and 287 and the middle fills the 274 pixels from 13
// on.
void QVEDualSlider::paintRounded(QPainter& painter, int top)
{
    const DualSliderTrack& t = track();
    const int S = t.startWidth;
    const int E = t.endWidth;
    const int W = width();
    // Held to half the image at most, so the two caps never share a column of it; a negative
    // length counts as 0.
    const int cap = std::max(0, std::min(m_capLength, m_bottomWidth / 2));
    const int h = m_bottomHeight;
    QBaseImageDraw::drawPixmap(&painter, QRect(S, top, cap, h), QRect(0, 0, cap, h), m_bottom);
    QBaseImageDraw::drawPixmap(
        &painter, QRect(W - S - cap, top, cap, h), QRect(m_bottomWidth - cap, 0, cap, h), m_bottom);
    const int middle = W - E - 2 * cap - S;
    // A slider too narrow for its handles and caps has no middle. The piece of image used is at
    // least one column wide: a width of 10 with caps of 5 would otherwise leave 0.
    if (middle > 0)
        QBaseImageDraw::drawPixmap(&painter, QRect(S + cap, top, middle, h),
            QRect(cap, 0, std::max(1, m_bottomWidth - 2 * cap), h), m_bottom);
    if (m_startBtn && m_endBtn) {
        // One column of the highlight stretched between the handles' inner edges.
        const int from = m_startBtn->x() + m_startBtn->width() - 1;
        // The highlight starts on the start handle's last column, so no gap shows between them: a
        // handle at 50, 12 wide, gives 61, and an end handle at 200 leaves a span of 139.
        const int span = m_endBtn->x() - from;
        // Column 10, or the last one of a narrower highlight: a half width of 8 gives column 7.
        const int column = std::min(10, std::max(0, m_top.width() / 2 - 1));
        if (span > 0)
            QBaseImageDraw::drawPixmap(&painter, QRect(from, top, span, h), QRect(column, 0, 1, h), m_top);
    } else if (t.e > t.s) {
        // Without both handles there are no edges to measure from, so the marks held by the track
        // bound the highlight.
        QBaseImageDraw::drawPixmap(&painter, QRect(int(t.s), top, int(t.e - t.s), h),
            QRect(0, 0, m_top.width() / 2, m_top.height() / 2), m_top);
    }
}

void QVEDualSlider::paintEvent(QPaintEvent*)
{
    // Nothing is drawn until both images are loaded.
    if (m_bottom.isNull() || m_top.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A slider that cannot be used yet recedes like the disabled buttons beside it.
    if (!isEnabled())
        painter.setOpacity(0.4);
    // Centres the track vertically: 10 pixels high in a slider of 40, it starts at 15.
    const int top = (height() - m_bottomHeight) / 2;
    if (m_circle) {
        paintRounded(painter, top);
        FocusMark::paint(painter, this, 4);
        return;
    }
    const DualSliderTrack& t = track();
    const QRect whole(0, 0, m_bottomWidth, m_bottomHeight);
    QBaseImageDraw::drawPixmap(
        &painter, QRect(t.startWidth, top, t.playSpan(), m_bottomHeight), whole, m_bottom);
    QBaseImageDraw::drawPixmap(&painter, QRect(t.startWidth, top, int(t.s), m_bottomHeight),
        QRect(0, 0, m_top.width() / 2, m_top.height() / 2), m_top);
    FocusMark::paint(painter, this, 4);
}
