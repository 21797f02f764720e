#include "NcOverlayWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// One axis of a source picture scaled from `size` to `drawn` pixels, of which the `count` pixels from
// `at` are wanted: the source pixels cut out, what they are scaled to and where the wanted ones lie in
// that. The scaler (bicubic) reads two source pixels either side of where a pixel falls, proportionally
// more when it shrinks; the cut reaches one further, so that no wanted pixel reads the cut's edge.
void cutAxis(int size, int drawn, int at, int count, int& cutAt, int& cutLength, int& scaled, int& partAt)
{
    cutAt = 0;
    cutLength = size;
    scaled = drawn;
    partAt = at;
    if (size <= 0 || drawn <= 0 || (at == 0 && count == drawn))
        return;
    const double f = static_cast<double>(drawn) / size;
    const double reach = f >= 1 ? 3 : 2 / f + 2;
    const double first = (at + 0.5) / f - 0.5 - reach;
    const double last = (at + count - 0.5) / f - 0.5 + reach;
    const int s0 = std::max(0, static_cast<int>(std::floor(first)));
    const int s1 = std::min(size, static_cast<int>(std::ceil(last)) + 1);
    // The cut's ends where they land in the whole scaled picture: the picture's own ends exactly.
    const int d0 = s0 == 0 ? 0 : static_cast<int>(std::lround(s0 * f));
    const int d1 = s1 == size ? drawn : static_cast<int>(std::lround(s1 * f));
    if (s1 <= s0 || d0 > at || d1 < at + count)
        return;
    cutAt = s0;
    cutLength = s1 - s0;
    scaled = d1 - d0;
    partAt = at - d0;
}

// The integer run start .. start + length - 1 that covers lo .. hi and whose centre lies nearest to q
// (within a quarter): the turn maps its output's centre onto its input's centre.
void centredRun(double q, double lo, double hi, int& start, int& length)
{
    const int least = static_cast<int>(std::ceil(2 * std::max(q - lo, hi - q))) + 1;
    double best = std::numeric_limits<double>::max();
    for (int n = least; n < least + 4; ++n) {
        const int s = static_cast<int>(std::lround(q - (n - 1) / 2.0));
        if (s > lo || s + n - 1 < hi)
            continue;
        const double off = std::fabs(s + (n - 1) / 2.0 - q);
        if (off < best - 1e-9) {
            best = off;
            start = s;
            length = n;
        }
    }
}

} // namespace

NcOverlayWindow::NcOverlayWindow(const Whole& w)
    : m_drawnWidth(w.drawnWidth)
    , m_drawnHeight(w.drawnHeight)
{
    if (w.drawnWidth <= 0 || w.drawnHeight <= 0 || w.turnedWidth <= 0 || w.turnedHeight <= 0
        || w.frameWidth <= 0 || w.frameHeight <= 0)
        return;
    // The overlay puts the corner of the 4:2:0 picture it blends on an even pixel of the frame (rounding
    // down): the window of the turned box that lies on the frame, from there, a few pixels wider.
    const int64_t landX = static_cast<int64_t>(w.x) & ~int64_t(1);
    const int64_t landY = static_cast<int64_t>(w.y) & ~int64_t(1);
    const int64_t x0 = std::max<int64_t>(0, -landX - kEdge), y0 = std::max<int64_t>(0, -landY - kEdge);
    const int64_t x1 = std::min<int64_t>(w.turnedWidth, w.frameWidth - landX + kEdge);
    const int64_t y1 = std::min<int64_t>(w.turnedHeight, w.frameHeight - landY + kEdge);
    if (x1 <= x0 || y1 <= y0)
        return;
    m_visible = true;
    m_window = Rect { static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
        static_cast<int>(y1 - y0) };
    const bool small = static_cast<int64_t>(w.turnedWidth) * w.turnedHeight
        <= int64_t(kWholeFrames) * w.frameWidth * w.frameHeight;
    if (small || (x0 == 0 && y0 == 0 && x1 == w.turnedWidth && y1 == w.turnedHeight)) {
        m_whole = true;
        m_part = Rect { 0, 0, w.drawnWidth, w.drawnHeight };
        m_turned = m_window = Rect { 0, 0, w.turnedWidth, w.turnedHeight };
        m_shown = Rect { w.x, w.y, w.turnedWidth, w.turnedHeight };
        return;
    }
    m_shown = Rect { static_cast<int>(landX + x0), static_cast<int>(landY + y0), m_window.width,
        m_window.height };
    if (w.angle == 0) {
        m_part = m_turned = m_window;
        return;
    }
    turnedPart(w);
}

