#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// Where the skinned message box puts its message and how large the box becomes: a short message is
// centred in the default 306 x 189 box; a wide one widens the box up to a cap, a tall one heightens it
// (never beyond the available height). Lines are wrapped at word boundaries, inside a word only when a
// word alone is wider than the line.
class QMessageLayout
{
public:
    static constexpr int kDefaultWidth = 306;
    static constexpr int kDefaultHeight = 189;

    struct Result
    {
        QRect message; // in window coordinates
        QSize window;
    };

    static Result compute(const QString& message, const QFont& font, bool withIcon, int availableHeight);

    // The widest line of the message, each line measured on its own.
    static int naturalWidth(const QString& message, const QFont& font);
    static int wrappedHeight(const QString& message, const QFont& font, int width);
    // Draws the message wrapped as wrappedHeight measures it, the lines that fit the rectangle whole.
    static void draw(QPainter& painter, const QRect& rect, const QString& message, const QFont& font);
};
