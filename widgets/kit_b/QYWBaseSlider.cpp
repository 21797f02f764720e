/*
 * Adds a draggable thumb and mouse, wheel and key input to the progress bar. Pointer events,
 * whether the slider's own or forwarded by the thumb, are mapped to slider coordinates and turned
 * into a value by PointToValue, which also reports the new fraction. Keys and the wheel change no
 * value here: they emit sendSteps and leave it to the receiver to act. The thumb follows the value
 * through the geometryChanged hook.
 */
#include "QYWBaseSlider.h"

#include "QYWBaseButton.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

struct QYWBaseSlider::Private
{
    bool pull = true;
    QYWBaseButton* thumb = nullptr;
    int thumbOffset = 0;
    // A press that began on the thumb: the thumb reports its release, and a release the thumb does not
    // accept then reaches the slider too; it must not be reported twice.
    bool thumbPress = false;
    int pageStep = 10;
    // Parts of a wheel notch not yet a step (a touchpad's fine wheel).
    int wheelRest = 0;
};

// The base constructor runs before d exists; virtual calls made there do not reach this class's
// overrides.
QYWBaseSlider::QYWBaseSlider(QWidget* parent)
    : QYWBaseProgress(parent)
    , d(new Private)
{
    setFocusPolicy(Qt::StrongFocus);
}

QYWBaseSlider::~QYWBaseSlider()
{
    delete d;
}

bool QYWBaseSlider::setBtnImage(const QString& path)
{
    delete d->thumb;
    d->thumb = new QYWBaseButton(this);
    // Focus stays on the slider, whose keyPressEvent handles the keys.
    d->thumb->setFocusPolicy(Qt::NoFocus);
    connect(d->thumb, SIGNAL(mouseMove(QMouseEvent*, int)), this, SLOT(btnMouseMove(QMouseEvent*, int)));
    connect(d->thumb, SIGNAL(mouseDown(QMouseEvent*, int)), this, SLOT(btnMouseDown(QMouseEvent*, int)));
    connect(
        d->thumb, SIGNAL(mouseRelease(QMouseEvent*, int)), this, SLOT(btnMouseRelease(QMouseEvent*, int)));
    // Without a usable image the thumb becomes a plain block 10 pixels long that spans the bar's
    // thickness.
    if (!d->thumb->setButtonImage(path, false)) {
        if (progressPolicy() == VerticalBar)
            d->thumb->resize(width(), 10);
        else
            d->thumb->resize(10, height());
    }
    d->thumb->move(0, 0);
    // A child created after its parent is already visible stays hidden until it is shown.
    d->thumb->show();
    int start = getTLOffset();
    int end = getRBOffset();
    raiseOffsetsForThumb(start, end);
    QYWBaseProgress::setOffset(start, end);
    update();
    return true;
}

void QYWBaseSlider::raiseOffsetsForThumb(int& start, int& end) const
{
    if (!d->thumb)
        return;
    const int half = d->thumb->height() / 2;
    if (start < half)
        start = d->thumb->width() / 2;
    if (end < half)
        end = d->thumb->width() / 2;
}

void QYWBaseSlider::setOffset(int start, int end)
{
    raiseOffsetsForThumb(start, end);
    QYWBaseProgress::setOffset(start, end);
}

void QYWBaseSlider::setBtnOffset(int offset)
{
    d->thumbOffset = offset;
    calcBtnPostion();
}

int QYWBaseSlider::btnOffset() const
{
    return d->thumbOffset;
}

void QYWBaseSlider::setEnabledPull(bool on)
{
    d->pull = on;
}

bool QYWBaseSlider::enablePull() const
{
    return d->pull;
}

QYWBaseButton* QYWBaseSlider::getButton() const
{
    return d->thumb;
}

// Emits no sendProgressValue; that signal is kept for changes made with the pointer.
void QYWBaseSlider::setValue(double value)
{
    if (value == this->value())
        return;
    QYWBaseProgress::setValue(value);
    update();
}

void QYWBaseSlider::setValue(int value)
{
    setValue(double(value));
}

void QYWBaseSlider::geometryChanged()
{
    calcBtnPostion();
}

// Vertical bars grow upwards, so the fraction is taken from the bottom. With a track of 100, a
// leading offset of 5 and a fraction of 0.25, the vertical centre is y = 80 and the horizontal one
// x = 29. The thumb offset shifts it across the bar, not along it.
void QYWBaseSlider::calcBtnPostion()
{
    if (!d->thumb)
        return;
    const int L = trackLength();
    const double f = fraction();
    if (progressPolicy() == VerticalBar) {
        const int y = int(L - L * f + getTLOffset());
        d->thumb->move((width() - d->thumb->width()) / 2 + d->thumbOffset, y - d->thumb->height() / 2);
    } else {
        const int x = int(getTLOffset() + L * f - 1);
        d->thumb->move(x - d->thumb->width() / 2, (height() - d->thumb->height()) / 2 + d->thumbOffset);
    }
}

