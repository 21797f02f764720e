#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <Qt>

class QImage;
class QWidget;

// Walking a window's Tab chain as a user does: each Tab goes to the window (through its platform window, so
// shortcuts and the focus handling run as for a real key), and each stop is checked for the focus mark the
// user sees: FocusMark's ring, appeared with the stop within the stop's area (its parent's, for an editor a
// field draws around) and a few pixels beyond it. Only a time editor keeps the focus on Tab (one Tab a
// section); any other control that keeps it ends the walk, unless the Tab moved its mark (a range slider's
// second handle: a stop of its own).
namespace TabChain {

struct Stop
{
    QPointer<QWidget> widget;
    QString name;
    bool marked = false;
    // The control kept the focus on Tab and showed nothing new: the walk ended there.
    bool swallowsTab = false;
};

// A key to the window of w as a user's key arrives; while an XDesktop is up, a key through the X server to
// the window that holds its focus, whichever that is. A key that reached no window of the program fails the
// running test, naming where the focus was; false then.
bool press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Tab (or Backtab) from where the focus is until it comes back to the first stop, at most limit stops.
QList<Stop> walk(QWidget* window, int limit = 80, bool backwards = false);

// Tab until the focus is on target (or inside it); false when it never comes there within limit stops.
bool tabTo(QWidget* target, int limit = 80);

// The stops of a walk that show no mark or swallow Tab, by name, for a failure message.
QString unmarked(const QList<Stop>& stops);
// Whether a stop of the walk is target, or a widget inside it.
bool reaches(const QList<Stop>& stops, const QWidget* target);
// The object name of w, else its class and its parent's name.
QString nameOf(const QWidget* w);
// How many pixels of the focus mark's colour w shows, drawn alone with its children.
int markPixels(QWidget* w);
// Whether after shows a focus mark's ring that before (a picture of the same area) did not: pixels of the
// ring's exact colour on the four sides of one rounded rectangle around a hollow middle, two facing sides
// new in after (a side may lie on pixels of that colour already, or be partly hidden by a child widget).
bool markAppeared(const QImage& before, const QImage& after);

} // namespace TabChain
