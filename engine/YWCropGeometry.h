#pragma once

#include "VECropSettings.h"

#include <QRect>
#include <QSize>
#include <QVector>

// The crop side's arithmetic without a player: limiting a record, the player calls a record becomes,
// the pan-scan window that fills the output frame and the smallest crop the user may make. Sizes are
// picture sizes in pixels; aspect terms are width:height pairs where 0 means "none".
class YWCropGeometry
{
public:
    // Which side the user typed last; steers one pan-scan computation.
    enum PanMode { PanAutomatic = 0, PanWidthTyped = 1, PanHeightTyped = 2 };

    // One player call of a push, in order. Pad carries (enabled, colour), Aspect (x, y), Rotate and
    // Mirror their value in a; Crop the rectangle.
    struct Step
    {
        enum Kind { Rotate, Mirror, Pad, Crop, Aspect };
        Kind kind;
        int a = 0;
        int b = 0;
        double x = 0, y = 0, w = 0, h = 0;

        bool operator==(const Step& other) const;
    };
    using Plan = QVector<Step>;

    static bool rotated(const VECropSettings& record) { return record.sideways(); }
    static bool rotated(int degrees) { return degrees % 180 != 0; }

    // Both rectangles held inside the picture: every term in [0, 1], width and height no larger than
    // what remains right of x and below y. A term that is not a number takes the default rectangle's.
    static void limit(VECropSettings& record);

    // The calls before the pan window is computed: rotation and mirror, pad and crop, display aspect.
    static Plan pushHead(const VECropSettings& record, QSize video);
    // The calls that settle the player by the pan-scan switch (after the pan window is computed).
    static Plan pushTail(const VECropSettings& record, QSize output);

    // The window of the output's aspect inside the crop rectangle, written to the record's pan
    // rectangle. displayAspect is the source's display aspect terms (0:0 when unknown). Nothing changes
    // when the output or the crop's extent is empty, or for an unknown mode. Returns whether it wrote.
    static bool computePan(VECropSettings& record, int mode, QSize video, QSize displayAspect, QSize output);

    // 20 window pixels of the element rectangle in video pixels; with pan-scan active one side follows
    // the video's aspect. (0, 0) for an empty picture or element.
    static QSize minCropSize(const VECropSettings& record, QSize video, const QRect& element);
    // The same limit in window pixels.
    static QSize minCropWindowSize(const VECropSettings& record, const QRect& element);

    // The display extent (D, E) of the crop rectangle the pan window is fitted against.
    static void displayExtent(const VECropSettings& record, QSize video, QSize displayAspect, double& d, double& e);
};