QPoint QYWBaseSlider::localPosition(QMouseEvent* event) const
{
    // Events forwarded by the thumb carry the thumb's local position; the global one maps to ours.
    return event->globalPos() - mapToGlobal(QPoint(0, 0));
}

// Tests only the axis along the bar, with both ends included. A ring answers false, so presses on
// it are ignored.
bool QYWBaseSlider::inRange(const QPoint& pos) const
{
    if (progressPolicy() == HorizontalBar)
        return getTLOffset() <= pos.x() && pos.x() <= width() - getRBOffset();
    if (progressPolicy() == VerticalBar)
        return getTLOffset() <= pos.y() && pos.y() <= height() - getRBOffset();
    return false;
}

void QYWBaseSlider::PointToValue(const QPoint& pos)
{
    const int L = trackLength();
    // The length test also guards the division below.
    if (!d->pull || !isBar() || L <= 0)
        return;
    double p;
    if (progressPolicy() == VerticalBar)
        p = L - (pos.y() - getTLOffset());
    else
        p = pos.x() - getTLOffset();
    // A drag past either end holds at the minimum or maximum. For a range of 0 to 50, a track of
    // 200 and an offset of 10, position 60 gives 12.5 on a horizontal bar and 37.5 on a vertical
    // one.
    p = std::clamp(p, 0.0, double(L));
    const double v = minimum() + (maximum() - minimum()) * p / L;
    if (v == value())
        return;
    QYWBaseProgress::setValue(v);
    update();
    // Sent after the value is stored, and as a fraction rather than the value itself.
    emit sendProgressValue(fraction());
}

void QYWBaseSlider::mousePressEvent(QMouseEvent* event)
{
    d->thumbPress = false;
    const QPoint pos = localPosition(event);
    if (!inRange(pos))
        return;
    // Receivers hear of the press before the value moves, so they can still read the old one.
    emit sendPressEvent(event);
    PointToValue(pos);
}

void QYWBaseSlider::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, moves also arrive with no button held, and those must not change the
    // value.
    if (event->buttons() == Qt::NoButton)
        return;
    PointToValue(localPosition(event));
}

void QYWBaseSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (d->thumbPress) {
        d->thumbPress = false;
        return;
    }
    emit sendReleseEvent(event);
}

void QYWBaseSlider::setPageStep(int steps)
{
    d->pageStep = steps;
}

int QYWBaseSlider::pageStep() const
{
    return d->pageStep;
}

void QYWBaseSlider::keyPressEvent(QKeyEvent* event)
{
    // The base handler ignores the event, so it has to run before the accept calls below; the
    // other way round it would undo them.
    QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        OnKeyLeftDown();
        event->accept();
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        OnKeyRightUp();
        event->accept();
        break;
    case Qt::Key_PageDown:
        emit sendSteps(-d->pageStep);
        event->accept();
        break;
    case Qt::Key_PageUp:
        emit sendSteps(d->pageStep);
        event->accept();
        break;
    case Qt::Key_Home:
        emit sendSteps(-kToEnd);
        event->accept();
        break;
    case Qt::Key_End:
        emit sendSteps(kToEnd);
        event->accept();
        break;
    default:
        break;
    }
}

void QYWBaseSlider::OnKeyLeftDown()
{
    emit sendSteps(-1);
}

void QYWBaseSlider::OnKeyRightUp()
{
    emit sendSteps(1);
}

void QYWBaseSlider::wheelEvent(QWheelEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    // Sideways movement counts only when there is no vertical part. Three deltas of 50 add up to
    // 150, which sends one step and keeps 30 for the next event.
    d->wheelRest += delta.y() != 0 ? delta.y() : delta.x();
    const int notches = d->wheelRest / 120;
    d->wheelRest -= notches * 120;
    if (notches != 0)
        emit sendSteps(notches);
    event->accept();
}

void QYWBaseSlider::enterEvent(QEvent*) { }

void QYWBaseSlider::leaveEvent(QEvent*) { }

// The thumb moves under the pointer during a drag, so its local coordinates shift; going through
// the global position keeps the value steady.
void QYWBaseSlider::btnMouseMove(QMouseEvent* event, int)
{
    PointToValue(localPosition(event));
    update();
}

// Does not call PointToValue, so grabbing the thumb off its centre does not by itself change the
// value.
void QYWBaseSlider::btnMouseDown(QMouseEvent* event, int)
{
    d->thumbPress = true;
    emit sendPressEvent(event);
}

// Leaves thumbPress set, so that mouseReleaseEvent can swallow the same release if it arrives
// there too.
void QYWBaseSlider::btnMouseRelease(QMouseEvent* event, int)
{
    emit sendReleseEvent(event);
}
