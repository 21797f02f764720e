/*
 * Makes the rows of the segment list work with the keyboard. An event filter on each watched row
 * and its focusable controls presses the row that gains the focus, and turns plain Up and Down
 * into a move to the same control of the neighbouring row. Focus set by such a move comes back
 * through the filter, which is how the new row becomes the current one.
 */
#include "SegmentRowKeys.h"

#include "QCustomTimeEdit.h"
#include "QVideoConvertItem.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>

SegmentRowKeys::SegmentRowKeys(Rows& rows, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
{
}

void SegmentRowKeys::watch(QVideoConvertItem* row)
{
    row->installEventFilter(this);
    // Covers the controls that exist now; one added to the row later needs another call. Qt keeps
    // a filter installed twice as one, so repeating the call is harmless.
    for (QWidget* control : row->findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
    }
}

QVideoConvertItem* SegmentRowKeys::rowOf(QObject* watched) const
{
    for (QObject* up = watched; up; up = up->parent()) {
        // A row that has left the list gives null, so its remaining events pass through unhandled.
        if (auto* row = qobject_cast<QVideoConvertItem*>(up))
            return m_rows.rows().contains(row) ? row : nullptr;
    }
    return nullptr;
}

bool SegmentRowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::KeyPress)
        return false;
    QVideoConvertItem* row = rowOf(watched);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!row || !widget)
        return false;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup closing hands the focus back where it was: nothing moved.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            focusCameIn(row, widget, reason == Qt::TabFocusReason);
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys on the keypad carry KeypadModifier, so it is ignored; with Shift, Ctrl or Alt the
    // key goes on to the control.
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    // Inside a time edit Up and Down stay with that editor.
    for (QObject* up = watched; up && up != row; up = up->parent()) {
        if (qobject_cast<QCustomTimeEdit*>(up))
            return false;
    }
    // The key is consumed even at the first or last row, where step moves nothing, so it does not
    // travel on to a parent widget.
    step(row, widget, key->key() == Qt::Key_Up ? -1 : 1);
    return true;
}

void SegmentRowKeys::focusCameIn(QVideoConvertItem* row, QWidget* focus, bool byTab)
{
    // Read before press, which may make this row current; afterwards the two cases could not be
    // told apart.
    const bool wasCurrent = m_rows.selected() == row;
    m_rows.press(row);
    for (QWidget* up = row->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(row, 0, 0);
            break;
        }
    }
    if (wasCurrent || !byTab || m_rows.selected() != row)
        return;
    // The row's editors took Tab only now it is current: the first of its stops is where Tab goes on.
    for (QWidget* next = row->nextInFocusChain(); next != row && row->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        // The focus is already on the first usable stop, so it stays.
        if (next == focus)
            return;
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(row)) {
            // The FocusIn this sets off finds the row already current and returns at the check
            // above, so the focus moves on only once.
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool SegmentRowKeys::step(QVideoConvertItem* row, QWidget* focus, int steps)
{
    const QList<QVideoConvertItem*>& rows = m_rows.rows();
    // Expects a row that is in the list: indexOf gives -1 for another, and a step of 1 would then
    // lead to row 0. With three rows, 2 + 1 is out of range and nothing moves.
    const int to = rows.indexOf(row) + steps;
    if (to < 0 || to >= rows.size())
        return false;
    focusLike(rows.at(to), focus, row);
    return true;
}

void SegmentRowKeys::focusLike(QVideoConvertItem* target, QWidget* focus, QVideoConvertItem* from)
{
    QWidget* same = focus == from ? nullptr : target->findChild<QWidget*>(focus->objectName());
    // A control that is missing, disabled or hidden in the target row is replaced by the row
    // itself.
    QWidget* taker = same && same->isEnabled() && same->isVisibleTo(target) ? same : target;
    // Not a Tab reason, so focusCameIn presses the target but leaves the focus on this control.
    taker->setFocus(Qt::OtherFocusReason);
}

// Moves the focus only when it sits on row or inside it, so it has to be called before row loses
// it; focus elsewhere in the program is left alone.
void SegmentRowKeys::handOver(QVideoConvertItem* row, QVideoConvertItem* heir)
{
    QWidget* focus = QApplication::focusWidget();
    if (!heir || heir == row || !focus || (focus != row && !row->isAncestorOf(focus)))
        return;
    focusLike(heir, focus, row);
}
