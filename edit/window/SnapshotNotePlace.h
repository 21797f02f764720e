#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the edit window shows its snapshot note: centred over the window, so that it appears where the
// user is looking, and moved inside the screen's free area when the window reaches past it.
class SnapshotNotePlace
{
public:
    // window and screen in global coordinates; a note larger than the screen keeps its top-left corner
    // on the screen.
    static QPoint topLeft(const QRect& window, const QSize& note, const QRect& screen);
};
