// The pointer test world with the game's input module and 2D ray caster in
// place of the stock ones, on a touch device.
#pragma once

#include "engine/input/pointer_fixture.h"
#include "ui/input/vt_input_module.h"

namespace Vantor {

// The test world with the game's module and caster in place of the stock ones.
struct VTWorld : pointer_test::PointerWorld {
    VTInputModule* vt = nullptr;
    VTWorld() {
        module->setEnabled(false);
        eng::Object* cam = fx.world->find("Camera");
        cam->get<eng::Physics2DRaycaster>()->setEnabled(false);
        cam->add<VT2DRaycaster>()->maxRayIntersections = 32;
        vt = fx.world->createObject("VTDirectorGo").add<VTInputModule>();
        input->setTouchSupported(true);
    }
};

}  // namespace Vantor
