/*
 * Converts screen points to world or puzzle space, reports states and decides which pointer may
 * drag.
 */
#include "game/minigames/puzzle_space.h"

#include "engine/core/object.h"
#include "engine/fsm/fsm.h"
#include "engine/input/event_data.h"
#include "engine/input/pointer_ids.h"
#include "engine/render/camera.h"

namespace Tesk::minigames {

eng::Vec2 pointerInWorld(eng::Vec2 screen) {
    eng::render::Camera* cam = eng::render::Camera::main();
    return cam ? cam->screenToWorld(screen) : screen;
}

eng::Vec3 pointerInLocal(const eng::Object& space, eng::Vec2 screen) {
    const eng::Vec2 w = pointerInWorld(screen);
    eng::Vec3 local = space.transform().inverseTransformPoint({w.x, w.y, 0});
    // A root at another depth or tilted would give a z other than 0; callers work in the puzzle's
    // plane.
    local.z = 0;
    return local;
}

bool reportState(eng::Object& o, std::string_view state) {
    eng::Fsm* fsm = eng::Fsm::find(o, "");
    return fsm && fsm->setState(state);
}

bool isPrimaryPointer(int pointerId, int button) {
    // The left mouse id is enough by itself; pointer 0 must also carry the left button, and other
    // ids are refused.
    if (pointerId == eng::kMouseLeftId) return true;
    return pointerId == 0 && button == static_cast<int>(eng::PointerButton::Left);
}

}  // namespace Tesk::minigames
