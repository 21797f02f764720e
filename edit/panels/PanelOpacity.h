#pragma once

// Opacity as the panels show it: alpha 0..255 in the record and on the sliders, a whole percentage in the
// number fields. A typed percentage maps to the smallest alpha that shows as that percentage again, so
// 100 gives 255 (opaque) and a typed value reads back unchanged.
class PanelOpacity
{
public:
    PanelOpacity() = delete;

    // Integer part of alpha / 2.55: 255 shows 100, 128 shows 50, 254 shows 99.
    static int percentOf(int alpha);
    // A slider fraction of its range, nearest alpha with halves upward.
    static int alphaOfFraction(double fraction);
    // A whole percentage, clamped to 0..100 first.
    static int alphaOfPercent(int percent);
};
