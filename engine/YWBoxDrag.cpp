/*
 * Turns pointer positions into new crop and overlay boxes. Boxes are fractions of the picture, and
 * element is the picture's rectangle in window pixels. hitBox converts a box to pixels and names
 * the zone under the pointer; cropStep and overlayStep take such a zone together with the press
 * record. Both steps work from the box as it was at the press rather than from the previous step,
 * so rounding does not build up during a drag. cropStep also applies a pixel minimum and can hold
 * the aspect ratio, while overlayStep updates a scale along with each side it changes.
 */
#include "YWBoxDrag.h"

#include "YWCropGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The smallest box side a drag leaves, as a fraction of the picture.
constexpr double kMinFraction = 0.02;
// ... and in window pixels for the crop box.
constexpr int kMinPixels = 20;

// Strictly below 5, so an edge can be grabbed from up to 4 pixels on either side, outside the box
// included.
bool near(int a, int b)
{
    return std::abs(a - b) < 5;
}

bool emptyElement(const QRect& element)
{
    return element.width() <= 0 || element.height() <= 0;
}

// One side of an overlay box dragged from its low edge (left or top): the position follows the
// pointer, the far edge stays, the scale shrinks or grows with the side.
void dragLowEdge(double s, double size, double target, double savedScale, double& pos, double& extent, int& scale)
{
    // With s = 0.2, size = 0.4, target = 0.3 and a saved scale of 100, extent becomes 0.3 and
    // scale 75. The two limits below replace this extent: a target under 0 stretches the side to
    // the picture's border, and one too far right leaves kMinFraction.
    extent = size - (target - s);
    if (target < 0) {
        pos = 0;
        extent = s + size;
    } else if (target > s + size - kMinFraction) {
        pos = s + size - kMinFraction;
        extent = kMinFraction;
    } else {
        pos = target;
    }
    scale = int((1 - (pos - s) / size) * savedScale + 0.5);
}

// The far edge (right or bottom) dragged: the position stays, the size and scale follow.
void dragHighEdge(double s, double size, double target, double savedScale, double& extent, int& scale)
{
    // target is the low edge shifted by the pointer's travel, so the dragged edge itself lies at
    // target + size. With s = 0.2, size = 0.4 and target = 0.3 the extent is 0.5 and a saved scale
    // of 100 becomes 125.
    double edge = target;
    extent = size + (target - s);
    if (target + size > 1) {
        edge = 1 - size;
        extent = 1 - s;
    } else if (target < s - size + kMinFraction) {
        edge = s - size + kMinFraction;
        extent = kMinFraction;
    }
    scale = int(((edge - s) / size + 1) * savedScale + 0.5);
}

// Moves without resizing: at size 0.4 a target of 0.7 becomes 0.6.
double keepInside(double target, double size)
{
    if (target < 0)
        return 0;
    if (target + size > 1)
        return 1 - size;
    return target;
}

} // namespace

