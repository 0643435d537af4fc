/*
 * Copies the director's reference resolution and match value into the canvas scaler on the same
 * object.
 */
#include "ui/widgets/vt_canvas_match.h"

#include "engine/core/object.h"
#include "engine/gui/canvas.h"
#include "framework/director/vt_director.h"

namespace Vantor {

void VTCanvasMatch::UpdateCanvasScaler() {
    auto* scaler = object().get<eng::gui::CanvasScaler>();
    VTDirector* d = VTDirector::SP();
    // Without a scaler, a director or its configuration, nothing is written.
    if (!scaler || !d || !d->EngineConfig()) return;
    scaler->uiScaleMode = eng::gui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = d->EngineConfig()->ReferenceResolution();
    scaler->matchWidthOrHeight = d->MatchWidthOrHeight();
}

}  // namespace Vantor
