#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct VECropSettings;
struct VEWatermarkSettings;

// The preview panel's arithmetic, apart from its widgets: where the two picture windows go, which children
// a tab shows, and where the crop and watermark boxes lie on a picture rectangle. Operation types are the
// edit window's tab indexes: 0 Trim, 1 Adjust, 2 Effect, 3 Watermark, 4 Subtitle, 5 Audio, 6 Tag.
class MediaFormGeometry
{
public:
    enum SourceWindowAtPlayer { SourceUnchanged, SourceHandedOver, SourceTakenAway };

    struct Visibility
    {
        bool audioView = false;
        bool sourceWindow = false;
        bool previewWindow = false;
        bool cropFrame = false;
        bool watermarkFrame = false;
        SourceWindowAtPlayer sourceAtPlayer = SourceUnchanged;
    };

    struct Windows
    {
        // Only the preview window is placed on the Trim tab; the source rectangle is then null.
        QRect source;
        QRect preview;
    };

    struct Box
    {
        QRect rect;
        bool shown = false;
    };

    static bool isKnownType(int type) { return type >= 0 && type <= 6; }
    // Meaningful only for a known type.
    static Visibility visibility(int type, bool hasVideo);

    // Windows inset by 6 pixels with a 6-pixel gap; h = height - 12.
    static Windows layout(QSize panel, int type);
    // Top-left of a child of the given size centred on the panel (truncating).
    static QPoint centred(QSize panel, QSize child);

    // The box of the rectangle in force (the pan-scan one when enabled, flagged and not full screen) on
    // the picture rectangle, rounded to the nearest pixel.
    static QRect cropBox(const QRect& picture, const VECropSettings& crop);
    // Box 0: the text watermark; box 1: the image one. An empty text or path, or a text measured without
    // area (blanks only), hides its box and leaves it no size at its position.
    static Box textBox(const QRect& picture, const VEWatermarkSettings& watermark);
    static Box imageBox(const QRect& picture, const VEWatermarkSettings& watermark);

private:
    static Box overlayBox(const QRect& picture, bool present, double x, double y, double width, double height);
};
