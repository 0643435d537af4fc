// The size of what we draw into, in pixels, and the part of it not covered by
// notches and rounded corners. The window (or the headless runner) keeps it
// current; cameras, canvases and input read it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace eng::screen {

Vec2 size();
void setSize(Vec2 pixels);

// The whole screen unless a platform (or a test) says otherwise.
Rect safeArea();
void setSafeArea(std::optional<Rect> area);

float dpi();
void setDpi(float dpi);

}  // namespace eng::screen
