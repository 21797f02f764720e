#pragma once

#include "PanScanMode.h"
#include "VECropSettings.h"

#include <QSize>

// The rules a crop request meets before the segment keeps it, whoever asks (a panel, a drag, a whole
// configuration): the rectangles held inside the picture, the pan window fitted to the output's aspect
// when pan-scan is chosen, a typed size no smaller than the smallest crop. Without a player: the
// picture is described by value.
class CropRule
{
public:
    struct Picture
    {
        QSize video;
        // The source's display aspect terms; 0:0 when unknown.
        QSize displayAspect;
        QSize output;
        // Pan-scan is only worked out for a source with a picture.
        bool hasVideo = false;
    };

    // The record as kept: limited, and with pan-scan chosen the pan window computed, keeping the `typed`
    // side.
    static VECropSettings settled(VECropSettings crop, PanScanMode typed, const Picture& picture);

    // A crop dragged in the preview: the rectangles held inside the picture, the pan window as dragged.
    static VECropSettings held(VECropSettings crop);

    // A size typed in pixels: each side raised to the minimum, then written as a fraction of the
    // picture (a side without pixels on either part keeps its fraction). `mode` is the pan-scan side to
    // keep: the typed one when a fraction was written and pan-scan is in effect, else automatic.
    // Returns whether a fraction was written.
    static bool typedSize(VECropSettings& crop, QSize pixels, bool widthTyped, QSize minimum, QSize video,
        PanScanMode& mode);

    // A typed side at or below the minimum becomes the minimum.
    static int raisedToMinimum(int pixels, int minimum);
    // pixels / side as a fraction; false (fraction untouched) when either is not positive, so no
    // infinite, NaN or zero-size crop is ever stored.
    static bool sideFraction(int pixels, int side, double& fraction);
};
