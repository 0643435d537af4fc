/*
 * Gathers the registration of the input, 2D physics and demo components in one call, so that they
 * can be created and filled by name through Types.
 */
#include "engine/input/types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/input/demo_drag.h"
#include "engine/input/input_module.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/input/raycaster.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void registerInputTypes() {
    Types::add<StandaloneInputModule>("StandaloneInputModule")
        .field("forceModuleActive", &StandaloneInputModule::forceModuleActive)
        .field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
        .field("repeatDelay", &StandaloneInputModule::repeatDelay);
    Types::add<UiRaycaster>("UiRaycaster");
    // From here on each class registers itself, which keeps a field list next to the class it
    // describes.
    Physics2DRaycaster::registerType();
    Rigidbody2D::registerType();
    Collider2D::registerType();
    BoxCollider2D::registerType();
    CircleCollider2D::registerType();
    PolygonCollider2D::registerType();
    DemoDraggable::registerType();
    DemoDropTarget::registerType();
}

}  // namespace eng
