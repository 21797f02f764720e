#pragma once

#include <QColor>
#include <QRectF>
#include <QVector>

#include <functional>

class QPainter;
class QWidget;

// The mark a skinned control of either kit draws while it holds the keyboard focus: a thin ring in the
// skin's accent colour, so that the control Space and Enter reach is the one the user sees marked. Where
// what the ring surrounds is itself of a colour like the accent (a checked button's face), the ring is drawn
// in a light or a dark colour instead, whichever stands out on the ground around the control, so that it
// shows on every background.
class FocusMark
{
public:
    // Whether the control shows the mark: it has the focus, or the widget it follows has it (and, for a
    // control that follows on a condition, the condition holds).
    static bool shown(const QWidget* control);
    // The ring just inside area, with corners of the given radius, in the colour that stands out against
    // what the painter has drawn just inside it (colorOn); in the accent where that cannot be read (a
    // painter on anything but an image: a window's backing store and a grab are images).
    static void draw(QPainter& painter, const QRectF& area, qreal radius = 3);
    // The ring just inside the whole control when it shows; the painter's state is kept.
    static void paint(QPainter& painter, const QWidget* control, qreal radius = 3);
    // The ring's colours: the accent, and the light or the dark one it takes on what is too like the accent.
    static QColor color();
    static QColor lightColor();
    static QColor darkColor();
    // The ring's colour around the pixels inside it: the accent, unless most of those that are not
    // transparent are too close to it in lightness to tell a ring of it from them; then, of the light and
    // the dark colour, the one that stands out more against the pixels outside it (the light one when
    // those are not known).
    static QColor colorOn(const QVector<QRgb>& inside, const QVector<QRgb>& outside = {});
    // Whether draw() draws the ring at all. Only for the checks that tell a marked stop from an unmarked
    // one (with the ring left out, every stop must read as unmarked); the program never calls it.
    static void setDrawn(bool drawn);
    // A control that shows the mark for another widget's focus: a field drawn around an editor of its own,
    // or the chosen tab of a row that takes the focus for all its tabs (when: whether the control is the
    // one marked now). The control repaints when the holder gains or loses the focus, by a watcher on the
    // holder, or by the caller (Repaint::ByCaller: a set of many tiles keeps one watcher of its own for all
    // of them); a later call replaces the earlier one.
    enum class Repaint
    {
        OnHolderFocus,
        ByCaller
    };
    static void follow(QWidget* control, QWidget* holder, std::function<bool()> when = {},
        Repaint repaint = Repaint::OnHolderFocus);
    // Whether control follows holder now (a follow() of it that no later one replaced).
    static bool follows(const QWidget* control, const QWidget* holder);
};
