/*
 * Puts a ruler, a band of segments and a draggable play head into one widget and keeps them
 * aligned when it is resized. The play head's place is held as a fraction of the travel; dragging
 * it or the ruler updates that fraction and reports it in percent, while setProgressValue moves it
 * silently. Segment calls go straight to the band, and the band's signals are passed on. Mouse
 * events that reach the time line are relayed to the band by signals, and the keys choose among
 * its segments. After a change in the number of segments keepFocusStop must run, since it decides
 * whether the widget takes focus.
 */
#include "QSimpleTimeLine.h"

#include "ChoiceKeys.h"
#include "FocusMark.h"
#include "QDrawLine.h"
#include "QTimeContainer.h"
#include "QTimeControl.h"
#include "QYWBaseButton.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The ruler and the play head's travel start and end this far inside the time line.
const int kInset = 10;
// The ruler covers rows 0 to 36, so row 37 stays free above the band.
const int kRulerHeight = 37;
const int kBandTop = 38;

} // namespace

QSimpleTimeLine::QSimpleTimeLine(QWidget* parent)
    : QWidget(parent)
{
    TimeItemInfo::registerMetaType();
    initControls();
    setAttribute(Qt::WA_MouseTracking);
    keepFocusStop();
}

void QSimpleTimeLine::initControls()
{
    // Children stack in the order they are made: the play head and its line come last and so lie
    // over the ruler and the band.
    m_timeContainer = new QTimeContainer(this);
    connect(m_timeContainer, &QTimeContainer::emitTimeItemInfoChange, this,
        &QSimpleTimeLine::emitTimeItemInfoChange);
    connect(m_timeContainer, &QTimeContainer::emitDeleteFile, this, &QSimpleTimeLine::emitDeleteFile);
    connect(m_timeContainer, &QTimeContainer::currentChanged, this, &QSimpleTimeLine::currentTimeItemChanged);
    // The band draws the mark on its selected segment while the time line holds the focus.
    FocusMark::follow(m_timeContainer, this);
    // These relays hand on the raw event pointer, which is valid only while the handler runs. They
    // must stay direct connections; a queued one would deliver a dead event.
    connect(this, &QSimpleTimeLine::emitMouseMoveEvent, m_timeContainer, &QTimeContainer::mainMouseMoveEvent);
    connect(
        this, &QSimpleTimeLine::emitMousePressEvent, m_timeContainer, &QTimeContainer::mainMousePressEvent);
    connect(this, &QSimpleTimeLine::emitMouseReleaseEvent, m_timeContainer,
        &QTimeContainer::mainMouseReleaseEvent);

    m_timeControl = new QTimeControl(this);
    m_timeControl->setTextColor(QColor(222, 222, 222));
    m_timeControl->setLineColor(QColor(119, 119, 119));

    m_sliderBtn = new QYWBaseButton(this);
    // The play head is dragged; it takes no keyboard focus.
    m_sliderBtn->setFocusPolicy(Qt::NoFocus);
    m_sliderBtn->setEnterIsChangeMouse(false);
    connect(m_sliderBtn, &QYWBaseButton::mouseMove, this, &QSimpleTimeLine::sliderBtnMouseMove);
    connect(m_sliderBtn, &QYWBaseButton::mouseEnter, this, &QSimpleTimeLine::sliderBtnMouseEnter);
    connect(m_sliderBtn, &QYWBaseButton::mouseLeave, this, &QSimpleTimeLine::sliderBtnMouseLeave);
    connect(m_sliderBtn, &QYWBaseButton::mouseDown, this, &QSimpleTimeLine::sliderBtnMouseDown);
    connect(m_sliderBtn, &QYWBaseButton::mouseRelease, this, &QSimpleTimeLine::sliderBtnMouseRelease);
    m_sliderBtn->resize(20, 30);
    m_sliderBtn->move(m_sliderBtn->x(), m_sliderY);

    m_drawLine = new QDrawLine(this);
    m_drawLine->resize(2, m_drawLine->height());
}

void QSimpleTimeLine::setImageCount(int count)
{
    m_timeContainer->setImageCount(count);
}

QSize QSimpleTimeLine::imageSlotSize() const
{
    return m_timeContainer->imageSlotSize();
}

void QSimpleTimeLine::setImageList(QImage image)
{
    m_timeContainer->setImageList(image);
}

void QSimpleTimeLine::selectedTimeItemIndex(int index)
{
    m_timeContainer->selectedTimeItemIndex(index);
}

bool QSimpleTimeLine::isAddItem() const
{
    return m_timeContainer->isAddItem();
}

