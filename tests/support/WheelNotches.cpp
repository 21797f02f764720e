#include "WheelNotches.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

void WheelNotches::turn(QWidget* w, int notches, QPoint at, Qt::KeyboardModifiers modifiers)
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}