Qt::CursorShape YWBoxDrag::cursor(int zone)
{
    switch (zone) {
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case BottomLeft:
    case TopRight:
        return Qt::SizeBDiagCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Inside:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QRect YWBoxDrag::pixelBox(const QRectF& box, const QRect& element)
{
    const int rw = element.width();
    const int rh = element.height();
    const int left = int(box.x() * rw + element.left());
    const int top = int(box.y() * rh + element.top());
    // Measured from the already truncated left. QRect counts both corner points as inside, so 0.25
    // + 0.5 of a 400 pixel picture at left 10 gives 110 to 310 and a width() of 201.
    const int right = int(box.width() * rw + left);
    const int bottom = int(box.height() * rh + top);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int YWBoxDrag::hitZone(const QRect& pixels, const QPoint& p)
{
    const int left = pixels.left(), top = pixels.top(), right = pixels.right(), bottom = pixels.bottom();
    const bool between = top < p.y() && p.y() < bottom;
    // The left column is tested before the right and, within each column, the top before the
    // bottom. On a box so small that the grab areas overlap, the left and top edges therefore win.
    if (near(p.x(), left)) {
        if (near(p.y(), top))
            return TopLeft;
        if (near(p.y(), bottom))
            return BottomLeft;
        return between ? Left : None;
    }
    if (near(p.x(), right)) {
        if (near(p.y(), top))
            return TopRight;
        if (near(p.y(), bottom))
            return BottomRight;
        return between ? Right : None;
    }
    if (left < p.x() && p.x() < right) {
        if (near(p.y(), top))
            return Top;
        if (near(p.y(), bottom))
            return Bottom;
        return between ? Inside : None;
    }
    return None;
}

int YWBoxDrag::hitBox(const QRectF& box, const QRect& element, const QPoint& point)
{
    if (emptyElement(element) || degenerate(box.width(), box.height()))
        return None;
    return hitZone(pixelBox(box, element), point);
}

bool YWBoxDrag::cropStep(VECropSettings& r, int zone, const Press& press, const QPoint& point, const QRect& element,
    QSize video)
{
    // The range test relies on the zone values running from TopLeft to Inside. An empty element
    // would make the divisions below divide by zero.
    if (zone < TopLeft || zone > Inside || emptyElement(element))
        return false;
    const double sx = press.box.x(), sy = press.box.y(), sw = press.box.width(), sh = press.box.height();
    const int rw = element.width();
    const int rh = element.height();
    double x = sx, y = sy, w = sw, h = sh;
    // Where the box's corner would be if the whole box followed the pointer: from sx = 0.25, a
    // move of 40 pixels on a 400 pixel picture gives 0.35. Each zone below takes only the part it
    // needs.
    const double tx = sx + double(point.x() - press.point.x()) / rw;
    const double ty = sy + double(point.y() - press.point.y()) / rh;

    // With pan-scan on, the short side's 20 pixels set the long side's minimum too.
    int minW = kMinPixels, minH = kMinPixels;
    if (r.panScanInEffect()) {
        // On an unrotated 800 x 450 picture minW is 20 * 800 / 450 = 35, while minH stays 20.
        if (!YWCropGeometry::rotated(r))
            minW = int(int64_t(kMinPixels) * rw / rh);
        else
            minH = int(int64_t(kMinPixels) * rh / rw);
    }

    if (leftSide(zone)) {
        x = tx < 0 ? 0 : std::min(tx, sx + sw - kMinFraction);
        w = sx + sw - x;
        // x is worked out again from the right edge, which must not move. On a 400 pixel picture
        // with minW 20, a box from 0.25 to 0.75 dragged 190 pixels right would be 0.025 wide; it
        // becomes 0.05 wide at x = 0.70.
        if (w * rw <= minW) {
            w = double(minW) / rw;
            x = sx + sw - w;
        }
    }
    if (rightSide(zone)) {
        // As in dragHighEdge, edge is a shifted low edge and edge + sw is the new right side,
        // stopped at 1.
        const double edge = tx + sw > 1 ? 1 - sw : std::max(tx, sx - sw + kMinFraction);
        w = edge + sw - sx;
        if (w * rw <= minW)
            w = double(minW) / rw;
    }
    if (topSide(zone)) {
        y = ty < 0 ? 0 : std::min(ty, sy + sh - kMinFraction);
        h = sy + sh - y;
        if (h * rh <= minH) {
            h = double(minH) / rh;
            y = sy + sh - h;
        }
    }
    if (bottomSide(zone)) {
        const double edge = ty + sh > 1 ? 1 - sh : std::max(ty, sy - sh + kMinFraction);
        h = edge + sh - sy;
        if (h * rh <= minH)
            h = double(minH) / rh;
    }
    if (zone == Inside) {
        x = keepInside(tx, sw);
        y = keepInside(ty, sh);
    }

    // Runs after the limits above, since it derives one side from the other, and before panScan
    // may be cleared below.
    if (r.padEnabled != 0 && r.panScan == 1 && r.aspectMode <= 1)
        keepAspect(zone, press.box, x, y, w, h);

    // The pan window is kept identical to the crop, so both records describe the dragged box.
    r.cropX = r.panX = x;
    r.cropY = r.panY = y;
    r.cropWidth = r.panWidth = w;
    r.cropHeight = r.panHeight = h;

    if (r.aspectMode == 1 || (r.aspectMode == 0 && r.padEnabled == 0)) {
        r.panScan = 0;
        if (r.aspectMode == 1) {
            r.ratioWidth = evenPixels(r.cropWidth, video.width());
            r.ratioHeight = evenPixels(r.cropHeight, video.height());
        } else {
            r.ratioWidth = 0;
            r.ratioHeight = 0;
        }
    }
    return true;
}

// Restores the width to height ratio of the saved box after a drag, keeping the edge or corner
// opposite the dragged one in place. When the derived side would leave the picture, it stops at
// the border and the other side is recomputed from it.
void YWBoxDrag::keepAspect(int zone, const QRectF& saved, double& x, double& y, double& w, double& h)
{
    const double sx = saved.x(), sy = saved.y(), sw = saved.width(), sh = saved.height();
    if (degenerate(sw, sh))
        return;
    switch (zone) {
    case TopLeft:
        // Compares w / sw with h / sh without dividing. The side that grew more, or shrank less,
        // leads and the other follows it.
        if (w * sh <= h * sw) {
            w = h * sw / sh;
            x = sx + sw - w;
            if (x < 0) {
                x = 0;
                w = sx + sw;
                h = sh * (sx + sw) / sw;
                y = sy + sh - h;
            }
        } else {
            h = w * sh / sw;
            y = sy + sh - h;
            if (y < 0) {
                y = 0;
                h = sy + sh;
                w = sw * (sy + sh) / sh;
                x = sx + sw - w;
            }
        }
        break;
    case BottomLeft:
        if (h * sw < w * sh) {
            h = w * sh / sw;
            if (y + h > 1) {
                h = 1 - y;
                w = (1 - y) * sw / sh;
                x = sx + sw - w;
            }
        } else {
            w = h * sw / sh;
            x = sx + sw - w;
            if (x < 0) {
                x = 0;
                w = sx + sw;
                h = sh * (sx + sw) / sw;
            }
        }
        break;
    case Left:
        // Dragging a vertical edge keeps the top and lets the height grow or shrink downwards.
        h = w * sh / sw;
        if (y + h > 1) {
            h = 1 - y;
            w = (1 - y) * sw / sh;
            x = sx + sw - w;
        }
        break;
    case TopRight:
        if (w * sh <= h * sw) {
            w = h * sw / sh;
            if (x + w > 1) {
                w = 1 - x;
                h = (1 - x) * sh / sw;
                y = sy + sh - h;
            }
        } else {
            h = w * sh / sw;
            y = sy + sh - h;
            if (y < 0) {
                y = 0;
                h = sy + sh;
                w = sw * (sy + sh) / sh;
            }
        }
        break;
    case BottomRight:
        // A saved 0.4 x 0.2 box at x = 0.5 dragged to 0.5 x 0.3 has the height leading, so w
        // becomes 0.6. That passes the right border, so w is cut to 0.5 and h becomes 0.25.
        if (h * sw < w * sh) {
            h = w * sh / sw;
            if (y + h > 1) {
                h = 1 - y;
                w = sw * (1 - y) / sh;
            }
        } else {
            w = h * sw / sh;
            if (x + w > 1) {
                w = 1 - x;
                h = sh * (1 - x) / sw;
            }
        }
        break;
    case Right:
        h = w * sh / sw;
        if (y + h > 1) {
            h = 1 - y;
            w = sw * (1 - y) / sh;
        }
        break;
    case Top:
        // Dragging a horizontal edge keeps the left side and changes the width to the right.
        w = h * sw / sh;
        if (x + w > 1) {
            w = 1 - x;
            h = (1 - x) * sh / sw;
            y = sy + sh - h;
        }
        break;
    case Bottom:
        w = h * sw / sh;
        if (x + w > 1) {
            w = 1 - x;
            h = sh * (1 - x) / sw;
        }
        break;
    default:
        break;
    }
}

int YWBoxDrag::evenPixels(double fraction, int side)
{
    // NaN would pass both range tests below, and converting it to an integer is undefined; it
    // counts as the whole side.
    if (std::isnan(fraction))
        fraction = 1;
    const double f = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    const uint64_t q = uint64_t(f * 65536 + 0.5);
    uint64_t pixels = uint64_t(side < 0 ? 0 : side);
    if (q != 65536) {
        // This is the whole part plus one, and clearing the lowest bit then makes it even: 959.2
        // and 960.5 both give 960. A full fraction, or a result that reaches the side, keeps the
        // side as it is, even when odd.
        const uint64_t v = (q * pixels + 65536) >> 16;
        if (v < pixels)
            pixels = v & ~uint64_t(1);
    }
    return int(std::max<uint64_t>(pixels, 2));
}

bool YWBoxDrag::overlayStep(OverlayBox& box, int zone, const Press& press, const QPoint& point, const QRect& element)
{
    const double sx = press.box.x(), sy = press.box.y(), sw = press.box.width(), sh = press.box.height();
    // sw and sh are divisors in the scale formulas, so a degenerate box is refused before anything
    // is written.
    if (zone < TopLeft || zone > Inside || emptyElement(element) || degenerate(sw, sh))
        return false;
    const double tx = sx + double(point.x() - press.point.x()) / element.width();
    const double ty = sy + double(point.y() - press.point.y()) / element.height();
    // Corners run one horizontal and one vertical helper independently, so the overlay's aspect
    // may change. Only the fields belonging to the dragged sides are written, and Inside leaves
    // size and scale alone.
    if (leftSide(zone))
        dragLowEdge(sx, sw, tx, press.scaleX, box.posX, box.boxWidth, box.scaleX);
    if (rightSide(zone))
        dragHighEdge(sx, sw, tx, press.scaleX, box.boxWidth, box.scaleX);
    if (topSide(zone))
        dragLowEdge(sy, sh, ty, press.scaleY, box.posY, box.boxHeight, box.scaleY);
    if (bottomSide(zone))
        dragHighEdge(sy, sh, ty, press.scaleY, box.boxHeight, box.scaleY);
    if (zone == Inside) {
        box.posX = keepInside(tx, sw);
        box.posY = keepInside(ty, sh);
    }
    return true;
}