void NcOverlayWindow::turnedPart(const Whole& w)
{
    // Where the turn reads its output pixel (i, j) in its input, about the centres of both, and back.
    const double c = std::cos(w.angle), s = std::sin(w.angle);
    const double outX = (w.turnedWidth - 1) / 2.0, outY = (w.turnedHeight - 1) / 2.0;
    const double inX = (w.drawnWidth - 1) / 2.0, inY = (w.drawnHeight - 1) / 2.0;
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    const int x1 = m_window.x + m_window.width, y1 = m_window.y + m_window.height;
    for (int i : { m_window.x, x1 - 1 }) {
        for (int j : { m_window.y, y1 - 1 }) {
            const double x = inX + c * (i - outX) + s * (j - outY);
            const double y = inY - s * (i - outX) + c * (j - outY);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Bilinear reading takes the pixel at a position and the next; one more either side for the turn's
    // fixed-point steps.
    const int px0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int py0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int px1 = std::min(w.drawnWidth, static_cast<int>(std::floor(maxX)) + 3);
    const int py1 = std::min(w.drawnHeight, static_cast<int>(std::floor(maxY)) + 3);
    if (px1 <= px0 || py1 <= py0) {
        // The window lies in a corner of the turned box that the picture does not reach.
        m_visible = false;
        return;
    }
    m_part = Rect { px0, py0, px1 - px0, py1 - py0 };
    // The part's centre turned: the centre of what the turn gives, which must hold the window. The part
    // ends where the picture ends, so the turn draws its edges as it draws the whole picture's.
    const double dx = m_part.x + (m_part.width - 1) / 2.0 - inX;
    const double dy = m_part.y + (m_part.height - 1) / 2.0 - inY;
    m_turned = m_window;
    centredRun(outX + c * dx - s * dy, m_window.x, x1 - 1, m_turned.x, m_turned.width);
    centredRun(outY + s * dx + c * dy, m_window.y, y1 - 1, m_turned.y, m_turned.height);
}

namespace {
// One axis of the plan: `size` source pixels scaled to `drawn`, of which `count` from `at` are wanted.
struct Axis
{
    int cutAt = 0, cutLength = 0, scaled = 0; // the first step
    bool twoSteps = false;
    int cut2At = 0, cut2Length = 0, scaled2 = 0; // the second, in the first's scaled picture
    bool nearest = false; // the second samples the nearest pixel
    int partAt = 0; // in the last scaled picture
};

Axis planAxis(int size, int drawn, int at, int count)
{
    Axis a;
    cutAxis(size, drawn, at, count, a.cutAt, a.cutLength, a.scaled, a.partAt);
    if (a.scaled <= count + std::max(count, 512) || drawn <= size)
        return a;
    a.twoSteps = true;
    // The scaler takes an axis of 3 pixels or fewer at the nearest pixel: blown up a whole number of times
    // in the first step and taken at the nearest pixel again, its pixels keep their sharp edges.
    a.nearest = size <= 3;
    const int middle = a.nearest
        ? size * std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(drawn) / size))))
        : static_cast<int>(std::lround(std::sqrt(static_cast<double>(size) * drawn)));
    cutAxis(middle, drawn, at, count, a.cut2At, a.cut2Length, a.scaled2, a.partAt);
    cutAxis(size, middle, a.cut2At, a.cut2Length, a.cutAt, a.cutLength, a.scaled, a.cut2At);
    return a;
}
} // namespace

NcOverlayWindow::Source NcOverlayWindow::source(int sourceWidth, int sourceHeight) const
{
    const Axis h = planAxis(sourceWidth, m_drawnWidth, m_part.x, m_part.width);
    const Axis v = planAxis(sourceHeight, m_drawnHeight, m_part.y, m_part.height);
    Source out;
    out.cut = Rect { h.cutAt, v.cutAt, h.cutLength, v.cutLength };
    int w = h.cutLength, ht = v.cutLength;
    const auto scale = [&](int toW, int toH, bool nearest) {
        if (toW != w || toH != ht)
            out.ops.push_back(Op { Op::Scale, Rect { 0, 0, toW, toH }, nearest });
        w = toW;
        ht = toH;
    };
    const auto crop = [&](const Rect& r) {
        if (r.width != w || r.height != ht)
            out.ops.push_back(Op { Op::Crop, r, false });
        w = r.width;
        ht = r.height;
    };
    scale(h.scaled, v.scaled, false);
    int partX = h.partAt, partY = v.partAt;
    if (h.twoSteps || v.twoSteps) {
        // An axis of one step passes its part through the second unscaled.
        crop(Rect { h.twoSteps ? h.cut2At : h.partAt, v.twoSteps ? v.cut2At : v.partAt,
            h.twoSteps ? h.cut2Length : m_part.width, v.twoSteps ? v.cut2Length : m_part.height });
        const int toW = h.twoSteps ? h.scaled2 : w, toH = v.twoSteps ? v.scaled2 : ht;
        const bool nearestH = h.twoSteps && h.nearest, nearestV = v.twoSteps && v.nearest;
        if (nearestH != nearestV && h.twoSteps && v.twoSteps) {
            // Each axis sampled its own way.
            scale(toW, ht, nearestH);
            scale(toW, toH, nearestV);
        } else {
            scale(toW, toH, nearestH || nearestV);
        }
        partX = h.twoSteps ? h.partAt : 0;
        partY = v.twoSteps ? v.partAt : 0;
    }
    crop(Rect { partX, partY, m_part.width, m_part.height });
    return out;
}
