#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Turns of the mouse wheel over a widget, as the platform hands them to it: whole notches (120 eighths of a
// degree each, up for a positive count), at a point of the widget, its middle unless one is given.
namespace WheelNotches {

void turn(
    QWidget* w, int notches, QPoint at = QPoint(-1, -1), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A turn of eighths of a degree (a notch is 120) handed over in parts events of equal size at the widget's
// middle, as a fine wheel (a touchpad, a high-resolution mouse) does. The events come as the platform's
// own: one the widget leaves goes on to the widgets around it (Qt's event delivery hands a wheel event
// that is not the platform's to no one else), and a widget that takes the focus by the wheel takes it.
void turnInParts(QWidget* w, int eighths, int parts);

} // namespace WheelNotches
