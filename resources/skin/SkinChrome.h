#pragma once

#include <QImage>
#include <QPen>
#include <QRectF>

class QColor;
class QPainter;

// The window chrome the dialog and message-box skins share: the shadowed rounded frame with its title
// and bottom bands, the rounded push-button strip, the text-field face and the round-capped glyph pen.
class SkinChrome
{
public:
    // A window of the given logical size: shadow in the margin, body, title band at the top and button
    // band at the bottom, each edged by a separator and a faint highlight, and a one-pixel border.
    static QImage windowFrame(int width, int height, int margin, qreal radius, int titleBand, int bottomBand);
    // The four-state strip of a rounded push button of the given cell size.
    static QImage pushButton(int cellWidth, int cellHeight);
    static QPen glyphPen(const QColor& color, qreal width);
    // One state cell of a text field's rounded face (normal, hover, pressed, disabled), as the combo
    // boxes draw it before their own arrow.
    static void fieldFace(QPainter& p, const QRectF& cell, int state);
};
