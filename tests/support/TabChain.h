#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <Qt>

class QWidget;

// Walking a window's Tab chain as a user does: each Tab goes to the window (through its platform window, so
// shortcuts and the focus handling run as for a real key), and each stop is checked for a mark the user can
// see: pixels near the focus mark's colour that were not there before the stop took the focus, within the
// stop's area (its parent's, for an editor a field draws around) and a few pixels beyond it.
namespace TabChain {

struct Stop
{
    QPointer<QWidget> widget;
    QString name;
    bool marked = false;
};

// A key to the window of w as a user's key arrives; while an XDesktop is up, a key through the X server to
// the window that holds its focus, whichever that is.
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Tab (or Backtab) from where the focus is until it comes back to the first stop, at most limit stops.
QList<Stop> walk(QWidget* window, int limit = 80, bool backwards = false);

// Tab until the focus is on target (or inside it); false when it never comes there within limit stops.
bool tabTo(QWidget* target, int limit = 80);

// The stops of a walk that show no mark, by name, for a failure message.
QString unmarked(const QList<Stop>& stops);
// Whether a stop of the walk is target, or a widget inside it.
bool reaches(const QList<Stop>& stops, const QWidget* target);
// The object name of w, else its class and its parent's name.
QString nameOf(const QWidget* w);
// How many pixels near the focus mark's colour w shows, drawn alone with its children.
int markPixels(QWidget* w);

}
