// What the drag puzzles share: the pointer in a puzzle root's own space (the
// stages stand side by side and close-ups follow them, so a puzzle never
// assumes it sits at the world origin) and the report to the machine on the
// puzzle's own object.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace Tesk::minigames {

// The screen point through the main camera, in `space`'s local coordinates
// (z 0). Without a camera, the point as it stands.
eng::Vec3 pointerInLocal(const eng::Object& space, eng::Vec2 screen);
// The screen point in world coordinates through the main camera.
eng::Vec2 pointerInWorld(eng::Vec2 screen);
// Switches the first machine on `o` to `state`; false when there is none.
bool reportState(eng::Object& o, std::string_view state);
// Only the left mouse button or the first finger drives a drag puzzle.
bool isPrimaryPointer(int pointerId, int button);

}  // namespace Tesk::minigames
