#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Turns of the mouse wheel over a widget, as the platform hands them to it: whole notches (120 eighths of a
// degree each, up for a positive count), at a point of the widget, its middle unless one is given.
namespace WheelNotches {

void turn(
    QWidget* w, int notches, QPoint at = QPoint(-1, -1), Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace WheelNotches