TimeItemInfo QSimpleTimeLine::getCanAddTimeItemInfo() const
{
    return m_timeContainer->getCanAddTimeItemInfo();
}

TimeItemInfo QSimpleTimeLine::getCurrentTimeItemInfo() const
{
    return m_timeContainer->getCurrentTimeItemInfo();
}

void QSimpleTimeLine::setCurrentTimeItemInfoChange(TimeItemInfo info)
{
    m_timeContainer->setCurrentTimeItemInfoChange(info);
}

// Drops the segments only: the picture strip stays, and so does the play head's enabled state,
// unlike in clearAllData.
void QSimpleTimeLine::clearContainerData()
{
    m_timeContainer->clearContentData();
    keepFocusStop();
}

int QSimpleTimeLine::count() const
{
    return m_timeContainer->count();
}

void QSimpleTimeLine::addTrimTime(TimeItemInfo info)
{
    m_timeContainer->addTimeItem(info);
    m_sliderBtn->setEnabled(true);
    m_bEnabledPull = true;
    keepFocusStop();
}

// The band selects a neighbour itself when segments remain. With none left, the ruler and the
// strip are emptied too and the play head is locked until addTrimTime enables it again.
void QSimpleTimeLine::deleteSelectedTimeItem()
{
    m_timeContainer->deleteSelectedTimeItem();
    if (m_timeContainer->count() == 0) {
        m_bEnabledPull = false;
        m_sliderBtn->setEnabled(false);
        m_timeControl->clearData();
        m_timeContainer->clearAllData();
    }
    keepFocusStop();
}

void QSimpleTimeLine::clearAllData()
{
    m_bEnabledPull = false;
    m_sliderBtn->setEnabled(false);
    m_timeControl->clearData();
    m_timeContainer->clearAllData();
    keepFocusStop();
}

// Reads the band's count, so it has to be called after the band has changed, not before.
void QSimpleTimeLine::keepFocusStop()
{
    const bool any = m_timeContainer->count() > 0;
    // The policy changes before the focus is handed on, so the search for the next widget no
    // longer counts this one as a stop.
    setFocusPolicy(any ? Qt::StrongFocus : Qt::NoFocus);
    if (!any && hasFocus())
        focusNextChild();
}

void QSimpleTimeLine::setTime(unsigned long long duration)
{
    m_timeControl->setTime(duration);
}

int QSimpleTimeLine::buttonBottom() const
{
    return m_sliderBtn->geometry().bottom();
}

// Both arguments are left edges, already shifted by half of each widget's width. m_progress is not
// touched, so a caller that moves the head must report the new fraction itself.
void QSimpleTimeLine::placeHeadAt(int buttonX, int lineX)
{
    m_sliderBtn->move(buttonX, m_sliderBtn->y());
    m_drawLine->move(lineX, buttonBottom());
}

void QSimpleTimeLine::setProgressValue(double fraction)
{
    // A position before layout can be NaN: the play head stays where it is.
    if (std::isnan(fraction))
        return;
    m_progress = std::clamp(fraction, 0.0, 1.0);
    const double travel = std::max(0, span());
    m_sliderBtn->move(int(travel * m_progress + kInset - m_sliderBtn->width() / 2), m_sliderY);
    m_drawLine->move(int(travel * m_progress + kInset - m_drawLine->width() / 2), buttonBottom());
}

void QSimpleTimeLine::setSliderButtonImageAndPos(const QString& path, int y)
{
    m_sliderBtn->setButtonImage(path, true);
    m_sliderY = y;
    m_sliderBtn->move(m_sliderBtn->x(), y);
    // Laid out after the move, because the line starts at the button's new bottom row and fills
    // the rest of the height.
    m_drawLine->setGeometry(m_drawLine->x(), buttonBottom(), m_drawLine->width(), height() - buttonBottom());
}

// Keeps the fraction so that resizeEvent can put the play head back at the same relative place.
void QSimpleTimeLine::reportProgress(double fraction)
{
    m_progress = fraction;
    emit emitProgressValueChanged(m_progress * 100);
}

