#include "engine/engine.h"

#include "engine/input/types.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
    registerInputTypes();
}

}  // namespace eng
