/*
 * Turns a crop record into ordered player calls and fits the pan-scan window and the smallest crop
 * to given picture sizes. pushHead lists the calls that come before computePan, which writes the
 * pan rectangle that pushTail then reads, so they belong in that order. computePan takes the shape
 * to fit from displayExtent. Sideways rotation is handled by exchanging width and height terms.
 */
#include "YWCropGeometry.h"

#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

// NaN needs its own test: it compares false with both bounds and would otherwise be returned
// unchanged. Infinities need none, as they end at 0 or upper.
double within(double value, double upper, double fallback)
{
    if (std::isnan(value))
        value = fallback;
    if (value < 0)
        return 0;
    return value > upper ? upper : value;
}

// x, y, then the sizes against what is left: a rectangle that cannot leave the picture.
void limitRect(double& x, double& y, double& w, double& h)
{
    x = within(x, 1, 0);
    y = within(y, 1, 0);
    // Uses the x already limited above, so x must come first: x 0.75 with w 0.5 leaves w 0.25.
    w = within(w, 1 - x, 1);
    h = within(h, 1 - y, 1);
}

YWCropGeometry::Step step(YWCropGeometry::Step::Kind kind, int a = 0, int b = 0)
{
    YWCropGeometry::Step s { kind };
    s.a = a;
    s.b = b;
    return s;
}

YWCropGeometry::Step cropStep(double x, double y, double w, double h)
{
    YWCropGeometry::Step s { YWCropGeometry::Step::Crop };
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    return s;
}

YWCropGeometry::Step aspect(int x, int y, bool exchange)
{
    return exchange ? step(YWCropGeometry::Step::Aspect, y, x) : step(YWCropGeometry::Step::Aspect, x, y);
}

} // namespace

// Compares the doubles exactly, without a tolerance, so two steps match only when their rectangles
// have equal values.
bool YWCropGeometry::Step::operator==(const Step& other) const
{
    return kind == other.kind && a == other.a && b == other.b && x == other.x && y == other.y && w == other.w
        && h == other.h;
}

void YWCropGeometry::limit(VECropSettings& record)
{
    limitRect(record.cropX, record.cropY, record.cropWidth, record.cropHeight);
    limitRect(record.panX, record.panY, record.panWidth, record.panHeight);
}

