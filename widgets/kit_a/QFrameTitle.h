#pragma once

#include <QRect>

class QColor;
class QFont;
class QImage;
class QPainter;
class QString;

// The logo and the title the frameless window bases paint over their skin.
class QFrameTitle
{
public:
    // Draws the logo into its rectangle; an empty width or height becomes the logo's logical one and is
    // kept in the rectangle.
    static void drawLogo(QPainter& painter, QRect& logoRect, const QImage& logo);
    // Draws the title elided to its band, left-aligned, or centred when the band starts at x 0. An empty
    // band reaches the window's right edge and is 20 pixels high. Returns the band drawn in; the
    // painter's font is restored, its pen keeps the colour.
    static QRect drawTitle(QPainter& painter, const QString& title, const QFont& font, const QColor& color,
        QRect band, int windowWidth);
};
