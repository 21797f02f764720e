#pragma once

#include "VECropSettings.h"
#include "YWBoxDrag.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

class QMediaElementWindow;
class QObject;
class YWPlayerClass;

// The press state of the boxes the user edits with the mouse on the preview: the crop box on the source
// picture, the text and image overlay boxes on the edited one. A press on a box starts that box's drag
// and saves the pointer, the box and the overlay's scale; the moves that follow step the box from that
// saved state until the release. The three boxes share one saved press: only one is pressed at a time.
// Boxes are fractions of the picture, the element is where the picture lies in the pointer's pixels.
class YWBoxEditor
{
public:
    enum Target { Crop = 0, Text, Image };

    // What one mouse event on a box frame works on: the player measuring the pictures, the picture window
    // under the frame, the frame that sent the event (its cursor follows the zone).
    struct Context
    {
        YWPlayerClass* player = nullptr;
        QMediaElementWindow* window = nullptr;
        QObject* frame = nullptr;
    };

    // Where the picture lies in the window's (and its mouse frame's) coordinates; empty without a window.
    static QRect elementRect(QMediaElementWindow* window);
    // The cursor for zone on the frame that sent the event.
    static void setFrameCursor(QObject* frame, int zone);

    // The crop box the user sees and drags: the pan window while pan-scan is active.
    static QRectF cropBox(const VECropSettings& crop);

    // A press on target's box: the zone hit, which starts the drag, or None for a miss, which leaves the
    // state as it was. Overlay presses also save the overlay's scale.
    int press(Target target, const QRectF& box, const QRect& element, const QPoint& point, double scaleX = 100,
        double scaleY = 100);
    // The zone target is dragged by; None when it is not dragged.
    int zone(Target target) const;
    // Ends target's drag; true when one was in progress.
    bool release(Target target);

    // One move of the crop drag: crop follows the pointer from the press. False (crop untouched) while
    // the crop is not dragged or the element has no pixels to scale the travel by.
    bool moveCrop(VECropSettings& crop, const QPoint& point, const QRect& element, const QSize& video) const;
    // The same for an overlay's box (target Text or Image).
    bool moveOverlay(Target target, YWBoxDrag::OverlayBox& box, const QPoint& point, const QRect& element) const;
    // The crop rectangle back to the pressed box's aspect, anchored at the dragged zone's far side.
    void keepCropAspect(VECropSettings& crop) const;

private:
    YWBoxDrag::Press m_press;
    int m_zones[3] = { YWBoxDrag::None, YWBoxDrag::None, YWBoxDrag::None };
};
