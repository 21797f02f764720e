/*
 * Finds where a section is drawn by moving the text cursor of the editor's inner line edit and
 * asking the editor which section is current. Both click() and wheel() aim at the point at()
 * returns; click() maps it back to the line edit, which gets the press.
 */
#include "TimeSectionPointer.h"

#include "WheelNotches.h"

#include <QLineEdit>
#include <QtTest/QTest>

QPoint TimeSectionPointer::at(QDateTimeEdit* editor, QDateTimeEdit::Section section)
{
    auto* line = editor->findChild<QLineEdit*>();
    if (!line)
        return {};
    // The editor follows its text cursor from section to section; the cursor is put back after.
    const int keep = line->cursorPosition();
    QPoint point;
    const QString text = line->text();
    // For the minutes of "12:34:56" the search ends at position 3, with the cursor tried at 3 and
    // 4. A null point means not found yet, and is what the caller gets when no digit matches.
    for (int position = 0; position < text.size() && point.isNull(); ++position) {
        // A digit with the cursor on either side of it in the section.
        line->setCursorPosition(position);
        const bool from = editor->currentSection() == section;
        line->setCursorPosition(position + 1);
        if (!text.at(position).isDigit() || !from || editor->currentSection() != section)
            continue;
        line->setCursorPosition(position);
        // The cursor stands at the digit's left edge, then its right: 20 and 28 give 24.
        const QRect before = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        line->setCursorPosition(position + 1);
        const QRect after = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        point = line->mapTo(
            editor, QPoint((before.center().x() + after.center().x()) / 2, before.center().y()));
    }
    line->setCursorPosition(keep);
    return point;
}

void TimeSectionPointer::click(QDateTimeEdit* editor, QDateTimeEdit::Section section)
{
    auto* line = editor->findChild<QLineEdit*>();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, line->mapFrom(editor, at(editor, section)));
}

void TimeSectionPointer::wheel(
    QDateTimeEdit* editor, QDateTimeEdit::Section section, bool up, Qt::KeyboardModifiers modifiers)
{
    WheelNotches::turn(editor, up ? 1 : -1, at(editor, section), modifiers);
}
