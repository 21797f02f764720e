#include "SnapshotNotePlace.h"

#include <QtGlobal>

namespace {

// start moved into [low, high - length], low winning when the length does not fit.
int inside(int start, int length, int low, int high)
{
    return qMax(low, qMin(start, high - length));
}

} // namespace

QPoint SnapshotNotePlace::topLeft(const QRect& window, const QSize& note, const QRect& screen)
{
    const int x = window.x() + (window.width() - note.width()) / 2;
    const int y = window.y() + (window.height() - note.height()) / 2;
    if (screen.isEmpty())
        return QPoint(x, y);
    return QPoint(inside(x, note.width(), screen.left(), screen.left() + screen.width()),
        inside(y, note.height(), screen.top(), screen.top() + screen.height()));
}
