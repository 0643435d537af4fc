#include "effects/j_loop_collider_valid.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/director/vt_director.h"

namespace Tesk {

bool JLoopColliderValid::validAt(eng::Vec2 p) const {
    const float dx = p.x - offset.x, dy = p.y - offset.y;
    return dx * dx + dy * dy >= invalidRadius * invalidRadius;
}

bool JLoopColliderValid::IsRaycastValid() {
    eng::Input* in = eng::Input::current();
    Vantor::VTDirector* director = Vantor::VTDirector::SP();
    eng::Object* camObj = director ? director->MainCamera() : nullptr;
    const auto* cam = camObj ? camObj->get<eng::render::Camera>() : nullptr;
    if (!in || !cam) return true;  // nothing to judge by: the object takes the tap
    return validAt(cam->screenToWorld(in->mousePosition()));
}

}  // namespace Tesk
