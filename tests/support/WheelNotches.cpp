/*
 * Sends wheel events straight to a widget, a notch being 120 eighths of a degree. Both public
 * functions go through send(), turn() with one plain event and turnInParts() with several marked
 * spontaneous.
 */
#include "WheelNotches.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QWidget>

namespace {

void send(QWidget* w, int eighths, QPoint at, Qt::KeyboardModifiers modifiers, bool spontaneous)
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    if (spontaneous) {
        QSpontaneKeyEvent::setSpontaneous(&event);
        // sendEvent() would clear the spontaneous flag, so notify() is called directly.
        qApp->notify(w, &event);
    } else {
        QApplication::sendEvent(w, &event);
    }
}

} // namespace

void WheelNotches::turn(QWidget* w, int notches, QPoint at, Qt::KeyboardModifiers modifiers)
{
    send(w, 120 * notches, at, modifiers, false);
}

void WheelNotches::turnInParts(QWidget* w, int eighths, int parts)
{
    // 120 in 4 parts is 30 an event.
    for (int i = 0; i < parts; ++i)
        send(w, eighths / parts, QPoint(-1, -1), Qt::NoModifier, true);
}
