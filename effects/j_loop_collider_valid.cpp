#include "effects/j_loop_collider_valid.h"

#include "engine/core/camera_view.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "framework/director/vt_director.h"
#include "ui/input/vt_input_module.h"

namespace Tesk {

bool JLoopColliderValid::validAt(eng::Vec2 p) const {
    const float dx = p.x - offset.x, dy = p.y - offset.y;
    return dx * dx + dy * dy >= invalidRadius * invalidRadius;
}

bool JLoopColliderValid::IsRaycastValid() {
    // The pointer being cast (a finger on a phone); the mouse when asked
    // outside a ray cast.
    const eng::Vec2* cast = Vantor::VT2DRaycaster::CastPosition();
    eng::Input* in = eng::Input::current();
    // The director's main camera; without a director, the camera tagged main.
    Vantor::VTDirector* director = Vantor::VTDirector::SP();
    eng::Object* camObj = director ? director->MainCamera() : world().findWithTag("MainCamera");
    const auto* cam = camObj ? camObj->get<eng::CameraView>() : nullptr;
    if ((!cast && !in) || !cam) return true;  // nothing to judge by: the object takes the tap
    return validAt(cam->screenToWorld(cast ? *cast : in->mousePosition()));
}

}  // namespace Tesk
