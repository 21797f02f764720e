#pragma once

#include <QDateTimeEdit>
#include <QPoint>

// Where a user points at one section of a date-time editor's text ("hh" of "hh:mm:ss.zzz"), and what
// they do there: a click picks the section, a wheel notch steps it.
namespace TimeSectionPointer {

// The middle of the section's first character, in the editor's coordinates.
QPoint at(QDateTimeEdit* editor, QDateTimeEdit::Section section);
void click(QDateTimeEdit* editor, QDateTimeEdit::Section section);
// One notch of the wheel over the section, up or down.
void wheel(QDateTimeEdit* editor, QDateTimeEdit::Section section, bool up,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace TimeSectionPointer
