#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

#include "QSimpleTimeLine.h"

class QTimeContainer;
class QTimeControl;
class QTimeItem;

// A shown time line for mouse tests. The band reads the cursor itself, so every press, move and release
// first puts the real cursor where the event happens, as a user's hand would, and the event then goes to
// the widget under it (or, while a button is held, to the one that took the press) and reaches the time
// line by Qt's propagation.
class TimeLineRig
{
public:
    explicit TimeLineRig(const QSize& size);

    QSimpleTimeLine line;
    QTimeContainer* band = nullptr;
    QTimeControl* ruler = nullptr;

    // The band's segments, left to right.
    QList<QTimeItem*> items() const;
    // Three segments on a 600-pixel band: [0, 119], [180, 299], [360, 539]; the last is selected.
    void addThree();

    // Positions in the coordinates of the given widget.
    void press(QWidget* at, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void moveTo(QWidget* at, const QPoint& pos);
    void release(QWidget* at, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);

    // The play head's centre column, in time-line coordinates.
    int headCentre() const;
    // The dashed line's centre column.
    int lineCentre() const;

private:
    QWidget* widgetAt(const QPoint& global);
    void setCursor(const QPoint& global);

    // While a button is held, moves go to the widget that took the press, as Qt's implicit grab sends
    // them; the cursor's own move events do not carry the held button.
    QWidget* m_grab = nullptr;
    Qt::MouseButtons m_held = Qt::NoButton;
};