YWCropGeometry::Plan YWCropGeometry::pushHead(const VECropSettings& r, QSize video)
{
    Plan plan;
    plan << step(Step::Rotate, r.rotation) << step(Step::Mirror, r.mirror);
    if (r.panScanInEffect()) {
        plan << step(Step::Pad, 0, r.padColor) << cropStep(r.panX, r.panY, r.panWidth, r.panHeight);
    } else {
        // Full screen turns the pad off here whatever padEnabled says; the colour is passed along
        // either way.
        plan << step(Step::Pad, r.fullScreen() ? 0 : r.padEnabled, r.padColor)
             << cropStep(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
    }
    // With padding and pan-scan both on, the aspect is the source's own size, exchanged when
    // sideways: 1920x1080 turned by 90 degrees gives 1080:1920.
    if (r.padEnabled != 0 && r.panScan == 1)
        plan << aspect(video.width(), video.height(), rotated(r));
    else if (r.fullScreen() && rotated(r))
        plan << aspect(r.ratioWidth, r.ratioHeight, true);
    else
        plan << aspect(r.ratioWidth, r.ratioHeight, false);
    return plan;
}

YWCropGeometry::Plan YWCropGeometry::pushTail(const VECropSettings& r, QSize output)
{
    Plan plan;
    // Pan-scan on crops to the pan window and takes the output's aspect, off uses the crop
    // rectangle and the record's ratio. Another panScan value gives an empty plan.
    if (r.panScan == 1) {
        plan << cropStep(r.panX, r.panY, r.panWidth, r.panHeight) << step(Step::Pad, 0, r.padColor)
             << aspect(output.width(), output.height(), rotated(r));
    } else if (r.panScan == 0) {
        plan << cropStep(r.cropX, r.cropY, r.cropWidth, r.cropHeight) << step(Step::Pad, 1, r.padColor)
             << aspect(r.ratioWidth, r.ratioHeight, false);
        // These steps follow the pad and aspect pair above, so full screen ends with the pad off
        // and the ratio exchanged when sideways.
        if (r.fullScreen()) {
            plan << step(Step::Pad, 0, r.padColor) << aspect(r.ratioWidth, r.ratioHeight, rotated(r));
        } else if (r.padEnabled != 0) {
            plan << step(Step::Pad, r.padEnabled, r.padColor) << aspect(r.ratioWidth, r.ratioHeight, false);
        }
    }
    return plan;
}

void YWCropGeometry::displayExtent(const VECropSettings& r, QSize video, QSize displayAspect, double& d, double& e)
{
    const double w = video.width();
    const double h = video.height();
    // The record's ratio comes first, then the source's display aspect, then plain pixels. Only
    // the proportion of d to e matters to computePan, so ratio terms such as 16 and 9 serve as
    // well as pixel counts.
    if (r.ratioWidth != 0 && r.ratioHeight != 0) {
        if (r.aspectMode == 1) {
            d = w * r.cropWidth;
            e = h * r.cropHeight;
        } else {
            d = r.ratioWidth;
            e = r.ratioHeight;
        }
        return;
    }
    if (displayAspect.width() != 0 && displayAspect.height() != 0) {
        // The sample aspect as a reduced fraction of the two cross products (32-bit, as the player's).
        const uint32_t a = uint32_t(displayAspect.width()) * uint32_t(video.height());
        const uint32_t b = uint32_t(displayAspect.height()) * uint32_t(video.width());
        // For a 720x576 picture shown at 16:9, a is 9216 and b is 6480; their divisor 144 reduces
        // them to 64:45. g is 0 only when both products are 0, which must not reach the divisions
        // below.
        const uint32_t g = b == 0 ? a : std::gcd(a, b);
        if (g == 0) {
            d = e = 0;
            return;
        }
        d = w * double(a / g) * r.cropWidth;
        e = h * double(b / g) * r.cropHeight;
        return;
    }
    d = w * r.cropWidth;
    e = h * r.cropHeight;
}

bool YWCropGeometry::computePan(VECropSettings& r, int mode, QSize video, QSize displayAspect, QSize output)
{
    double d = 0, e = 0;
    displayExtent(r, video, displayAspect, d, e);
    const bool turn = rotated(r);
    // A sideways picture meets the output with its sides exchanged, so p is the output length its
    // width has to fill.
    const double p = turn ? output.height() : output.width();
    const double q = turn ? output.width() : output.height();
    // An empty output or crop has no aspect to fit: 0/0 would reach the player.
    if (!(p > 0 && q > 0 && d > 0 && e > 0) || !std::isfinite(d) || !std::isfinite(e))
        return false;
    // Comparing d*q with e*p compares the shapes d:e and p:q without dividing; the quotient of the
    // two is the share of a crop side that the window keeps.
    const double dq = d * q;
    const double ep = e * p;
    switch (mode) {
    case PanHeightTyped:
        r.panHeight = r.cropHeight;
        r.panWidth = r.cropWidth * ep / dq;
        if (r.panX + r.panWidth > 1) {
            // The window would pass the right edge, so both sides shrink by one factor. The height
            // must be computed first, while panWidth still holds the old width: panX 0.5 and width
            // 0.75 turn height 1 into about 0.667, then width becomes 0.5.
            r.panHeight = r.cropHeight * (1 - r.panX) / r.panWidth;
            r.panWidth = 1 - r.panX;
        }
        return true;
    case PanWidthTyped:
        r.panWidth = r.cropWidth;
        r.panHeight = r.cropHeight * dq / ep;
        if (r.panY + r.panHeight > 1) {
            r.panWidth = r.cropWidth * (1 - r.panY) / r.panHeight;
            r.panHeight = 1 - r.panY;
        }
        return true;
    case PanAutomatic:
        // The crop is at least as wide in shape as the output, so the window keeps the full height
        // and is centred across. A full 1920x1080 crop on a 1440x1080 output gives panWidth 0.75
        // and panX 0.125.
        if (dq >= ep) {
            r.panWidth = r.cropWidth * ep / dq;
            r.panX = r.cropX + (r.cropWidth - r.panWidth) * 0.5;
            r.panHeight = r.cropHeight;
            r.panY = r.cropY;
        } else {
            r.panHeight = r.cropHeight * dq / ep;
            r.panY = r.cropY + (r.cropHeight - r.panHeight) * 0.5;
            r.panWidth = r.cropWidth;
            r.panX = r.cropX;
        }
        return true;
    default:
        return false;
    }
}

QSize YWCropGeometry::minCropSize(const VECropSettings& r, QSize video, const QRect& element)
{
    const int w = video.width();
    const int h = video.height();
    if (w <= 0 || h <= 0 || element.width() <= 0 || element.height() <= 0)
        return QSize(0, 0);
    // Adding 0.5 before the cut rounds to the nearest pixel: a 1920 wide video shown 640 wide
    // gives 60.
    int minW = int(double(w) * 20 / element.width() + 0.5);
    int minH = int(double(h) * 20 / element.height() + 0.5);
    if (r.panScanInEffect()) {
        // One side is derived from the other to keep the video's shape, in 64 bits so the product
        // cannot overflow: 1920x1080 with minH 60 gives minW 106.
        if (!rotated(r))
            minW = int(int64_t(w) * minH / h);
        else
            minH = int(int64_t(h) * minW / w);
    }
    return QSize(minW, minH);
}

QSize YWCropGeometry::minCropWindowSize(const VECropSettings& r, const QRect& element)
{
    if (element.width() <= 0 || element.height() <= 0)
        return QSize(0, 0);
    if (!r.panScanInEffect())
        return QSize(20, 20);
    // Integer division cuts the fraction: an element of 640x360 gives 35 by 20.
    if (!rotated(r))
        return QSize(20 * element.width() / element.height(), 20);
    return QSize(20, 20 * element.height() / element.width());
}
