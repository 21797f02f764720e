/*
 * Turns mouse events on the crop frame into calls on the box editor, which holds the zone and
 * start box between them. A move either shows the hover cursor or, during a drag, changes the
 * record and then calls m_apply.
 */
#include "YWCropDrag.h"

#include "YWBoxDrag.h"
#include "YWPlayerClass.h"

#include <QMouseEvent>

#include <utility>

YWCropDrag::YWCropDrag(YWBoxEditor& editor, VECropSettings& crop, Apply apply)
    : m_editor(editor)
    , m_crop(crop)
    , m_apply(std::move(apply))
{
}

void YWCropDrag::press(const Context& context, QMouseEvent* event)
{
    if (!event || !context.window)
        return;
    const int zone = m_editor.press(YWBoxEditor::Crop, YWBoxEditor::cropBox(m_crop),
        YWBoxEditor::elementRect(context.window), event->pos());
    if (zone != YWBoxDrag::None)
        YWBoxEditor::setFrameCursor(context.frame, zone);
}

void YWCropDrag::move(const Context& context, QMouseEvent* event)
{
    if (!event || !context.window)
        return;
    const QRect element = YWBoxEditor::elementRect(context.window);
    if (m_editor.zone(YWBoxEditor::Crop) == YWBoxDrag::None) {
        YWBoxEditor::setFrameCursor(
            context.frame, YWBoxDrag::hitBox(YWBoxEditor::cropBox(m_crop), element, event->pos()));
        return;
    }
    // The player packs both sides into 64 bits, width in the low half and height in the high half;
    // without a player the size is 0 by 0.
    const uint64_t packed = context.player ? context.player->GetVideoSize_Player() : 0;
    const QSize video(int(uint32_t(packed)), int(uint32_t(packed >> 32)));
    // An element without pixels has no scale to turn the pointer's travel into fractions.
    if (!m_editor.moveCrop(m_crop, event->pos(), element, video))
        return;
    // The cursor follows the zone that was pressed, not a new hit test, so it stays the same when
    // the pointer leaves the edge.
    YWBoxEditor::setFrameCursor(context.frame, m_editor.zone(YWBoxEditor::Crop));
    m_apply();
}

void YWCropDrag::release()
{
    m_editor.release(YWBoxEditor::Crop);
}

void YWCropDrag::keepAspect()
{
    m_editor.keepCropAspect(m_crop);
}
