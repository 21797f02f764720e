#pragma once

#include "VECropSettings.h"
#include "YWBoxEditor.h"

#include <functional>

class QMouseEvent;

// The mouse editing of the crop box on the source picture. It edits the controller's crop record in place
// and keeps its press in the controller's box editor. A drag step that changed the crop calls `apply`,
// which hands the record on (to the edit model as a request, or to the player without one).
class YWCropDrag
{
public:
    using Apply = std::function<void()>;
    using Context = YWBoxEditor::Context;

    YWCropDrag(YWBoxEditor& editor, VECropSettings& crop, Apply apply);

    // A press on the box starts the drag; a move without one only sets the hover cursor. Events without a
    // window are ignored.
    void press(const Context& context, QMouseEvent* event);
    void move(const Context& context, QMouseEvent* event);
    void release();
    // The crop back to the pressed box's aspect.
    void keepAspect();

private:
    YWBoxEditor& m_editor;
    VECropSettings& m_crop;
    Apply m_apply;
};
