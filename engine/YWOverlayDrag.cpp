/*
 * Turns mouse events on the preview into edits of the overlay record's text and image boxes. A
 * press is offered to the two layers in the sequence order() gives, and down() starts a drag in
 * the shared box editor, which is asked through zone() whether a box is held. A move either steps
 * the held box, writes the result into the record and calls apply(true), or, with nothing held,
 * sets the hover cursor. A release calls apply(false) and lets go of both targets.
 */
#include "YWOverlayDrag.h"

#include "YWBoxDrag.h"
#include "YWPlayerClass.h"

#include <QMouseEvent>

#include <utility>

namespace {

template <typename Block>
YWBoxDrag::OverlayBox overlayBox(const Block& block)
{
    return YWBoxDrag::OverlayBox { block.posX, block.posY, block.boxWidth, block.boxHeight, block.scaleX, block.scaleY };
}

// Writes back the six geometry members alone, so text, file, alpha, border and layer order survive
// a drag step.
template <typename Block>
void storeOverlayBox(Block& block, const YWBoxDrag::OverlayBox& box)
{
    block.posX = box.posX;
    block.posY = box.posY;
    block.boxWidth = box.boxWidth;
    block.boxHeight = box.boxHeight;
    block.scaleX = box.scaleX;
    block.scaleY = box.scaleY;
}

template <typename Block>
bool stepBlock(Block& block, YWBoxEditor::Target target, const YWBoxEditor& editor, const QPoint& point,
    const QRect& element)
{
    // The step works on a copy: when the editor refuses it, the record keeps its old values and
    // move() does not call apply.
    YWBoxDrag::OverlayBox box = overlayBox(block);
    if (!editor.moveOverlay(target, box, point, element))
        return false;
    storeOverlayBox(block, box);
    return true;
}

} // namespace

YWOverlayDrag::YWOverlayDrag(YWBoxEditor& editor, VEWatermarkSettings& overlay, Apply apply)
    : m_editor(editor)
    , m_overlay(overlay)
    , m_apply(std::move(apply))
{
}

// Position comes from the record, size from the player. Any target but Text is measured as the
// image, so callers check present() first.
QRectF YWOverlayDrag::drawnBox(YWBoxEditor::Target target, YWPlayerClass& player) const
{
    if (target == YWBoxEditor::Text)
        return QRectF(m_overlay.text.posX, m_overlay.text.posY, player.GetWatermarkTextWidth_Player(),
            player.GetWatermarkTextHeight_Player());
    return QRectF(m_overlay.image.posX, m_overlay.image.posY, player.GetWatermarkImageWidth_Player(),
        player.GetWatermarkImageHeight_Player());
}

bool YWOverlayDrag::present(YWBoxEditor::Target target) const
{
    if (target == YWBoxEditor::Text)
        return !m_overlay.text.text.empty();
    return target == YWBoxEditor::Image && !m_overlay.image.file.empty();
}

bool YWOverlayDrag::shows(YWBoxEditor::Target target) const
{
    if (!present(target))
        return false;
    return (target == YWBoxEditor::Text ? m_overlay.text.alpha : m_overlay.image.alpha) > 0;
}

void YWOverlayDrag::order(YWBoxEditor::Target (&targets)[2]) const
{
    const bool textFirst = m_overlay.text.layerTopmost != 0;
    targets[0] = textFirst ? YWBoxEditor::Text : YWBoxEditor::Image;
    targets[1] = textFirst ? YWBoxEditor::Image : YWBoxEditor::Text;
    // Swapped just when the front layer shows nothing and the back one does: topmost text with
    // alpha 0 over a picture with alpha 50 gives Image, Text. If both or neither show, the layer
    // order stands.
    if (!shows(targets[0]) && shows(targets[1]))
        std::swap(targets[0], targets[1]);
}

bool YWOverlayDrag::down(YWBoxEditor::Target target, const Context& context, QMouseEvent* event)
{
    const bool text = target == YWBoxEditor::Text;
    // A border of 0 makes the box uneditable: the event counts as not handled, so press() and
    // moveOver() try the other layer.
    const int border = text ? m_overlay.text.border : m_overlay.image.border;
    // The player may still measure a text or picture the record no longer has: the record decides.
    if (!present(target) || !event || !context.window || !context.player || border == 0)
        return false;
    const double scaleX = text ? m_overlay.text.scaleX : m_overlay.image.scaleX;
    const double scaleY = text ? m_overlay.text.scaleY : m_overlay.image.scaleY;
    const int zone = m_editor.press(target, drawnBox(target, *context.player), YWBoxEditor::elementRect(context.window),
        event->pos(), scaleX, scaleY);
    if (zone == YWBoxDrag::None)
        return false;
    YWBoxEditor::setFrameCursor(context.frame, zone);
    // The pressed layer comes to the front for the presses that follow.
    m_overlay.text.layerTopmost = text ? 1 : 0;
    return true;
}

bool YWOverlayDrag::move(YWBoxEditor::Target target, const Context& context, QMouseEvent* event)
{
    const bool text = target == YWBoxEditor::Text;
    const int border = text ? m_overlay.text.border : m_overlay.image.border;
    if (!present(target) || !event || !context.player || border == 0)
        return false;
    const QRect element = YWBoxEditor::elementRect(context.window);
    // No press is held for this target, so this is hovering. A miss returns false, which lets the
    // other layer test its box and set the cursor instead.
    if (m_editor.zone(target) == YWBoxDrag::None) {
        const int zone = YWBoxDrag::hitBox(drawnBox(target, *context.player), element, event->pos());
        YWBoxEditor::setFrameCursor(context.frame, zone);
        return zone != YWBoxDrag::None;
    }
    YWBoxEditor::setFrameCursor(context.frame, m_editor.zone(target));
    // Without pixels under the picture the step has no scale: the event is taken and ignored.
    const bool stepped = text ? stepBlock(m_overlay.text, target, m_editor, event->pos(), element)
                              : stepBlock(m_overlay.image, target, m_editor, event->pos(), element);
    if (stepped)
        m_apply(true);
    return true;
}

bool YWOverlayDrag::up(YWBoxEditor::Target target)
{
    if (m_editor.release(target))
        m_apply(false);
    return true;
}

void YWOverlayDrag::press(const Context& context, QMouseEvent* event)
{
    YWBoxEditor::Target targets[2];
    order(targets);
    if (!down(targets[0], context, event))
        down(targets[1], context, event);
}

void YWOverlayDrag::moveOver(const Context& context, QMouseEvent* event)
{
    YWBoxEditor::Target targets[2];
    order(targets);
    // The box being dragged takes every move until the release, whatever lies over it.
    if (m_editor.zone(targets[1]) != YWBoxDrag::None)
        std::swap(targets[0], targets[1]);
    // For a held box move() returns true even when the step was refused, so the other layer does
    // not change the cursor in the middle of a drag.
    if (!move(targets[0], context, event))
        move(targets[1], context, event);
}

void YWOverlayDrag::release()
{
    // Pushes the record as it stands even if no box was held; the two calls below then end
    // whichever press is left.
    m_apply(false);
    up(YWBoxEditor::Text);
    up(YWBoxEditor::Image);
}
