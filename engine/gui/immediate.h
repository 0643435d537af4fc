// The immediate GUI pass: components draw from onGui, over everything, for
// this frame only (the scene fade tints the whole screen this way).
#pragma once

#include "engine/core/math.h"
#include "engine/render/render_system.h"

namespace eng::gui {

// A screen-sized white rectangle tinted with `tint`.
inline void drawScreenRect(Color tint) {
    render::overlay::fillScreen(tint);
}
// A rectangle in screen pixels (y down from the top-left).
inline void drawRect(Rect screenPixels, Color tint) {
    render::overlay::fillRect(screenPixels, tint);
}

}  // namespace eng::gui
