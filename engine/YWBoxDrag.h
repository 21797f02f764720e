#pragma once

#include "VECropSettings.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <Qt>

// Dragging the crop box and the overlay boxes: which part of a box the pointer is on, the cursor that
// part shows and what one step of a drag does to the box. Boxes are fractions of the picture; the
// element rectangle is where the picture lies in window pixels, the pointer's coordinate space.
class YWBoxDrag
{
public:
    // 0 none, 1 top-left, 2 bottom-left, 3 left, 4 top-right, 5 bottom-right, 6 right, 7 top,
    // 8 bottom, 9 inside.
    enum Zone { None = 0, TopLeft, BottomLeft, Left, TopRight, BottomRight, Right, Top, Bottom, Inside };

    // What a press saved: the pointer, the box and (for overlays) the scale at that moment.
    struct Press
    {
        QPoint point;
        QRectF box;
        double scaleX = 100;
        double scaleY = 100;
    };

    // The overlay block fields a step changes (text and image blocks alike).
    struct OverlayBox
    {
        double posX = 0;
        double posY = 0;
        double boxWidth = 0;
        double boxHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
    };

    static bool leftSide(int zone) { return zone == TopLeft || zone == BottomLeft || zone == Left; }
    static bool rightSide(int zone) { return zone == TopRight || zone == BottomRight || zone == Right; }
    static bool topSide(int zone) { return zone == TopLeft || zone == TopRight || zone == Top; }
    static bool bottomSide(int zone) { return zone == BottomLeft || zone == BottomRight || zone == Bottom; }

    static Qt::CursorShape cursor(int zone);

    // A box too thin to grab.
    static bool degenerate(double width, double height) { return !(width > 0.0001 && height > 0.0001); }

    // The box's edges in window pixels (left, top, right, bottom), each truncated in that order.
    static QRect pixelBox(const QRectF& box, const QRect& element);
    // The zone under the pointer, edges within 4 pixels; left before right, top before bottom.
    static int hitZone(const QRect& pixels, const QPoint& point);
    // hitZone of a fractional box; None for an empty element or a degenerate box.
    static int hitBox(const QRectF& box, const QRect& element, const QPoint& point);

    // One crop drag step on the record: the crop rectangle moved or resized from the saved box, the
    // aspect kept while pan-scan is on, the pan window following, and for the pixel mode the ratio
    // rewritten. video is the source size for that ratio. False (record unchanged) for no zone or an
    // empty element.
    static bool cropStep(VECropSettings& record, int zone, const Press& press, const QPoint& point,
        const QRect& element, QSize video);
    // Reshapes the box (x, y, w, h) to the saved box's aspect, anchored opposite the zone, inside the picture.
    static void keepAspect(int zone, const QRectF& saved, double& x, double& y, double& w, double& h);
    // A fraction of a picture side in even pixels (the full side when the fraction covers it), at least 2.
    static int evenPixels(double fraction, int side);

    // One overlay drag step: the position and scale in percent follow the dragged side, the size the
    // box would have. False (box unchanged) for no zone or an empty element.
    static bool overlayStep(OverlayBox& box, int zone, const Press& press, const QPoint& point, const QRect& element);
};
