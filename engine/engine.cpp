#include "engine/engine.h"

#include "engine/render/render_types.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
    render::registerRenderTypes();
}

}  // namespace eng
