/*
 * Turns positions given in a widget's own coordinates into global ones, moves the real cursor
 * there and then sends the mouse event to the widget chosen at that point. A press stores its
 * target and button, moves are sent only while that target is set, and a release clears both. A
 * gesture therefore runs press, moveTo, release on one rig.
 */
#include "TimeLineRig.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QtTest/QTest>

#include "QDrawLine.h"
#include "QTimeContainer.h"
#include "QTimeControl.h"
#include "QTimeItem.h"
#include "QYWBaseButton.h"
#include "TestWait.h"

TimeLineRig::TimeLineRig(const QSize& size)
{
    line.setWindowFlags(Qt::FramelessWindowHint);
    line.setGeometry(60, 60, size.width(), size.height());
    line.show();
    if (!QTest::qWaitForWindowExposed(&line, TestWait::kMs))
        qWarning("time line not exposed");
    band = line.findChild<QTimeContainer*>();
    ruler = line.findChild<QTimeControl*>();
}

QList<QTimeItem*> TimeLineRig::items() const
{
    return band->findChildren<QTimeItem*>();
}

void TimeLineRig::addThree()
{
    // The first two values are start and end as fractions of the band, and the third is their
    // difference: at 600 pixels, 0.3 to 0.5 covers columns 180 to 299.
    line.addTrimTime({ 0.0f, 0.2f, 0.2f, 0.0f, 1.0f });
    line.addTrimTime({ 0.3f, 0.5f, 0.2f, 0.0f, 1.0f });
    line.addTrimTime({ 0.6f, 0.9f, 0.3f, 0.0f, 1.0f });
}

QWidget* TimeLineRig::widgetAt(const QPoint& global)
{
    // childAt gives null where no visible child lies, so the time line itself takes the event.
    QWidget* child = line.childAt(line.mapFromGlobal(global));
    return child ? child : &line;
}

void TimeLineRig::setCursor(const QPoint& global)
{
    // A click in place runs no event loop between press and release, so the band's hold timer cannot
    // fire in between however slow the machine.
    if (QCursor::pos() == global)
        return;
    QCursor::setPos(global);
    QApplication::processEvents();
}

void TimeLineRig::press(
    QWidget* at, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QPoint global = at->mapToGlobal(pos);
    setCursor(global);
    QWidget* target = widgetAt(global);
    m_grab = target;
    m_held = button;
    QTest::mousePress(target, button, modifiers, target->mapFromGlobal(global));
}

void TimeLineRig::moveTo(QWidget* at, const QPoint& pos)
{
    const QPoint global = at->mapToGlobal(pos);
    setCursor(global);
    // With no button held, the call only moves the cursor.
    if (!m_grab)
        return;
    QMouseEvent move(QEvent::MouseMove, m_grab->mapFromGlobal(global), global, Qt::NoButton, m_held,
        QGuiApplication::keyboardModifiers());
    QApplication::sendEvent(m_grab, &move);
}

void TimeLineRig::release(QWidget* at, const QPoint& pos, Qt::MouseButton button)
{
    const QPoint global = at->mapToGlobal(pos);
    setCursor(global);
    // Read before the grab is cleared; without a press, the widget under the cursor gets the
    // release.
    QWidget* target = m_grab ? m_grab : widgetAt(global);
    m_grab = nullptr;
    m_held = Qt::NoButton;
    QTest::mouseRelease(target, button, Qt::NoModifier, target->mapFromGlobal(global));
}

int TimeLineRig::headCentre() const
{
    const QYWBaseButton* head = line.findChild<QYWBaseButton*>();
    // Integer division rounds down: x 20 and width 11 give 25.
    return head->x() + head->width() / 2;
}

int TimeLineRig::lineCentre() const
{
    const QDrawLine* dashed = line.findChild<QDrawLine*>();
    return dashed->x() + dashed->width() / 2;
}
