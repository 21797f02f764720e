#pragma once

#include "VEWatermarkSettings.h"
#include "YWBoxEditor.h"

#include <QRectF>

#include <functional>

class QMouseEvent;
class YWPlayerClass;

// The mouse editing of the current overlay's text and image boxes on the preview picture. It edits the
// controller's overlay record in place and keeps its press in the controller's box editor, which the crop
// box shares. The boxes' sizes are what the player drew for the selected slot, so they are read from the
// player at each hit test. After a drag step `apply(true)` pushes the record back to the player and
// reports the change; the release ends with `apply(false)`, which only pushes it.
class YWOverlayDrag
{
public:
    using Apply = std::function<void(bool announce)>;
    using Context = YWBoxEditor::Context;

    YWOverlayDrag(YWBoxEditor& editor, VEWatermarkSettings& overlay, Apply apply);

    // target is Text or Image; each returns true when the event was handled. A press on a box starts its
    // drag and decides which layer takes the next presses first. An empty text or picture path has no box.
    bool down(YWBoxEditor::Target target, const Context& context, QMouseEvent* event);
    bool move(YWBoxEditor::Target target, const Context& context, QMouseEvent* event);
    bool up(YWBoxEditor::Target target);

    // The events of the preview's box frame. A press takes the topmost box under the pointer whose layer
    // shows something (a text or picture not fully transparent), and only where none does a box that
    // shows nothing; the hover cursor follows the same choice, a drag in progress keeps its box.
    void press(const Context& context, QMouseEvent* event);
    void moveOver(const Context& context, QMouseEvent* event);
    void release();

private:
    // The two layers in the order they take a press: showing before not showing, then topmost first.
    void order(YWBoxEditor::Target (&targets)[2]) const;
    bool present(YWBoxEditor::Target target) const;
    bool shows(YWBoxEditor::Target target) const;
    // The target's box as the player drew it, at the record's position.
    QRectF drawnBox(YWBoxEditor::Target target, YWPlayerClass& player) const;

    YWBoxEditor& m_editor;
    VEWatermarkSettings& m_overlay;
    Apply m_apply;
};
