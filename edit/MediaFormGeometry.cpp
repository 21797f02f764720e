/*
 * Works out what the preview panel shows and where, from the arguments alone and without keeping
 * state. The tab index and the presence of video decide the visible children, and the panel size
 * decides the window rectangles. The crop and watermark boxes are stored as fractions of the
 * picture and become pixels through one shared rounding helper, so they follow the picture when it
 * moves or is resized.
 */
#include "MediaFormGeometry.h"

#include "VECropSettings.h"
#include "VEWatermarkSettings.h"
#include "YWBoxDrag.h"

namespace {

constexpr int kMargin = 6;

// Fraction f of a length, offset and rounded by adding a half before truncation toward zero.
int place(double fraction, int length, int offset, double extra)
{
    // Half of a 641-pixel length at offset 10 is 330.5: an extra of 0.5 gives 331, an extra of 0
    // gives 330.
    return int(fraction * length + offset + extra);
}

} // namespace

MediaFormGeometry::Visibility MediaFormGeometry::visibility(int type, bool hasVideo)
{
    Visibility v;
    // Everything is hidden and the source window's state at the player stays SourceUnchanged, with
    // or without video.
    if (type == 6)
        return v;
    if (hasVideo) {
        v.previewWindow = true;
        // This tab has a single picture, so the player must give up the source window.
        if (type == 0) {
            v.sourceAtPlayer = SourceTakenAway;
            return v;
        }
        v.sourceWindow = true;
        v.cropFrame = type == 1;
        v.watermarkFrame = type == 3;
        v.sourceAtPlayer = SourceHandedOver;
        return v;
    }
    switch (type) {
    case 0:
    case 5:
        // The level view shows the sound; the player keeps feeding the source window, which stays hidden.
        v.audioView = true;
        v.sourceAtPlayer = SourceHandedOver;
        break;
    // Without video both windows still appear, but the player no longer has the source window and
    // neither frame is shown.
    case 1:
    case 3:
        v.sourceWindow = true;
        v.previewWindow = true;
        v.sourceAtPlayer = SourceTakenAway;
        break;
    // Types 2 and 4 without video show nothing.
    default:
        v.sourceAtPlayer = SourceTakenAway;
        break;
    }
    return v;
}

MediaFormGeometry::Windows MediaFormGeometry::layout(QSize panel, int type)
{
    Windows w;
    const int height = panel.height() - 2 * kMargin;
    if (type == 0) {
        w.preview = QRect(kMargin, kMargin, panel.width() - 2 * kMargin, height);
        return w;
    }
    // Three margins: left, middle and right. A panel 1000 wide gives half = 491, the source at 6
    // and the preview at 503, ending 6 pixels before the edge. An odd remainder widens the right
    // margin by a pixel.
    const int half = (panel.width() - 3 * kMargin) / 2;
    w.source = QRect(kMargin, kMargin, half, height);
    w.preview = QRect(half + 2 * kMargin, kMargin, half, height);
    return w;
}

QPoint MediaFormGeometry::centred(QSize panel, QSize child)
{
    return QPoint((panel.width() - child.width()) / 2, (panel.height() - child.height()) / 2);
}

QRect MediaFormGeometry::cropBox(const QRect& picture, const VECropSettings& crop)
{
    // One flag selects all four values, so the box never mixes the two rectangles.
    const bool panScan = crop.padEnabled != 0 && crop.panScan == 1 && crop.aspectMode != 2;
    const double fx = panScan ? crop.panX : crop.cropX;
    const double fy = panScan ? crop.panY : crop.cropY;
    const double fw = panScan ? crop.panWidth : crop.cropWidth;
    const double fh = panScan ? crop.panHeight : crop.cropHeight;
    return QRect(place(fx, picture.width(), picture.x(), 0.5), place(fy, picture.height(), picture.y(), 0.5),
        place(fw, picture.width(), 0, 0.5), place(fh, picture.height(), 0, 0.5));
}

MediaFormGeometry::Box MediaFormGeometry::overlayBox(
    const QRect& picture, bool present, double x, double y, double width, double height)
{
    Box box;
    box.shown = present;
    // An absent overlay keeps its position but gets zero size, so a caller using the rectangle
    // alone finds no area.
    if (!present) {
        box.rect = QRect(place(x, picture.width(), picture.x(), 0), place(y, picture.height(), picture.y(), 0), 0, 0);
        return box;
    }
    // 1.5 pixels more than the measured box leave room for the dotted edge.
    box.rect = QRect(place(x, picture.width(), picture.x(), 0.5), place(y, picture.height(), picture.y(), 0.5),
        place(width, picture.width(), 0, 0.5 + 1.5), place(height, picture.height(), 0, 0.5 + 1.5));
    return box;
}

MediaFormGeometry::Box MediaFormGeometry::textBox(const QRect& picture, const VEWatermarkSettings& watermark)
{
    const VEWatermarkText& t = watermark.text;
    // A text of blanks draws nothing and measures no box: there is nothing to frame or to take.
    const bool drawn = !t.text.empty() && !YWBoxDrag::degenerate(t.boxWidth, t.boxHeight);
    return overlayBox(picture, drawn, t.posX, t.posY, t.boxWidth, t.boxHeight);
}

MediaFormGeometry::Box MediaFormGeometry::imageBox(const QRect& picture, const VEWatermarkSettings& watermark)
{
    const VEWatermarkImage& i = watermark.image;
    return overlayBox(picture, !i.file.empty(), i.posX, i.posY, i.boxWidth, i.boxHeight);
}
