#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// The mark a skinned control of either kit draws while it holds the keyboard focus: a thin ring in the
// skin's accent colour, so that the control Space and Enter reach is the one the user sees marked.
class FocusMark
{
public:
    // Whether the control shows the mark: it, or the editor it hands its focus to, has the focus.
    static bool shown(const QWidget* control);
    // The ring just inside area, with corners of the given radius.
    static void draw(QPainter& painter, const QRectF& area, qreal radius = 3);
    // The ring just inside the whole control when it shows; the painter's state is kept.
    static void paint(QPainter& painter, const QWidget* control, qreal radius = 3);
    static QColor color();
    // A control drawn around an editor of its own: it shows the mark while the editor holds the focus, and
    // repaints when the editor gains or loses it.
    static void follow(QWidget* control, QWidget* editor);
};
