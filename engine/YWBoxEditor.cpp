/*
 * Holds the drag state between mouse events and leaves the box arithmetic to YWBoxDrag. A press
 * stores the zone and the starting box, each move is computed from that start rather than from the
 * previous move, and a release clears the zone. The zone alone tells whether a target is being
 * dragged.
 */
#include "YWBoxEditor.h"

#include "QMediaElementWindow.h"
#include "YWCropGeometry.h"

#include <QWidget>

QRect YWBoxEditor::elementRect(QMediaElementWindow* window)
{
    return window ? window->getVideoElementRect() : QRect();
}

void YWBoxEditor::setFrameCursor(QObject* frame, int zone)
{
    if (QWidget* widget = qobject_cast<QWidget*>(frame))
        widget->setCursor(YWBoxDrag::cursor(zone));
}

QRectF YWBoxEditor::cropBox(const VECropSettings& crop)
{
    if (crop.panScanInEffect())
        return QRectF(crop.panX, crop.panY, crop.panWidth, crop.panHeight);
    return QRectF(crop.cropX, crop.cropY, crop.cropWidth, crop.cropHeight);
}

int YWBoxEditor::press(Target target, const QRectF& box, const QRect& element, const QPoint& point, double scaleX,
    double scaleY)
{
    const int hit = YWBoxDrag::hitBox(box, element, point);
    if (hit == YWBoxDrag::None)
        return hit;
    m_zones[target] = hit;
    m_press.point = point;
    m_press.box = box;
    // The crop has no scale; an overlay's saved one stays until the next overlay press.
    if (target != Crop) {
        m_press.scaleX = scaleX;
        m_press.scaleY = scaleY;
    }
    return hit;
}

int YWBoxEditor::zone(Target target) const
{
    return m_zones[target];
}

bool YWBoxEditor::release(Target target)
{
    const bool dragging = m_zones[target] != YWBoxDrag::None;
    // m_press keeps its values; clearing the zone is enough, because the move functions test the
    // zone before they use the saved press.
    m_zones[target] = YWBoxDrag::None;
    return dragging;
}

bool YWBoxEditor::moveCrop(VECropSettings& crop, const QPoint& point, const QRect& element, const QSize& video) const
{
    if (m_zones[Crop] == YWBoxDrag::None)
        return false;
    // The step works on a copy, so the caller's record is replaced only as a whole and only after
    // cropStep succeeded.
    VECropSettings next = crop;
    if (!YWBoxDrag::cropStep(next, m_zones[Crop], m_press, point, element, video))
        return false;
    crop = next;
    return true;
}

bool YWBoxEditor::moveOverlay(Target target, YWBoxDrag::OverlayBox& box, const QPoint& point,
    const QRect& element) const
{
    if (target == Crop || m_zones[target] == YWBoxDrag::None)
        return false;
    return YWBoxDrag::overlayStep(box, m_zones[target], m_press, point, element);
}

void YWBoxEditor::keepCropAspect(VECropSettings& crop) const
{
    // Zone and box both come from the press, so call this before a release clears the zone or an
    // overlay press overwrites the shared box.
    YWBoxDrag::keepAspect(m_zones[Crop], m_press.box, crop.cropX, crop.cropY, crop.cropWidth, crop.cropHeight);
}
