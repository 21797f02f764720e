#pragma once

#include <QColor>
#include <QMargins>

class QImage;
class QPainter;
class QWidget;

// A skinned window drawn where nothing shows through it (WindowTranslucency::drawsOpaque): the skin's
// transparent margin is cut off the window (a mask: what lies beneath shows there and takes the clicks),
// and the frame inside it is painted on an opaque ground of the skin's edge colour, so that its rounded
// corners come out square instead of black (a translucent window) or of the window's ground (an opaque
// one, whose margin would show the shadow drawn on that ground). Elsewhere it does nothing. The window
// bases call it with their skin; the windows themselves set no mask.
class OpaqueSkinFrame
{
public:
    // On show and on every resize. Without a compositing manager the window also has the X server keep
    // what it shows while another window covers it (WindowTranslucency::keepContents).
    static void fit(QWidget& window, const QImage& skin);
    // Before the skin is painted.
    static void paintGround(QPainter& painter, const QWidget& window, const QImage& skin);

    // The skin's transparent margin in logical pixels: along the middle of each edge, the pixels before the
    // first opaque one (none for a null skin). The nine-grid keeps the margin at every size, its corners
    // being wider.
    static QMargins margins(const QImage& skin);
    // The frame's edge colour: the first opaque pixel from the middle of the left edge.
    static QColor edgeColour(const QImage& skin);
};
