#include "engine/engine.h"

#include "engine/fsm/fsm.h"
#include "engine/input/types.h"
#include "engine/loc/localization.h"
#include "engine/render/render_types.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
    registerLocalizationTypes();
    registerFsmTypes();
    registerInputTypes();
    render::registerRenderTypes();
}

}  // namespace eng