void QSimpleTimeLine::sliderBtnMouseMove(QMouseEvent* event, int offset)
{
    setFocus(Qt::OtherFocusReason);
    if (!m_bEnabledPull || span() <= 0)
        return;
    const int w = width();
    const int bw = m_sliderBtn->width();
    const int lw = m_drawLine->width();
    const int half = bw / 2;
    // The left edge the button should get, in screen columns: the button moves under the cursor,
    // so its own coordinates would shift during the drag.
    const int gl = qRound(event->screenPos().x()) - offset;
    const int g0 = mapToGlobal(QPoint(0, 0)).x();
    int f = 0;
    // Both ends are clamped so that the button's centre stays within the travel. With width 520
    // and a button 20 wide, x 0 or less gives 0, x 250 gives 250 / 500 = 0.5, and x 500 or more
    // gives 1.
    if (gl <= g0 + kInset - half) {
        placeHeadAt(kInset - half, kInset - lw / 2);
        f = 0;
    } else if (gl + bw >= g0 + w - kInset + half) {
        placeHeadAt(w - kInset + half - bw, w - kInset - lw / 2);
        f = span();
    } else {
        const int x = gl - g0;
        placeHeadAt(x, x + half - lw / 2);
        f = x + half - kInset;
    }
    reportProgress(double(f) / span());
}

void QSimpleTimeLine::sliderBtnMouseEnter(QEvent*)
{
    setCursor(Qt::PointingHandCursor);
}

void QSimpleTimeLine::sliderBtnMouseLeave(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void QSimpleTimeLine::sliderBtnMouseDown(QMouseEvent*, int)
{
    emit emitMousePress();
}

void QSimpleTimeLine::sliderBtnMouseRelease(QMouseEvent*, int)
{
    emit emitMouseRelease();
}

void QSimpleTimeLine::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    m_bMouseDown = true;
    // Sent before any position, so a listener knows of the press before the first
    // emitProgressValueChanged.
    emit emitMousePress();
    const QPoint local = event->localPos().toPoint();
    // Seeking needs a travel to take a fraction of; on a time line too narrow the play head stays put.
    if (m_timeControl->geometry().contains(local) && m_bEnabledPull && span() > 0) {
        m_bPressed = true;
        const int lx = local.x();
        // No clamp is needed: the ruler spans exactly the travel, so a press inside it gives a
        // fraction from 0 to just below 1.
        placeHeadAt(lx - m_sliderBtn->width() / 2, lx - m_drawLine->width() / 2);
        reportProgress(double(lx - kInset) / span());
    }
    emit emitMousePressEvent(event);
}

void QSimpleTimeLine::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (m_bPressed && m_bEnabledPull && span() > 0) {
        // A drag may leave the ruler, so the column is clamped here. The span check above also
        // guarantees that the lower bound is below the upper one, which std::clamp requires.
        const int c = std::clamp(event->localPos().toPoint().x(), kInset, width() - kInset);
        placeHeadAt(c - m_sliderBtn->width() / 2, c - m_drawLine->width() / 2);
        reportProgress(double(c - kInset) / span());
    }
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    const QRect ruler = m_timeControl->geometry();
    // Only the row is compared, so the margins left and right of the ruler show the hand as well.
    const bool overRuler = cursor.y() >= ruler.top() && cursor.y() <= ruler.bottom();
    setCursor(overRuler && m_bEnabledPull ? Qt::PointingHandCursor : Qt::ArrowCursor);
    emit emitMouseMoveEvent(event);
}

void QSimpleTimeLine::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    m_bPressed = false;
    if (!m_bMouseDown)
        return;
    m_bMouseDown = false;
    // The band ends its drag first; listeners of emitMouseRelease then find it at rest.
    emit emitMouseReleaseEvent(event);
    emit emitMouseRelease();
}

void QSimpleTimeLine::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool along
        = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    // The keypad flag is masked out so that arrows carrying it still count as plain. Other keys go
    // to the base class, which lets the parent have them.
    if (!along || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // One row of segments: the arrows go along it and stop at its ends, as in an item view.
    const int to = ChoiceKeys::moved(m_timeContainer->count(), 0, m_timeContainer->currentIndex(), key);
    if (to >= 0)
        m_timeContainer->choose(to);
    // Accepted even when the selection is already at an end, so the key does not travel on to the
    // parent.
    event->accept();
}

void QSimpleTimeLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
}

void QSimpleTimeLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    const int travel = std::max(0, span());
    m_timeControl->setGeometry(kInset, 0, travel, kRulerHeight);
    // The band starts at row 38 and is 39 less than the height, which leaves the bottom row free.
    // Its own resizeEvent then places the segments again.
    m_timeContainer->setGeometry(kInset, kBandTop, travel, std::max(0, h - 39));
    // Recomputed from the kept fraction: at 0.5, growing from width 520 to 1020 moves the centre
    // from column 260 to 510.
    const double position = travel * m_progress + kInset;
    m_sliderBtn->move(int(position - m_sliderBtn->width() / 2), m_sliderBtn->y());
    m_drawLine->setGeometry(int(position - m_drawLine->width() / 2), buttonBottom(), m_drawLine->width(),
        std::max(0, h - buttonBottom()));
}
